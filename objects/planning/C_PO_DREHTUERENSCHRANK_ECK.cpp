#include "objects/planning/C_PO_DREHTUERENSCHRANK_ECK.h"

#include <string>
#include <vector>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

const std::string CORNER_PLINTH_GENLINE_LEFT = "Sockelplatte_Eck_L";
const std::string CORNER_PLINTH_GENLINE_RIGHT = "Sockelplatte_Eck_R";
const std::string CORNER_FRONT_SUFFIX = "_Eck";
const std::string CORNER_HINGE_FEATURE = "_R";
constexpr long CORNER_RIGHT_SIDE = 1;
// The right neighbour stands in front of the right leg.
constexpr double CORNER_RIGHT_PROBE_X = 0.8;

}  // namespace

C_PO_DREHTUERENSCHRANK_ECK::C_PO_DREHTUERENSCHRANK_ECK()
    : C_PO_DREHTUERENSCHRANK(cls::C_PO_DREHTUERENSCHRANK_ECK) {}

void C_PO_DREHTUERENSCHRANK_ECK::Run() {
    RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::Run", [&] { RunBody(); });
}

void C_PO_DREHTUERENSCHRANK_ECK::Grundanbauverhalten() {
    // A failed add-on leaves the wardrobe without it; the run goes on.
    ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::Grundanbauverhalten", false, [&] {
        AddOnBody();
        return true;
    });
}

bool C_PO_DREHTUERENSCHRANK_ECK::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::SetAlignByDrop", false,
                       [&] { return AlignByDropBody(side, matrix); });
}

void C_PO_DREHTUERENSCHRANK_ECK::PreFirstRun() {
    RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::PreFirstRun", [&] { PreFirstRunBody(); });
}

// Without cabinet-form features a leg is the whole wardrobe.
void C_PO_DREHTUERENSCHRANK_ECK::ReadLegs(RunState& run) {
    run.backLegDepth = F_GD(keys::QZ_CFT_RV, run.depth, 0, false, false);
    run.rightLegWidth = F_GD(keys::QZ_CFT_CR, run.width, 0, false, false);
}

CQzPoint3D C_PO_DREHTUERENSCHRANK_ECK::RightProbeStart(const RunState& run) const {
    return {CORNER_RIGHT_PROBE_X * run.width, 0.0, drehtuerenschrank::PROBE_Z * run.height};
}

CQzPoint3D C_PO_DREHTUERENSCHRANK_ECK::RightProbeDirection() const { return {0.0, -1.0, 0.0}; }

// The corner fillers stand at the legs; they must see this run's leg sizes.
void C_PO_DREHTUERENSCHRANK_ECK::PrepareFillers(const RunState& run) {
    F_SD(feat::CFT_RV_D, run.backLegDepth);
    F_SD(feat::CFT_CR_D, run.rightLegWidth);
}

std::vector<std::string> C_PO_DREHTUERENSCHRANK_ECK::PlinthGenlines() const {
    return {CORNER_PLINTH_GENLINE_LEFT, CORNER_PLINTH_GENLINE_RIGHT};
}

// Only doors turn the corner.
bool C_PO_DREHTUERENSCHRANK_ECK::AcceptsFront(const RunState& run) {
    if (run.frontType == drehtuerenschrank::FRONT_TYPE_DOORS) return true;
    WithdrawFront();
    RedBoxAddEntry(keys::ECKSCHRANK_NICHT_MIT_SCHUBKASTENFRONTEN_PLANBAR);
    return false;
}

C_PO_DREHTUERENSCHRANK_ECK::FrontHinge C_PO_DREHTUERENSCHRANK_ECK::ChooseHinge(const RunState&) {
    F_SS(feat::ANSCHLAG_S, CORNER_HINGE_FEATURE);
    return {CORNER_FRONT_SUFFIX, drehtuerenschrank::HINGE_DOUBLE};
}

// The front closes the inner corner between the legs, inside the fillers.
C_PO_DREHTUERENSCHRANK_ECK::FrontArea C_PO_DREHTUERENSCHRANK_ECK::SizeFront(const RunState& run) const {
    FrontArea area;
    area.width = run.width - run.rightLegWidth - run.fillerLeft;
    area.depth = run.depth - run.backLegDepth - run.fillerRight;
    area.x = run.fillerLeft;
    area.y = run.fillerRight;
    return area;
}

// The left leg is only as deep as the back leg and sits at the back.
C_PO_DREHTUERENSCHRANK_ECK::SidePlacement C_PO_DREHTUERENSCHRANK_ECK::LeftSide(const RunState& run) const {
    return {run.backLegDepth, run.depth - run.backLegDepth};
}

// The right side closes the front leg's end, across the wardrobe's front.
void C_PO_DREHTUERENSCHRANK_ECK::PlaceRightSide(CPO_QZ& side, const RunState& run) const {
    side.SetDim(run.rightLegWidth + run.backPanelDepth, run.middleSide, run.height);
    side.SetPos(run.width - run.rightLegWidth, -run.middleSide, 0.0);
    side.F_SL(feat::AUSSENSEITE_ECK_RECHTS_L, CORNER_RIGHT_SIDE);
}

double C_PO_DREHTUERENSCHRANK_ECK::OutlineRight(const RunState& run) const {
    return C_PO_DREHTUERENSCHRANK::OutlineRight(run) + run.backPanelDepth;
}

// The corner wardrobe meets a neighbour on its left with its back leg.
void C_PO_DREHTUERENSCHRANK_ECK::ShiftBesideLeftPiece(double middleSide) { MovePOFrontBack(middleSide); }
