#pragma once
#include "core/C_MASTER_RV.h"

// Front area of the hinged-door and drawer carcases: the opening into which
// front fittings go. It tells them which graphic variant to show (a single
// compartment with or without glass, a shallow carcase) and whether the
// area is filled with drawers only.
class C_RV_FRONTBEREICH : public C_MASTER_RV {
public:
    void Run() override;
};
