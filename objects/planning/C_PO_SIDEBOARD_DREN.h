#pragma once
#include "core/C_MASTER_PO.h"

// The sideboard of the DREN line: stands on its plinth or hangs on the wall
// like the DREN carcase, without compartments or an article of its own; a
// raised sideboard always hangs.
class C_PO_SIDEBOARD_DREN : public C_MASTER_PO {
public:
    C_PO_SIDEBOARD_DREN();

    void Run() override;

private:
    void RunBody();
};
