#pragma once
#include "core/C_MASTER_RV.h"

// Hinged door of a DREN carcase: offers its front colour and, where the
// colour family asks for it, the veneer direction, and sells itself as an
// article of its size, type code and hinge with the colour surcharge.
class C_RV_DREHTUER_DREN : public C_MASTER_RV {
public:
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
