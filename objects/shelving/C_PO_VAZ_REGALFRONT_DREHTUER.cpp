#include "objects/shelving/C_PO_VAZ_REGALFRONT_DREHTUER.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALFRONT_DREHTUER::C_PO_VAZ_REGALFRONT_DREHTUER() { SetClassId(pelvok::cls::C_PO_VAZ_REGALFRONT_DREHTUER); }
