#include "objects/components/C_RV_BETT_SEITENABLAGE.h"

#include "core/module_numbers.h"

C_RV_BETT_SEITENABLAGE::C_RV_BETT_SEITENABLAGE() { SetClassId(pelvok::cls::C_RV_BETT_SEITENABLAGE); }
