#pragma once
#include "core/C_MASTER_RV.h"

// A plain pull-out tray in the interior area: sized to the area like a shelf,
// set back from the rear wall and from the front (further behind a glass
// door), reaching beyond its fitting by the material thickness less the gap
// on each side, shortened where its compartment must be, and sold by its
// rounded width and the cabinet's depth. A drawer front in front switches it
// off.
class C_FI_AUSZUGSTABLAR : public C_MASTER_RV {
public:
    void Run() override;
};
