#include "objects/fittings/C_FI_SK_RAHMEN_EINTEILUNG.h"

#include "core/module_numbers.h"

C_FI_SK_RAHMEN_EINTEILUNG::C_FI_SK_RAHMEN_EINTEILUNG() { SetClassId(pelvok::cls::C_FI_SK_RAHMEN_EINTEILUNG); }
