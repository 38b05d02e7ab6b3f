#pragma once
#include "core/C_MASTER_RV.h"

// Drawer box of the shelving system: the box assembly, the top part and the
// back piece, whose article's finish bits set its surcharge's keys.
class C_RV_SCHUBKASTEN_ZARGE_VAZ : public C_MASTER_RV {
public:
    void Run() override;
};
