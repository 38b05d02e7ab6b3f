#include "objects/fittings/C_FI_AUSZUGSTABLAR.h"

#include "core/module_numbers.h"

C_FI_AUSZUGSTABLAR::C_FI_AUSZUGSTABLAR() { SetClassId(pelvok::cls::C_FI_AUSZUGSTABLAR); }
