#include "objects/fittings/C_FI_SEITLICHER_AUSZUG.h"

#include "core/module_numbers.h"

C_FI_SEITLICHER_AUSZUG::C_FI_SEITLICHER_AUSZUG() { SetClassId(pelvok::cls::C_FI_SEITLICHER_AUSZUG); }
