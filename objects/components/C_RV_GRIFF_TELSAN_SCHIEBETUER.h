#pragma once
#include "core/C_MASTER_RV.h"

// Handle of a TELSAN sliding door: placed across the door by the front
// variant and the hinge code, drawn twice for a handle in the middle, with the
// handle's own assembly reaching over a handle that stands out in front. Sold
// once per handle drawn; a handle the front colour does not allow is reported.
// Its print marks a veneered handle strip in the front view.
class C_RV_GRIFF_TELSAN_SCHIEBETUER : public C_MASTER_RV {
public:
    C_RV_GRIFF_TELSAN_SCHIEBETUER();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;

private:
    struct RunState;
    void RunBody();
    void Read(RunState& run);
    void GraphicFeatures(RunState& run);
    // The handle's size from the table and where it sits across the door.
    void Place(RunState& run);
    void Graphics(const RunState& run);
    void OwnAssembly(RunState& run);
};
