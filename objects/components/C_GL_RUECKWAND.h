#pragma once
#include "core/C_MASTER_RV.h"

// Back wall along a shelving row: takes the back-panel colour, gloss side and
// veneer direction of the row's first piece and sells the wall as one article
// with a price group.
class C_GL_RUECKWAND : public C_MASTER_RV {
public:
    C_GL_RUECKWAND();
    void Run() override;

private:
    struct RunState;
    void RunBody();
    // Colour, gloss side and the finishes carried along, from the first piece.
    void TakeFinishes(RunState& run);
    void VeneerDirection(RunState& run);
    void Sell(const RunState& run);
};
