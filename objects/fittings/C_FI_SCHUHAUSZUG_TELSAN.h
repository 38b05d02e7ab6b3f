#pragma once
#include "core/C_MASTER_RV.h"

// The shoe pull-out of the TELSAN wardrobes: a pull-out of the shared frame
// with a 130 high body standing 5 above its base. It marks itself as a piece
// of kind 12 and looks for its own class among its neighbours.
class C_FI_SCHUHAUSZUG_TELSAN : public C_MASTER_RV {
public:
    C_FI_SCHUHAUSZUG_TELSAN();
    void Run() override;
};
