#include "objects/fittings/C_FI_EINLEGEBODEN_VAZ.h"

#include "core/module_numbers.h"

C_FI_EINLEGEBODEN_VAZ::C_FI_EINLEGEBODEN_VAZ() { SetClassId(pelvok::cls::C_FI_EINLEGEBODEN_VAZ); }
