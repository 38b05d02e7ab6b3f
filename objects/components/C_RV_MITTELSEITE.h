#pragma once
#include "core/C_MASTER_RV.h"

// Middle side between two cabinets: only its graphic assembly, named after the
// inherited assembly name (and the lighting of a sliding-door wardrobe).
class C_RV_MITTELSEITE : public C_MASTER_RV {
public:
    void Run() override;
};
