#pragma once
#include "objects/planning/small_furniture.h"

// The wall board: its colour combination names its textures.
class C_PO_WANDBOARD : public pelvok::SimplePiece {
public:
    C_PO_WANDBOARD();
    void Run() override;

protected:
    void Additions() override;
};
