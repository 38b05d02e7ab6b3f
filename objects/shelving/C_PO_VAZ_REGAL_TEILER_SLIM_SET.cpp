#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SET.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGAL_TEILER_SLIM_SET::C_PO_VAZ_REGAL_TEILER_SLIM_SET() { SetClassId(pelvok::cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET); }
