#include "objects/fittings/C_FI_TEINTEILUNG_TELSAN.h"

#include "core/module_numbers.h"

C_FI_TEINTEILUNG_TELSAN::C_FI_TEINTEILUNG_TELSAN() { SetClassId(pelvok::cls::C_FI_TEINTEILUNG_TELSAN); }
