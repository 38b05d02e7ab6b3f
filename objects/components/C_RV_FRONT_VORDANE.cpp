#include "objects/components/C_RV_FRONT_VORDANE.h"

#include "core/module_numbers.h"

C_RV_FRONT_VORDANE::C_RV_FRONT_VORDANE() { SetClassId(pelvok::cls::C_RV_FRONT_VORDANE); }
