#include "objects/fittings/C_FI_SCHUBKASTEN.h"

#include "core/module_numbers.h"

C_FI_SCHUBKASTEN::C_FI_SCHUBKASTEN() { SetClassId(pelvok::cls::C_FI_SCHUBKASTEN); }
