#pragma once
#include "core/C_MASTER_RV.h"

// Drawer front of the TELSAN line: offers the front colour, names the veneer
// direction and the graphic suffixes of the front and its handle for the
// front assembly, and draws the veneer direction into the front view.
class C_RV_SCHUBKASTEN_TELSAN : public C_MASTER_RV {
public:
    C_RV_SCHUBKASTEN_TELSAN();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
