#include "objects/planning/C_PO_KORPUS_MOXA.h"

#include "core/module_numbers.h"

C_PO_KORPUS_MOXA::C_PO_KORPUS_MOXA() { SetClassId(pelvok::cls::C_PO_KORPUS_MOXA); }
