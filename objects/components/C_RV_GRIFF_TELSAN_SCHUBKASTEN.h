#pragma once
#include "core/C_MASTER_RV.h"

// Handle of a TELSAN drawer front: centred across the front below its top
// edge, with the handle's own assembly reaching over a handle that stands out
// in front; sold with the drawer and reported when the front colour does not
// allow it.
class C_RV_GRIFF_TELSAN_SCHUBKASTEN : public C_MASTER_RV {
public:
    void Run() override;
};
