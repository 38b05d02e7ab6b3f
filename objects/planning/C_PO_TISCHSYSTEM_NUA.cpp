#include "objects/planning/C_PO_TISCHSYSTEM_NUA.h"

#include "core/module_numbers.h"

C_PO_TISCHSYSTEM_NUA::C_PO_TISCHSYSTEM_NUA() { SetClassId(pelvok::cls::C_PO_TISCHSYSTEM_NUA); }
