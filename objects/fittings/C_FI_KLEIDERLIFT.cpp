#include "objects/fittings/C_FI_KLEIDERLIFT.h"

#include "core/module_numbers.h"

C_FI_KLEIDERLIFT::C_FI_KLEIDERLIFT() { SetClassId(pelvok::cls::C_FI_KLEIDERLIFT); }
