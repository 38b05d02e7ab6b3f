#pragma once
#include "core/C_MASTER_RV.h"

// Drawer box of the DREN line: the box assembly and, on a box narrower
// than 1015, the top part.
class C_RV_SCHUBKASTEN_ZARGE_DREN : public C_MASTER_RV {
public:
    void Run() override;
};
