#pragma once
#include "core/C_MASTER_RV.h"

// Outer side of a cabinet: takes the cabinet's outer-side colour, draws itself
// from the inherited assembly name and, where it is sold on its own (corner
// side), carries its article as a surcharge.
class C_RV_AUSSENSEITE : public C_MASTER_RV {
public:
    C_RV_AUSSENSEITE();
    void Run() override;
};
