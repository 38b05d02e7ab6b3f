#pragma once
#include "core/C_MASTER_RV.h"

class C_RV_SCHUBKASTEN_ZARGE_TELSAN : public C_MASTER_RV {
public:
    C_RV_SCHUBKASTEN_ZARGE_TELSAN();
};
