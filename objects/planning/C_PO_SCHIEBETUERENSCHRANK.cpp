#include "objects/planning/C_PO_SCHIEBETUERENSCHRANK.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/wardrobe_steps.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

const std::string SLIDING_ADDON_TYPE_GROUP = "Schiebetuerenschrank";

// Rows of the carcase-type table.
const std::string CTP_SLIDING_WARDROBE = "Schiebetuerenschrank";
const std::string CTP_SIDES = "Korpusseiten";
const std::string CTP_FRONT_SETBACK = "FrontVersatzNachHinten";
const std::string CTP_SIDE_OFFSET = "AussenseitenVersatzNachVorne";
const std::string CTP_SIDE_EXTENSION = "AussenseitenVerlaengerungNachVorne";
const std::string CTP_PLINTH_SETBACK = "SockelVersatzNachHinten";
constexpr double DEFAULT_SLIDING_CEILING_DISTANCE = 60.0;

// The front variant whose doors take the largest width the wardrobe allows.
const std::string FULL_WIDTH_VARIANT = "STB1";
// Sides reach forward only on wardrobes narrower than this.
constexpr double EXTENSION_BELOW_WIDTH = 2561.0;
const std::string EXTENSION_LEFT = "Vorlaufend_1";
const std::string EXTENSION_RIGHT = "Vorlaufend_2";

// Side probes for a unit beside the wardrobe: 50 behind its front, at half
// its height, over the width a filler would close.
constexpr double SIDE_PROBE_Y = 50.0;
constexpr double SIDE_PROBE_REACH = 20.0;

constexpr ChildPair SLIDING_FRONT_AREA{84636, 850};

}  // namespace

C_PO_SCHIEBETUERENSCHRANK::C_PO_SCHIEBETUERENSCHRANK() {
    AddKey(cls::C_PO_SCHIEBETUERENSCHRANK);
    AddString(val::ADDON_TYPE_GROUP, SLIDING_ADDON_TYPE_GROUP, true);
    AddLong(val::PIECE_ADDON_ON, 1, true);
}

void C_PO_SCHIEBETUERENSCHRANK::Run() {
    RunFrame(__LINE__, "C_PO_SCHIEBETUERENSCHRANK::Run", [&] { RunBody(); });
}

bool C_PO_SCHIEBETUERENSCHRANK::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_SCHIEBETUERENSCHRANK::SetAlignByDrop", false,
                       [&] { return AlignByDropBody(side, matrix); });
}

void C_PO_SCHIEBETUERENSCHRANK::RunBody() {
    RunState run;
    Prepare(run);
    NoPlinth();
    FullWidth(run);

    // The base run's shortening surcharge counts by the construction type, so
    // the feature must be current before it.
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, run.constructionType);
    C_MASTER_PO::Run();

    WallDistanceAndFittings();
    SideOffsets(run);
    ContactAndCeiling();
    FindUnitsBeside(run);
    LightingAndBackWall(run);
    Fillers(run);
    GetDaUtil()->ErstelleBaugruppe(this, run.constructionType, wardrobe::MAIN_ASSEMBLY.main,
                                   wardrobe::MAIN_ASSEMBLY.sub);
    FrontArea(run);
    Outline(run);
    ChildRun(0);
}

void C_PO_SCHIEBETUERENSCHRANK::Prepare(RunState& run) {
    const std::string type = GetStringLocal(val::TYPE, "");
    run.constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, type, 0);
    run.frontVariant = FrontVariant(run.constructionType);
    run.extensionMode = GetDaUtil()->GetAusfuehrung(this, finish::SEITENVERLAENGERUNG, false);
    wardrobe::WriteTextureSuffixes(*this);
}

// A sliding-door wardrobe stands on its own feet.
void C_PO_SCHIEBETUERENSCHRANK::NoPlinth() {
    AddDouble(val::PLINTH_HEIGHT, 0.0, true);
    AddDouble(val::PLINTH_HEIGHT_2, 0.0, true);
    AddLong(val::CORNER_SIDE_ARTICLE, wardrobe::CORNER_SIDE_ARTICLE_OFF, true);
}

void C_PO_SCHIEBETUERENSCHRANK::FullWidth(const RunState& run) {
    if (run.frontVariant == FULL_WIDTH_VARIANT) {
        const double width = GetDimMax(0);
        SetDimX(width);
        // A front that takes the largest width fixes it: both ends of the range.
        AddDouble(val::WIDTH_LOWER, width, true);
        AddDouble(val::WIDTH_UPPER, width, true);
    } else {
        DelDouble(val::WIDTH_LOWER);
        DelDouble(val::WIDTH_UPPER);
    }
}

void C_PO_SCHIEBETUERENSCHRANK::WallDistanceAndFittings() {
    AddDouble(val::SIDE_WALL_DISTANCE,
              GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, wardrobe::DEFAULT_SIDE_WALL_DISTANCE,
                                                      CTP_SLIDING_WARDROBE, wardrobe::CTP_SIDE_WALL_DISTANCE, false),
              true);
    F_SS(feat::FITTINGBREITE_S, GetStringGlobal(val::FITTING_WIDTH, "", 0));
    F_SS(feat::FITTINGTIEFE_S, GetStringGlobal(val::FITTING_DEPTH, "", 0));
}

// What the front variant sets for the sides, the front and the plinth.
void C_PO_SCHIEBETUERENSCHRANK::SideOffsets(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    F_SS(feat::GRAFIK_ZUSATZ_SEITE_S, info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", run.frontVariant,
                                                                  CTP_SIDES, true));
    run.frontSetback = info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.frontVariant, CTP_FRONT_SETBACK, true);
    F_SD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_D,
         info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.frontVariant, CTP_SIDE_OFFSET, true));
    SideExtension(run.frontVariant, run.extensionMode);
    F_SD(feat::SOCKEL_VERSATZ_DY_D,
         info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.frontVariant, CTP_PLINTH_SETBACK, true));
}

void C_PO_SCHIEBETUERENSCHRANK::ContactAndCeiling() {
    piece::ContactAndPickBox(*this);
    wardrobe::CheckCeiling(*this, CTP_SLIDING_WARDROBE, DEFAULT_SLIDING_CEILING_DISTANCE,
                           keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE_SCHWEBER);
}

void C_PO_SCHIEBETUERENSCHRANK::FindUnitsBeside(RunState& run) {
    run.unitLeft = UnitBeside(0.0, -1.0);
    run.unitRight = UnitBeside(GetDimX(), 1.0);
}

void C_PO_SCHIEBETUERENSCHRANK::LightingAndBackWall(RunState& run) {
    CDaUtil* util = GetDaUtil();
    util->UebertragungBeleuchtungSchrankSeitlich(this);
    run.backWallDepth = util->UebertragungSichtrueckwand(this, false, false);
    F_SD(feat::DY_ANPASSUNG_SICHTRUECKWAND_D, run.backWallDepth);
}

// A unit beside a side switches the filler there off; the sliding doors need
// no filler width.
void C_PO_SCHIEBETUERENSCHRANK::Fillers(const RunState& run) {
    GetDaUtil()->SchrankVerblendungLinks(this, run.unitLeft);
    GetDaUtil()->SchrankVerblendungRechts(this, run.unitRight);
}

// The doors are the front area's; it spans the whole wardrobe.
void C_PO_SCHIEBETUERENSCHRANK::FrontArea(const RunState& run) {
    if (CPO_QZ* area = GetQzMc()->CreateOrGetChildLO(SLIDING_FRONT_AREA.main, SLIDING_FRONT_AREA.sub, this,
                                                      cls::C_RV_FRONTBEREICH_SCHIEBETUEREN, names::MANUFACTURER,
                                                      nullptr))
        area->SetDim(GetDimX(), GetDimY(), GetDimZ());
    // The front's set-back, as the drawn body's addition along Y.
    AddDouble(val::DRAWN_ADDITION_Y, -run.frontSetback, true);
}

void C_PO_SCHIEBETUERENSCHRANK::Outline(const RunState& run) {
    CPolyline* outline = GetOutline();
    outline->Clear();
    outline->AddVertex(CQzPoint3D(0.0, run.frontSetback, 0.0), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(GetDimX(), GetDimY() + run.backWallDepth, GetDimZ()), 0, false, 0, nullptr);
}

std::string C_PO_SCHIEBETUERENSCHRANK::FrontVariant(const std::string& constructionType) {
    CDaUtil* util = GetDaUtil();
    std::string variant = util->GetAusfuehrung(this, finish::FRONTVARIANTE, false);
    // A construction type with its own front variant overrides the user's.
    const std::string preset = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DEFAULT_FRONTVARIANTE, "",
                                                                       constructionType, "", true);
    if (!preset.empty()) {
        variant = preset;
        util->SetAusfuehrung(this, finish::FRONTVARIANTE, variant);
    }
    F_SS(feat::FRONTVARIANTE_S, variant);
    return variant;
}

void C_PO_SCHIEBETUERENSCHRANK::SideExtension(const std::string& frontVariant, const std::string& extensionMode) {
    const double extension = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, frontVariant,
                                                                     CTP_SIDE_EXTENSION, true);
    const bool extends = extension > 0.0 && GetDimX() < EXTENSION_BELOW_WIDTH;
    if (extends && extensionMode == EXTENSION_LEFT)
        F_SD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D, extension);
    else
        FeatureDelFeature(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D);
    if (extends && extensionMode == EXTENSION_RIGHT)
        F_SD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D, extension);
    else
        FeatureDelFeature(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D);
}

// Straight out of the side face at x, along direction (-1 left, 1 right).
bool C_PO_SCHIEBETUERENSCHRANK::UnitBeside(double x, double direction) {
    return GetDaUtil()->Strahlsuche(this, mark::SIDE_UNIT, x, SIDE_PROBE_Y, 0.5 * GetDimZ(), direction, 0.0, 0.0,
                                    SIDE_PROBE_REACH);
}

bool C_PO_SCHIEBETUERENSCHRANK::AlignByDropBody(long side, double matrix[4][4]) {
    CRvAlignAndDrop* align = GetRvAlignAndDrop();
    CPO_QZ* hit = align->SetAlignByDrop_GetCurrentHitPo(this);
    const long dropSide = GetVarGlobalTemp()->GetLong(val::DROP_SIDE, 0);
    if (!align->SetAlignByDrop_Masterpo(this, side, matrix)) return false;
    if (!hit) return true;
    // Beside a wardrobe the sliding-door wardrobe keeps clear of its middle
    // side; a hit without one leaves it where it was dropped.
    const double middleSide = hit->F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 0.0, 0, false, false);
    if (dropSide == drop_side::LEFT) MovePOLeftRight(-middleSide);
    if (dropSide == drop_side::RIGHT) MovePOLeftRight(middleSide);
    return true;
}
