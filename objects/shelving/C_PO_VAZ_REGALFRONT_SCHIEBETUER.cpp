#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHIEBETUER.h"

#include <algorithm>
#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "objects/shelving/shelving_fronts.h"

using namespace pelvok;

namespace {

const std::string RAIL_ENTRY = "Schiebetuerschiene";
const std::string SLIDING_DOOR_ENTRY = "Schiebetuer";
constexpr long LOWER_RAIL_MAIN = 84646, LOWER_RAIL_SUB = 655;
constexpr long UPPER_RAIL_MAIN = 54, UPPER_RAIL_SUB = 51;

const std::string FITTING_AREA = "Fittingbereich_Schiebetuer";
constexpr long FITTING_AREA_MAIN = 88457, FITTING_AREA_SUB = 4421;
constexpr double HALF_TURN = 180.0;

const std::string BELOW_FRONT = "_UK", BELOW_NONE = "_UG";
const std::string ABOVE_FRONT = "_OK", ABOVE_NONE = "_OG";

// A lone front counts as a stack of one: the price group is the count.
constexpr long STACK_START = 2;

bool IsSlidingDoor(const CPO_QZ* o) { return o->GetClassId() == cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER; }

// A stack member starts where this front starts and is as wide.
bool StacksOn(CPO_QZ* front, const CPO_QZ* other) {
    return IsSlidingDoor(other) &&
           CQzMath3D::Equal(shelving::CornersSeenFrom(*front, *other).lower.x, 0.0, da_util::LENGTH_TOLERANCE) &&
           CQzMath3D::Equal(other->GetDimX(), front->GetDimX(), da_util::LENGTH_TOLERANCE);
}

struct BoardsFound {
    bool found = false;
    bool variant = false;
    double width = 0.0;
};

// Boards on one side whose bottom lies at the front's bottom or top.
BoardsFound BoardsAt(CPO_QZ* front, shelving::Side table, double thickness) {
    BoardsFound b;
    for (const CPO_QZ* n : shelving::Neighbours(*front, table)) {
        if (n->GetClassId() != cls::C_PO_VAZ_REGALBODEN) continue;
        const double z = shelving::CornersSeenFrom(*front, *n).lower.z;
        if (!CQzMath3D::Equal(z, 0.0, thickness) && !CQzMath3D::Equal(z, front->GetDimZ(), thickness)) continue;
        b.width = b.found ? std::min(b.width, n->GetDimX()) : n->GetDimX();
        b.found = true;
        b.variant = shelving::IsVariant(*n);
    }
    return b;
}

}  // namespace

struct C_PO_VAZ_REGALFRONT_SCHIEBETUER::RunState {
    shelving_fronts::Finishes finishes;
    std::string constructionType;
    double thickness = 0.0;  // of the boards, and of the rails
    double depth = 0.0, height = 0.0;
    // Fronts sharing this one's rails, and the equal fronts stacked on it.
    bool frontBelow = false, frontAbove = false;
    long stack = STACK_START;
    // The width of the boards it covers; it hangs at their rear when they
    // stand in front of it.
    double width = 0.0;
    bool boardInFront = false;
    double rail = 0.0;  // the rails' depth
};

C_PO_VAZ_REGALFRONT_SCHIEBETUER::C_PO_VAZ_REGALFRONT_SCHIEBETUER()
    : ShelvingPart(cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER) {}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_SCHIEBETUER::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::RunBody() {
    RunState run;
    Prepare(run);
    run.constructionType = BaseRun();
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER, pick::FACE_MASK, false,
                                                  false);
    Stack(run);
    CoveredBoards(run);
    Rails(run);
    shelving_fronts::WriteColourTexture(this, run.finishes.frontFamily);
    FittingArea(run);
    Price(run);
    StackMarks(run);
    ChildRun(0);
}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Prepare(RunState& run) {
    run.finishes = shelving_fronts::ReadFinishes(this, false);
    run.thickness = shelving_fronts::BoardThickness(this);
    run.depth = GetDimY(), run.height = GetDimZ();
}

// The stack counts the equal fronts up to two above this one.
void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Stack(RunState& run) {
    run.frontBelow = shelving_fronts::SlidingDoorIn(this, shelving::Side::Below);
    run.frontAbove = shelving_fronts::SlidingDoorIn(this, shelving::Side::Above);
    for (CPO_QZ* above : shelving::Neighbours(*this, shelving::Side::Above)) {
        if (!StacksOn(this, above)) continue;
        ++run.stack;
        for (const CPO_QZ* next : shelving::Neighbours(*above, shelving::Side::Above))
            if (StacksOn(this, next)) ++run.stack;
    }
}

// The boards it covers: behind it, else in front of it (then it hangs at
// their rear).
void C_PO_VAZ_REGALFRONT_SCHIEBETUER::CoveredBoards(RunState& run) {
    BoardsFound boards = BoardsAt(this, shelving::Side::Behind, run.thickness);
    if (!boards.found) {
        boards = BoardsAt(this, shelving::Side::Front, run.thickness);
        for (const CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Front))
            if (n->GetClassId() == cls::C_PO_VAZ_REGALBODEN) run.boardInFront = true;
    }
    if (!boards.found) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    run.width = (boards.found ? boards.width : GetDimX()) + (boards.variant ? 2 * run.thickness : 0.0);
    SetDimX(run.width);
}

// The upper rail always; the lower one unless a front below shares it.
void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Rails(RunState& run) {
    run.rail = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMY_D, run.depth, RAIL_ENTRY, "", true);
    if (!run.frontBelow) Rail(run, LOWER_RAIL_MAIN, LOWER_RAIL_SUB, -run.thickness / 2);
    Rail(run, UPPER_RAIL_MAIN, UPPER_RAIL_SUB, run.height - run.thickness / 2);
}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Rail(const RunState& run, long main, long sub, double z) {
    CPO_QZ* r = GetDaUtil()->ErstelleBaugruppe(this, shelving::text::GRAPHIC_PREFIX + run.constructionType, main, sub);
    r->SetPos(0.0, run.boardInFront ? 0.0 : run.depth - run.rail, z);
    r->SetDim(run.width, run.rail, run.thickness);
}

// The fitting area runs between the rails; a front above or below shares
// its rail, so the area ends half a rail earlier there.
void C_PO_VAZ_REGALFRONT_SCHIEBETUER::FittingArea(const RunState& run) {
    const double t = run.thickness;
    const double doorDepth =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMY_D, run.depth, SLIDING_DOOR_ENTRY, "", true);
    double areaHeight = run.height + t, areaZ = -t / 2;
    std::string suffix = BELOW_NONE;
    if (run.frontBelow) {
        suffix = BELOW_FRONT;
        areaZ = 0.0;
        areaHeight -= t / 2;
    }
    if (run.frontAbove) {
        suffix += ABOVE_FRONT;
        areaHeight -= t / 2;
    } else {
        suffix += ABOVE_NONE;
    }
    F_SS(shelving_fronts::ffeat::GRAFIK_ZUSATZ_FRONT_S, suffix);

    shelving::SetFlag(this, val::VAZ_FRONT_AT_REAR, run.boardInFront);
    CPO_QZ* area = GetDaUtil()->ErstelleBaugruppe(this, FITTING_AREA, FITTING_AREA_MAIN, FITTING_AREA_SUB);
    area->SetPos(run.boardInFront ? run.width : 0.0, run.boardInFront ? run.depth : 0.0, areaZ);
    area->SetDim(run.width, doorDepth, areaHeight);
    area->SetRot(0.0, 0.0, run.boardInFront ? HALF_TURN : 0.0);
}

// An upper member is priced with the lowest front: nothing of its own may
// reach the bill.
void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Price(const RunState& run) {
    const std::string article = shelving::LookUpArticle({names::MANUFACTURER, run.finishes.model, run.width,
                                                         run.rail, run.thickness, 0, run.constructionType,
                                                         names::ARTICLE_TEXT});
    const bool priced = !run.frontBelow && !article.empty();
    if (run.frontBelow)
        DelString(val::ARTICLE_NUMBER);
    else
        shelving::StoreArticle(*this, article);
    if (priced) {
        AddDoubleTemp(pelvok::val::TMP_FRONT_WIDTH, run.width);
        AddLong(val::PRICE_GROUP, run.stack - 1, true);
    } else {
        DelDoubleTemp(pelvok::val::TMP_FRONT_WIDTH);
        DelLong(val::PRICE_GROUP);
    }
    AddString(pelvok::val::ARTICLE_BLANK, shelving::text::BLANK, true);
}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::StackMarks(const RunState& run) {
    if (run.frontBelow) {
        AddLong(pelvok::val::STACK_MEMBER, 1, true);
        for (CPO_QZ* child : *this) child->AddLong(pelvok::val::STACK_MEMBER, 0, true);
    } else {
        DelLong(pelvok::val::STACK_MEMBER);
        for (CPO_QZ* child : *this) child->DelLong(pelvok::val::STACK_MEMBER);
    }
}

bool C_PO_VAZ_REGALFRONT_SCHIEBETUER::SetAlignByDrop(long side, double matrix[4][4]) {
    CPO_QZ* board = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(this);
    if (board == nullptr || board->GetClassId() != cls::C_PO_VAZ_REGALBODEN)
        return CPO_MASTERPO::SetAlignByDrop(side, matrix);
    // In front of the board, or behind it when picked in its rear half.
    CQzPoint3D p = GetQzMc()->PickGetPickPointLocal();
    p.x = shelving::IsVariant(*board) ? -board->GetDimZ() : 0.0;
    p.z = board->GetDimZ() / 2;
    p.y = p.y < board->GetDimY() / 2 ? -GetDimY() : board->GetDimY();
    return shelving::PlaceOnHit(*this, *board, p);
}
