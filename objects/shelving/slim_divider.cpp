/*
 * Shared drawing steps of the slim dividers. DrawnDepth probes for a back panel behind the part,
 * and Draw uses its result to size both the graphic assembly and the host element. ProbeGap
 * measures the short reach toward a neighbour.
 */
#include "objects/shelving/slim_divider.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "objects/shelving/shelving_family.h"

namespace pelvok::shelving::slim {

namespace {
constexpr double BACK_PROBE = 30.0;
constexpr double REAR_FREE = 5.0;
constexpr double REAR_BEFORE_PANEL = 17.0;
const std::string BEFORE_PANEL = "_V";
const std::string FREE_STANDING = "_VH";
constexpr double GAP_REACH = 25.1;
}  // namespace

Depth DrawnDepth(CPO_QZ& part) {
    const double w = part.GetDimX(), d = part.GetDimY(), h = part.GetDimZ();
    // The probe starts 30 before the rear face and runs 30 along Y, so it covers exactly the last
    // 30.
    const bool panel = GetDaUtil()->Strahlsuche(&part, cls::C_PO_VAZ_REGAL_RUECKWAND, w / 2.0, d - BACK_PROBE, h / 2.0,
                                                0.0, 1.0, 0.0, BACK_PROBE);
    // With d = 400, a panel gives 400 − 5 − 17 = 378 with "_V"; without one, 390 with "_VH".
    return {d - FRONT_INSET - (panel ? REAR_BEFORE_PANEL : REAR_FREE), panel ? BEFORE_PANEL : FREE_STANDING};
}

Gap ProbeGap(CPO_QZ& part, const CQzPoint3D& start, const CQzPoint3D& direction, const std::vector<long>& classes) {
    Gap gap;
    // The stretch starts at full reach, so it stays 25.1 when the probe hits nothing.
    gap.stretch = GAP_REACH;
    gap.hit = da_util::ProbeWithFilter(&part, classes, start, direction, gap.stretch) != nullptr;
    return gap;
}

void Draw(CPO_QZ& part, const std::string& assembly, const Depth& depth, double x, double dx, double dz) {
    part.F_SS(text::GRAFIKNAME_S, depth.graphicName);
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(&part, assembly, GRAPHIC_MAIN, GRAPHIC_SUB);
    graphic->SetDim(dx, depth.drawn, dz);
    graphic->SetPos(x, FRONT_INSET, 0.0);
    // When no element comes back, only the graphic is sized and placed.
    if (CPO_QZ* element =
            GetQzMc()->CreateOrGetChildLO(ELEMENT_MAIN, ELEMENT_SUB, &part, kind::ELEMENT1, names::GLOBAL, nullptr)) {
        element->SetDim(dx, depth.drawn, dz);
        element->SetPos(x, FRONT_INSET, 0.0);
    }
}

}  // namespace pelvok::shelving::slim
