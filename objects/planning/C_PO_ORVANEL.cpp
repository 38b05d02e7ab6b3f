#include "objects/planning/C_PO_ORVANEL.h"

#include "core/module_numbers.h"

C_PO_ORVANEL::C_PO_ORVANEL() { SetClassId(pelvok::cls::C_PO_ORVANEL); }
