/*
 * Steps that the front fittings (doors, flaps and drawers) share. They settle the front's colour,
 * veneer direction and graphic suffixes, build its boxes, find and price its article, and for
 * drawers size the box and add a shortening surcharge. OfferFrontColour returns the colour and
 * family that BaseRunAndBoxes then uses. PriceFront gives the front surcharge whose GUID
 * DrawerShortening attaches to its own surcharge. SizeDrawerBox sets depthFromCabinet, which
 * DrawerShortening checks first.
 */
#include "objects/fittings/front_fitting_common.h"

#include <cmath>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::front_fitting {

namespace {

const std::string CTP_GRAPHIC_CHANGE_WIDTH = "GrafikWechselBreite";
const std::string WIDE_FRONT_GRAPHIC = "_2";

// Drawer boxes in the two-range table (names::SURCHARGE_TABLE_SUFFIX).
const std::string BOX_SIDE_HEIGHT = "SchubkastenZargenHoehe";
const std::string BOX_DEPTH = "Schubkastentiefe";
const std::string NO_BOX_DEPTH = "1";
// A box depth below this is no depth: the box follows the cabinet.
constexpr double LEAST_BOX_DEPTH = 100;
// What the box stays away from the cabinet's back.
constexpr double BOX_BACK_CLEARANCE = 39;
// The programme table's column of an article's standard depth.
constexpr long PROG_COLUMN_STANDARD_DEPTH = 13;
// A cabinet depth more than this away from the standard depth is a shortening.
constexpr double DRAWER_SHORTENING_FROM = 0.5;
const std::string CTP_SHORTENING = "Kuerzungsaufpreis";
const std::string CTP_SHORTENING_PART = "Schubladentiefe";
constexpr ChildPair DRAWER_SHORTENING_SURCHARGE{545, 351};
// The mode in which every front fitting builds its construction bottoms.
constexpr long CONSTRUCTION_BOTTOMS_MODE = 2;

}  // namespace

FrontColour OfferFrontColour(CPO_QZ& fitting, const std::string& model) {
    FrontColour c;
    // The colour is read globally at the finish's value index before that index is offered as a
    // key. The family depends on the model, the index and the colour.
    c.index = GetDaUtil()->GetAusfuehrungKey(&fitting, finish::FRONTFARBE);
    c.colour = fitting.GetStringGlobal(c.index, "", 0);
    c.family = da_util::FinishFamily(model, c.index, c.colour);
    fitting.AddKey(c.index);
    return c;
}

void VeneerDirection(CPO_QZ& fitting, const std::string& family, const std::string& veneer) {
    const long relevant =
        GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L, 0L,
                                                family, "", true);
    // When the veneer direction matters for the family, the option is offered. A direction d other
    // than lying is published as "_d", and lying removes the feature.
    if (relevant != 0) {
        fitting::OfferFinish(fitting, finish::FURNIERRICHTUNG);
        if (veneer != VENEER_LYING) {
            fitting.F_SS(fitting::features::FRONT_FURNIER_RICHTUNG_S, "_" + veneer);
            return;
        }
    } else {
        // A family where the direction does not matter withdraws the option and also loses the
        // feature.
        fitting::WithdrawFinish(fitting, finish::FURNIERRICHTUNG);
    }
    fitting.FeatureDelFeature(fitting::features::FRONT_FURNIER_RICHTUNG_S);
}

std::string TextureSuffix(CPO_QZ& fitting, const std::string& family) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S,
                                                   std::string(), family, "", true);
}

std::string HandleGraphicSuffix(CPO_QZ& fitting, const std::string& handleModel) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::GRAFIK_ZUSATZ_S, std::string(), handleModel, "",
                                                   true);
}

void WideFrontGraphic(CPO_QZ& fitting, const std::string& typeCode) {
    const double width = fitting.GetDimX();
    // The fallback is the front's own width, so without a table row the width is never greater and
    // no wide graphic is set.
    const double changeWidth =
        GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::DIMX_D, width, CTP_GRAPHIC_CHANGE_WIDTH, typeCode,
                                                true);
    // Example: with a change width of 900, a front 1000 wide gets WIDE_FRONT_GRAPHIC and one 900
    // wide does not, since the test needs more than the tolerance.
    if (CQzMath3D::IsGreaterNotEqual(width, changeWidth, da_util::LENGTH_TOLERANCE))
        fitting.F_SS(fitting::features::GRAFIK_ZUSATZ_FRONT_S, WIDE_FRONT_GRAPHIC);
    else
        fitting.FeatureDelFeature(fitting::features::GRAFIK_ZUSATZ_FRONT_S);
}

void ConstructionBottoms(CPO_QZ& fitting, const fitting::MiddleSides& sides, bool glass) {
    GetDaUtil()->ErzeugeKonstruktionsBoedenAnFront(&fitting, CONSTRUCTION_BOTTOMS_MODE, names::MITTELBODEN, sides.left,
                                                   sides.right, glass);
}

void BaseRunAndBoxes(C_MASTER_RV& front, const FrontColour& colour, const std::string& veneer) {
    // The base run comes first, then the surface, the veneer and the boxes, all built on the front
    // as the base run left it.
    front.C_MASTER_RV::Run();
    fitting::SettleSurface(front, colour.colour);
    VeneerDirection(front, colour.family, veneer);
    fitting::ContactBox(front);
    fitting::WholePickBox(front);
}

std::string FindFrontArticle(CPO_QZ& front, const std::string& model, double depth, const std::string& typeCode) {
    // Width and height are rounded to whole millimetres, the depth is passed as given, and the
    // second search text and the hinge are empty.
    return fitting::FindArticle({model, CQzMath3D::Round1mm(front.GetDimX()), depth,
                                 CQzMath3D::Round1mm(front.GetDimZ()), typeCode, "", ""});
}

CPO_QZ* PriceFront(CPO_QZ& front, const std::string& article, long main, long sub, const fitting::Leaf& leaf,
                   fitting::PropertyKeys propertyKeys) {
    // The order carries the leaf's size, not the fitting's, so the gaps are left out of the
    // ordered front.
    fitting::SurchargeSpec order;
    order.main = main;
    order.sub = sub;
    order.width = leaf.width;
    order.depth = leaf.depth;
    order.height = leaf.height;
    order.keys = propertyKeys;
    CPO_QZ* surcharge = fitting::FrontSurcharge(front, article, order);
    // A null surcharge reports that the front is not available in this size.
    if (!surcharge) front.RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    return surcharge;
}

// --- drawers ------------------------------------------------------------------

void FrameCorrections(CPO_QZ& drawer, const fitting::MiddleSides& sides) {
    // A side with a middle side gets the fixed frame correction, and an open side has its feature
    // removed so an old correction does not remain.
    auto side = [&drawer](bool middleSide, const std::string& feature) {
        if (middleSide)
            drawer.F_SD(feature, FRAME_CORRECTION_AT_MIDDLE_SIDE);
        else
            drawer.FeatureDelFeature(feature);
    };
    side(sides.left, ZARGE_POSX_KORREKTUR_LINKS_D);
    side(sides.right, ZARGE_POSX_KORREKTUR_RECHTS_D);
}

DrawerBox SizeDrawerBox(CPO_QZ& drawer, const CPO_QZ& cabinet) {
    CQzInfoCenter* info = GetQzInfoCenter();
    DrawerBox box;
    // Looks up the side height by drawer height and cabinet depth; the depth lookup below uses
    // drawer width and cabinet depth.
    const std::string height = info->ZweiBereicheTableGetInfoValue(&drawer, names::SURCHARGE_TABLE_SUFFIX,
                                                                   BOX_SIDE_HEIGHT, drawer.GetDimZ(),
                                                                   cabinet.GetDimY());
    box.sideHeight = atof_QZ(height, __LINE__, "SizeDrawerBox");
    drawer.F_SD(feat::ZARGE_DZ_D, box.sideHeight);

    std::string depth = info->ZweiBereicheTableGetInfoValue(&drawer, names::SURCHARGE_TABLE_SUFFIX, BOX_DEPTH,
                                                            drawer.GetDimX(), cabinet.GetDimY());
    // An empty depth cell becomes NO_BOX_DEPTH, which falls under LEAST_BOX_DEPTH and so also
    // takes the cabinet path.
    if (depth.empty()) depth = NO_BOX_DEPTH;
    box.depth = atof_QZ(depth, __LINE__, "SizeDrawerBox");
    if (box.depth < LEAST_BOX_DEPTH) {
        // Example: a cabinet 560 deep gives a box 521 deep, and the flag tells DrawerShortening to
        // check for a surcharge.
        box.depth = cabinet.GetDimY() - BOX_BACK_CLEARANCE;
        box.depthFromCabinet = true;
    }
    return box;
}

void DrawerShortening(CPO_QZ& drawer, const CPO_QZ& cabinet, const std::string& model, const std::string& article,
                      const CPO_QZ& frontSurcharge, const DrawerBox& box) {
    // A box whose depth came from the table is never shortened.
    if (!box.depthFromCabinet) return;
    CQzInfoCenter* info = GetQzInfoCenter();
    const double cabinetDepth = cabinet.GetDimY();
    const double standardDepth =
        info->ProgTableGetInfoValue(names::MANUFACTURER, model, article, "", cabinetDepth, PROG_COLUMN_STANDARD_DEPTH,
                                    nullptr);
    // Example: a standard depth of 560 and a cabinet 500 deep differ by 60, so a surcharge is
    // added. A cabinet 560.3 deep differs by 0.3, which is not more than DRAWER_SHORTENING_FROM,
    // so none is added.
    if (!CQzMath3D::Greater(std::abs(standardDepth - cabinetDepth), DRAWER_SHORTENING_FROM, 0)) return;
    const std::string shortening = info->CtpTableGetInfoValue(&drawer, keys::AUFPREIS_ARTIKELNUMMER_S, std::string(),
                                                              CTP_SHORTENING, CTP_SHORTENING_PART, true);
    // With no shortening article in the table, the conflict is reported and no surcharge is built.
    if (shortening.empty()) {
        drawer.RedBoxAddEntry(keys::KUERZUNGSAUFPREIS_NICHT_HINTERLEGT);
        return;
    }
    CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(&drawer, shortening, DRAWER_SHORTENING_SURCHARGE.main,
                                              DRAWER_SHORTENING_SURCHARGE.sub, da_util::SINGLE,
                                              da_util::PLAIN_SURCHARGE);
    // The shortening surcharge stores the front surcharge's GUID, which ties it to that order.
    s->AddString(val::FRONT_SURCHARGE_GUID, frontSurcharge.GetGUID(), true);
}

}  // namespace pelvok::front_fitting
