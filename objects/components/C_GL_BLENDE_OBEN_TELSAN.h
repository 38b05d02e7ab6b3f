#pragma once
#include "core/C_MASTER_RV.h"

// Top cornice along a row of TELSAN wardrobes: the front panel over the whole
// row, sold by the running metre, and a return towards the wall at each free
// end unless a filler panel or the corner joint takes its place.
class C_GL_BLENDE_OBEN_TELSAN : public C_MASTER_RV {
public:
    void Run() override;
};
