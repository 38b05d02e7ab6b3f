#pragma once
#include "core/C_MASTER_RV.h"

// Intermediate bottom that the TELSAN pull-outs create below themselves: sold
// as an article whose type the user's variant completes.
class C_RV_ZWISCHENBODEN_TELSAN : public C_MASTER_RV {
public:
    C_RV_ZWISCHENBODEN_TELSAN();
    void Run() override;
};
