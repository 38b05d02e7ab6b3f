#pragma once
#include "core/C_MASTER_RV.h"

// The drawer of the DREN line: as C_FI_SCHUBKASTEN, but without side gaps,
// handle options or handle groove; it keeps a placeholder of its box in the
// linked interior fitting and, in a front area of drawers only, spans a middle
// bottom across that fitting below itself.
class C_FI_SCHUBKASTEN_DREN : public C_MASTER_RV {
public:
    C_FI_SCHUBKASTEN_DREN();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
