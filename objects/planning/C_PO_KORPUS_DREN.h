#pragma once
#include "core/C_MASTER_PO.h"

// The carcase of the DREN line: stands on its plinth or hangs on the wall
// (by the rule of the FILK carcase, with its own maximum width) and is
// divided into compartments whose division entries are centre distances of
// the middle sides.
class C_PO_KORPUS_DREN : public C_MASTER_PO {
public:
    C_PO_KORPUS_DREN();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
};
