#pragma once
#include "core/C_MASTER_RV.h"

// A sliding door of the VAZ shelving system, placed as a fitting in a
// sliding-door front. It offers the shelving front finish and, for a veneer,
// the veneer direction, runs on the left track when it sits at the right end
// of its fitting and on the right one otherwise, tells the opening animation
// how far it slides, builds and prices its door, and keeps the width its
// fitting leaves free: a door that cannot slide into it is too large.
class C_FI_SCHIEBETUER_VAZ : public C_MASTER_RV {
public:
    C_FI_SCHIEBETUER_VAZ();
    void Run() override;
    // Draws the veneer direction in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
