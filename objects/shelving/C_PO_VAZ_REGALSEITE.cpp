#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGALSEITE::C_PO_VAZ_REGALSEITE() { SetClassId(pelvok::cls::C_PO_VAZ_REGALSEITE); }
