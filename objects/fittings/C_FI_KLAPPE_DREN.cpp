#include "objects/fittings/C_FI_KLAPPE_DREN.h"

#include "core/module_numbers.h"

C_FI_KLAPPE_DREN::C_FI_KLAPPE_DREN() { SetClassId(pelvok::cls::C_FI_KLAPPE_DREN); }
