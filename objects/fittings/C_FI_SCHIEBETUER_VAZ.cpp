#include "objects/fittings/C_FI_SCHIEBETUER_VAZ.h"

#include "core/module_numbers.h"

C_FI_SCHIEBETUER_VAZ::C_FI_SCHIEBETUER_VAZ() { SetClassId(pelvok::cls::C_FI_SCHIEBETUER_VAZ); }
