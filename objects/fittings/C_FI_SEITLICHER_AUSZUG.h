#pragma once
#include "core/C_MASTER_RV.h"

// A narrow pull-out mounted against one side of its fitting. Its area's place
// in the fitting tells whether it is a left or a right pull-out; behind a
// front it keeps clear of the hinge on its side with a block and shifts its
// body away from it. Outside an area it does nothing at all.
class C_FI_SEITLICHER_AUSZUG : public C_MASTER_RV {
public:
    void Run() override;
};
