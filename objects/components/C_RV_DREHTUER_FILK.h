#pragma once
#include "core/C_MASTER_RV.h"

// Door leaf of a FILK carcase: offers its front colours and the veneer
// direction and draws the leaf; the fitting it stands in sells the door.
class C_RV_DREHTUER_FILK : public C_MASTER_RV {
public:
    C_RV_DREHTUER_FILK();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
