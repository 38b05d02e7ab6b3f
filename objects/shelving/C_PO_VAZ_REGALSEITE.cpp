/*
 * Builds an upright side each run. Boards in basic mode flush with a face below or above lengthen
 * its drawn length by an option-dependent amount. Boards in variant mode beside it that run
 * through over or under it shorten it by their thickness. These extensions and insets, with the
 * board rows counted on each side, decide the conflict reports, the plinth genline, the bevel name
 * and the graphic's height and offset. Dropping it aligns its rear with the hit board or side and
 * sets or snaps its x.
 */
#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

// A side in basic mode needs this many board rows, left and right together.
constexpr long MIN_BOARDS_BESIDE = 2;

// The bevel name is prefix, base, then O when nothing is above and U when nothing is below, so a
// lone side gets base plus OU.
const std::string SIDE_BEVEL_PREFIX = "Regalseite_Fase_";
const std::string BEVEL_OPEN_TOP = "O";
const std::string BEVEL_OPEN_BOTTOM = "U";

}  // namespace

struct C_PO_VAZ_REGALSEITE::RunState {
    bool variant = false;
    std::string manufacturer, model, constructionType;
    double width = 0.0, depth = 0.0, height = 0.0;
    // Stored on the object in Prepare and passed to the plinth genline.
    double plinth = 0.0;
    // How far it runs past the boards below and above it and stops short of
    // the boards running through beside it.
    double extDown = 0.0, extUp = 0.0, insetBottom = 0.0, insetTop = 0.0;
    // Presence below and above feeds Supports and Bevel; the row counts feed Supports and the
    // plinth genline's two flags.
    bool hasBelow = false, hasAbove = false;
    long countLeft = 0, countRight = 0;
};

C_PO_VAZ_REGALSEITE::C_PO_VAZ_REGALSEITE() : ShelvingPart(cls::C_PO_VAZ_REGALSEITE) {}

void C_PO_VAZ_REGALSEITE::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALSEITE::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALSEITE::RunBody() {
    RunState run;
    Prepare(run);
    run.constructionType = BaseRun();
    shelving::BoxesAndGrid(*this, cls::C_PO_VAZ_REGALSEITE, run.width, run.depth, run.height);

    PastBoards(run);
    ThroughBoards(run);
    Supports(run);
    shelving::PlinthGenline(*this, run.model, run.plinth, run.countLeft > 0, run.countRight > 0);
    Bevel(run);
    Draw(run);
    ChildRun(0);
}

void C_PO_VAZ_REGALSEITE::Prepare(RunState& run) {
    run.variant = shelving::IsVariant(*this);
    run.manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    run.model = GetStringLocal(pelvok::val::MODEL, "");
    run.width = GetDimX(), run.depth = GetDimY(), run.height = GetDimZ();
    run.plinth = shelving::PlinthHeight(*this);
    AddDouble(pelvok::val::PLINTH_HEIGHT, run.plinth, true);
    AddLong(pelvok::val::PLACEMENT_MODE, pelvok::placement::WHERE_PLACED, true);
}

void C_PO_VAZ_REGALSEITE::PastBoards(RunState& run) {
    run.hasBelow = shelving::HasNeighbour(*this, shelving::Side::Below);
    PastBoard(run, shelving::Side::Below, opt::SIDE_THROUGH_BELOW, run.extDown);
    run.hasAbove = shelving::HasNeighbour(*this, shelving::Side::Above);
    PastBoard(run, shelving::Side::Above, opt::SIDE_THROUGH_ABOVE, run.extUp);
}

// The side runs past a board whose end is flush with a face of the side,
// where its option says so.
void C_PO_VAZ_REGALSEITE::PastBoard(const RunState& run, shelving::Side side, long option, double& extension) {
    for (CPO_QZ* n : shelving::Neighbours(*this, side)) {
        // Only boards in basic mode count; when several are flush, the last one's value is kept.
        if (!shelving::IsClass(n, cls::C_PO_VAZ_REGALBODEN) || shelving::IsVariant(*n)) continue;
        const shelving::Corners c = shelving::CornersSeenFrom(*this, *n);
        // Flush with the left face means lower x is 0, with the right face upper x equals the
        // width; the amount comes from the option and the board's thickness.
        if (shelving::Flush(c.lower.x, 0.0) || shelving::Flush(c.upper.x, run.width))
            extension = GetDaUtil()->VazOptionalDurchgehendesBauteil(this, option, n->GetDimZ());
    }
}

void C_PO_VAZ_REGALSEITE::ThroughBoards(RunState& run) {
    run.countLeft = shelving::NeighbourRows(*this, shelving::Side::Left);
    // Left boards are tested with the board-through-right option and right boards with the left
    // one; both write the same insets, so a later match overwrites an earlier.
    ThroughBoard(run, shelving::Side::Left, opt::BOARD_THROUGH_RIGHT, run.insetBottom, run.insetTop);
    run.countRight = shelving::NeighbourRows(*this, shelving::Side::Right);
    ThroughBoard(run, shelving::Side::Right, opt::BOARD_THROUGH_LEFT, run.insetBottom, run.insetTop);
}

// A board that runs through over the side's top or under its bottom: the
// side stops at it.
void C_PO_VAZ_REGALSEITE::ThroughBoard(const RunState& run, shelving::Side side, long option, double& insetBottom,
                                       double& insetTop) {
    for (CPO_QZ* n : shelving::Neighbours(*this, side)) {
        if (!shelving::IsClass(n, cls::C_PO_VAZ_REGALBODEN) || !shelving::IsVariant(*n)) continue;
        const shelving::Corners c = shelving::CornersSeenFrom(*this, *n);
        // The top is tested first, so a board flush with both top and bottom sets only insetTop.
        const bool through = n->GetLongGlobal(option, 0, 0) == 1;
        if (shelving::Flush(c.upper.z, run.height) && through)
            insetTop = n->GetDimZ();
        else if (shelving::Flush(c.lower.z, 0.0) && through)
            insetBottom = n->GetDimZ();
    }
}

void C_PO_VAZ_REGALSEITE::Supports(const RunState& run) {
    if (run.variant) {
        // Variant sides need boards below and above; basic ones instead need rows beside them.
        if (!run.hasBelow || !run.hasAbove) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    } else if (run.countLeft + run.countRight < MIN_BOARDS_BESIDE) {
        RedBoxAddEntry(keys::BENOETIGT_SEITLICH_MINDESTENS_2_REGALBOEDEN);
    }
}

void C_PO_VAZ_REGALSEITE::Bevel(const RunState& run) {
    std::string bevel = shelving::text::BEVEL_BASE;
    if (!run.hasAbove) bevel += BEVEL_OPEN_TOP;
    if (!run.hasBelow) bevel += BEVEL_OPEN_BOTTOM;
    F_SS(shelving::text::GRAFIKNAME_S, SIDE_BEVEL_PREFIX + bevel);
}

void C_PO_VAZ_REGALSEITE::Draw(const RunState& run) {
    // Example: height 1000, extDown 19, insetTop 19 and nothing else give offsetZ -19 and drawn
    // 1000, so the graphic starts 19 lower with its length unchanged.
    const double offsetZ = run.insetBottom - run.extDown;
    const double drawn = run.height - run.insetBottom - run.insetTop + run.extDown + run.extUp;
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(this, shelving::text::GRAPHIC_PREFIX + run.constructionType,
                                                     shelving::GRAPHIC_MAIN, shelving::GRAPHIC_SUB);
    graphic->SetDim(run.width, run.depth, drawn);
    graphic->SetPos(0.0, 0.0, offsetZ);

    // In basic mode the article is OVERLAP shorter than the side; its dimensions go in as height,
    // depth, width.
    const double articleHeight = run.variant ? run.height : run.height - shelving::OVERLAP;
    shelving::Article(*this, {run.manufacturer, run.model, articleHeight, run.depth, run.width, 0,
                              shelving::text::GRID_PART_ARTICLE, ""});
    // The drawn addition is the net change, 0 in the example above.
    AddDouble(pelvok::val::DRAWN_ADDITION_Z, drawn - run.height, true);
    shelving::DrawnOutline(*this, CQzPoint3D(0.0, 0.0, offsetZ), CQzPoint3D(run.width, run.depth, drawn));
}

bool C_PO_VAZ_REGALSEITE::SetAlignByDrop(long side, double matrix[4][4]) {
    const shelving::DropContext drop = shelving::ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = shelving::IsClass(hit, cls::C_PO_VAZ_REGALBODEN);
    const bool onSide = shelving::IsClass(hit, cls::C_PO_VAZ_REGALSEITE);
    if (!onBoard && !onSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    // Puts the side's back face at the hit's back face.
    at.y = hit->GetDimY() - GetDimY();
    // Only on a board with drop.own does it sit on top of the board; otherwise it starts at the
    // hit's bottom.
    at.z = onBoard && drop.own ? hit->GetDimZ() : 0.0;

    if (onBoard && !drop.own) {
        // On a board without drop.own the mouse direction puts it beside the board on that side;
        // with no clear direction x stays at the drop point.
        const long direction = GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(this, hit, shelving::MOUSE_THRESHOLD);
        if (direction == shelving::MOUSE_LEFT)
            at.x = -GetDimX();
        else if (direction == shelving::MOUSE_RIGHT)
            at.x = hit->GetDimX();
    } else {
        // Otherwise x snaps: over a board rounded within its width, over a side to the highest
        // grid value up to the side's width plus PAST_HIT.
        const bool snapped =
            onBoard ? shelving::SnapRounded(*this, 0.0, hit->GetDimX(), at.x, at.x)
                    : shelving::SnapHighest(*this, 0.0, shelving::GRID_TOP, hit->GetDimX() + shelving::PAST_HIT, at.x);
        // A snapped x moves forward by OVERLAP without drop.own, and back by it when own and the
        // hit is in variant mode; an unsnapped x stays.
        if (snapped) {
            if (!drop.own)
                at.x += shelving::OVERLAP;
            else if (drop.hitVariant)
                at.x -= shelving::OVERLAP;
        }
    }
    return shelving::PlaceOnHit(*this, *hit, at);
}
