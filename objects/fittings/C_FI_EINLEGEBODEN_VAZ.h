#pragma once
#include "core/C_MASTER_RV.h"

// The inserted shelf of the VAZ shelving system: a board or a glass shelf
// ("GLASTABLAR", set back from the front) drawn and priced at its own size. A
// glass shelf in a cabinet whose fronts have no back wall cannot be placed and
// says so.
class C_FI_EINLEGEBODEN_VAZ : public C_MASTER_RV {
public:
    void Run() override;
    // Labels the shelf "TAB", a glass shelf "GTB", in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
