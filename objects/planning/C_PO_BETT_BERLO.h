#pragma once
#include "core/C_MASTER_PO.h"

class C_PO_BETT_BERLO : public C_MASTER_PO {
public:
    C_PO_BETT_BERLO();
};
