#include "objects/components/C_RV_FRONT_SCHIEBETUER_SIDEBOARD.h"

#include "core/module_numbers.h"

C_RV_FRONT_SCHIEBETUER_SIDEBOARD::C_RV_FRONT_SCHIEBETUER_SIDEBOARD() { SetClassId(pelvok::cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD); }
