#include "objects/shelving/C_PO_VAZ_REGALFRONT_KLAPPE.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALFRONT_KLAPPE::C_PO_VAZ_REGALFRONT_KLAPPE() { SetClassId(pelvok::cls::C_PO_VAZ_REGALFRONT_KLAPPE); }
