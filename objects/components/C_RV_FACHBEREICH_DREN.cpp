#include "objects/components/C_RV_FACHBEREICH_DREN.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/compartment_common.h"

namespace {

// DREN carcases: the drawer search starts 12.4 below the floor, the carcase
// is 24.8 + 31.2 higher than a compartment that fills it, the media parts sit
// 15.6 in from the sides and below the floor, the back panel is 12 deep.
constexpr pelvok::compartment::Line DREN_LINE{
    .drawerProbeBelow = 12.4,
    .drawerProbeAllowance = 0.0,
    .innerLossFromMaterial = false,
    .fixedInnerLoss = 24.8 + 31.2,
    .mediaSideInset = 15.6,
    .mediaBelow = 15.6,
    .plateArticleNamesFinish = false,
    .fullOptions = false,
    .fixedPanelDepth = 12.0,
};

}  // namespace

C_RV_FACHBEREICH_DREN::C_RV_FACHBEREICH_DREN() {
    AddKey(pelvok::cls::C_RV_FACHBEREICH_DREN);
}

void C_RV_FACHBEREICH_DREN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FACHBEREICH_DREN::Run",
                     [&] { pelvok::compartment::RunCompartment(this, DREN_LINE); });
}
