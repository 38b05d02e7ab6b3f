#include "objects/planning/C_PO_BETT.h"

#include "core/module_numbers.h"

C_PO_BETT::C_PO_BETT() { SetClassId(pelvok::cls::C_PO_BETT); }
