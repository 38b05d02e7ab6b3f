#pragma once
#include "core/C_MASTER_RV.h"

// A division for a drawer frame: one assembly at its own size and its article,
// looked up by whole millimetres.
class C_FI_SK_RAHMEN_EINTEILUNG : public C_MASTER_RV {
public:
    void Run() override;
};
