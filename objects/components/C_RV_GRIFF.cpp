#include "objects/components/C_RV_GRIFF.h"

#include "core/module_numbers.h"

C_RV_GRIFF::C_RV_GRIFF() { SetClassId(pelvok::cls::C_RV_GRIFF); }
