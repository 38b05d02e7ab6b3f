#include "objects/planning/C_PO_KORPUS_DREN.h"

#include "core/module_numbers.h"

C_PO_KORPUS_DREN::C_PO_KORPUS_DREN() { SetClassId(pelvok::cls::C_PO_KORPUS_DREN); }
