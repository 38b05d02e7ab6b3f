#pragma once
#include "core/C_MASTER_RV.h"

// The inserted shelf of the TELSAN line. It makes way for the spacer blocks
// that pull-outs lay at the sides of a sliding-door wardrobe, offers the
// hanging rail below itself where its type code allows one, may become a
// middle bottom where no spacer block stands beside it, and prices its board
// at its own size.
class C_FI_EINLEGEBODEN_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
    // Labels a middle bottom "ZWB" in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
