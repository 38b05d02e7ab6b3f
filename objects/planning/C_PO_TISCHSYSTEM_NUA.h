#pragma once
#include <string>

#include "core/C_MASTER_PO.h"

// The table system of the NUA line: a table top on an underframe, both chosen
// as options. The options set the table's size, but only when they change,
// so a size the user dragged survives until an option changes again. It
// names the graphics of top and frame, finds its article, price group and
// special-size surcharges and the surcharges of its top and frame finishes.
class C_PO_TISCHSYSTEM_NUA : public C_MASTER_PO {
public:
    C_PO_TISCHSYSTEM_NUA();
    void Run() override;

private:
    void RunBody();
    // Stores `value` in the feature when it differs from the one stored by more
    // than the tolerance; returns whether it did.
    bool StoreOnChange(const std::string& feature, double value);
};
