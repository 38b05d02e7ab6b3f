#include "objects/fittings/C_FI_KLEIDERLIFT.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

constexpr long FINISH_LIFT_COLOUR = 574;

}  // namespace

void C_FI_KLEIDERLIFT::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KLEIDERLIFT::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        fitting::OfferFinish(*this, FINISH_LIFT_COLOUR);
        const std::string colour = fitting::Finish(*this, FINISH_LIFT_COLOUR);
        interior::LiftOrDivisionBody(*this, c, colour);
    });
}
