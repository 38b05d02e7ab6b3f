#pragma once
#include "core/C_MASTER_RV.h"

// A plain inner drawer in the interior area: as deep as its area plus the
// table's addition, set back behind a DREN front or a glass door, priced by
// its rounded width and the cabinet's depth, with a counterweight article
// unless its carcase hangs.
class C_FI_INNENSCHUBLADE : public C_MASTER_RV {
public:
    void Run() override;
};
