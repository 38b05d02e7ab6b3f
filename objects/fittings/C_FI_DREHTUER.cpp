#include "objects/fittings/C_FI_DREHTUER.h"

#include "core/module_numbers.h"

C_FI_DREHTUER::C_FI_DREHTUER() { SetClassId(pelvok::cls::C_FI_DREHTUER); }
