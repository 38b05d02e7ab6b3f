#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_DREN.h"

#include "core/module_numbers.h"

C_RV_SCHUBKASTEN_ZARGE_DREN::C_RV_SCHUBKASTEN_ZARGE_DREN() { SetClassId(pelvok::cls::C_RV_SCHUBKASTEN_ZARGE_DREN); }
