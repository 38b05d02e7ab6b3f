#include "objects/planning/C_PO_WANDSPIEGEL.h"

#include "core/module_numbers.h"

C_PO_WANDSPIEGEL::C_PO_WANDSPIEGEL() { SetClassId(pelvok::cls::C_PO_WANDSPIEGEL); }
