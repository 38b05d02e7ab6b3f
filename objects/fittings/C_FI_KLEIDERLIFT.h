#pragma once
#include "core/C_MASTER_RV.h"

// A lowerable hanging rail. Its colour finish is its own choice and selects
// its article.
class C_FI_KLEIDERLIFT : public C_MASTER_RV {
public:
    void Run() override;
};
