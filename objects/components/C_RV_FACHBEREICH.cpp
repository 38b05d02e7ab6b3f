#include "objects/components/C_RV_FACHBEREICH.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/compartment_common.h"

namespace {

// The drawer search starts 30 below the floor and reaches 30 further, so a
// drawer front hanging down over the bottom's edge still ends the compartment.
constexpr pelvok::compartment::Line FILK_LINE{
    .drawerProbeBelow = 30.0,
    .drawerProbeAllowance = 30.0,
    .innerLossFromMaterial = true,
    .fixedInnerLoss = 0.0,
    .mediaSideInset = 0.0,
    .mediaBelow = 0.0,
    .plateArticleNamesFinish = true,
    .fullOptions = true,
    .fixedPanelDepth = 0.0,
};

}  // namespace

C_RV_FACHBEREICH::C_RV_FACHBEREICH() {
    AddKey(pelvok::cls::C_RV_FACHBEREICH);
}

void C_RV_FACHBEREICH::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FACHBEREICH::Run", [&] { pelvok::compartment::RunCompartment(this, FILK_LINE); });
}
