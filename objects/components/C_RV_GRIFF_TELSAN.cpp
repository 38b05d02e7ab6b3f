#include "objects/components/C_RV_GRIFF_TELSAN.h"

#include "core/module_numbers.h"

C_RV_GRIFF_TELSAN::C_RV_GRIFF_TELSAN() { SetClassId(pelvok::cls::C_RV_GRIFF_TELSAN); }
