/*
 * Runs the slim divider side and places it when dropped. Each run writes its placement mode, does
 * the shared base run and grid names, then checks for neighbours below and above. It always probes
 * upward from its top face for a board and stretches its drawn height across the gap found. The
 * drawn height feeds the graphic, the contact and pick boxes and the article lookup, and the extra
 * height is stored as a drawn addition. Drops on boards or slim sides snap x to the grid and
 * offset it from the grid line.
 */
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SEITE.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/shelving/slim_divider.h"

using namespace pelvok;

namespace {

// On a board the side sits off the grid line by these amounts.
constexpr double LEFT_OF_VARIANT_LINE = 18.5;
// Added to a snapped x whenever the hit is in basic mode; LEFT_OF_VARIANT_LINE is subtracted only
// on a variant board, and a variant slim side gets no offset.
constexpr double RIGHT_OF_BASIC_LINE = 6.5;

}  // namespace

C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE()
    : ShelvingPart(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE) {}

void C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::RunBody() {
    const bool variant = shelving::IsVariant(*this);
    const std::string manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    const std::string model = GetStringLocal(pelvok::val::MODEL, "");
    const double w = GetDimX(), d = GetDimY(), h = GetDimZ();

    AddLong(pelvok::val::PLACEMENT_MODE, pelvok::placement::WHERE_PLACED, true);
    const std::string constructionType = BaseRun();
    shelving::WriteGridNames(*this);

    const bool hasBelow = shelving::HasNeighbour(*this, shelving::Side::Below);
    bool hasAbove = shelving::HasNeighbour(*this, shelving::Side::Above);
    const shelving::slim::Depth depth = shelving::slim::DrawnDepth(*this);
    // Unlike the board's sideways probes, this probe runs even when a board above is recorded. It
    // starts at the centre of the top face, goes up, and looks for ordinary and slim boards.
    const shelving::slim::Gap top =
        shelving::slim::ProbeGap(*this, {w / 2.0, d / 2.0, h}, {0.0, 0.0, 1.0},
                                 {cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN});
    // A board found by the probe counts as support even without a neighbour-table row.
    hasAbove = hasAbove || top.hit;
    if (variant && (!hasBelow || !hasAbove)) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);

    // Example: h 300 and a gap of 18 to the board above give drawn 318.
    const double drawn = top.stretch + h;
    shelving::slim::Draw(*this, shelving::text::GRAPHIC_PREFIX + constructionType, depth, 0.0, w, drawn);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, w, depth.drawn, drawn,
                                                  cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, w, depth.drawn, drawn, pick::PLAIN_BOX, false);

    // The drawn height goes in the first size of the query and the side's width in the third.
    shelving::Article(*this, {manufacturer, model, drawn, d, w, 0, shelving::slim::ARTICLE_TEXT, ""});
    AddDouble(pelvok::val::DRAWN_ADDITION_Y, depth.drawn - d, true);
    AddDouble(pelvok::val::DRAWN_ADDITION_Z, drawn - h, true);
    ChildRun(0);
}

bool C_PO_VAZ_REGAL_TEILER_SLIM_SEITE::SetAlignByDrop(long side, double matrix[4][4]) {
    const shelving::DropContext drop = shelving::ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = shelving::IsClass(hit, cls::C_PO_VAZ_REGALBODEN) ||
                         shelving::IsClass(hit, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN);
    const bool onSlimSide = shelving::IsClass(hit, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE);
    if (!onBoard && !onSlimSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    CQzPoint3D at = drop.at;
    // As with the slim board, the side ends at the same y as the hit, and it stands on the hit's
    // top face.
    at.y = hit->GetDimY() - GetDimY();
    at.z = hit->GetDimZ();
    // On a board, x rounds to the grid within the board's width. On a slim side, it takes the
    // highest grid line within 0 to GRID_TOP that is bounded by the hit's width plus PAST_HIT.
    const bool snapped =
        onBoard ? shelving::SnapRounded(*this, 0.0, hit->GetDimX(), at.x, at.x)
                : shelving::SnapHighest(*this, 0.0, shelving::GRID_TOP, hit->GetDimX() + shelving::PAST_HIT, at.x);
    // The offsets apply only when a grid was found; otherwise the pick point's x stays.
    if (snapped) {
        if (!drop.hitVariant)
            at.x += RIGHT_OF_BASIC_LINE;
        else if (onBoard)
            at.x -= LEFT_OF_VARIANT_LINE;
    }
    return shelving::PlaceOnHit(*this, *hit, at);
}
