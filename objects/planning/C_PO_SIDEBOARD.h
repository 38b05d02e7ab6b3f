#pragma once
#include "core/C_MASTER_PO.h"

// The standing sideboard: offers the veneer direction of its fronts where the
// front colour needs one, builds its texture suffix and finds its price group;
// fronts and interior come with its assembly.
class C_PO_SIDEBOARD : public C_MASTER_PO {
public:
    C_PO_SIDEBOARD();

    void Run() override;

private:
    void RunBody();
};
