#include "objects/fittings/C_FI_SCHUBKASTEN_DREN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/front_fitting_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace front = pelvok::front_fitting;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace names = pelvok::names;

constexpr pelvok::ChildPair DRAWERS_ONLY_MIDDLE_BOTTOM{75445, 874};

// The lowest DREN drawer's box sits this much higher on its frame.
constexpr double LOWEST_DREN_DRAWER_BOX_SHIFT = 22;

// The middle bottom below a drawer of a drawers-only front area: it stands
// this far behind the linked fitting's front edge and is as thick as the
// construction table's material, 12.4 without a row.
constexpr double DRAWERS_ONLY_MIDDLE_BOTTOM_SET_BACK = 8.4;
constexpr double DRAWERS_ONLY_MIDDLE_BOTTOM_THICKNESS = 12.4;
constexpr double MIDDLE_OF_FITTING_SLACK = 0.1;

// The interior fitting linked to the drawer's fitting object, or null.
CPO_QZ* LinkedInteriorFitting(const CPO_QZ& fittingObject) {
    const CJxStringDataTable* links = fittingObject.GetTableContainer()->GetTablePointer(names::LINKFITTINGS);
    if (!links || links->GetRowCount() < 1) return nullptr;
    return GetQzMc()->SearchLObyGuid(links->GetString(0, 0, ""), -1);
}

// In a front area of drawers only, the drawer in the middle of the fitting
// spans a middle bottom across the linked interior fitting, right below
// itself. Without a linked fitting there is nothing to span, so no bottom is
// requested (and one of an earlier run goes).
void MiddleBottomOfDrawersOnly(CPO_QZ& drawer, const fitting::Context& c) {
    if (drawer.F_GL(pelvok::feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, 0) == 0) return;
    const double middle = c.fittingObject->GetDimZ() / 2 + MIDDLE_OF_FITTING_SLACK;
    const double lower = c.insertMaster->GetPosZ() - MIDDLE_OF_FITTING_SLACK;
    if (!CQzMath3D::IsBetweenOrEqualLower(middle, lower, lower + drawer.GetDimZ(),
                                          pelvok::da_util::LENGTH_TOLERANCE))
        return;
    CPO_QZ* linked = LinkedInteriorFitting(*c.fittingObject);
    if (!linked) return;

    double m[4][4];
    linked->GetWorldMatrix(m);
    CQzPoint3D p;
    CQzMath3D::MatMulPunktInverse(m, drawer.GetP1w(), p, true);
    const double thickness = fitting::MaterialThickness(drawer, DRAWERS_ONLY_MIDDLE_BOTTOM_THICKNESS);

    CPO_QZ* bottom = GetQzMc()->CreateOrGetChildLO(DRAWERS_ONLY_MIDDLE_BOTTOM.main, DRAWERS_ONLY_MIDDLE_BOTTOM.sub,
                                                   &drawer, pelvok::cls::C_RV_MITTELBODEN, names::MANUFACTURER,
                                                   nullptr);
    if (!bottom) return;
    bottom->F_SL(pelvok::feat::BIN_MITTELBODEN_L, 1);
    bottom->SetDim(linked->GetDimX(), linked->GetDimY() - DRAWERS_ONLY_MIDDLE_BOTTOM_SET_BACK, thickness);
    bottom->SetPos(-p.x, DRAWERS_ONLY_MIDDLE_BOTTOM_SET_BACK - p.y, -thickness);
    bottom->AddString(pelvok::val::ASSEMBLY_NAME, names::MITTELBODEN, true);  // a construction bottom's name
}

}  // namespace

C_FI_SCHUBKASTEN_DREN::C_FI_SCHUBKASTEN_DREN() {
    fitting::MarkFrontFitting(*this, names::FRONT_SCHUBKASTEN);
    AddKey(pelvok::cls::C_FI_SCHUBKASTEN_DREN);
}

void C_FI_SCHUBKASTEN_DREN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SCHUBKASTEN_DREN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const front::FrontColour colour = front::OfferFrontColour(*this, c.model);
        const std::string veneer = fitting::Finish(*this, finish::FURNIERRICHTUNG);

        front::BaseRunAndBoxes(*this, colour, veneer);
        MiddleBottomOfDrawersOnly(*this, c);
        F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S, front::TextureSuffix(*this, colour.family));

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::FrontDren);

        // No side, bottom or top gaps: the DREN front fills its fitting but
        // for one gap in height.
        const double gap = fitting::Gap(*this);
        front::FrameCorrections(*this, sides);
        F_SD(pelvok::feat::ZARGE_UNTEN_VERSCHUB_DZ_D, fitting::LowestInArea(c) ? LOWEST_DREN_DRAWER_BOX_SHIFT : 0.0);

        const front::DrawerBox box = front::SizeDrawerBox(*this, *c.cabinet);
        fitting::Leaf leaf;
        leaf.width = GetDimX();
        leaf.depth = box.depth;
        leaf.height = GetDimZ() - gap;
        leaf.z = gap / 2;

        F_SS(fitting::features::FRONT_CODE_S, util->ErmittlungFrontSeitenDarstellungsCodeDren(this, c.insertMaster));

        if (CPO_QZ* bg = util->ErstelleBaugruppe(this, front::DRAWER_ASSEMBLY_NAME, front::DRAWER_ASSEMBLY.main,
                                                 front::DRAWER_ASSEMBLY.sub))
            fitting::Place(*bg, leaf);
        util->ErzeugeDummyObjektImVerlinktenFitting(this, GetClassId());
        front::ConstructionBottoms(*this, sides);
        fitting::InteriorShortening(*this, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH);

        const std::string article = front::FindFrontArticle(*this, c.model, c.cabinet->GetDimY(), c.typeCode);
        CPO_QZ* surcharge = front::PriceFront(*this, article, front::DRAWER_SURCHARGE.main, front::DRAWER_SURCHARGE.sub,
                                              leaf, fitting::PropertyKeys::Plain);
        if (!surcharge) return;
        util->ErmittlungFrontAufpreisFarbe(this, surcharge, colour.index, 0, 0);
        front::DrawerShortening(*this, *c.cabinet, c.model, article, *surcharge, box);
    });
}

bool C_FI_SCHUBKASTEN_DREN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
