#pragma once
#include "core/C_MASTER_PO.h"

// The free-standing hinged-door wardrobe. Wardrobes stand in rows: each one
// shares a middle side with its left neighbour, keeps its plinth clear of
// neighbours of another size and closes gaps to walls and ceiling.
class C_PO_DREHTUERENSCHRANK : public C_MASTER_PO {
public:
    C_PO_DREHTUERENSCHRANK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;
    void PreFirstRun() override;

    void Grundanbauverhalten();
};
