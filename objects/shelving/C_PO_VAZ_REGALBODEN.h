#pragma once
#include "objects/shelving/shelving_family.h"

// The shelf board of the shelving system. It runs through to the sides
// beside it where their options say so, stops short of sides in variant mode
// that carry it, reports missing supports, steps down by the overlap where it
// ends on another board, and snaps its height to the grid when it is dropped
// or moved.
class C_PO_VAZ_REGALBODEN : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGALBODEN();

    void Run() override;
    bool SetActionMove(long mode, const double* delta) override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
    void DimensionWhileMoving();
};
