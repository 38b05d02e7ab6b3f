#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SEITE.h"

#include "core/module_numbers.h"

C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE() { SetClassId(pelvok::cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE); }
