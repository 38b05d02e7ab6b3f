#include "objects/components/C_RV_DREHTUER_TELSAN.h"

#include "core/module_numbers.h"

C_RV_DREHTUER_TELSAN::C_RV_DREHTUER_TELSAN() { SetClassId(pelvok::cls::C_RV_DREHTUER_TELSAN); }
