#include "objects/fittings/C_FI_EINLEGEBODEN.h"

#include "core/module_numbers.h"

C_FI_EINLEGEBODEN::C_FI_EINLEGEBODEN() { SetClassId(pelvok::cls::C_FI_EINLEGEBODEN); }
