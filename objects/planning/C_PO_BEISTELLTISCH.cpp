#include "objects/planning/C_PO_BEISTELLTISCH.h"

#include "core/module_numbers.h"

C_PO_BEISTELLTISCH::C_PO_BEISTELLTISCH() { SetClassId(pelvok::cls::C_PO_BEISTELLTISCH); }
