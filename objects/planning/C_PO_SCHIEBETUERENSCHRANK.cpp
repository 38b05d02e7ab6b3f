#include "objects/planning/C_PO_SCHIEBETUERENSCHRANK.h"

#include "core/module_numbers.h"

C_PO_SCHIEBETUERENSCHRANK::C_PO_SCHIEBETUERENSCHRANK() { SetClassId(pelvok::cls::C_PO_SCHIEBETUERENSCHRANK); }
