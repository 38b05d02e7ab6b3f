#pragma once
#include "core/C_MASTER_PO.h"

class C_PO_VAZ_REGALFRONT_SCHIEBETUER : public C_MASTER_PO {
public:
    C_PO_VAZ_REGALFRONT_SCHIEBETUER();
};
