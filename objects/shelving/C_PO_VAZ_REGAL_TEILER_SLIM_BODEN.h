#pragma once
#include "objects/shelving/shelving_family.h"

// The slim divider board: a thin board inside a compartment that stretches
// across small gaps to the sides beside it, reports missing supports in
// variant mode, and snaps to the grid when dropped or moved.
class C_PO_VAZ_REGAL_TEILER_SLIM_BODEN : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGAL_TEILER_SLIM_BODEN();

    void Run() override;
    bool SetActionMove(long mode, const double* delta) override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
};
