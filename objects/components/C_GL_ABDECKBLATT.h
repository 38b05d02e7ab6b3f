#pragma once
#include "core/C_MASTER_RV.h"

// Cover top on a row of carcases: takes the cover-plate variant and colours
// of the row's first carcase, may take its thickness from the two-range
// table, sells the top with an order text naming its finish and reports a top
// longer than its coating can be made.
class C_GL_ABDECKBLATT : public C_MASTER_RV {
public:
    void Run() override;
};
