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
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody();
    void Prepare(RunState& run);
    // Sides in basic mode beside the board that it runs through.
    void ThroughSides(RunState& run);
    void ThroughSide(const RunState& run, pelvok::shelving::Side side, long option, double& extension);
    // Sides in variant mode below or above that carry the board's ends.
    void CarryingSides(RunState& run);
    void CarriedBy(const RunState& run, pelvok::shelving::Side side, long option, double& insetLeft,
                   double& insetRight);
    void Supports(RunState& run);
    void OnThePlinth(const RunState& run);
    void Bevel(const RunState& run);
    void Draw(const RunState& run);
    void DimensionWhileMoving();
};
