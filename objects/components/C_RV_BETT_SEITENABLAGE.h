#pragma once
#include "core/C_MASTER_RV.h"

// Side shelf a bed builds beside its head end. The bed sizes it and names its
// assembly, variant and side; the shelf sells itself by variant and side,
// offers its colours and reports a colour the catalogue rules out.
class C_RV_BETT_SEITENABLAGE : public C_MASTER_RV {
public:
    C_RV_BETT_SEITENABLAGE();
    void Run() override;
};
