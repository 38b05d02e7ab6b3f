/*
 * Builds a drawer front each run. It reads finishes and board thickness, takes its depth from the
 * shelf sides beside it, then casts short rays down and up to find a board or another drawer
 * front. What the rays find sets three things: the stacking gap it stores for drawers dropped on
 * it, the bottom shift, and the extra height that closes the gap above. It also decides the
 * red-box conflicts. The contact box, features, graphic group, article and drawn outline all read
 * those values, so the probes must run before them. Dropping it on a board, a drawer front or a
 * variant side positions it and reruns it.
 */
#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"

#include <algorithm>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "objects/shelving/shelving_fronts.h"

using namespace pelvok;

namespace {

// Entry under which Prepare remaps the finishes' front type.
const std::string DRAWER_TYPE_ENTRY = "RegalfrontSchubkasten";

// The drawer keeps this joint to whatever is below and above it.
constexpr double DRAWER_JOINT = 3.0;
// Reach of every ray probe; in ProbeAbove a distance not below this counts as nothing found.
constexpr double GAP_PROBE_REACH = 35.0;
// Stacking gap stored when a board lies below, read back by a drawer dropped onto this one.
constexpr double GAP_ON_BOARD = 17.0;
// A low drawer between two boards needs another drawer above it.
constexpr double LOW_DRAWER = 125.0;
// Highest position z before Conflicts reports the drawer as planned too high.
constexpr double HIGHEST_DRAWER_Z = 1800.0;

// The box-side height comes from this two-range table by height and depth, but fronts lower than
// LOW_BOX_BELOW always get LOW_BOX_SIDE instead.
const std::string BOX_SIDE_ENTRY = "SchubkastenZargenHoehe";
constexpr double LOW_BOX_BELOW = 100.0;
const std::string LOW_BOX_SIDE = "83";

// The rear code is chosen when the at-rear flag is set; both print DRAWER_PRINT_SHIFT left of the
// front's middle and DRAWER_PRINT_HEIGHT up.
const std::string PRINT_DRAWER = "SU/RW";
const std::string PRINT_DRAWER_AT_REAR = "RW/SU";
constexpr double DRAWER_PRINT_SHIFT = 100.0;
constexpr double DRAWER_PRINT_HEIGHT = 70.0;

}  // namespace

struct C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RunState {
    shelving_fronts::Finishes finishes;
    std::string constructionType;
    double thickness = 0.0;  // of the boards
    double width = 0.0, depth = 0.0, height = 0.0;
    bool hasLeft = false, hasRight = false;
    // Adjustments clears the front suffix here for a turned front, after the animations are
    // written.
    shelving_fronts::Animations animations;
    // What the probes found below and above, and how the front reaches them.
    bool boardBelow = false, foundBelow = false;
    bool boardAbove = false, foundAbove = false;
    // Written as the lowest genline's z adjustment: -DRAWER_JOINT over a board, else 0.
    double bottomShift = 0.0;
    double extra = 0.0;  // the drawn height grows by this to close the gap above
    // SUFFIX_ROTATED for a front at the rear, else empty; appended to the back-panel genline key
    // and the graphic group name.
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
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, run.width, run.depth, run.height, pick::PLAIN_BOX, false);
    shelving::WriteGridNames(*this);

    // Runs before the probes, which aim at the middle of the corrected depth.
    DepthBetweenSides(run);
    const std::string& type = run.finishes.frontType;
    run.animations = shelving_fronts::HiddenAnimations(this, type == shelving_fronts::FRONT_WITH_BACK,
                                                       type == shelving_fronts::REAR_WITH_BACK);
    ProbeBelow(run);
    ProbeAbove(run);
    Conflicts(run);
    ContactBox(run);

    RearAndBackPanel(run);
    shelving_fronts::WriteColourTexture(this, run.finishes.frontFamily);
    BoxSide(run);
    Adjustments(run);
    GraphicAndArticle(run);
    Outline(run);
    ChildRun(0);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Prepare(RunState& run) {
    run.thickness = shelving_fronts::BoardThickness(this);
    run.finishes = shelving_fronts::ReadFinishes(this, false);
    run.finishes.frontType = shelving_fronts::MappedFrontType(this, DRAWER_TYPE_ENTRY, run.finishes.frontType);
    run.width = GetDimX(), run.height = GetDimZ();
    run.depth = GetDimY();
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Veneer(RunState& run) {
    shelving_fronts::ApplyInheritedVeneer(this, run.finishes);
    shelving_fronts::BackPanelKeysAndVeneer(this, run.finishes);
}

// As deep as the sides it stands between.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::DepthBetweenSides(RunState& run) {
    run.hasLeft = shelving::HasNeighbour(*this, shelving::Side::Left);
    run.hasRight = shelving::HasNeighbour(*this, shelving::Side::Right);
    // The left side sets the depth and the right side can only lower it further, so between two
    // sides the shallower one wins.
    for (const CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Left))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) run.depth = n->GetDimY();
    for (const CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Right))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) run.depth = std::min(run.depth, n->GetDimY());
}

// Below: a board, else another drawer front whose stack gap this one keeps.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ProbeBelow(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double x = run.width / 2, y = run.depth / 2;
    // A ray straight down from the front's middle. With 19 thick boards the gap is 17 on a board
    // and 2*3+19 = 25 on a drawer front; with neither found no gap is written here.
    if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALBODEN, x, y, 0.0, 0.0, 0.0, -1.0, GAP_PROBE_REACH)) {
        run.boardBelow = run.foundBelow = true;
        run.bottomShift = -DRAWER_JOINT;
        AddDouble(val::DRAWER_STACK_GAP, GAP_ON_BOARD, true);
    } else if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, x, y, 0.0, 0.0, 0.0, -1.0,
                                 GAP_PROBE_REACH)) {
        run.foundBelow = true;
        AddDouble(val::DRAWER_STACK_GAP, 2 * DRAWER_JOINT + run.thickness, true);
    }
}

// Above: the nearer of a drawer front and a board; a board wins a tie.
void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ProbeAbove(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double x = run.width / 2, y = run.depth / 2, h = run.height;
    const double toDrawer = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, x, y, h, 0.0, 0.0,
                                                        1.0, GAP_PROBE_REACH);
    const double toBoard =
        util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALBODEN, x, y, h, 0.0, 0.0, 1.0, GAP_PROBE_REACH);
    // Example: a board 20 above and a drawer 30 above give extra 17. With both at or past 35,
    // neither branch runs and extra stays 0.
    if (toBoard <= toDrawer && toBoard < GAP_PROBE_REACH) {
        run.boardAbove = run.foundAbove = true;
        run.extra = toBoard - DRAWER_JOINT;
    } else if (toBoard > toDrawer && toDrawer < GAP_PROBE_REACH) {
        run.foundAbove = true;
        run.extra = toDrawer - DRAWER_JOINT;
    }
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Conflicts(const RunState& run) {
    if (run.boardBelow && run.boardAbove && run.height <= LOW_DRAWER)
        RedBoxAddEntry(keys::BENOETIGT_OBEN_WEITEREN_SCHUBKASTEN);
    shelving_fronts::ReportMissingSupport(this, run.hasLeft, run.hasRight, run.foundBelow, run.foundAbove);
    if (GetPosZ() > HIGHEST_DRAWER_Z) RedBoxAddEntry(keys::SCHUBKASTEN_ZU_HOCH_VERPLANT);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::ContactBox(const RunState& run) {
    // The corrected depth is written back first. The box height height + extra + DRAWER_JOINT
    // equals the probed distance added to the height: 200 + 17 + 3 = 220 with a board 20 above, so
    // the box top touches it.
    SetDimY(run.depth);
    // The box reaches up to what is above, so that it finds it as a neighbour.
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, run.width, run.depth,
                                                  run.height + run.extra + DRAWER_JOINT,
                                                  cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, pick::FACE_MASK, false, false);
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RearAndBackPanel(RunState& run) {
    const shelving_fronts::Finishes& f = run.finishes;
    // Only the two rear front types count as at rear; EvaluateData4Print reads the flag back to
    // choose its code.
    const bool atRear =
        f.frontType == shelving_fronts::REAR_WITHOUT_BACK || f.frontType == shelving_fronts::REAR_WITH_BACK;
    run.rotation = atRear ? shelving_fronts::SUFFIX_ROTATED : "";
    shelving::SetFlag(this, val::VAZ_FRONT_AT_REAR, atRear);
    shelving_fronts::WriteRotationFeature(this, f, run.rotation);
    // The genline key joins model, back-panel suffix and rotation, and the genline is drawn at the
    // front's height.
    GetDaUtil()->ErzeugeGenlineByKey(this, f.model + shelving_fronts::BACK_PANEL_GENLINE + run.rotation, run.height,
                                     false, false, "", "");
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::BoxSide(const RunState& run) {
    std::string boxSide = GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX,
                                                                           BOX_SIDE_ENTRY, run.height, run.depth);
    // The override comes after the lookup, so below 100 the table value is discarded; the text is
    // then parsed to a number for the feature.
    if (run.height < LOW_BOX_BELOW) boxSide = LOW_BOX_SIDE;
    F_SD(feat::ZARGE_DZ_D, atof_QZ(boxSide, __LINE__, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run"));
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Adjustments(RunState& run) {
    // The genline keeps the joint in height, its lowest part shifts by bottomShift, and the
    // front's height grows by extra.
    F_SD(shelving_fronts::ffeat::GENLINE_DIMZ_ANPASSUNG_D, DRAWER_JOINT);
    F_SD(shelving_fronts::ffeat::GENLINE_POSZ_UNTERSTE_ANPASSUNG_D, run.bottomShift);
    F_SD(shelving_fronts::ffeat::FRONT_DIMZ_ANPASSUNG_D, run.extra);
    shelving_fronts::WriteAnimations(this, run.animations);
    // The feature keeps the suffix; a turned front is drawn without it.
    if (!run.rotation.empty()) run.animations.front.clear();
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::GraphicAndArticle(const RunState& run) {
    // The graphic keeps the front's own height; extra reaches the drawing only through the height
    // feature and the outline.
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(this, run.constructionType + run.rotation + run.animations.front,
                                                     shelving::GRAPHIC_MAIN, shelving::GRAPHIC_SUB);
    graphic->SetDim(run.width, run.depth, run.height);
    // The article is looked up by width, the corrected depth and height.
    shelving::Article(*this, {names::MANUFACTURER, run.finishes.model, run.width, run.depth, run.height,
                              cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, run.constructionType, ""});
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Outline(const RunState& run) {
    // Both the drawn addition and the outline include extra, so the drawn front reaches up to the
    // joint below whatever is above.
    AddDouble(pelvok::val::DRAWN_ADDITION_Z, run.extra, true);
    shelving::DrawnOutline(*this, CQzPoint3D(0.0, 0.0, 0.0),
                           CQzPoint3D(run.width, run.depth, run.height + run.extra));
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    shelving_fronts::PrintCode print;
    // Example: a front 600 wide prints at x and shiftX 600/2 - 100 = 200.
    print.code = GetLongLocal(val::VAZ_FRONT_AT_REAR, 0) != 0 ? PRINT_DRAWER_AT_REAR : PRINT_DRAWER;
    print.x = print.shiftX = GetDimX() / 2 - DRAWER_PRINT_SHIFT;
    print.z = DRAWER_PRINT_HEIGHT;
    shelving_fronts::DrawFrontCode(this, view, matrix, print);
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::SetAlignByDrop(long side, double matrix[4][4]) {
    CPO_QZ* hit = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(this);
    if (hit == nullptr) return CPO_MASTERPO::SetAlignByDrop(side, matrix);
    const long hitClass = hit->GetClassId();
    // On a board, DropOnBoard places it with the joint.
    if (hitClass == cls::C_PO_VAZ_REGALBODEN) return shelving_fronts::DropOnBoard(this, hit, DRAWER_JOINT);
    if (hitClass == cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN) {
        // On top of the drawer below, lifted by the gap that drawer keeps.
        GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(this, true, false);
        MovePOTopDown(hit->GetDoubleGlobal(val::DRAWER_STACK_GAP, 0.0, 0));
        // Rerun so that probes, contact box and stored gap are computed at the new position.
        Run();
        return true;
    }
    // Only a side in variant mode takes the front, at the side's far x and one joint up; a side in
    // basic mode falls through to the default.
    if (hitClass == cls::C_PO_VAZ_REGALSEITE && shelving::IsVariant(*hit))
        return shelving::PlaceOnHit(*this, *hit, CQzPoint3D(hit->GetDimX(), 0.0, DRAWER_JOINT));
    return CPO_MASTERPO::SetAlignByDrop(side, matrix);
}
