#include "objects/planning/C_PO_SIDEBOARD_DREN.h"

#include "core/module_numbers.h"

C_PO_SIDEBOARD_DREN::C_PO_SIDEBOARD_DREN() { SetClassId(pelvok::cls::C_PO_SIDEBOARD_DREN); }
