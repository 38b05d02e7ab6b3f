#include "objects/fittings/C_FI_EINLEGEBODEN_MOXA.h"

#include "core/module_numbers.h"

C_FI_EINLEGEBODEN_MOXA::C_FI_EINLEGEBODEN_MOXA() { SetClassId(pelvok::cls::C_FI_EINLEGEBODEN_MOXA); }
