#pragma once
#include "core/C_MASTER_RV.h"

// A middle side the user places into an interior area to divide it. It keeps
// a placeholder in the fitting linked with its own (the front fitting), may
// take the colour of the interior accessories, sizes its graphic to the area
// and the carcase variant, opens a cable-passage area across itself, and
// tells the cabinet its article and depth. Fittings beside it find it by its
// contact box.
class C_FI_MITTELSEITE : public C_MASTER_RV {
public:
    void Run() override;
};
