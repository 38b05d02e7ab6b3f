#pragma once
#include "core/C_MASTER_RV.h"

class C_GL_ABDECKBLATT : public C_MASTER_RV {
public:
    C_GL_ABDECKBLATT();
};
