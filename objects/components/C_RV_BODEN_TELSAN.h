#pragma once
#include "core/C_MASTER_RV.h"

// Bottom of the TELSAN wardrobes: draws its inherited assembly and offers a
// hanging rail below itself where the catalogue allows one.
class C_RV_BODEN_TELSAN : public C_MASTER_RV {
public:
    C_RV_BODEN_TELSAN();
    void Run() override;
};
