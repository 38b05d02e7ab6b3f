#pragma once
#include "objects/shelving/shelving_family.h"

// Sliding-door front of the shelving system. It hangs in front of (or behind)
// a row of shelf boards and takes their width, builds its running rails and
// the area the host places the sliding-door fitting into, and in a stack of
// equal fronts lets the lowest carry the article and a price group that
// counts the stack.
class C_PO_VAZ_REGALFRONT_SCHIEBETUER : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGALFRONT_SCHIEBETUER();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody();
    void Prepare(RunState& run);
    void Stack(RunState& run);
    void CoveredBoards(RunState& run);
    void Rails(RunState& run);
    void Rail(const RunState& run, long main, long sub, double z);
    void FittingArea(const RunState& run);
    void Price(const RunState& run);
    void StackMarks(const RunState& run);
};
