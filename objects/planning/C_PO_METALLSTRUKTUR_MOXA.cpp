#include "objects/planning/C_PO_METALLSTRUKTUR_MOXA.h"

#include "core/module_numbers.h"

C_PO_METALLSTRUKTUR_MOXA::C_PO_METALLSTRUKTUR_MOXA() { SetClassId(pelvok::cls::C_PO_METALLSTRUKTUR_MOXA); }
