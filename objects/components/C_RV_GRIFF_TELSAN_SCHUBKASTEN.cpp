#include "objects/components/C_RV_GRIFF_TELSAN_SCHUBKASTEN.h"

#include "core/module_numbers.h"

C_RV_GRIFF_TELSAN_SCHUBKASTEN::C_RV_GRIFF_TELSAN_SCHUBKASTEN() { SetClassId(pelvok::cls::C_RV_GRIFF_TELSAN_SCHUBKASTEN); }
