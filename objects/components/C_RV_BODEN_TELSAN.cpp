#include "objects/components/C_RV_BODEN_TELSAN.h"

#include "core/module_numbers.h"

C_RV_BODEN_TELSAN::C_RV_BODEN_TELSAN() { SetClassId(pelvok::cls::C_RV_BODEN_TELSAN); }
