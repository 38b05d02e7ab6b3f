#include "objects/fittings/C_FI_INNENSCHUBLADE_TELSAN.h"

#include "core/module_numbers.h"

C_FI_INNENSCHUBLADE_TELSAN::C_FI_INNENSCHUBLADE_TELSAN() { SetClassId(pelvok::cls::C_FI_INNENSCHUBLADE_TELSAN); }
