#pragma once
#include "core/C_MASTER_RV.h"

// Middle bottom of a carcase: offers its inner colour, sells itself, offers a
// floor inlay and a cable passage through itself; for the models that say so
// it is the floor of the compartment above it, with that compartment's
// lighting, back walls and cable-passage area.
class C_RV_MITTELBODEN : public C_MASTER_RV {
public:
    void Run() override;
};
