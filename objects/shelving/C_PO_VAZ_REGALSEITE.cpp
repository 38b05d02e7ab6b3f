#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;
using namespace pelvok::shelving;

namespace {

constexpr long UPRIGHT = 2;
// The catalogue sizes sides in basic mode by their height less the overlap,
// and a drop on the grid sets the side off by the same amount.
constexpr double OVERLAP = 25.0;
constexpr long MIN_BOARDS_BESIDE = 2;

constexpr long GRAPHIC_MAIN = 1, GRAPHIC_SUB = 0;
const std::string ARTICLE_TEXT = "Rasterteil";
const std::string BEVEL_PREFIX = "Regalseite_Fase_";
const std::string BEVEL_BASE = "VH";
const std::string BEVEL_TOP = "O";
const std::string BEVEL_BOTTOM = "U";

constexpr double MOUSE_THRESHOLD = 3.0;
constexpr long MOUSE_LEFT = 1, MOUSE_RIGHT = 2;
constexpr double DROP_GRID_TOP = 9999.0;
constexpr double BESIDE_HIT = 1.0;

bool IsClass(const CPO_QZ* obj, long id) { return obj && obj->GetClassId() == id; }

}  // namespace

struct C_PO_VAZ_REGALSEITE::RunState {
    bool variant = false;
    std::string manufacturer, model, constructionType;
    double width = 0.0, depth = 0.0, height = 0.0;
    double plinth = 0.0;
    // How far it runs past the boards below and above it and stops short of
    // the boards running through beside it.
    double extDown = 0.0, extUp = 0.0, insetBottom = 0.0, insetTop = 0.0;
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
    BoxesAndGrid(*this, cls::C_PO_VAZ_REGALSEITE, run.width, run.depth, run.height);

    PastBoards(run);
    ThroughBoards(run);
    Supports(run);
    PlinthGenline(*this, run.model, run.plinth, run.countLeft > 0, run.countRight > 0);
    Bevel(run);
    Draw(run);
    ChildRun(0);
}

void C_PO_VAZ_REGALSEITE::Prepare(RunState& run) {
    run.variant = IsVariant(*this);
    run.manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    run.model = GetStringLocal(pelvok::val::MODEL, "");
    run.width = GetDimX(), run.depth = GetDimY(), run.height = GetDimZ();
    run.plinth = PlinthHeight(*this);
    AddDouble(shelving::val::PLINTH_HEIGHT, run.plinth, true);
    AddLong(shelving::val::UPRIGHT, UPRIGHT, true);
}

void C_PO_VAZ_REGALSEITE::PastBoards(RunState& run) {
    run.hasBelow = HasNeighbour(*this, Side::Below);
    PastBoard(run, Side::Below, opt::SIDE_THROUGH_BELOW, run.extDown);
    run.hasAbove = HasNeighbour(*this, Side::Above);
    PastBoard(run, Side::Above, opt::SIDE_THROUGH_ABOVE, run.extUp);
}

// The side runs past a board whose end is flush with a face of the side,
// where its option says so.
void C_PO_VAZ_REGALSEITE::PastBoard(const RunState& run, Side side, long option, double& extension) {
    for (CPO_QZ* n : Neighbours(*this, side)) {
        if (!IsClass(n, cls::C_PO_VAZ_REGALBODEN) || IsVariant(*n)) continue;
        const Corners c = CornersSeenFrom(*this, *n);
        if (Flush(c.lower.x, 0.0) || Flush(c.upper.x, run.width))
            extension = GetDaUtil()->VazOptionalDurchgehendesBauteil(this, option, n->GetDimZ());
    }
}

void C_PO_VAZ_REGALSEITE::ThroughBoards(RunState& run) {
    run.countLeft = NeighbourRows(*this, Side::Left);
    ThroughBoard(run, Side::Left, opt::BOARD_THROUGH_RIGHT, run.insetBottom, run.insetTop);
    run.countRight = NeighbourRows(*this, Side::Right);
    ThroughBoard(run, Side::Right, opt::BOARD_THROUGH_LEFT, run.insetBottom, run.insetTop);
}

// A board that runs through over the side's top or under its bottom: the
// side stops at it.
void C_PO_VAZ_REGALSEITE::ThroughBoard(const RunState& run, Side side, long option, double& insetBottom,
                                       double& insetTop) {
    for (CPO_QZ* n : Neighbours(*this, side)) {
        if (!IsClass(n, cls::C_PO_VAZ_REGALBODEN) || !IsVariant(*n)) continue;
        const Corners c = CornersSeenFrom(*this, *n);
        const bool through = n->GetLongGlobal(option, 0, 0) == 1;
        if (Flush(c.upper.z, run.height) && through)
            insetTop = n->GetDimZ();
        else if (Flush(c.lower.z, 0.0) && through)
            insetBottom = n->GetDimZ();
    }
}

void C_PO_VAZ_REGALSEITE::Supports(const RunState& run) {
    if (run.variant) {
        if (!run.hasBelow || !run.hasAbove) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    } else if (run.countLeft + run.countRight < MIN_BOARDS_BESIDE) {
        RedBoxAddEntry(keys::BENOETIGT_SEITLICH_MINDESTENS_2_REGALBOEDEN);
    }
}

void C_PO_VAZ_REGALSEITE::Bevel(const RunState& run) {
    std::string bevel = BEVEL_BASE;
    if (!run.hasAbove) bevel += BEVEL_TOP;
    if (!run.hasBelow) bevel += BEVEL_BOTTOM;
    F_SS(text::GRAFIKNAME_S, BEVEL_PREFIX + bevel);
}

void C_PO_VAZ_REGALSEITE::Draw(const RunState& run) {
    const double offsetZ = run.insetBottom - run.extDown;
    const double drawn = run.height - run.insetBottom - run.insetTop + run.extDown + run.extUp;
    CPO_QZ* graphic =
        GetDaUtil()->ErstelleBaugruppe(this, text::GRAPHIC_PREFIX + run.constructionType, GRAPHIC_MAIN, GRAPHIC_SUB);
    graphic->SetDim(run.width, run.depth, drawn);
    graphic->SetPos(0.0, 0.0, offsetZ);

    const double articleHeight = run.variant ? run.height : run.height - OVERLAP;
    Article(*this, {run.manufacturer, run.model, articleHeight, run.depth, run.width, 0, ARTICLE_TEXT, ""});
    AddDouble(shelving::val::DRAWN_Z, drawn - run.height, true);
    DrawnOutline(*this, CQzPoint3D(0.0, 0.0, offsetZ), CQzPoint3D(run.width, run.depth, drawn));
}

bool C_PO_VAZ_REGALSEITE::SetAlignByDrop(long side, double matrix[4][4]) {
    const DropContext drop = ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = IsClass(hit, cls::C_PO_VAZ_REGALBODEN);
    const bool onSide = IsClass(hit, cls::C_PO_VAZ_REGALSEITE);
    if (!onBoard && !onSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    at.y = hit->GetDimY() - GetDimY();
    at.z = onBoard && drop.own ? hit->GetDimZ() : 0.0;

    if (onBoard && !drop.own) {
        const long direction = GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(this, hit, MOUSE_THRESHOLD);
        if (direction == MOUSE_LEFT)
            at.x = -GetDimX();
        else if (direction == MOUSE_RIGHT)
            at.x = hit->GetDimX();
    } else {
        const bool snapped = onBoard ? SnapRounded(*this, 0.0, hit->GetDimX(), at.x, at.x)
                                     : SnapHighest(*this, 0.0, DROP_GRID_TOP, hit->GetDimX() + BESIDE_HIT, at.x);
        if (snapped) {
            if (!drop.own)
                at.x += OVERLAP;
            else if (drop.hitVariant)
                at.x -= OVERLAP;
        }
    }
    return PlaceOnHit(*this, *hit, at);
}
