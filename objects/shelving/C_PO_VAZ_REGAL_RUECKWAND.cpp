#include "objects/shelving/C_PO_VAZ_REGAL_RUECKWAND.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGAL_RUECKWAND::C_PO_VAZ_REGAL_RUECKWAND() { SetClassId(pelvok::cls::C_PO_VAZ_REGAL_RUECKWAND); }
