#include "objects/planning/C_PO_WANDBOARD.h"

#include "core/module_numbers.h"

C_PO_WANDBOARD::C_PO_WANDBOARD() { SetClassId(pelvok::cls::C_PO_WANDBOARD); }
