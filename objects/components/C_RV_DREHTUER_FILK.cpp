#include "objects/components/C_RV_DREHTUER_FILK.h"

#include "core/module_numbers.h"

C_RV_DREHTUER_FILK::C_RV_DREHTUER_FILK() { SetClassId(pelvok::cls::C_RV_DREHTUER_FILK); }
