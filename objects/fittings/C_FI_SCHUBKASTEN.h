#pragma once
#include "core/C_MASTER_RV.h"

// A drawer that the host places into a front area. Besides its front (colour,
// veneer, texture suffix, front code, handle groove) it sizes its drawer box
// from the two-range table, tells the box how its frame is corrected beside
// middle sides and at the bottom of the area, builds the drawer assembly and
// the construction bottoms, reports an interior that would have to be
// shortened, looks up its article by the cabinet's depth and prices its front
// and, for a box that follows a cabinet depth other than the standard, the
// shortening.
class C_FI_SCHUBKASTEN : public C_MASTER_RV {
public:
    C_FI_SCHUBKASTEN();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
