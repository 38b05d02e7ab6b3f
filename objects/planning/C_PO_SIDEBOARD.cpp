#include "objects/planning/C_PO_SIDEBOARD.h"

#include "core/module_numbers.h"

C_PO_SIDEBOARD::C_PO_SIDEBOARD() { SetClassId(pelvok::cls::C_PO_SIDEBOARD); }
