#pragma once
#include "core/C_MASTER_RV.h"

// The T division of the TELSAN line: one assembly at its own size and its
// article.
class C_FI_TEINTEILUNG_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
