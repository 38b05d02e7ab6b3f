#pragma once
#include "core/C_MASTER_RV.h"

// An opening for cables. Its depth follows what stands behind it: near the
// top of a cabinet with a 60 mm cover plate it steps back from the plate,
// lower down it reaches 3 mm into a visible back wall.
class C_FI_KABELDURCHLASS : public C_MASTER_RV {
public:
    void Run() override;
};
