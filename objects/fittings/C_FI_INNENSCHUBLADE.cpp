#include "objects/fittings/C_FI_INNENSCHUBLADE.h"

#include "core/module_numbers.h"

C_FI_INNENSCHUBLADE::C_FI_INNENSCHUBLADE() { SetClassId(pelvok::cls::C_FI_INNENSCHUBLADE); }
