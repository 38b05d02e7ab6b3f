#include "objects/components/C_RV_FRONTBEREICH.h"

#include "core/module_numbers.h"

C_RV_FRONTBEREICH::C_RV_FRONTBEREICH() { SetClassId(pelvok::cls::C_RV_FRONTBEREICH); }
