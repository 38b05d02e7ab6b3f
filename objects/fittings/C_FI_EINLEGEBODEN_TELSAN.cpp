#include "objects/fittings/C_FI_EINLEGEBODEN_TELSAN.h"

#include "core/module_numbers.h"

C_FI_EINLEGEBODEN_TELSAN::C_FI_EINLEGEBODEN_TELSAN() { SetClassId(pelvok::cls::C_FI_EINLEGEBODEN_TELSAN); }
