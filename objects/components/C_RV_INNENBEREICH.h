#pragma once
#include "core/C_MASTER_RV.h"

// Interior area of a carcase, into which the host places interior fittings;
// passes its own assembly name on to them.
class C_RV_INNENBEREICH : public C_MASTER_RV {
public:
    void Run() override;
};
