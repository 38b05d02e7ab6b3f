#pragma once
#include "core/C_MASTER_RV.h"

// The pull-out tray of the TELSAN wardrobes: a pull-out of the shared frame
// (snapping, intermediate bottom on top of its stack, hinge-side insets and
// blocks, sliding body) whose body may be covered by the user's choice of
// cover, sold as the tray and, with a cover, the cover.
class C_FI_AUSZUGSTABLAR_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
