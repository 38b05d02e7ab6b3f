#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHIEBETUER.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALFRONT_SCHIEBETUER::C_PO_VAZ_REGALFRONT_SCHIEBETUER() { SetClassId(pelvok::cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER); }
