#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_BODEN.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN() { SetClassId(pelvok::cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN); }
