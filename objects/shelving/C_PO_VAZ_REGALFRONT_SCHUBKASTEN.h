#pragma once
#include "objects/shelving/shelving_family.h"

// Drawer front of the shelving system. It stands between two shelf sides on a
// shelf board or on another drawer front, measures the gaps below and above
// it with short rays, grows its drawn height to close the gap above, keeps
// the stacking gap for a drawer dropped onto it and picks the height of its
// box sides.
class C_PO_VAZ_REGALFRONT_SCHUBKASTEN : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGALFRONT_SCHUBKASTEN();

    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody();
    void Prepare(RunState& run);
    void Veneer(RunState& run);
    void DepthBetweenSides(RunState& run);
    void ProbeBelow(RunState& run);
    void ProbeAbove(RunState& run);
    void Conflicts(const RunState& run);
    void ContactBox(const RunState& run);
    void RearAndBackPanel(RunState& run);
    void BoxSide(const RunState& run);
    void Adjustments(RunState& run);
    void GraphicAndArticle(const RunState& run);
    void Outline(const RunState& run);
};
