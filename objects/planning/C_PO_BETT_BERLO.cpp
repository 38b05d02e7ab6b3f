#include "objects/planning/C_PO_BETT_BERLO.h"

#include "core/module_numbers.h"

C_PO_BETT_BERLO::C_PO_BETT_BERLO() { SetClassId(pelvok::cls::C_PO_BETT_BERLO); }
