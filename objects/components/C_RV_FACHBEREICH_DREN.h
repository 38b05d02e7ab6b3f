#pragma once
#include "core/C_MASTER_RV.h"

// Compartment of the DREN carcases: free height and media parts as the other
// compartment, on the DREN line's thinner panels, without lighting, extra
// back walls or inlay.
class C_RV_FACHBEREICH_DREN : public C_MASTER_RV {
public:
    C_RV_FACHBEREICH_DREN();
    void Run() override;
};
