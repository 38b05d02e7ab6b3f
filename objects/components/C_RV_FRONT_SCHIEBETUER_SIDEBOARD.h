#pragma once
#include "core/C_MASTER_RV.h"

// Sliding door of a sideboard: sells nothing of its own, but adds the colour
// surcharge of its front, offers the veneer direction where the colour family
// asks for it, names the texture suffix of the family and draws the veneer
// direction into the front view.
class C_RV_FRONT_SCHIEBETUER_SIDEBOARD : public C_MASTER_RV {
public:
    C_RV_FRONT_SCHIEBETUER_SIDEBOARD();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
