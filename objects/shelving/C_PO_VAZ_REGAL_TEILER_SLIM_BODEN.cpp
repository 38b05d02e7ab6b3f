/*
 * Runs the slim divider board and places it when dropped or moved. Each run starts with the shared
 * base run and grid names, then checks for recorded neighbours left and right. Where one is
 * missing, it probes sideways for a side and widens the drawn board across the gap it finds. The
 * drawn width, not the stored width, feeds the graphic, the contact and pick boxes and the article
 * lookup, and the differences are stored as drawn additions. Moves snap the height to the grid;
 * drops on boards or sides are placed against the hit part.
 */
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_BODEN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/shelving/slim_divider.h"

using namespace pelvok;

namespace {

// Beside a side the board sits off the grid line by these amounts.
constexpr double BELOW_VARIANT_LINE = 18.5;
// Added to the snapped height when the hit side is not in variant mode; BELOW_VARIANT_LINE is
// subtracted instead when it is.
constexpr double ABOVE_BASIC_LINE = 6.5;

// Returns false for a null part, so SetAlignByDrop can test the drop's hit before checking that
// anything was hit and fall back to the base class.
bool IsOneOf(const CPO_QZ* obj, long a, long b) { return obj && (obj->GetClassId() == a || obj->GetClassId() == b); }

}  // namespace

C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN()
    : ShelvingPart(cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN) {}

void C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::RunBody() {
    // Missing supports are reported only in variant mode; the stretching below happens in both
    // modes.
    const bool variant = shelving::IsVariant(*this);
    const std::string manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    const std::string model = GetStringLocal(pelvok::val::MODEL, "");
    const double w = GetDimX(), d = GetDimY(), h = GetDimZ();

    // BaseRun runs the master run and returns the construction type, which names the drawn
    // assembly.
    const std::string constructionType = BaseRun();
    shelving::WriteGridNames(*this);

    bool hasLeft = shelving::HasNeighbour(*this, shelving::Side::Left);
    bool hasRight = shelving::HasNeighbour(*this, shelving::Side::Right);
    const shelving::slim::Depth depth = shelving::slim::DrawnDepth(*this);

    // Ordinary sides and slim sides both count as a support worth stretching to.
    const std::vector<long> sides = {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE};
    double left = 0.0, right = 0.0;
    // Probes only where no neighbour is recorded: from the middle of the left face towards -x. A
    // side found by the probe counts as a support, and its distance becomes the extra drawn length
    // on that side.
    if (!hasLeft) {
        const shelving::slim::Gap gap =
            shelving::slim::ProbeGap(*this, {0.0, d / 2.0, h / 2.0}, {-1.0, 0.0, 0.0}, sides);
        left = gap.stretch;
        hasLeft = gap.hit;
    }
    if (!hasRight) {
        const shelving::slim::Gap gap = shelving::slim::ProbeGap(*this, {w, d / 2.0, h / 2.0}, {1.0, 0.0, 0.0}, sides);
        right = gap.stretch;
        hasRight = gap.hit;
    }
    if (variant && (!hasLeft || !hasRight)) RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);

    // Example: w 500, a gap of 12 on the left and none on the right gives drawn 512, drawn from x
    // = -12.
    const double drawn = left + w + right;
    shelving::slim::Draw(*this, shelving::text::GRAPHIC_PREFIX + constructionType, depth, -left, drawn, h);
    // Both boxes start at -left and span the drawn length and depth, so picking and contact cover
    // the stretched part too.
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, -left, 0.0, 0.0, drawn, depth.drawn, h,
                                                  cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, -left, 0.0, 0.0, drawn, depth.drawn, h, pick::PLAIN_BOX, false);
    GetDaUtil()->PruefungBodenDurchbiegung(this);

    // The article is looked up with the drawn width and the stored depth and height, with class 0
    // and the slim article text.
    shelving::Article(*this, {manufacturer, model, drawn, d, h, 0, shelving::slim::ARTICLE_TEXT, ""});
    // With the example above, DRAWN_ADDITION_X is 12.
    AddDouble(pelvok::val::DRAWN_ADDITION_X, drawn - w, true);
    AddDouble(pelvok::val::DRAWN_ADDITION_Y, depth.drawn - d, true);
    ChildRun(0);
}

bool C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::SetActionMove(long mode, const double* delta) {
    // Returns true when the base class handles the move; otherwise the height is snapped to the
    // grid above the plinth and the part reruns.
    return shelving::MoveOnGrid(*this, mode, delta);
}

bool C_PO_VAZ_REGAL_TEILER_SLIM_BODEN::SetAlignByDrop(long side, double matrix[4][4]) {
    const shelving::DropContext drop = shelving::ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = IsOneOf(hit, cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN);
    const bool onSide = IsOneOf(hit, cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE);
    if (!onBoard && !onSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    // Places the board so that it ends at the same y as the hit part: for a hit 400 deep and a
    // board 300 deep, at.y is 100.
    at.y = hit->GetDimY() - GetDimY();
    const double w = hit->GetDimX(), b = GetDimX();
    // True when only the hit part is in variant mode and this board is not.
    const bool onlyHitVariant = drop.hitVariant && !drop.own;
    if (onSide) {
        // On a side, the mouse direction picks which side of it the board goes. Left puts the
        // board's right end at the side's left face (x = -b). Right starts it at the side's right
        // face (x = w). When only the hit is in variant mode, the board sits within the side's
        // width instead. Any other direction keeps the pick point's x.
        const long direction = GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(this, hit, shelving::MOUSE_THRESHOLD);
        if (direction == shelving::MOUSE_LEFT)
            at.x = onlyHitVariant ? w - b : -b;
        else if (direction == shelving::MOUSE_RIGHT)
            at.x = onlyHitVariant ? 0.0 : w;
        // Height snaps within the side's height. A variant hit puts the board 18.5 below the grid
        // line, a basic hit 6.5 above it; with no grid the pick height stays.
        if (shelving::SnapRounded(*this, 0.0, hit->GetDimZ(), at.z, at.z))
            at.z += drop.hitVariant ? -BELOW_VARIANT_LINE : ABOVE_BASIC_LINE;
    } else {
        // On a board, the dropped board is left-aligned in variant mode. Otherwise the pick
        // point's band chooses left, right or centred. Example: w 1000, b 400 and a pick in the
        // middle band give x = 300.
        if (drop.own || drop.hitVariant)
            at.x = 0.0;
        else if (CQzMath3D::LesserOrEqual(at.x, shelving::BAND_LEFT * w, da_util::LENGTH_TOLERANCE))
            at.x = 0.0;
        else if (CQzMath3D::Greater(at.x, shelving::BAND_RIGHT * w, da_util::LENGTH_TOLERANCE))
            at.x = w - b;
        else
            at.x = (w - b) / 2.0;
        // The height goes to the highest grid line within 0 to GRID_TOP that is bounded by the
        // hit's height plus PAST_HIT.
        shelving::SnapHighest(*this, 0.0, shelving::GRID_TOP, hit->GetDimZ() + shelving::PAST_HIT, at.z);
    }
    // The local point is turned into world space by the hit's matrix, and the hit's z rotation is
    // copied.
    return shelving::PlaceOnHit(*this, *hit, at);
}
