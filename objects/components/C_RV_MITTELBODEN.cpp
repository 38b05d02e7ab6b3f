#include "objects/components/C_RV_MITTELBODEN.h"

#include "core/module_numbers.h"

C_RV_MITTELBODEN::C_RV_MITTELBODEN() { SetClassId(pelvok::cls::C_RV_MITTELBODEN); }
