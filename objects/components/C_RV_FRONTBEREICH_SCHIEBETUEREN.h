#pragma once
#include "core/C_MASTER_RV.h"

// Front area of the sliding-door wardrobe: names the sliding-door front type
// and its running direction, chooses the assembly of its variant and door
// count, and sells the front as one article priced in the lowest price group
// of its doors, with a colour-contrast surcharge for every dearer door.
class C_RV_FRONTBEREICH_SCHIEBETUEREN : public C_MASTER_RV {
public:
    void Run() override;
};
