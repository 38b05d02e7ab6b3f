#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_VAZ.h"

#include "core/module_numbers.h"

C_RV_SCHUBKASTEN_ZARGE_VAZ::C_RV_SCHUBKASTEN_ZARGE_VAZ() { SetClassId(pelvok::cls::C_RV_SCHUBKASTEN_ZARGE_VAZ); }
