#include "objects/components/C_RV_GRIFF_TELSAN_SCHIEBETUER.h"

#include "core/module_numbers.h"

C_RV_GRIFF_TELSAN_SCHIEBETUER::C_RV_GRIFF_TELSAN_SCHIEBETUER() { SetClassId(pelvok::cls::C_RV_GRIFF_TELSAN_SCHIEBETUER); }
