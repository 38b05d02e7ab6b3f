#include "objects/fittings/C_FI_KABELDURCHLASS.h"

#include "core/module_numbers.h"

C_FI_KABELDURCHLASS::C_FI_KABELDURCHLASS() { SetClassId(pelvok::cls::C_FI_KABELDURCHLASS); }
