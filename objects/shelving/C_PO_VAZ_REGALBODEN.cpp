/*
 * A shelf board of the shelving system. The run passes one RunState through its steps in a fixed
 * order, and later steps read what earlier ones set. ThroughSides and CarryingSides set how far
 * the board runs through basic-mode sides and stops short of variant-mode sides. Supports may mark
 * an overlap on the right, which shortens w and sets hasRight; OnThePlinth, Bevel and Draw then
 * build on that. SetAlignByDrop places a dropped board relative to a hit side or board, and
 * SetActionMove keeps moves on the grid.
 */
#include "objects/shelving/C_PO_VAZ_REGALBODEN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

// A board in basic mode finds a board it ends on with a short probe to the
// right, from a little more than one overlap inside its right end.
constexpr double OVERLAP_PROBE_BACK = 25.1;
// The probe runs along +X for this length.
constexpr double OVERLAP_PROBE_LENGTH = 1.0;
// Written as the plinth's right inset only while the board overlaps another at its right end.
constexpr double PLINTH_INSET_RIGHT = 5.0;

constexpr long BOARD_ELEMENT_MAIN = 8948, BOARD_ELEMENT_SUB = 254;
constexpr long MOVE_DIMENSION_MAIN = 2012, MOVE_DIMENSION_SUB = 8;

// The graphic name is this prefix, then BEVEL_BASE, then an L and/or R for each open end.
const std::string BOARD_BEVEL_PREFIX = "Regalboden_Fase_";
const std::string BEVEL_OPEN_LEFT = "L";
const std::string BEVEL_OPEN_RIGHT = "R";

// The dimension shown from the board down to the next surface while it moves.
const std::string DIMEDIT_OFFSET_BOTTOM_D = "FN_QZ_DIMEDIT_OFFSET_BOTTOM_D";
const std::string DIMEDIT_GUID = "QZ_DIMEDIT_UE_LO_GUID";
const std::string DIMEDIT = "QZ_DIMEDIT";
const std::string DIMEDIT_UPWARDS = "UE";
// Passed unchanged as the first two arguments of the dimension geometry.
constexpr long DIMEDIT_A = -1608, DIMEDIT_B = 2302;
constexpr double DIMEDIT_RANGE_LO = 0.0, DIMEDIT_RANGE_HI = 5000.0;
constexpr long DIMEDIT_ID_A = 2, DIMEDIT_ID_B = 2227, DIMEDIT_ID_C = 2228;
// This dimension mode selects DIMEDIT_TEXT_SIZE_LARGE; every other mode uses DIMEDIT_TEXT_SIZE.
constexpr long DIMENSION_MODE_LARGE = 1;
constexpr double DIMEDIT_TEXT_SIZE_LARGE = 60.0, DIMEDIT_TEXT_SIZE = 30.0;

}  // namespace

struct C_PO_VAZ_REGALBODEN::RunState {
    bool variant = false;
    std::string manufacturer, model, constructionType;
    double width = 0.0, depth = 0.0, height = 0.0;
    double plinth = 0.0;
    // The board's own width: one overlap less where it ends on another board.
    double w = 0.0;
    // How far it runs through the sides beside it and stops short of the
    // sides carrying it.
    double extLeft = 0.0, extRight = 0.0, insetLeft = 0.0, insetRight = 0.0;
    // True for a neighbour on that side, or, on the right, for a board overlapped at the right
    // end.
    bool hasLeft = false, hasRight = false;
    // Supports needs at least 2 of these below a board above its plinth in basic mode.
    long countBelow = 0;
};

C_PO_VAZ_REGALBODEN::C_PO_VAZ_REGALBODEN() : ShelvingPart(cls::C_PO_VAZ_REGALBODEN) {}

void C_PO_VAZ_REGALBODEN::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALBODEN::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALBODEN::RunBody() {
    Register();
    RunState run;
    Prepare(run);
    // The construction type returned here names the graphic assembly that Draw builds.
    run.constructionType = BaseRun();
    shelving::BoxesAndGrid(*this, cls::C_PO_VAZ_REGALBODEN, run.width, run.depth, run.height);

    // Draw reads the extensions and insets, so these must run before it. Supports must come before
    // Bevel, OnThePlinth and Draw, because it can change hasRight and w.
    ThroughSides(run);
    CarryingSides(run);
    Supports(run);
    OnThePlinth(run);
    Bevel(run);
    Draw(run);

    // Comes after ChildRun's inputs are set and before the children run, so the dimension child is
    // run with the rest.
    DimensionWhileMoving();
    ChildRun(0);
}

void C_PO_VAZ_REGALBODEN::Prepare(RunState& run) {
    run.variant = shelving::IsVariant(*this);
    run.manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    run.model = GetStringLocal(pelvok::val::MODEL, "");
    run.width = GetDimX(), run.depth = GetDimY(), run.height = GetDimZ();
    // Starts as the full width. Supports removes one overlap when the board ends on another board.
    run.w = run.width;
    run.plinth = shelving::PlinthHeight(*this);
    // Stored as the piece's plinth-height value.
    AddDouble(pelvok::val::PLINTH_HEIGHT, run.plinth, true);
}

void C_PO_VAZ_REGALBODEN::ThroughSides(RunState& run) {
    run.hasLeft = shelving::HasNeighbour(*this, shelving::Side::Left);
    ThroughSide(run, shelving::Side::Left, opt::BOARD_THROUGH_LEFT, run.extLeft);
    run.hasRight = shelving::HasNeighbour(*this, shelving::Side::Right);
    ThroughSide(run, shelving::Side::Right, opt::BOARD_THROUGH_RIGHT, run.extRight);
}

// The board runs through a side where the side's faces are flush with its
// top or bottom and the option says so.
void C_PO_VAZ_REGALBODEN::ThroughSide(const RunState& run, shelving::Side side, long option, double& extension) {
    // Only basic-mode sides count. When several match, the last one decides the extension.
    for (CPO_QZ* n : shelving::Neighbours(*this, side)) {
        if (!shelving::IsClass(n, cls::C_PO_VAZ_REGALSEITE) || shelving::IsVariant(*n)) continue;
        const shelving::Corners c = shelving::CornersSeenFrom(*this, *n);
        // A side whose top or bottom is flush with the board's top or bottom lets the board run
        // through. The length comes from the option and the side's width.
        if (shelving::Flush(c.upper.z, run.height) || shelving::Flush(c.lower.z, 0.0))
            extension = GetDaUtil()->VazOptionalDurchgehendesBauteil(this, option, n->GetDimX());
    }
}

void C_PO_VAZ_REGALBODEN::CarryingSides(RunState& run) {
    run.countBelow = shelving::NeighbourRows(*this, shelving::Side::Below);
    // Sides below and above both write the same inset variables, so a later match replaces an
    // earlier one.
    CarriedBy(run, shelving::Side::Below, opt::SIDE_THROUGH_ABOVE, run.insetLeft, run.insetRight);
    CarriedBy(run, shelving::Side::Above, opt::SIDE_THROUGH_BELOW, run.insetLeft, run.insetRight);
}

// A side in variant mode that runs through at one of the board's ends: the
// board stops at it.
void C_PO_VAZ_REGALBODEN::CarriedBy(const RunState& run, shelving::Side side, long option, double& insetLeft,
                                    double& insetRight) {
    for (CPO_QZ* n : shelving::Neighbours(*this, side)) {
        if (!shelving::IsClass(n, cls::C_PO_VAZ_REGALSEITE) || !shelving::IsVariant(*n)) continue;
        const shelving::Corners c = shelving::CornersSeenFrom(*this, *n);
        // The through option is read as inherited. A side flush at the left end sets insetLeft,
        // and only otherwise can it set insetRight.
        const bool through = n->GetLongGlobal(option, 0, 0) == 1;
        if (shelving::Flush(c.lower.x, 0.0) && through)
            insetLeft = n->GetDimX();
        else if (shelving::Flush(c.upper.x, run.width) && through)
            insetRight = n->GetDimX();
    }
}

void C_PO_VAZ_REGALBODEN::Supports(RunState& run) {
    bool overlapsRight = false;
    if (run.variant) {
        if (!run.hasLeft || !run.hasRight) RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
    } else {
        if (run.countBelow < 2 && GetPosZ() > run.plinth) RedBoxAddEntry(keys::BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE);
        // Example: w 800 probes from x 774.9 to 775.9, at half the depth and half the height,
        // looking for another board.
        overlapsRight = GetDaUtil()->Strahlsuche(this, cls::C_PO_VAZ_REGALBODEN, run.w - OVERLAP_PROBE_BACK,
                                                 run.depth / 2.0, run.height / 2.0, 1.0, 0.0, 0.0,
                                                 OVERLAP_PROBE_LENGTH);
    }
    // The plinth inset exists exactly while a board in basic mode overlaps
    // another at its right end; a board in variant mode never keeps one.
    if (overlapsRight) {
        // An overlapped end counts as supported. The board no longer has an open right bevel, and
        // the plinth is built as closed there.
        run.hasRight = true;
        run.w -= shelving::OVERLAP;
        F_SD(feat::SOCKEL_EINSTAND_RECHTS_D, PLINTH_INSET_RIGHT);
    } else {
        FeatureDelFeature(feat::SOCKEL_EINSTAND_RECHTS_D);
    }
}

// Above the plinth the board checks its deflection and offers its free
// areas; on the plinth it builds the plinth.
void C_PO_VAZ_REGALBODEN::OnThePlinth(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    if (GetPosZ() > run.plinth) {
        util->PruefungBodenDurchbiegung(this);
        // Fitting areas are not offered while the board is itself being moved.
        if (!AmIMovingObject()) util->VazErzeugeFittingbereicheAufFreiflaechen(this);
    }
    // The plinth genline is built at every height, with both end flags.
    shelving::PlinthGenline(*this, run.model, run.plinth, run.hasLeft, run.hasRight);
}

void C_PO_VAZ_REGALBODEN::Bevel(const RunState& run) {
    std::string bevel = shelving::text::BEVEL_BASE;
    // Example: with no neighbour on either side the name ends in BEVEL_BASE + "LR"; with both
    // neighbours it ends in BEVEL_BASE alone.
    if (!run.hasLeft) bevel += BEVEL_OPEN_LEFT;
    if (!run.hasRight) bevel += BEVEL_OPEN_RIGHT;
    F_SS(shelving::text::GRAFIKNAME_S, BOARD_BEVEL_PREFIX + bevel);
}

void C_PO_VAZ_REGALBODEN::Draw(const RunState& run) {
    // Example: w 800, extLeft 19 and no insets give drawn 819 at offsetX −19. A variant side with
    // insetLeft 19 and extLeft 0 gives drawn 781 at offsetX 19.
    const double offsetX = run.insetLeft - run.extLeft;
    const double drawn = run.extLeft + run.w + run.extRight - run.insetLeft - run.insetRight;
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(this, shelving::text::GRAPHIC_PREFIX + run.constructionType,
                                                     shelving::GRAPHIC_MAIN, shelving::GRAPHIC_SUB);
    graphic->SetDim(drawn, run.depth, run.height);
    graphic->SetPos(offsetX, 0.0, 0.0);
    // The element takes the board's own width w, not the drawn width.
    if (CPO_QZ* element = GetQzMc()->CreateOrGetChildLO(BOARD_ELEMENT_MAIN, BOARD_ELEMENT_SUB, this, kind::ELEMENT1,
                                                        names::GLOBAL, nullptr))
        element->SetDim(run.w, run.depth, run.height);

    // In basic mode the article always drops one overlap, whether or not an overlap was found.
    const double articleWidth = run.variant ? run.width : run.width - shelving::OVERLAP;
    shelving::Article(*this, {run.manufacturer, run.model, articleWidth, run.depth, run.height, 0,
                              shelving::text::GRID_PART_ARTICLE, ""});
    // Records how much wider (or narrower) the drawing is than the piece.
    AddDouble(pelvok::val::DRAWN_ADDITION_X, drawn - run.width, true);
    shelving::DrawnOutline(*this, CQzPoint3D(offsetX, 0.0, 0.0), CQzPoint3D(drawn, run.depth, run.height));
}

void C_PO_VAZ_REGALBODEN::DimensionWhileMoving() {
    CQzMc* mc = GetQzMc();
    CSelectionSet* moving = mc->GetSsMoveRotPointer();
    // A dimension is shown only while this board is in the move/rotate selection.
    if (!moving || !moving->IsLoInList(this)) return;
    CPO_QZ* child = CreateOrGetChildLO(MOVE_DIMENSION_MAIN, MOVE_DIMENSION_SUB, kind::DIM_EDIT, names::GLOBAL);
    if (!IS_LO_QZ_DIMEDIT(child)) return;
    auto* dimension = dynamic_cast<OIF_QZ_DimEdit*>(child);
    if (!dimension) return;

    const long pickLevel = mc->GetPickLevelGlobal();
    // Distance to the nearest surface below, plus the board's own height. The line starts at the
    // midpoint of P5 and P6, lowered by the offset feature, and runs straight down by that
    // distance.
    const double distance = CQzCabFormTools(this).NearestDistanceToBottom(GetPosZ()) + GetDimZ();
    CQzPoint3D start = (GetP5() + GetP6()) * 0.5;
    start.z -= F_GD(DIMEDIT_OFFSET_BOTTOM_D, 0.0);
    const CQzPoint3D end{start.x, start.y, start.z - distance};
    const CQzPoint3D textPoint = (start + end) * 0.5;
    const CQzPoint3D vector = end - start;
    const double length = CQzMath3D::Betrag(start, end);

    child->F_SS(DIMEDIT_GUID, GetGUID());
    child->F_SS(DIMEDIT, DIMEDIT_UPWARDS);
    const double textSize =
        mc->GetDimensionMode() == DIMENSION_MODE_LARGE ? DIMEDIT_TEXT_SIZE_LARGE : DIMEDIT_TEXT_SIZE;
    dimension->SetDimEditGeometry(DIMEDIT_A, DIMEDIT_B, GetP1(), GetP2(), GetP5(), start, end, textPoint, vector,
                                  length, pickLevel, textSize);
    dimension->SetDimEditRange(DIMEDIT_RANGE_LO, DIMEDIT_RANGE_HI);
    dimension->SetDimEditIds(DIMEDIT_ID_A, DIMEDIT_ID_B, DIMEDIT_ID_C);
    // Runs the child once its features, geometry, range and ids are all set.
    child->CallRun();
}

bool C_PO_VAZ_REGALBODEN::SetActionMove(long mode, const double* delta) {
    return shelving::MoveOnGrid(*this, mode, delta);
}

bool C_PO_VAZ_REGALBODEN::SetAlignByDrop(long side, double matrix[4][4]) {
    const shelving::DropContext drop = shelving::ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onSide = shelving::IsClass(hit, cls::C_PO_VAZ_REGALSEITE);
    const bool onBoard = shelving::IsClass(hit, cls::C_PO_VAZ_REGALBODEN);
    // Drops on anything other than a shelf side or a shelf board use the base alignment.
    if (!onSide && !onBoard) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    // Lines the board's far face up with the far face of the hit piece.
    at.y = hit->GetDimY() - GetDimY();
    const long direction = GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(this, hit, shelving::MOUSE_THRESHOLD);
    const double w = hit->GetDimX(), b = GetDimX();
    bool atEnd = false;

    if (onSide) {
        // Dropped towards the left of a side, the board ends at the side's left face (−b). On a
        // variant-mode side, unless drop.own is set, it sits inside the side instead (w − b).
        // Dropped towards the right, it starts at w, or at 0 on a variant side.
        if (direction == shelving::MOUSE_LEFT)
            at.x = drop.hitVariant && !drop.own ? w - b : -b;
        else if (direction == shelving::MOUSE_RIGHT)
            at.x = drop.hitVariant && !drop.own ? 0.0 : w;
    } else if (drop.own || drop.hitVariant) {
        at.x = 0.0;
    } else {
        // The drop x is sorted into bands given as fractions of the hit's width. Example: w 800
        // and b 600 give x 0 when flush left, 200 when flush right, and 100 when centred.
        const double x = at.x;
        if (CQzMath3D::Greater(x, shelving::BAND_CENTRE_LOW * w, da_util::LENGTH_TOLERANCE) &&
            CQzMath3D::LesserOrEqual(x, shelving::BAND_LEFT * w, da_util::LENGTH_TOLERANCE)) {
            at.x = 0.0;
        } else if (CQzMath3D::GreaterOrEqual(x, shelving::BAND_RIGHT * w, da_util::LENGTH_TOLERANCE) &&
                   CQzMath3D::Lesser(x, shelving::BAND_END * w, da_util::LENGTH_TOLERANCE)) {
            at.x = w - b;
        } else if (CQzMath3D::GreaterOrEqual(x, shelving::BAND_END * w, da_util::LENGTH_TOLERANCE)) {
            // Past the last band the board starts one overlap before the hit's right end, so the
            // two boards overlap.
            at.x = w - shelving::OVERLAP;
            atEnd = true;
        } else {
            at.x = (w - b) / 2.0;
        }
    }

    if (onSide && !drop.own) {
        // On a side, unless drop.own is set, the board sits at the side's full height.
        at.z = hit->GetDimZ();
    } else if (onBoard && !drop.own && atEnd) {
        // A board continuing another board at its end stays at the same height.
        at.z = 0.0;
    } else if (onSide) {
        // Below a side in variant mode the board sits one overlap lower.
        if (shelving::SnapRounded(*this, 0.0, hit->GetDimZ(), at.z, at.z) && drop.hitVariant) at.z -= shelving::OVERLAP;
    } else {
        // The height is snapped by SnapHighest between 0 and GRID_TOP, with the hit's height plus
        // PAST_HIT as its third value.
        shelving::SnapHighest(*this, 0.0, shelving::GRID_TOP, hit->GetDimZ() + shelving::PAST_HIT, at.z);
    }
    // at is relative to the hit piece, and PlaceOnHit decides whether the drop succeeds.
    return shelving::PlaceOnHit(*this, *hit, at);
}
