#include "objects/components/C_RV_FACHBEREICH_DREN.h"

#include "core/module_numbers.h"

C_RV_FACHBEREICH_DREN::C_RV_FACHBEREICH_DREN() { SetClassId(pelvok::cls::C_RV_FACHBEREICH_DREN); }
