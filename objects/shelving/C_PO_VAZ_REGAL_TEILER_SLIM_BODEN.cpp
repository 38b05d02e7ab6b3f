#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_BODEN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/shelving/slim_divider.h"

using namespace pelvok;
using namespace pelvok::shelving;

namespace {

constexpr long PLAIN_PICK_BOX = 1;
const std::string ARTICLE_TEXT = "Teiler_Slim";

// Drop bands along the width of a board that is hit, as fractions of it.
constexpr double BAND_LEFT = 0.3, BAND_RIGHT = 0.7;
constexpr double DROP_TOL = 0.001;
constexpr double MOUSE_THRESHOLD = 3.0;
constexpr long MOUSE_LEFT = 1, MOUSE_RIGHT = 2;
constexpr double DROP_GRID_TOP = 9999.0;
constexpr double ABOVE_HIT = 1.0;
// Beside a side the board sits off the grid line by these amounts.
constexpr double BELOW_VARIANT_LINE = 18.5;
constexpr double ABOVE_BASIC_LINE = 6.5;

bool IsOneOf(const CPO_QZ* obj, long a, long b) { return obj && (obj->GetClassId() == a || obj->GetClassId() == b); }

}  // namespace

C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN()
    : ShelvingPart(cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN) {}

void C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::RunBody() {
    const bool variant = IsVariant(*this);
    const std::string manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    const std::string model = GetStringLocal(pelvok::val::MODEL, "");
    const double w = GetDimX(), d = GetDimY(), h = GetDimZ();

    const std::string constructionType = BaseRun();
    WriteGridNames(*this);

    bool hasLeft = HasNeighbour(*this, Side::Left);
    bool hasRight = HasNeighbour(*this, Side::Right);
    const slim::Depth depth = slim::DrawnDepth(*this);

    const std::vector<long> sides = {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE};
    double left = 0.0, right = 0.0;
    if (!hasLeft) {
        const slim::Gap gap = slim::ProbeGap(*this, {0.0, d / 2.0, h / 2.0}, {-1.0, 0.0, 0.0}, sides);
        left = gap.stretch;
        hasLeft = gap.hit;
    }
    if (!hasRight) {
        const slim::Gap gap = slim::ProbeGap(*this, {w, d / 2.0, h / 2.0}, {1.0, 0.0, 0.0}, sides);
        right = gap.stretch;
        hasRight = gap.hit;
    }
    if (variant && (!hasLeft || !hasRight)) RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);

    const double drawn = left + w + right;
    slim::Draw(*this, text::GRAPHIC_PREFIX + constructionType, depth, -left, drawn, h);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, -left, 0.0, 0.0, drawn, depth.drawn, h,
                                                  cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, -left, 0.0, 0.0, drawn, depth.drawn, h, PLAIN_PICK_BOX, false);
    GetDaUtil()->PruefungBodenDurchbiegung(this);

    Article(*this, {manufacturer, model, drawn, d, h, 0, ARTICLE_TEXT, ""});
    AddDouble(pelvok::val::DRAWN_ADDITION_X, drawn - w, true);
    AddDouble(pelvok::val::DRAWN_ADDITION_Y, depth.drawn - d, true);
    ChildRun(0);
}

bool C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::SetActionMove(long mode, const double* delta) {
    return MoveOnGrid(*this, mode, delta);
}

bool C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::SetAlignByDrop(long side, double matrix[4][4]) {
    const DropContext drop = ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = IsOneOf(hit, cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN);
    const bool onSide = IsOneOf(hit, cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE);
    if (!onBoard && !onSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    at.y = hit->GetDimY() - GetDimY();
    const double w = hit->GetDimX(), b = GetDimX();
    const bool onlyHitVariant = drop.hitVariant && !drop.own;
    if (onSide) {
        const long direction = GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(this, hit, MOUSE_THRESHOLD);
        if (direction == MOUSE_LEFT)
            at.x = onlyHitVariant ? w - b : -b;
        else if (direction == MOUSE_RIGHT)
            at.x = onlyHitVariant ? 0.0 : w;
        if (SnapRounded(*this, 0.0, hit->GetDimZ(), at.z, at.z))
            at.z += drop.hitVariant ? -BELOW_VARIANT_LINE : ABOVE_BASIC_LINE;
    } else {
        if (drop.own || drop.hitVariant)
            at.x = 0.0;
        else if (CQzMath3D::LesserOrEqual(at.x, BAND_LEFT * w, DROP_TOL))
            at.x = 0.0;
        else if (CQzMath3D::Greater(at.x, BAND_RIGHT * w, DROP_TOL))
            at.x = w - b;
        else
            at.x = (w - b) / 2.0;
        SnapHighest(*this, 0.0, DROP_GRID_TOP, hit->GetDimZ() + ABOVE_HIT, at.z);
    }
    return PlaceOnHit(*this, *hit, at);
}
