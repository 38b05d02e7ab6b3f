#include "objects/fittings/C_FI_MITTELSEITE.h"

#include "core/module_numbers.h"

C_FI_MITTELSEITE::C_FI_MITTELSEITE() { SetClassId(pelvok::cls::C_FI_MITTELSEITE); }
