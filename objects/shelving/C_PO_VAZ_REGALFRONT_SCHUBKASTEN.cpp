#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"

#include <algorithm>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "objects/shelving/shelving_fronts.h"

using namespace pelvok;
using namespace pelvok::shelving_fronts;
using pelvok::shelving::Side;

namespace {

constexpr long PLAIN_PICK_BOX = 1;
const std::string FRONT_TYPE_ENTRY = "RegalfrontSchubkasten";
const std::string THICKNESS_ENTRY = "Materialstaerke";
const std::string THICKNESS_PART = "Boeden";
constexpr double DEFAULT_THICKNESS = 25.0;

// The drawer keeps this joint to whatever is below and above it.
constexpr double JOINT = 3.0;
constexpr double PROBE = 35.0;
constexpr double GAP_ON_BOARD = 17.0;
// A low drawer between two boards needs another drawer above it.
constexpr double LOW_DRAWER = 125.0;
constexpr double HIGHEST_POSITION = 1800.0;

const std::string BACK_PANEL_KEY = "_Rueckwand";
const std::string BOX_SIDE_TABLE = "-aufpreis";
const std::string BOX_SIDE_ENTRY = "SchubkastenZargenHoehe";
constexpr double LOW_BOX_BELOW = 100.0;
const std::string LOW_BOX_SIDE = "83";

constexpr long GRAPHIC_MAIN = 1, GRAPHIC_SUB = 0;

const std::string PRINT_DRAWER = "SU/RW";
const std::string PRINT_DRAWER_AT_REAR = "RW/SU";
constexpr double PRINT_SHIFT = 100.0;
constexpr double PRINT_HEIGHT = 70.0;

}  // namespace

struct C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RunState {
    Finishes finishes;
    std::string constructionType;
    double thickness = 0.0;  // of the boards
    double width = 0.0, depth = 0.0, height = 0.0;
    bool hasLeft = false, hasRight = false;
    Animations animations;
    // What the probes found below and above, and how the front reaches them.
    bool boardBelow = false, foundBelow = false;
    bool boardAbove = false, foundAbove = false;
    double bottomShift = 0.0;
    double extra = 0.0;  // the drawn height grows by this to close the gap above
    std::string rotation;
};

C_PO_VAZ_REGALFRONT_SCHUBKASTEN::C_PO_VAZ_REGALFRONT_SCHUBKASTEN()
    : ShelvingPart(cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN) {}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RunBody() {
    RunState run;
    Prepare(run);
    run.constructionType = BaseRun();
    Veneer(run);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, run.width, run.depth, run.height, PLAIN_PICK_BOX, false);
    shelving::WriteGridNames(*this);

    DepthBetweenSides(run);
    const std::string& type = run.finishes.frontType;
    run.animations = HiddenAnimations(this, type == FRONT_WITH_BACK, type == REAR_WITH_BACK);
    ProbeBelow(run);
    ProbeAbove(run);
    Conflicts(run);
    ContactBox(run);

    RearAndBackPanel(run);
    WriteColourTexture(this, run.finishes.frontFamily);
    BoxSide(run);
    Adjustments(run);
    GraphicAndArticle(run);
    Outline(run);
    ChildRun(0);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Prepare(RunState& run) {
    run.thickness = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, DEFAULT_THICKNESS, THICKNESS_ENTRY,
                                                            THICKNESS_PART, true);
    run.finishes = ReadFinishes(this, false);
    run.finishes.frontType = MappedFrontType(this, FRONT_TYPE_ENTRY, run.finishes.frontType);
    run.width = GetDimX(), run.height = GetDimZ();
    run.depth = GetDimY();
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Veneer(RunState& run) {
    ApplyInheritedVeneer(this, run.finishes);
    BackPanelKeysAndVeneer(this, run.finishes);
}

// As deep as the sides it stands between.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::DepthBetweenSides(RunState& run) {
    run.hasLeft = shelving::HasNeighbour(*this, Side::Left);
    run.hasRight = shelving::HasNeighbour(*this, Side::Right);
    for (const CPO_QZ* n : shelving::Neighbours(*this, Side::Left))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) run.depth = n->GetDimY();
    for (const CPO_QZ* n : shelving::Neighbours(*this, Side::Right))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) run.depth = std::min(run.depth, n->GetDimY());
}

// Below: a board, else another drawer front whose stack gap this one keeps.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ProbeBelow(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double x = run.width / 2, y = run.depth / 2;
    if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALBODEN, x, y, 0.0, 0.0, 0.0, -1.0, PROBE)) {
        run.boardBelow = run.foundBelow = true;
        run.bottomShift = -JOINT;
        AddDouble(val::DRAWER_STACK_GAP, GAP_ON_BOARD, true);
    } else if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, x, y, 0.0, 0.0, 0.0, -1.0, PROBE)) {
        run.foundBelow = true;
        AddDouble(val::DRAWER_STACK_GAP, 2 * JOINT + run.thickness, true);
    }
}

// Above: the nearer of a drawer front and a board; a board wins a tie.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ProbeAbove(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double x = run.width / 2, y = run.depth / 2, h = run.height;
    const double toDrawer =
        util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, x, y, h, 0.0, 0.0, 1.0, PROBE);
    const double toBoard = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALBODEN, x, y, h, 0.0, 0.0, 1.0, PROBE);
    if (toBoard <= toDrawer && toBoard < PROBE) {
        run.boardAbove = run.foundAbove = true;
        run.extra = toBoard - JOINT;
    } else if (toBoard > toDrawer && toDrawer < PROBE) {
        run.foundAbove = true;
        run.extra = toDrawer - JOINT;
    }
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Conflicts(const RunState& run) {
    if (run.boardBelow && run.boardAbove && run.height <= LOW_DRAWER)
        RedBoxAddEntry(keys::BENOETIGT_OBEN_WEITEREN_SCHUBKASTEN);
    ReportMissingSupport(this, run.hasLeft, run.hasRight, run.foundBelow, run.foundAbove);
    if (GetPosZ() > HIGHEST_POSITION) RedBoxAddEntry(keys::SCHUBKASTEN_ZU_HOCH_VERPLANT);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ContactBox(const RunState& run) {
    SetDimY(run.depth);
    // The box reaches up to what is above, so that it finds it as a neighbour.
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, run.width, run.depth,
                                                  run.height + run.extra + JOINT,
                                                  cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, pick::FACE_MASK, false, false);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RearAndBackPanel(RunState& run) {
    const Finishes& f = run.finishes;
    const bool atRear = f.frontType == REAR_WITHOUT_BACK || f.frontType == REAR_WITH_BACK;
    run.rotation = atRear ? SUFFIX_ROTATED : "";
    SetFlag(this, val::VAZ_FRONT_AT_REAR, atRear);
    WriteRotationFeature(this, f, run.rotation);
    GetDaUtil()->ErzeugeGenlineByKey(this, f.model + BACK_PANEL_KEY + run.rotation, run.height, false, false, "", "");
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::BoxSide(const RunState& run) {
    std::string boxSide =
        GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(this, BOX_SIDE_TABLE, BOX_SIDE_ENTRY, run.height, run.depth);
    if (run.height < LOW_BOX_BELOW) boxSide = LOW_BOX_SIDE;
    F_SD(feat::ZARGE_DZ_D, atof_QZ(boxSide, __LINE__, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run"));
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Adjustments(RunState& run) {
    F_SD(ffeat::GENLINE_DIMZ_ANPASSUNG_D, JOINT);
    F_SD(ffeat::GENLINE_POSZ_UNTERSTE_ANPASSUNG_D, run.bottomShift);
    F_SD(ffeat::FRONT_DIMZ_ANPASSUNG_D, run.extra);
    WriteAnimations(this, run.animations);
    // The feature keeps the suffix; a turned front is drawn without it.
    if (!run.rotation.empty()) run.animations.front.clear();
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::GraphicAndArticle(const RunState& run) {
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(
        this, run.constructionType + run.rotation + run.animations.front, GRAPHIC_MAIN, GRAPHIC_SUB);
    graphic->SetDim(run.width, run.depth, run.height);
    shelving::Article(*this, {names::MANUFACTURER, run.finishes.model, run.width, run.depth, run.height,
                              cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, run.constructionType, ""});
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Outline(const RunState& run) {
    AddDouble(shelving::val::DRAWN_Z, run.extra, true);
    shelving::DrawnOutline(*this, CQzPoint3D(0.0, 0.0, 0.0),
                           CQzPoint3D(run.width, run.depth, run.height + run.extra));
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    PrintCode print;
    print.code = GetLongLocal(val::VAZ_FRONT_AT_REAR, 0) != 0 ? PRINT_DRAWER_AT_REAR : PRINT_DRAWER;
    print.x = print.shiftX = GetDimX() / 2 - PRINT_SHIFT;
    print.z = PRINT_HEIGHT;
    DrawFrontCode(this, view, matrix, print);
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::SetAlignByDrop(long side, double matrix[4][4]) {
    CPO_QZ* hit = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(this);
    if (hit == nullptr) return CPO_MASTERPO::SetAlignByDrop(side, matrix);
    const long hitClass = hit->GetClassId();
    if (hitClass == cls::C_PO_VAZ_REGALBODEN) return DropOnBoard(this, hit, JOINT);
    if (hitClass == cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN) {
        // On top of the drawer below, lifted by the gap that drawer keeps.
        GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(this, true, false);
        MovePOTopDown(hit->GetDoubleGlobal(val::DRAWER_STACK_GAP, 0.0, 0));
        Run();
        return true;
    }
    if (hitClass == cls::C_PO_VAZ_REGALSEITE && shelving::IsVariant(*hit))
        return shelving::PlaceOnHit(*this, *hit, CQzPoint3D(hit->GetDimX(), 0.0, JOINT));
    return CPO_MASTERPO::SetAlignByDrop(side, matrix);
}
