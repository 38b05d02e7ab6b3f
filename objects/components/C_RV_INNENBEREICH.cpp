#include "objects/components/C_RV_INNENBEREICH.h"

#include "core/module_numbers.h"

C_RV_INNENBEREICH::C_RV_INNENBEREICH() { SetClassId(pelvok::cls::C_RV_INNENBEREICH); }
