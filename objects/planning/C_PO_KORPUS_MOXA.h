#pragma once
#include "objects/planning/small_furniture.h"

// The carcase of the MOXA line: its fronts and fittings come from its assembly.
class C_PO_KORPUS_MOXA : public pelvok::SimplePiece {
public:
    C_PO_KORPUS_MOXA();
    void Run() override;
};
