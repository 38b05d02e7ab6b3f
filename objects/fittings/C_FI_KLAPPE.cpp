#include "objects/fittings/C_FI_KLAPPE.h"

#include "core/module_numbers.h"

C_FI_KLAPPE::C_FI_KLAPPE() { SetClassId(pelvok::cls::C_FI_KLAPPE); }
