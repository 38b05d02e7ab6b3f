#include "objects/fittings/C_FI_DREHTUER_DREN.h"

#include <array>
#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/fittings/door_rules.h"

namespace {

namespace da_util = pelvok::da_util;
namespace door = pelvok::door;
namespace feat = pelvok::feat;
namespace fitting = pelvok::fitting;
namespace names = pelvok::names;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

// Wider than this, a DREN door is always a double door; no single leaf is
// wider than it either.
constexpr double DREN_DOUBLE_DOOR_FROM = 600.0;

const std::string UNEQUAL_DREN_LEAVES = "_VARIABEL";

// The door's width counts with one gap: the width of its opening.
constexpr double DREN_OPENING_ALLOWANCE = 3.0;
// The standard leaf widths, in the order a pair is looked for.
constexpr std::array<double, 3> DREN_STANDARD_LEAVES = {300.0, 450.0, 600.0};
constexpr double DREN_NARROWEST_LEAF = 300.0;

// The left leaf of two unequal standard leaves filling the opening; 0 when
// two equal standard leaves fill it or no pair does.
double StandardLeftLeaf(double opening) {
    for (double leaf : DREN_STANDARD_LEAVES)
        if (CQzMath3D::Equal(opening / 2, leaf, da_util::LENGTH_TOLERANCE)) return 0.0;
    for (double outer : DREN_STANDARD_LEAVES)
        for (double inner : DREN_STANDARD_LEAVES)
            if (CQzMath3D::Equal(outer + inner, opening, da_util::LENGTH_TOLERANCE)) return outer;
    return 0.0;
}

}  // namespace

C_FI_DREHTUER_DREN::C_FI_DREHTUER_DREN() { fitting::MarkFrontFitting(*this, names::FRONT_DREHTUER); }

void C_FI_DREHTUER_DREN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_DREHTUER_DREN::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& context) { Body(context); });
}

bool C_FI_DREHTUER_DREN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    // The leaves of a double door show their own veneer.
    if (F_GS(feat::FI_FRONT_ANSCHLAG_S, "") == door::HINGE_DOUBLE) return CPO_RV::EvaluateData4Print(view, m);
    return pelvok::PrintVeneerDirection(*this, view, m);
}

void C_FI_DREHTUER_DREN::Body(const fitting::Context& context) {
    std::string hinge = door::DecideHinge(*this, context, DREN_DOUBLE_DOOR_FROM);
    C_MASTER_RV::Run();
    hinge = door::HingeOption(*this, hinge);
    F_SS(feat::FI_FRONT_ANSCHLAG_S, hinge);
    const std::string variant = LeafWidths(hinge);

    fitting::ContactBox(*this);
    const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::FrontDren);
    const double gap = fitting::Gap(*this);
    FrontCodes(context, hinge);

    // The DREN door keeps no side gaps: its leaf is as wide as the fitting.
    CPO_QZ* assembly = door::DoorAssembly(*this, hinge + variant);
    assembly->SetDim(GetDimX(), GetDimY(), GetDimZ() - gap);
    assembly->SetPos(0, 0, gap / 2);

    if (hinge != door::HINGE_DOUBLE &&
        CQzMath3D::IsGreaterNotEqual(GetDimX(), GetDimZ() - gap, da_util::LENGTH_TOLERANCE))
        AddLong(val::DOOR_TOO_WIDE, 1, true);
    door::ConstructionBottoms(*this, context, sides, false);
    FlagTooWide();
}

std::string C_FI_DREHTUER_DREN::LeafWidths(const std::string& hinge) {
    if (hinge != door::HINGE_DOUBLE) {
        FeatureDelFeature(fitting::features::DOPPELTUER_LINKS_DIMX_D);
        DelKey(opt::DREN_LEFT_LEAF_WIDTH);
        return "";
    }
    fitting::OfferOption(*this, opt::DREN_LEFT_LEAF_WIDTH);
    const double opening = GetDimX() + DREN_OPENING_ALLOWANCE;
    double left = GetDoubleGlobal(opt::DREN_LEFT_LEAF_WIDTH, 0, 0);
    if (CQzMath3D::Equal(left, 0, da_util::LENGTH_TOLERANCE)) left = StandardLeftLeaf(opening);
    // Unequal leaves: the right one at least the narrowest standard leaf, and
    // neither wider than the door is high.
    const bool unequal = !CQzMath3D::Equal(left, 0, da_util::LENGTH_TOLERANCE) &&
                         CQzMath3D::IsGreaterOrEqual(opening - left, DREN_NARROWEST_LEAF, da_util::LENGTH_TOLERANCE) &&
                         CQzMath3D::IsLesserOrEqual(left, GetDimZ(), da_util::LENGTH_TOLERANCE) &&
                         CQzMath3D::IsLesserOrEqual(opening - left, GetDimZ(), da_util::LENGTH_TOLERANCE);
    if (!unequal) {
        FeatureDelFeature(fitting::features::DOPPELTUER_LINKS_DIMX_D);
        return "";
    }
    F_SD(fitting::features::DOPPELTUER_LINKS_DIMX_D, left);
    return UNEQUAL_DREN_LEAVES;
}

void C_FI_DREHTUER_DREN::FrontCodes(const fitting::Context& context, const std::string& hinge) {
    const std::string code = GetDaUtil()->ErmittlungFrontSeitenDarstellungsCodeDren(this, context.insertMaster);
    F_SS(fitting::features::FRONT_CODE_S, code);
    if (hinge.empty()) {
        FeatureDelFeature(fitting::features::FRONT_CODE_LINKS_S);
        FeatureDelFeature(fitting::features::FRONT_CODE_RECHTS_S);
        return;
    }
    std::string left = code, right = code;
    if (hinge == door::HINGE_DOUBLE) {
        // Edges in the order left, top, right, bottom; the leaves meet where
        // the left leaf's right edge and the right leaf's left edge are.
        const std::string start = door::CodePart(code, 0, 1), leftEdge = door::CodePart(code, 1, 2),
                          top = door::CodePart(code, 3, 2), rightEdge = door::CodePart(code, 5, 2),
                          bottom = door::CodePart(code, 7, 2);
        left = start + leftEdge + top + door::MEETS_RIGHT_LEAF + bottom;
        right = start + door::MEETS_LEFT_LEAF + top + rightEdge + bottom;
    }
    F_SS(fitting::features::FRONT_CODE_LINKS_S, left);
    F_SS(fitting::features::FRONT_CODE_RECHTS_S, right);
}

// The flag lets the next run make a door whose opening reaches its height a
// double door, and goes again for a door that fits one leaf. The two are
// exclusive: a door whose opening equals its height within the tolerance and
// fits one leaf counts as fitting, on every run.
void C_FI_DREHTUER_DREN::FlagTooWide() {
    const double opening = GetDimX() + DREN_OPENING_ALLOWANCE, height = GetDimZ();
    if (CQzMath3D::LesserOrEqual(opening, DREN_DOUBLE_DOOR_FROM, da_util::LENGTH_TOLERANCE) &&
        CQzMath3D::LesserOrEqual(opening, height, da_util::LENGTH_TOLERANCE))
        DelLong(val::DOOR_TOO_WIDE);
    else if (CQzMath3D::IsGreaterOrEqual(opening, height, da_util::LENGTH_TOLERANCE))
        AddLong(val::DOOR_TOO_WIDE, 1, true);
}
