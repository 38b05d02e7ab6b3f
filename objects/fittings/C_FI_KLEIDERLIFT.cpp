/*
 * Runs a lowerable hanging rail: it offers and reads its own colour finish, then hands that colour
 * with the run context to interior::LiftOrDivisionBody.
 */
#include "objects/fittings/C_FI_KLEIDERLIFT.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

}  // namespace

void C_FI_KLEIDERLIFT::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KLEIDERLIFT::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        fitting::OfferFinish(*this, pelvok::finish::KLEIDERLIFT_FARBE);
        const std::string colour = fitting::Finish(*this, pelvok::finish::KLEIDERLIFT_FARBE);
        interior::LiftOrDivisionBody(*this, c, colour);
    });
}
