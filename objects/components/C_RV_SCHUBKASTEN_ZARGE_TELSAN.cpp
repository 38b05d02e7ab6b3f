#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_TELSAN.h"

#include "core/module_numbers.h"

C_RV_SCHUBKASTEN_ZARGE_TELSAN::C_RV_SCHUBKASTEN_ZARGE_TELSAN() { SetClassId(pelvok::cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN); }
