#pragma once
#include "core/C_MASTER_RV.h"

// The flap of the DREN line: as C_FI_KLAPPE, but without side gaps, handle
// options, handle groove or acoustic variant; its leaf fills the fitting less
// one gap in height, its front code is the DREN code, and the front colour
// adds its own colour surcharge.
class C_FI_KLAPPE_DREN : public C_MASTER_RV {
public:
    C_FI_KLAPPE_DREN();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
