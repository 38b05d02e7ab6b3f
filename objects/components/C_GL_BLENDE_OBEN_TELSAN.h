#pragma once
#include "core/C_MASTER_RV.h"

class C_GL_BLENDE_OBEN_TELSAN : public C_MASTER_RV {
public:
    C_GL_BLENDE_OBEN_TELSAN();
};
