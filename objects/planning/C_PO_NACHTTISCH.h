#pragma once
#include "core/C_MASTER_PO.h"

// The bedside table: texture suffixes from its colours, one main assembly
// named after its construction type, and a drop by the model's align table
// as the beds have.
class C_PO_NACHTTISCH : public C_MASTER_PO {
public:
    C_PO_NACHTTISCH();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
};
