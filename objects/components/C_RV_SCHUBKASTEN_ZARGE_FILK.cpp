#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_FILK.h"

#include "core/module_numbers.h"

C_RV_SCHUBKASTEN_ZARGE_FILK::C_RV_SCHUBKASTEN_ZARGE_FILK() { SetClassId(pelvok::cls::C_RV_SCHUBKASTEN_ZARGE_FILK); }
