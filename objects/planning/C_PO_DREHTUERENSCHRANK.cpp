/*
 * Builds a hinged-door wardrobe each run: its plinth, fillers, front, sides and outline come from
 * its size, the carcase-type table and which neighbouring wardrobes it touches. Prepare reads
 * sizes and finishes into a RunState; FindNeighbours probes left and right for wardrobes one or
 * two middle sides away, and its touch flags, side rests and plinth insets feed Fillers, Plinth,
 * Front, Sides and Outline in that order. Front builds the front area, looks up its article and,
 * when found, a sized surcharge whose order texts, price groups and veneer option come from the
 * marked front components. The straight wardrobe's geometry sits in small methods at the end;
 * add-on, drop alignment and first run each run inside a frame.
 */
#include "objects/planning/C_PO_DREHTUERENSCHRANK.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/front_price_groups.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"
#include "objects/planning/wardrobe_steps.h"

using namespace pelvok;

namespace {

constexpr long NEIGHBOUR_PROBE_MODE = 1;

// Rows of the carcase-type table and their defaults.
const std::string CTP_HINGED_WARDROBE = "Drehtuerenschrank";
const std::string CTP_MIDDLE_SIDE = "Mittelseite";
const std::string CTP_FITTING_CORRECTION = "FittingKorrektur";
// Default passed to wardrobe::CheckCeiling together with the hinged-wardrobe row.
constexpr double DEFAULT_HINGED_CEILING_DISTANCE = 30.0;

// Constructor values: the add-on type group and the host's piece settings.
const std::string HINGED_ADDON_TYPE_GROUP = "Drehtuerenschrank";
constexpr long ADDON_MODE_OFF = 0;

const std::string PLINTH_PLATE_GENLINE = "Sockelplatte";

// Fixed index pairs under which the sides, the front area and its surcharge are created, so each
// run reaches the same children again.
constexpr ChildPair MIDDLE_SIDE_CHILD{84634, 848};
constexpr ChildPair LEFT_OUTER_SIDE_CHILD{84635, 849};
constexpr ChildPair RIGHT_OUTER_SIDE_CHILD{84636, 850};
constexpr ChildPair HINGED_FRONT_AREA{84413, 2112};
constexpr ChildPair HINGED_FRONT_SURCHARGE{34845, 875};

// Sides and the composition text.
const std::string COMPOSITION_HINGED_WARDROBE = "DREHTUERENSCHRANK";
const std::string COMPOSITION_OUTER_SIDE = "_AUSSENSEITE";
const std::string COMPOSITION_MIDDLE_SIDE = "_MITTELSEITE";
const std::string ORDER_MIDDLE_SIDE = "Mittelseite: ";
// The side rests on the front by the side's thickness less this joint; beside
// a neighbouring wardrobe both share the middle side, less the joint between.
constexpr double REST_JOINT = 1.5;
// With a middle side of 19 a free side rests 17.5 on the front, a side with a touching wardrobe
// (19 - 3) / 2 = 8.
constexpr double MIDDLE_SIDE_JOINT = 3.0;

// Neighbour probes, as fractions of the own size.
constexpr double LEFT_PROBE_Y = 0.9;
// Left probes start at 0.9 of the depth, right probes at 0.5, e.g. at 540 and 300 for a 600-deep
// wardrobe.
constexpr double RIGHT_PROBE_Y = 0.5;

// Rear wall in two parts above this width.
constexpr double SPLIT_BACK_WALL_FROM = 541.0;
const std::string SPLIT_BACK_WALL = "_Getrennt";

// Front.
const std::string NO_FRONT = "Ohne_Front";
const std::string DOUBLE_DOOR_SUFFIX = "_Doppel";
const std::string HINGE_FEATURE_PREFIX = "_";
// Widths strictly above this get a double door; the same value bounds the split rear wall.
constexpr double DOUBLE_DOOR_ABOVE_WIDTH = 541.0;
constexpr double FRONT_PROJECTION = 20.0;  // the front stands this far in front of the body
constexpr long HINGE_SWITCH_MODE = 1;
const std::string ORDER_TEXT_DOOR = "Drehtuer ";
const std::string ORDER_TEXT_DRAWER = "Schubkasten ";

// The plinth inset towards a wardrobe one middle side away: the plinth keeps
// clear of a deeper neighbour's side and meets a same-depth one of another
// height half-way; any other neighbour leaves the plinth its own end.
std::optional<double> PlinthInset(const CPO_QZ& wardrobe, const CPO_QZ* neighbour, double middleSide,
                                  double sideInset) {
    // No neighbour, a same-depth same-height one or a shallower one give no inset. With middle
    // side 19 and side inset 50, a deeper neighbour gives -88 and a same-depth one of another
    // height -19; the equal-depth test comes first, and an equal depth is never also greater.
    if (!neighbour) return std::nullopt;
    const double depth = wardrobe.GetDimY(), height = wardrobe.GetDimZ();
    constexpr double tolerance = da_util::LENGTH_TOLERANCE;
    if (CQzMath3D::Equal(neighbour->GetDimY(), depth, tolerance) &&
        !CQzMath3D::Equal(neighbour->GetDimZ(), height, tolerance))
        return -middleSide;
    if (CQzMath3D::Greater(neighbour->GetDimY(), depth, tolerance)) return -(sideInset + 2.0 * middleSide);
    return std::nullopt;
}

// An empty value removes the feature, so an inset from an earlier run does not stay behind.
void SetOrDeleteFeature(CPO_QZ& obj, const std::string& key, const std::optional<double>& value) {
    if (value)
        obj.F_SD(key, *value);
    else
        obj.FeatureDelFeature(key);
}

}  // namespace

// A front component in list order with what the front's surcharge needs of it.
struct C_PO_DREHTUERENSCHRANK::FrontComponent {
    // priceGroup is filled in after construction, from the component's colour.
    CPO_QZ* part;
    long priceGroup;
    std::string colour;
    std::string veneerDirection;
    bool door;
    bool veneeredDrawer;
};

C_PO_DREHTUERENSCHRANK::C_PO_DREHTUERENSCHRANK() : C_PO_DREHTUERENSCHRANK(cls::C_PO_DREHTUERENSCHRANK) {}

C_PO_DREHTUERENSCHRANK::C_PO_DREHTUERENSCHRANK(long classKey) {
    // The class key identifies the variant; the wardrobe adds on by the hinged-wardrobe group and
    // counts as a wardrobe or sideboard.
    AddKey(classKey);
    AddString(val::ADDON_TYPE_GROUP, HINGED_ADDON_TYPE_GROUP, true);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    AddLong(val::PIECE_KIND_CODE, piece_kind::WARDROBE_OR_SIDEBOARD, true);
}

// --- the frames of the operations -------------------------------------------

void C_PO_DREHTUERENSCHRANK::Run() {
    RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::Run", [&] { RunBody(); });
}

void C_PO_DREHTUERENSCHRANK::Grundanbauverhalten() {
    // A failed add-on leaves the wardrobe without it; the run goes on.
    ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::Grundanbauverhalten", false, [&] {
        AddOnBody();
        return true;
    });
}

bool C_PO_DREHTUERENSCHRANK::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::SetAlignByDrop", false,
                       [&] { return AlignByDropBody(side, matrix); });
}

void C_PO_DREHTUERENSCHRANK::PreFirstRun() {
    RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::PreFirstRun", [&] { PreFirstRunBody(); });
}

// --- the run ------------------------------------------------------------------

void C_PO_DREHTUERENSCHRANK::RunBody() {
    // Wardrobes in a row share their sides by design.
    m_bNachbarCheck = false;
    CDaUtil* util = GetDaUtil();
    RunState run;
    // Touch queries of this run see only straight and corner hinged wardrobes.
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_DREHTUERENSCHRANK, cls::C_PO_DREHTUERENSCHRANK_ECK, 0L);
    // Sizes, finishes and the plinth height are read before the base run and the add-on.
    Prepare(run);

    C_MASTER_PO::Run();
    Grundanbauverhalten();

    F_SS(feat::FITTINGBREITE_S, GetStringGlobal(val::FITTING_WIDTH, "", 0));
    F_SS(feat::FITTINGTIEFE_S, GetStringGlobal(val::FITTING_DEPTH, "", 0));
    const double wallDistance =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, wardrobe::DEFAULT_SIDE_WALL_DISTANCE,
                                                CTP_HINGED_WARDROBE, wardrobe::CTP_SIDE_WALL_DISTANCE, false);
    // The stored side-wall distance includes the middle side, e.g. table 10 and middle side 19
    // give 29.
    AddDouble(val::SIDE_WALL_DISTANCE, wallDistance + run.middleSide, true);
    // The construction type falls back to the type and also names the main assembly built after
    // the front.
    run.constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, run.type, 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, run.constructionType);

    wardrobe::CheckCeiling(*this, CTP_HINGED_WARDROBE, DEFAULT_HINGED_CEILING_DISTANCE,
                           keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, GetClassId(), pick::FACE_MASK, false, false);
    // The pick box covers the body alone, from the origin to width × depth × height.
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, run.width, run.depth, run.height, pick::PLAIN_BOX, false);

    // FindNeighbours must come first: Fillers and Plinth read its touch flags and insets, Front
    // its side rests.
    FindNeighbours(run);
    Fillers(run);
    Plinth(run);

    if (run.width > SPLIT_BACK_WALL_FROM)
        F_SS(feat::RUECKWAND_GETRENNT_S, SPLIT_BACK_WALL);
    else
        FeatureDelFeature(feat::RUECKWAND_GETRENNT_S);
    util->UebertragungBeleuchtungSchrankSeitlich(this);

    Front(run);
    util->ErstelleBaugruppe(this, run.constructionType, wardrobe::MAIN_ASSEMBLY.main, wardrobe::MAIN_ASSEMBLY.sub);

    // The visible back wall's depth depends on both touch flags and deepens the outer sides and
    // the outline.
    run.backPanelDepth = util->UebertragungSichtrueckwand(this, run.touchesLeft, run.touchesRight);
    // Sides writes the composition text anew.
    DelString(val::COMPOSITION_TEXT);
    Sides(run);
    Outline(run);
    // Children run only after all of them have been created and placed.
    ChildRun(0);
}

void C_PO_DREHTUERENSCHRANK::Prepare(RunState& run) {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    run.width = GetDimX();
    run.depth = GetDimY();
    run.height = GetDimZ();
    run.model = GetStringLocal(val::MODEL, "");
    run.type = GetStringLocal(val::TYPE, "");
    // Middle-side thickness from the table, with the module's default when the row has none.
    run.middleSide = info->CtpTableGetInfoValue(this, keys::DIMX_D, drehtuerenschrank::DEFAULT_MIDDLE_SIDE,
                                                CTP_HINGED_WARDROBE, CTP_MIDDLE_SIDE, true);
    ReadLegs(run);
    // Both rests start as free sides; FindNeighbours lowers a side that touches.
    run.sideRestLeft = run.sideRestRight = run.middleSide - REST_JOINT;

    run.carcaseColour = util->GetAusfuehrung(this, finish::KORPUSFARBE, false);
    run.plinthVariant = util->GetAusfuehrung(this, finish::SOCKELVARIANTE, false);
    run.frontType = util->GetAusfuehrung(this, finish::FRONTTYP, false);
    run.handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
    wardrobe::WriteTextureSuffixes(*this);

    // The plinth plate height goes into both plinth height values.
    run.plinthHeight = da_util::PlinthPlateHeight(this);
    AddDouble(val::PLINTH_HEIGHT, run.plinthHeight, true);
    AddDouble(val::PLINTH_HEIGHT_2, run.plinthHeight, true);
}

CPO_QZ* C_PO_DREHTUERENSCHRANK::ProbeForWardrobe(const CQzPoint3D& start, const CQzPoint3D& direction,
                                                 double length) {
    CQzMc* mc = GetQzMc();
    // The filter is reset and set again, so only the two wardrobe classes can be hit.
    mc->TouchInfoFilterReset();
    mc->TouchInfoSetFilter(cls::C_PO_DREHTUERENSCHRANK, cls::C_PO_DREHTUERENSCHRANK_ECK, 0L);
    CQzPoint3D hit;
    // The call receives a copy of the length, so the caller's value stays as given; the hit
    // wardrobe or null comes back.
    double reach = length;
    return mc->TouchInfoGetIntersectionLineWithPoly(this, start, direction, hit, reach, NEIGHBOUR_PROBE_MODE, "");
}

void C_PO_DREHTUERENSCHRANK::FindNeighbours(RunState& run) {
    const CQzPoint3D leftStart{0.0, LEFT_PROBE_Y * run.depth, drehtuerenschrank::PROBE_Z * run.height};
    const CQzPoint3D leftDirection{-1.0, 0.0, 0.0};
    // A wardrobe within one middle side (plus tolerance) touches and shares the middle side.
    const double contact = run.middleSide + da_util::LENGTH_TOLERANCE;
    if (CPO_QZ* left = ProbeForWardrobe(leftStart, leftDirection, contact)) {
        run.touchesLeft = true;
        // The touching neighbour's lighting suffix later goes onto the middle side as its assembly
        // name.
        run.lightingSuffix = left->F_GS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "");
        run.sideRestLeft = (run.middleSide - MIDDLE_SIDE_JOINT) * 0.5;
        // The neighbour's visible back wall is the neighbour's own business: its
        // run knows both of its sides, this one would only know one.
    }
    if (ProbeForWardrobe(RightProbeStart(run), RightProbeDirection(), contact)) {
        run.touchesRight = true;
        run.sideRestRight = (run.middleSide - MIDDLE_SIDE_JOINT) * 0.5;
    }
    const double sideInset =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::EINSTAND_SEITLICH_D, 0.0, run.plinthVariant, "", true);
    // A second, longer probe (two middle sides) runs only where nothing touches, e.g. up to about
    // 38 for a middle side of 19; only it yields a plinth inset.
    const double near = 2.0 * run.middleSide + da_util::LENGTH_TOLERANCE;
    if (!run.touchesLeft) {
        CPO_QZ* neighbour = ProbeForWardrobe(leftStart, leftDirection, near);
        run.nearLeft = neighbour != nullptr;
        run.plinthInsetLeft = PlinthInset(*this, neighbour, run.middleSide, sideInset);
    }
    if (!run.touchesRight) {
        CPO_QZ* neighbour = ProbeForWardrobe(RightProbeStart(run), RightProbeDirection(), near);
        run.nearRight = neighbour != nullptr;
        run.plinthInsetRight = PlinthInset(*this, neighbour, run.middleSide, sideInset);
    }
    WritePlinthInsets(run);
}

void C_PO_DREHTUERENSCHRANK::WritePlinthInsets(const RunState& run) {
    SetOrDeleteFeature(*this, feat::SOCKEL_EINSTAND_LINKS_D, run.plinthInsetLeft);
    SetOrDeleteFeature(*this, feat::SOCKEL_EINSTAND_RECHTS_D, run.plinthInsetRight);
}

void C_PO_DREHTUERENSCHRANK::Fillers(RunState& run) {
    CDaUtil* util = GetDaUtil();
    PrepareFillers(run);
    // Each filler learns whether a wardrobe touches or stands near on its side.
    run.fillerLeft = util->SchrankVerblendungLinks(this, run.touchesLeft || run.nearLeft);
    run.fillerRight = util->SchrankVerblendungRechts(this, run.touchesRight || run.nearRight);
    // The top filler is told about a touching right neighbour and whether this class is a corner
    // wardrobe.
    run.fillerTop =
        util->SchrankVerblendungOben(this, false, run.touchesRight, HasTrait(GetClassId(), Trait::CORNER_WARDROBE));
    // A side with a neighbour has no filler, so the inset there is this run's
    // alone; a switched-off filler must not take it away.
    if (run.nearLeft && run.plinthInsetLeft) F_SD(feat::SOCKEL_EINSTAND_LINKS_D, *run.plinthInsetLeft);
    if (run.nearRight && run.plinthInsetRight) F_SD(feat::SOCKEL_EINSTAND_RECHTS_D, *run.plinthInsetRight);
}

void C_PO_DREHTUERENSCHRANK::Plinth(const RunState& run) {
    // One plinth genline per name, with the plinth height and both touch flags.
    for (const std::string& genline : PlinthGenlines())
        GetDaUtil()->ErzeugeGenlineByKey(this, genline, run.plinthHeight, run.touchesLeft, run.touchesRight, "", "");
}

// --- the front ----------------------------------------------------------------

void C_PO_DREHTUERENSCHRANK::WithdrawFront() {
    // Removes everything a front run writes, so a wardrobe switched to no front keeps none of it.
    FeatureDelFeature(feat::FRONTAUFPREISGUID);
    FeatureDelFeature(feat::FITTING_KORREKTUR_DZ_D);
    FeatureDelFeature(feat::ANSCHLAG_S);
    DelKey(GetDaUtil()->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG));
}

void C_PO_DREHTUERENSCHRANK::Front(RunState& run) {
    if (run.frontType == NO_FRONT) {
        WithdrawFront();
        return;
    }
    // A wardrobe that declines the front keeps its front features as they are.
    if (!AcceptsFront(run)) return;

    const FrontHinge hinge = ChooseHinge(run);
    // The side rests go out before the front is sized, since SizeFront reads them too.
    F_SD(feat::SEITENAUFLAGE_LINKS_D, run.sideRestLeft);
    F_SD(feat::SEITENAUFLAGE_RECHTS_D, run.sideRestRight);
    // Also sets the outline's front edge.
    run.frontOffset = FRONT_PROJECTION;
    const FrontArea area = SizeFront(run);
    // The front stops below the top filler.
    const double height = run.height - run.fillerTop;
    FrontAreaAssembly(run, hinge, area, height);

    const std::string article = FrontArticle(run, area, hinge.hinge);
    if (article.empty()) {
        // The surcharge is not asked for again and goes; its GUID must go with
        // it. The veneer option goes too: left as it was, it would depend on
        // what an earlier run happened to find.
        FeatureDelFeature(feat::FRONTAUFPREISGUID);
        DelKey(GetDaUtil()->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG));
        RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        return;
    }
    // Order texts, price groups and the veneer option all work from the same marked components,
    // collected once after the surcharge exists.
    CPO_QZ* surcharge = FrontSurcharge(run, article, area, height);
    const std::vector<FrontComponent> components = FrontComponents(run);
    FrontOrderTexts(*surcharge, components);
    FrontPriceGroups(run, *surcharge, components);
    FrontVeneer(components);
}

CPO_QZ* C_PO_DREHTUERENSCHRANK::FrontAreaAssembly(const RunState& run, const FrontHinge& hinge,
                                                  const FrontArea& area, double height) {
    // The assembly's name is the front type plus the hinge suffix, "_Doppel" for wide wardrobes;
    // it stands at the front area's x and y, on the floor.
    CPO_QZ* assembly = GetDaUtil()->ErstelleBaugruppe(this, run.frontType + hinge.suffix, HINGED_FRONT_AREA.main,
                                                      HINGED_FRONT_AREA.sub);
    assembly->SetDim(area.width, area.depth, height);
    assembly->SetPos(area.x, area.y, 0.0);
    // Height correction of the fitting per front type, 0 when the table has none.
    F_SD(feat::FITTING_KORREKTUR_DZ_D, GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, run.frontType,
                                                                               CTP_FITTING_CORRECTION, true));
    return assembly;
}

std::string C_PO_DREHTUERENSCHRANK::FrontArticle(const RunState& run, const FrontArea& area, std::string hinge) {
    // Only doors are sold by hinge.
    if (run.frontType != drehtuerenschrank::FRONT_TYPE_DOORS) hinge.clear();
    return GetArtikelTools()->GetArtikelNrFromProgTable(names::MANUFACTURER, run.model, area.width, area.depth,
                                                        run.height, 0, run.frontType, hinge, "", "", "", -1, "",
                                                        nullptr, "", "", "", "", "");
}

CPO_QZ* C_PO_DREHTUERENSCHRANK::FrontSurcharge(const RunState& run, const std::string& article,
                                               const FrontArea& area, double height) {
    CPO_QZ* surcharge =
        da_util::SizedSurcharge(this, article, HINGED_FRONT_SURCHARGE, da_util::SINGLE, area.width, area.depth, height);
    GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
    // The GUID lets later runs remove this surcharge's link when the front goes.
    F_SS(feat::FRONTAUFPREISGUID, surcharge->GetGUID());
    if (run.handleModel == names::HANDLE_TIPON) piece::OrderText(*surcharge, names::ORDER_TEXT_TIPON);
    return surcharge;
}

std::vector<C_PO_DREHTUERENSCHRANK::FrontComponent> C_PO_DREHTUERENSCHRANK::FrontComponents(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    RvTools* rv = GetRvTools();
    CSearchLOList list;
    // Components are the children marked for the lowest front price group, in the list's order;
    // empty entries are skipped.
    list.SearchKeyRecursivDown(mark::LOWEST_PRICE_GROUP_FRONT, this, false, false);
    std::vector<FrontComponent> components;
    for (long i = 0; i < list.GetCount(); ++i) {
        CPO_QZ* part = list.GetLO(i);
        if (!part) continue;
        FrontComponent c{part, 0, util->GetAusfuehrung(part, finish::FRONTFARBE, false),
                         util->GetAusfuehrung(part, finish::FURNIERRICHTUNG, false),
                         part->GetClassId() == cls::C_RV_DREHTUER_TELSAN, false};
        // Price group from the model and this component's own colour.
        c.priceGroup = GetQzInfoCenter()->ProgInfoGetPriceGroup(names::MANUFACTURER, run.model, c.colour);
        // Each component's own finish decides; a lacquered drawer after a
        // veneered one has no veneer direction to name.
        c.veneeredDrawer =
            part->GetClassId() == cls::C_RV_SCHUBKASTEN_TELSAN &&
            rv->GetAusfFamilie_VonProgproperties(part, util->GetAusfuehrungKey(part, finish::FRONTFARBE), 0, false) ==
                names::FAMILY_VENEER;
        components.push_back(c);
    }
    return components;
}

void C_PO_DREHTUERENSCHRANK::FrontOrderTexts(CPO_QZ& surcharge, const std::vector<FrontComponent>& components) {
    CQzInfoCenter* info = GetQzInfoCenter();
    for (size_t i = 0; i < components.size(); ++i) {
        const FrontComponent& c = components[i];
        std::string text = c.door ? ORDER_TEXT_DOOR : ORDER_TEXT_DRAWER;
        // Components are numbered from 1 in list order, e.g. the second, a drawer, reads
        // "Schubkasten 2: " and its colour's finish text.
        text += Qz2String(static_cast<long>(i) + 1) + ": " +
                info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, c.colour, "");
        if (c.veneeredDrawer)
            text += "; " + info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, c.veneerDirection, "");
        piece::OrderText(surcharge, text);
    }
}

// The front is priced in its lowest price group; every component of a higher
// group adds a colour-contrast surcharge where the programme prices the pair.
void C_PO_DREHTUERENSCHRANK::FrontPriceGroups(const RunState& run, CPO_QZ& surcharge,
                                              const std::vector<FrontComponent>& components) {
    std::vector<fronts::PricedPart> priced;
    // Each part is paired with its own price group for pricing in the lowest group.
    for (const FrontComponent& c : components) priced.push_back({c.part, c.priceGroup});
    fronts::PriceInLowestGroup(*this, surcharge, run.model, priced, val::RELATED_SURCHARGE_GUID);
}

// The veneer direction is offered while a veneered drawer front is there.
void C_PO_DREHTUERENSCHRANK::FrontVeneer(const std::vector<FrontComponent>& components) {
    const long veneerKey = GetDaUtil()->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG);
    const bool veneered =
        std::any_of(components.begin(), components.end(), [](const FrontComponent& c) { return c.veneeredDrawer; });
    if (veneered)
        AddKey(veneerKey);
    else
        DelKey(veneerKey);
}

// --- sides and outline ----------------------------------------------------------

void C_PO_DREHTUERENSCHRANK::Sides(const RunState& run) {
    auto side = [this](ChildPair p, long classId) {
        // Each side is created at its fixed pair, or found there again on later runs.
        return GetQzMc()->CreateOrGetChildLO(p.main, p.sub, this, classId, names::MANUFACTURER, nullptr);
    };
    std::string composition = COMPOSITION_HINGED_WARDROBE;
    const SidePlacement left = LeftSide(run);
    // With a touching left neighbour the middle side stands left of x 0, as deep as the left side,
    // and carries that neighbour's lighting suffix; a free left side is an outer side deepened by
    // the visible back wall.
    if (run.touchesLeft) {
        if (CPO_QZ* middle = side(MIDDLE_SIDE_CHILD, cls::C_RV_MITTELSEITE)) {
            middle->SetDim(run.middleSide, left.depth, run.height);
            middle->SetPos(-run.middleSide, left.y, 0.0);
            middle->AddString(val::COMPONENT_BG_NAME, run.lightingSuffix, true);
        }
    } else {
        if (CPO_QZ* outer = side(LEFT_OUTER_SIDE_CHILD, cls::C_RV_AUSSENSEITE)) {
            outer->SetDim(run.middleSide, left.depth + run.backPanelDepth, run.height);
            outer->SetPos(-run.middleSide, left.y, 0.0);
            outer->F_SS(feat::AUSSENSEITE_RICHTUNG_S, names::OUTER_SIDE_LEFT);
            outer->AddLong(val::CORNER_SIDE_ARTICLE, wardrobe::CORNER_SIDE_ARTICLE_OFF, true);
        }
        composition += COMPOSITION_OUTER_SIDE;
    }
    // A touching right neighbour brings the middle side at its own left.
    if (!run.touchesRight) {
        if (CPO_QZ* outer = side(RIGHT_OUTER_SIDE_CHILD, cls::C_RV_AUSSENSEITE)) {
            PlaceRightSide(*outer, run);
            outer->F_SS(feat::AUSSENSEITE_RICHTUNG_S, names::OUTER_SIDE_RIGHT);
        }
        composition += COMPOSITION_OUTER_SIDE;
    }
    // The text gains "_AUSSENSEITE" per free side and "_MITTELSEITE" for a touching left one, e.g.
    // a free wardrobe is "DREHTUERENSCHRANK_AUSSENSEITE_AUSSENSEITE", one between two neighbours
    // "DREHTUERENSCHRANK_MITTELSEITE".
    if (run.touchesLeft) composition += COMPOSITION_MIDDLE_SIDE;
    AddString(val::COMPOSITION_TEXT, composition, true);

    // A shared middle side is ordered in the carcase colour.
    if (run.touchesLeft)
        piece::OrderText(*this, ORDER_MIDDLE_SIDE + GetQzInfoCenter()->GetFinishTextFromManufacturerDirectory(
                                    names::MANUFACTURER, run.carcaseColour, ""));
}

void C_PO_DREHTUERENSCHRANK::Outline(const RunState& run) {
    // The body is drawn from the outer face of its left side and from the floor.
    AddDouble(val::DRAWN_ADDITION_X, run.middleSide, true);
    AddDouble(val::DRAWN_ADDITION_Z, run.plinthHeight, true);
    CPolyline* outline = GetOutline();
    outline->Clear();
    // The box reaches from the left side's outer face, the front's projection and the floor below
    // the plinth to the right end, the back wall's back and the top.
    outline->AddVertex(CQzPoint3D(-run.middleSide, -run.frontOffset, -run.plinthHeight), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(OutlineRight(run), run.depth + run.backPanelDepth, run.height), 0, false, 0,
                       nullptr);
}

// --- geometry of the straight wardrobe --------------------------------------------

void C_PO_DREHTUERENSCHRANK::ReadLegs(RunState&) {}

CQzPoint3D C_PO_DREHTUERENSCHRANK::RightProbeStart(const RunState& run) const {
    // Starts on the right face at half the depth.
    return {run.width, RIGHT_PROBE_Y * run.depth, drehtuerenschrank::PROBE_Z * run.height};
}

CQzPoint3D C_PO_DREHTUERENSCHRANK::RightProbeDirection() const { return {1.0, 0.0, 0.0}; }

void C_PO_DREHTUERENSCHRANK::PrepareFillers(const RunState&) {}

std::vector<std::string> C_PO_DREHTUERENSCHRANK::PlinthGenlines() const { return {PLINTH_PLATE_GENLINE}; }

bool C_PO_DREHTUERENSCHRANK::AcceptsFront(const RunState&) { return true; }

// Above the width a double door deletes the hinge feature. Otherwise the hinge side may switch
// first, then is read (left by default) and written with a leading "_".
C_PO_DREHTUERENSCHRANK::FrontHinge C_PO_DREHTUERENSCHRANK::ChooseHinge(const RunState& run) {
    if (run.width > DOUBLE_DOOR_ABOVE_WIDTH) {
        // A double door has no single hinge side for doors and pull-outs to follow.
        FeatureDelFeature(feat::ANSCHLAG_S);
        return {DOUBLE_DOOR_SUFFIX, drehtuerenschrank::HINGE_DOUBLE};
    }
    GetRvTools()->FrontAnschlagWechselEinzelFront(this, HINGE_SWITCH_MODE);
    const std::string hinge = GetStringGlobal(val::FRONT_HINGE_SIDE, names::HINGE_LEFT, 0);
    F_SS(feat::ANSCHLAG_S, HINGE_FEATURE_PREFIX + hinge);
    return {"", hinge};
}

C_PO_DREHTUERENSCHRANK::FrontArea C_PO_DREHTUERENSCHRANK::SizeFront(const RunState& run) const {
    // The front spans the body and the sides' rests less the fillers; a door
    // front is only its own projection deep, other fronts reach the back.
    FrontArea area;
    // E.g. width 1000, free sides resting 17.5 and no fillers give 1035 from x -17.5; a touching
    // left side (rest 8) gives 1025.5 from x -8.
    area.width = run.width + run.sideRestLeft + run.sideRestRight - run.fillerLeft - run.fillerRight;
    // A door front is 20 deep, every other front the body's depth plus 20.
    area.depth = run.frontType == drehtuerenschrank::FRONT_TYPE_DOORS ? FRONT_PROJECTION : run.depth + FRONT_PROJECTION;
    area.x = run.fillerLeft - run.sideRestLeft;
    area.y = -FRONT_PROJECTION;
    return area;
}

C_PO_DREHTUERENSCHRANK::SidePlacement C_PO_DREHTUERENSCHRANK::LeftSide(const RunState& run) const {
    // The left side is the body's depth deep and starts at y 0.
    return {run.depth, 0.0};
}

void C_PO_DREHTUERENSCHRANK::PlaceRightSide(CPO_QZ& side, const RunState& run) const {
    // A free right side stands at x width and reaches behind the body by the back wall's depth.
    side.SetDim(run.middleSide, run.depth + run.backPanelDepth, run.height);
    side.SetPos(run.width, 0.0, 0.0);
}

double C_PO_DREHTUERENSCHRANK::OutlineRight(const RunState& run) const {
    // A touching right neighbour supplies the right side, so the outline ends at the body's own
    // width; otherwise one middle side further, e.g. 1019 for width 1000 and a middle side of 19.
    return run.touchesRight ? run.width : run.width + run.middleSide;
}

// Moves the wardrobe one middle side to the left.
void C_PO_DREHTUERENSCHRANK::ShiftBesideLeftPiece(double middleSide) { MovePOLeftRight(-middleSide); }

// --- add-on, drop and first run ----------------------------------------------------

void C_PO_DREHTUERENSCHRANK::AddOnBody() {
    const double middleSide =
        F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, drehtuerenschrank::DEFAULT_MIDDLE_SIDE, 0, false, false);
    // Middle and outer side are given the same thickness.
    F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, middleSide);
    F_SD(keys::CTP_QZ_AUSSENSEITE_DICKE_D, middleSide);
    const std::string group = GetStringGlobal(val::ADDON_TYPE_GROUP, "", 0);
    // Both wardrobes add on as the hinged-door wardrobe.
    GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(this, group, middleSide + da_util::LENGTH_TOLERANCE, GetDimZ(),
                                                    cls::C_PO_DREHTUERENSCHRANK, 0.0, false);
    AddDouble(val::ADDON_MIDDLE_SIDE, middleSide, true);
    AddLong(val::ADDON_MODE, ADDON_MODE_OFF, true);
}

bool C_PO_DREHTUERENSCHRANK::AlignByDropBody(long side, double matrix[4][4]) {
    CRvAlignAndDrop* align = GetRvAlignAndDrop();
    // The hit piece and drop side are read before the base alignment moves the wardrobe.
    CPO_QZ* hit = align->SetAlignByDrop_GetCurrentHitPo(this);
    const long dropSide = GetVarGlobalTemp()->GetLong(val::DROP_SIDE, 0);
    if (!align->SetAlignByDrop_Masterpo(this, side, matrix)) return false;
    // A failed base alignment gives false; without a hit, or for drops other than left or right,
    // the base placement stands.
    if (!hit || (dropSide != drop_side::LEFT && dropSide != drop_side::RIGHT)) return true;

    // Without the thickness feature the shift is 0.
    const double middleSide = F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 0.0);
    // Beside a piece of the same size, or at a corner wardrobe, the sides meet
    // as they are; otherwise one middle side goes between.
    if (HasTrait(hit->GetClassId(), Trait::CORNER_WARDROBE)) return true;
    if (CQzMath3D::Equal(hit->GetDimZ(), GetDimZ(), da_util::LENGTH_TOLERANCE) &&
        CQzMath3D::Equal(hit->GetDimY(), GetDimY(), da_util::LENGTH_TOLERANCE))
        return true;
    // A left drop moves the wardrobe one middle side further left, a right drop one further right,
    // leaving room for a side between.
    if (dropSide == drop_side::LEFT)
        ShiftBesideLeftPiece(middleSide);
    else
        MovePOLeftRight(middleSide);
    return true;
}

void C_PO_DREHTUERENSCHRANK::PreFirstRunBody() {
    // The first-run mark is removed before the base first run.
    DelLong(val::FIRST_RUN_MARK);
    CPO_QZ::PreFirstRun();
    CDaUtil* util = GetDaUtil();
    const long key = util->GetAusfuehrungKey(this, finish::FRONTFARBE);
    // Only a colour chosen on the wardrobe itself moves down; an inherited one
    // reaches the fronts anyway.
    if (!ExistsStringLocal(key)) return;
    const std::string colour = util->GetAusfuehrung(this, finish::FRONTFARBE, false);
    // The run builds the front components that the search below then finds.
    Run();  // builds the front components
    CSearchLOList fronts;
    fronts.SearchKeyRecursivDown(mark::LOWEST_PRICE_GROUP_FRONT, this, false, false);
    for (long i = 0; i < fronts.GetCount(); ++i)
        if (CPO_QZ* front = fronts.GetLO(i)) front->AddString(key, colour, true);
    // After each front holds the colour itself, it is removed from the wardrobe.
    DelString(key);
}
