#pragma once
#include "core/C_MASTER_RV.h"

// The inner drawer of the TELSAN wardrobes: a pull-out of the shared frame
// whose body takes the carcase colour when the cabinet asks for it, which
// tells its drawer-box parts their insets through features, and which may
// carry a division insert in a cabinet deep enough for one.
class C_FI_INNENSCHUBLADE_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
