#include "objects/fittings/C_FI_SCHUHAUSZUG_TELSAN.h"

#include "core/module_numbers.h"

C_FI_SCHUHAUSZUG_TELSAN::C_FI_SCHUHAUSZUG_TELSAN() { SetClassId(pelvok::cls::C_FI_SCHUHAUSZUG_TELSAN); }
