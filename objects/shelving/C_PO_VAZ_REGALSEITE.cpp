#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;
using namespace pelvok::shelving;

namespace {

constexpr long PLAIN_PICK_BOX = 1;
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

C_PO_VAZ_REGALSEITE::C_PO_VAZ_REGALSEITE() : ShelvingPart(cls::C_PO_VAZ_REGALSEITE) {}

void C_PO_VAZ_REGALSEITE::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALSEITE::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALSEITE::RunBody() {
    const bool variant = IsVariant(*this);
    const std::string manufacturer = GetStringLocal(pelvok::val::MANUFACTURER, "");
    const std::string model = GetStringLocal(pelvok::val::MODEL, "");
    const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
    double extDown = 0.0, extUp = 0.0, insetBottom = 0.0, insetTop = 0.0;

    const double plinth = PlinthHeight(*this);
    AddDouble(shelving::val::PLINTH_HEIGHT, plinth, true);
    AddLong(shelving::val::UPRIGHT, UPRIGHT, true);
    const std::string constructionType = BaseRun();

    GetRvPolygonHelper()->MakeContactpolyQuader11(this, cls::C_PO_VAZ_REGALSEITE, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, width, depth, height, PLAIN_PICK_BOX, false);
    WriteGridNames(*this);

    // Boards in basic mode below and above whose end is flush with a face of
    // the side: the side runs past them where its option says so.
    CDaUtil* util = GetDaUtil();
    auto pastBoards = [&](Side side, long option, double& extension) {
        for (CPO_QZ* n : Neighbours(*this, side)) {
            if (!IsClass(n, cls::C_PO_VAZ_REGALBODEN) || IsVariant(*n)) continue;
            const Corners c = CornersSeenFrom(*this, *n);
            if (Flush(c.lower.x, 0.0) || Flush(c.upper.x, width))
                extension = util->VazOptionalDurchgehendesBauteil(this, option, n->GetDimZ());
        }
    };
    const bool hasBelow = HasNeighbour(*this, Side::Below);
    pastBoards(Side::Below, opt::SIDE_THROUGH_BELOW, extDown);
    const bool hasAbove = HasNeighbour(*this, Side::Above);
    pastBoards(Side::Above, opt::SIDE_THROUGH_ABOVE, extUp);

    // Boards in variant mode beside the side that run through over its top
    // or under its bottom: the side stops at them.
    auto throughBoards = [&](Side side, long option) {
        for (CPO_QZ* n : Neighbours(*this, side)) {
            if (!IsClass(n, cls::C_PO_VAZ_REGALBODEN) || !IsVariant(*n)) continue;
            const Corners c = CornersSeenFrom(*this, *n);
            const bool through = n->GetLongGlobal(option, 0, 0) == 1;
            if (Flush(c.upper.z, height) && through)
                insetTop = n->GetDimZ();
            else if (Flush(c.lower.z, 0.0) && through)
                insetBottom = n->GetDimZ();
        }
    };
    const long countLeft = NeighbourRows(*this, Side::Left);
    const bool hasLeft = countLeft > 0;
    throughBoards(Side::Left, opt::BOARD_THROUGH_RIGHT);
    const long countRight = NeighbourRows(*this, Side::Right);
    const bool hasRight = countRight > 0;
    throughBoards(Side::Right, opt::BOARD_THROUGH_LEFT);

    if (variant) {
        if (!hasBelow || !hasAbove) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    } else if (countLeft + countRight < MIN_BOARDS_BESIDE) {
        RedBoxAddEntry(keys::BENOETIGT_SEITLICH_MINDESTENS_2_REGALBOEDEN);
    }

    if (plinth >= GetPosZ()) {
        const std::string key = model + "_" + util->GetAusfuehrung(this, finish::SOCKELVARIANTE, false);
        util->ErzeugeGenlineByKey(this, key, plinth, hasLeft, hasRight, "", "");
    }

    std::string bevel = BEVEL_BASE;
    if (!hasAbove) bevel += BEVEL_TOP;
    if (!hasBelow) bevel += BEVEL_BOTTOM;
    F_SS(text::GRAFIKNAME_S, BEVEL_PREFIX + bevel);

    const double offsetZ = insetBottom - extDown;
    const double drawn = height - insetBottom - insetTop + extDown + extUp;
    CPO_QZ* graphic = util->ErstelleBaugruppe(this, text::GRAPHIC_PREFIX + constructionType, GRAPHIC_MAIN, GRAPHIC_SUB);
    graphic->SetDim(width, depth, drawn);
    graphic->SetPos(0.0, 0.0, offsetZ);

    Article(*this, {manufacturer, model, variant ? height : height - OVERLAP, depth, width, 0, ARTICLE_TEXT, ""});
    AddDouble(shelving::val::DRAWN_Z, drawn - height, true);
    CPolyline* outline = GetOutline();
    outline->Clear();
    outline->AddVertex(CQzPoint3D(0.0, 0.0, offsetZ), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(width, depth, drawn), 0, false, 0, nullptr);
    ChildRun(0);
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
