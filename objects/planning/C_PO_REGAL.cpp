#include "objects/planning/C_PO_REGAL.h"

#include "core/module_numbers.h"

C_PO_REGAL::C_PO_REGAL() { SetClassId(pelvok::cls::C_PO_REGAL); }
