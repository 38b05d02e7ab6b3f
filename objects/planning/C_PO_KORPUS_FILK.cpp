#include "objects/planning/C_PO_KORPUS_FILK.h"

#include "core/module_numbers.h"

C_PO_KORPUS_FILK::C_PO_KORPUS_FILK() { SetClassId(pelvok::cls::C_PO_KORPUS_FILK); }
