#pragma once
#include "core/C_MASTER_RV.h"

// Plinth of a cabinet: settles a plinth colour that the cabinet names by
// reference ("Aussenseitenfarbe", "Korpusfarbe") and draws the inherited
// assembly.
class C_RV_SOCKEL : public C_MASTER_RV {
public:
    void Run() override;
};
