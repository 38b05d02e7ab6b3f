#pragma once
#include "core/C_MASTER_PO.h"

// The L-shaped corner wardrobe of the hinged-door range: its left leg runs
// along the back wall to a wardrobe on its left, its right leg forward to a
// wardrobe in front of it. Built as the hinged-door wardrobe.
class C_PO_DREHTUERENSCHRANK_ECK : public C_MASTER_PO {
public:
    C_PO_DREHTUERENSCHRANK_ECK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;
    void PreFirstRun() override;

    void Grundanbauverhalten();
};
