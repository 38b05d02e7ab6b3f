#pragma once
#include "core/C_MASTER_RV.h"

// Plinth along a row of cabinets (a genline part): takes variant and colour
// from the first cabinet, builds the plinth with its foot plates and feet,
// and sells it as one article over the row's width, or its castors in packs.
class C_GL_SOCKEL : public C_MASTER_RV {
public:
    void Run() override;
};
