#pragma once
#include "core/C_MASTER_RV.h"

// Drawer box of the FILK line: the box assembly with its pick box, the top
// part and a back piece 20 high by default, whose finish the box offers
// while the piece is chosen.
class C_RV_SCHUBKASTEN_ZARGE_FILK : public C_MASTER_RV {
public:
    void Run() override;
};
