#pragma once
#include "core/C_MASTER_PO.h"

// The carcase of the FILK line: stands on its plinth or hangs on the wall,
// is divided into compartments by middle sides, may carry a cover plate and a
// visible rear wall, and maps its rear-wall colour to what a wall-hung or a
// standing carcase allows.
class C_PO_KORPUS_FILK : public C_MASTER_PO {
public:
    C_PO_KORPUS_FILK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
};
