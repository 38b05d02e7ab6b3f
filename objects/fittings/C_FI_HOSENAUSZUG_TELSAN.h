#pragma once
#include "core/C_MASTER_RV.h"

// The trouser pull-out of the TELSAN wardrobes: a pull-out of the shared
// frame whose 86.6 high body hangs 670 above its base. The lowest of a stack
// of trouser pull-outs builds the spacer blocks for the whole stack; one with
// no trouser or shoe pull-out right above closes itself with an intermediate
// bottom. The user may add an insert, which names the graphic and is sold on
// its own.
class C_FI_HOSENAUSZUG_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
