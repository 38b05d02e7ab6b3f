#include "objects/planning/C_PO_REGAL_KASTELIN.h"

#include "core/module_numbers.h"

C_PO_REGAL_KASTELIN::C_PO_REGAL_KASTELIN() { SetClassId(pelvok::cls::C_PO_REGAL_KASTELIN); }
