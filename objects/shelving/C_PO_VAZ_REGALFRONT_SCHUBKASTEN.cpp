#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALFRONT_SCHUBKASTEN::C_PO_VAZ_REGALFRONT_SCHUBKASTEN() { SetClassId(pelvok::cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN); }
