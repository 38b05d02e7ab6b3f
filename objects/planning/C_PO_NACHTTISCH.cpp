#include "objects/planning/C_PO_NACHTTISCH.h"

#include "core/module_numbers.h"

C_PO_NACHTTISCH::C_PO_NACHTTISCH() { SetClassId(pelvok::cls::C_PO_NACHTTISCH); }
