#pragma once
#include "qzhost/qzhost.h"

// Base of every placeable piece: manufacturer identity, the switch handed to
// the host's neighbour check and the base run every piece calls after its
// preparation and before its body.
class C_MASTER_PO : public CPO_MASTERPO {
public:
    C_MASTER_PO();
    ~C_MASTER_PO() override;

    void Run() override;

protected:
    // Passed to the host's neighbour check on every run; the shelving parts,
    // which overlap by design, switch it off.
    bool m_bNachbarCheck = true;
};
