#include "objects/shelving/C_PO_VAZ_REGALBODEN.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALBODEN::C_PO_VAZ_REGALBODEN() { SetClassId(pelvok::cls::C_PO_VAZ_REGALBODEN); }
