#pragma once
#include "core/C_MASTER_RV.h"

// Drawer box of the TELSAN line: the box assembly and the back piece.
class C_RV_SCHUBKASTEN_ZARGE_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
