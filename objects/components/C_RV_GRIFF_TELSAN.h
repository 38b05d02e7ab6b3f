#pragma once
#include "core/C_MASTER_RV.h"

// Handle of a TELSAN hinged door: on the hinge's opposite side at a height
// above the plinth plate, with the handle's own assembly; sold with the door
// and reported when the front colour does not allow it.
class C_RV_GRIFF_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
