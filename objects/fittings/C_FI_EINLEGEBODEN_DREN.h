#pragma once
#include "core/C_MASTER_RV.h"

// The inserted shelf of the DREN line: the board of C_FI_EINLEGEBODEN in the
// carcase colour, kept 13 behind any DREN front, widened by the whole material
// thickness towards each side it rests on, without depth addition and extra
// part. Behind a DREN hinged door or with nothing in front it may become a
// middle bottom.
class C_FI_EINLEGEBODEN_DREN : public C_MASTER_RV {
public:
    void Run() override;
    // Labels a middle bottom "ZWB" in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
