#include "objects/components/C_RV_FACHBEREICH.h"

#include "core/module_numbers.h"

C_RV_FACHBEREICH::C_RV_FACHBEREICH() { SetClassId(pelvok::cls::C_RV_FACHBEREICH); }
