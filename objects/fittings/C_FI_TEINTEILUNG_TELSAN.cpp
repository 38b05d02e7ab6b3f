/*
 * Builds the TELSAN T division through the shared lift-or-division helper, with an empty text,
 * only when an insert master exists.
 */
#include "objects/fittings/C_FI_TEINTEILUNG_TELSAN.h"

#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace fitting = pelvok::fitting;

void C_FI_TEINTEILUNG_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_TEINTEILUNG_TELSAN::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) { pelvok::interior::LiftOrDivisionBody(*this, c, ""); });
}
