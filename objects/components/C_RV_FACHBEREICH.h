#pragma once
#include "core/C_MASTER_RV.h"

// Compartment of the FILK carcases and the others that use it: takes the free
// height up to the next middle bottom or drawer and offers the media parts,
// lighting, extra back walls and a floor inlay; tells the interior how much
// depth its back takes.
class C_RV_FACHBEREICH : public C_MASTER_RV {
public:
    C_RV_FACHBEREICH();
    void Run() override;
};
