#pragma once
#include "objects/planning/small_furniture.h"

// The wall mirror: the common run of a simple piece and nothing more.
class C_PO_WANDSPIEGEL : public pelvok::SimplePiece {
public:
    C_PO_WANDSPIEGEL();
    void Run() override;
};
