#pragma once
#include "core/C_MASTER_RV.h"

class C_FI_INNENKORPUS : public C_MASTER_RV {
public:
    C_FI_INNENKORPUS();
};
