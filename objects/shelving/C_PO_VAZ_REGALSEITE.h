#pragma once
#include "objects/shelving/shelving_family.h"

// The upright side of the shelving system: the board's counterpart. It runs
// past the boards in basic mode below and above it where its options say so,
// stops short of boards in variant mode that run through beside it, reports
// missing boards, and snaps its horizontal position to the grid when dropped.
class C_PO_VAZ_REGALSEITE : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGALSEITE();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody();
    void Prepare(RunState& run);
    // Boards in basic mode below and above that the side runs past.
    void PastBoards(RunState& run);
    void PastBoard(const RunState& run, pelvok::shelving::Side side, long option, double& extension);
    // Boards in variant mode beside the side that run through over or under it.
    void ThroughBoards(RunState& run);
    void ThroughBoard(const RunState& run, pelvok::shelving::Side side, long option, double& insetBottom,
                      double& insetTop);
    void Supports(const RunState& run);
    void Bevel(const RunState& run);
    void Draw(const RunState& run);
};
