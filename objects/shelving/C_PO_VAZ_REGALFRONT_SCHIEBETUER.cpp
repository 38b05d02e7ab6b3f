#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHIEBETUER.h"

#include <algorithm>
#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "objects/shelving/shelving_fronts.h"

using namespace pelvok;
using namespace pelvok::shelving_fronts;
using pelvok::shelving::Side;

namespace {

const std::string THICKNESS_ENTRY = "Materialstaerke";
const std::string THICKNESS_PART = "Boeden";
constexpr double DEFAULT_THICKNESS = 25.0;
constexpr double TOL = 0.001;

const std::string RAIL_ENTRY = "Schiebetuerschiene";
const std::string DOOR_ENTRY = "Schiebetuer";
const std::string RAIL_GRAPHIC = "Grafik_";
constexpr long LOWER_RAIL_MAIN = 84646, LOWER_RAIL_SUB = 655;
constexpr long UPPER_RAIL_MAIN = 54, UPPER_RAIL_SUB = 51;

const std::string FITTING_AREA = "Fittingbereich_Schiebetuer";
constexpr long FITTING_AREA_MAIN = 88457, FITTING_AREA_SUB = 4421;
constexpr double TURNED = 180.0;

const std::string BELOW_FRONT = "_UK", BELOW_NONE = "_UG";
const std::string ABOVE_FRONT = "_OK", ABOVE_NONE = "_OG";
const std::string ARTICLE_TEXT = "Artikel";

// A lone front counts as a stack of one: the price group is the count.
constexpr long STACK_START = 2;

bool IsSlidingDoor(const CPO_QZ* o) { return o->GetClassId() == cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER; }

bool AnyIn(CPO_QZ* front, Side table, bool (*test)(const CPO_QZ*)) {
    for (const CPO_QZ* n : shelving::Neighbours(*front, table))
        if (test(n)) return true;
    return false;
}

// A stack member starts where this front starts and is as wide.
bool StacksOn(CPO_QZ* front, const CPO_QZ* other) {
    return IsSlidingDoor(other) && CQzMath3D::Equal(shelving::CornersSeenFrom(*front, *other).lower.x, 0.0, TOL) &&
           CQzMath3D::Equal(other->GetDimX(), front->GetDimX(), TOL);
}

struct Boards {
    bool found = false;
    bool variant = false;
    double width = 0.0;
};

// Boards on one side whose bottom lies at the front's bottom or top.
Boards BoardsAt(CPO_QZ* front, Side table, double thickness) {
    Boards b;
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

C_PO_VAZ_REGALFRONT_SCHIEBETUER::C_PO_VAZ_REGALFRONT_SCHIEBETUER()
    : ShelvingPart(cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER) {}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_SCHIEBETUER::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALFRONT_SCHIEBETUER::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const Finishes f = ReadFinishes(this, false);
    const double t =
        info->CtpTableGetInfoValue(this, keys::DIMX_D, DEFAULT_THICKNESS, THICKNESS_ENTRY, THICKNESS_PART, true);
    const double depth = GetDimY(), height = GetDimZ();

    const std::string constructionType = BaseRun();
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER, pick::FACE_MASK, false,
                                                  false);

    const bool frontBelow = AnyIn(this, Side::Below, IsSlidingDoor);
    const bool frontAbove = AnyIn(this, Side::Above, IsSlidingDoor);
    // The stack counts the equal fronts up to two above this one.
    long stack = STACK_START;
    for (CPO_QZ* above : shelving::Neighbours(*this, Side::Above)) {
        if (!StacksOn(this, above)) continue;
        ++stack;
        for (const CPO_QZ* next : shelving::Neighbours(*above, Side::Above))
            if (StacksOn(this, next)) ++stack;
    }

    // The boards it covers: behind it, else in front of it (then it hangs at
    // their rear).
    Boards boards = BoardsAt(this, Side::Behind, t);
    bool boardInFront = false;
    if (!boards.found) {
        boards = BoardsAt(this, Side::Front, t);
        for (const CPO_QZ* n : shelving::Neighbours(*this, Side::Front))
            if (n->GetClassId() == cls::C_PO_VAZ_REGALBODEN) boardInFront = true;
    }
    if (!boards.found) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    const double w = (boards.found ? boards.width : GetDimX()) + (boards.variant ? 2 * t : 0.0);
    SetDimX(w);

    const double rail = info->CtpTableGetInfoValue(this, keys::DIMY_D, depth, RAIL_ENTRY, "", true);
    const double railY = boardInFront ? 0.0 : depth - rail;
    auto railAt = [&](long main, long sub, double z) {
        CPO_QZ* r = util->ErstelleBaugruppe(this, RAIL_GRAPHIC + constructionType, main, sub);
        r->SetPos(0.0, railY, z);
        r->SetDim(w, rail, t);
    };
    if (!frontBelow) railAt(LOWER_RAIL_MAIN, LOWER_RAIL_SUB, -t / 2);
    railAt(UPPER_RAIL_MAIN, UPPER_RAIL_SUB, height - t / 2);

    WriteColourTexture(this, f.frontFamily);

    // The fitting area runs between the rails; a front above or below shares
    // its rail, so the area ends half a rail earlier there.
    const double doorDepth = info->CtpTableGetInfoValue(this, keys::DIMY_D, depth, DOOR_ENTRY, "", true);
    double areaHeight = height + t, areaZ = -t / 2;
    std::string suffix = BELOW_NONE;
    if (frontBelow) {
        suffix = BELOW_FRONT;
        areaZ = 0.0;
        areaHeight -= t / 2;
    }
    if (frontAbove) {
        suffix += ABOVE_FRONT;
        areaHeight -= t / 2;
    } else {
        suffix += ABOVE_NONE;
    }
    F_SS(ffeat::GRAFIK_ZUSATZ_FRONT_S, suffix);

    SetFlag(this, val::VAZ_FRONT_AT_REAR, boardInFront);
    CPO_QZ* area = util->ErstelleBaugruppe(this, FITTING_AREA, FITTING_AREA_MAIN, FITTING_AREA_SUB);
    area->SetPos(boardInFront ? w : 0.0, boardInFront ? depth : 0.0, areaZ);
    area->SetDim(w, doorDepth, areaHeight);
    area->SetRot(0.0, 0.0, boardInFront ? TURNED : 0.0);

    const std::string article =
        shelving::LookUpArticle({names::MANUFACTURER, f.model, w, rail, t, 0, constructionType, ARTICLE_TEXT});
    // An upper member is priced with the lowest front: nothing of its own may
    // reach the bill.
    const bool priced = !frontBelow && !article.empty();
    if (frontBelow)
        DelString(val::ARTICLE_NUMBER);
    else
        shelving::StoreArticle(*this, article);
    if (priced) {
        AddDoubleTemp(shelving::val::DRAWN_X, w);
        AddLong(val::PRICE_GROUP, stack - 1, true);
    } else {
        DelDoubleTemp(shelving::val::DRAWN_X);
        DelLong(val::PRICE_GROUP);
    }
    AddString(shelving::val::ARTICLE_BLANK, shelving::text::BLANK, true);

    if (frontBelow) {
        AddLong(fval::STACK_MEMBER, 1, true);
        for (CPO_QZ* child : *this) child->AddLong(fval::STACK_MEMBER, 0, true);
    } else {
        DelLong(fval::STACK_MEMBER);
        for (CPO_QZ* child : *this) child->DelLong(fval::STACK_MEMBER);
    }
    ChildRun(0);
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
