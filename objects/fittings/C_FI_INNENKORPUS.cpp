#include "objects/fittings/C_FI_INNENKORPUS.h"

#include "core/module_numbers.h"

C_FI_INNENKORPUS::C_FI_INNENKORPUS() { SetClassId(pelvok::cls::C_FI_INNENKORPUS); }
