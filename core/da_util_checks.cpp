// Checks the object classes share: probes that tell an interior element what
// stands in front of it, planning checks that report conflicts, the veneer
// direction symbol of print views, and the support of the shelving system
// (open compartments under a raised board, finish keys, continuous parts).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "core/whole_number.h"

using namespace pelvok;
using namespace pelvok::da_util;

namespace {

constexpr long SEARCH_DEPTH = 16;
// A front area counts as filled when less than this is left uncovered.
constexpr double AREA_TOLERANCE = 0.001;

// Drawer in front of an element: searched from its back through its depth
// and this far beyond the face.
constexpr double DRAWER_SEARCH_BEYOND = 20.0;
// Glass door in front: probe length and the depth the element gives way by.
constexpr double GLASS_DOOR_SEARCH = 30.0;
constexpr double GLASS_DOOR_SETBACK = 10.0;
// Compartment in front: the probe starts this far in front of the element.
constexpr double COMPARTMENT_SEARCH_START = -10.0;
constexpr double COMPARTMENT_SEARCH = 30.0;
constexpr double COMPARTMENT_SEARCH_DRAWER = 40.0;

// Spacer blocks beside a pull-out of a sliding-door wardrobe.
const std::string SIDE_LEFT = "_L";
const std::string SIDE_RIGHT = "_R";
constexpr double SPACER_FREE_ZONE = 50.0;

// Veneer direction symbol.

// Open compartments under a raised shelf board.
const std::string OPEN_COMPARTMENT = "TablarBereich_Offen";
constexpr long OPEN_COMPARTMENT_MAIN = 875454;
constexpr long OPEN_COMPARTMENT_SUB = 5515;
constexpr double OPEN_MIN_WIDTH = 225.0;
constexpr long OPEN_WIDTH_STEP = 125;   // free widths 225, 350, 475, ...
constexpr long OPEN_WIDTH_OFFSET = 25;
constexpr double OPEN_MIN_HEIGHT = 125.0;
constexpr double OPEN_MAX_HEIGHT = 3250.0;

// Finishes a shelf front's back wall takes part in the board's support.
const std::string FRONT_WITH_BACK_WALL = "Front_mit_Rueckwand";
const std::string FRONT_REAR_WITH_BACK_WALL = "Front_hinten_mit_Rueckwand";

// Finish families of the shelving fronts.
const std::string FAMILY_LACK_MATT = "Lack_matt";
const std::string FAMILY_LACK_HOCHGLANZ = "Lack_hochglanz";

// X range of `part` in the frame of `frame`, from its world corner P1.
struct Interval {
    double from;
    double to;
};

Interval IntervalIn(const CPO_QZ* part, const double frame[4][4]) {
    const double x = InFrameOf(frame, part->GetP1w()).x;
    return {x, x + part->GetDimX()};
}

// The frame the shelving parts below a board are measured in: its topmost
// planning object, or the board itself.
void ShelfFrame(CPO_QZ* board, double frame[4][4]) {
    CPO_QZ* top = GetRvTools()->SearchHighestPo(board, 1, 0, 0, false);
    (top != nullptr ? top : board)->GetWorldMatrix(frame);
}

// The live objects of the board's table of neighbours below.
std::vector<CPO_QZ*> NeighboursBelow(CPO_QZ* board) {
    std::vector<CPO_QZ*> out;
    const CJxStringDataTable* table = board->GetTableContainer()->GetTablePointer(keys::NACHBARN_UNTEN);
    if (table == nullptr) return out;
    for (long row = 0; row < table->GetRowCount(); ++row) {
        CPO_QZ* found = GetQzMc()->SearchLObyGuid(table->GetString(0, row, ""), -1);
        if (found != nullptr) out.push_back(found);
    }
    return out;
}

// Positions come from world corners taken into another frame, so a part that
// starts where a span starts matches within the length tolerance, not bit for bit.
bool ContainsLength(const std::vector<double>& list, double v) {
    return std::any_of(list.begin(), list.end(), [v](double x) { return CQzMath3D::Equal(x, v, LENGTH_TOLERANCE); });
}

bool IsOpenCompartmentPair(const CPO_QZ* child) {
    const long i = child->GetMainIndex() - OPEN_COMPARTMENT_MAIN;
    return i >= 0 && i % 2 == 0 && child->GetSubIndex() - OPEN_COMPARTMENT_SUB == i;
}

void SetFinishKey(CPO_QZ* object, long finishNumber, bool on) {
    const long index = GetDaUtil()->GetAusfuehrungKey(object, finishNumber);
    if (on)
        object->AddKey(index);
    else
        WithdrawKeyAndText(object, index);
}

}  // namespace

bool CDaUtil::CheckObBauteilAbgeschaltetWerdenMuss(CPO_QZ* element) {
    const double w = element->GetDimX(), d = element->GetDimY(), h = element->GetDimZ();
    for (long drawer : kClassesWith<Trait::DRAWER_FRONT>)
        if (Strahlsuche(element, drawer, w * 0.5, d, h * 0.5, 0.0, -1.0, 0.0, d + DRAWER_SEARCH_BEYOND)) return true;
    return false;
}

double CDaUtil::PruefungInneneinteilungObGlastuerVorMir(CPO_QZ* element) {
    double length = GLASS_DOOR_SEARCH;
    CPO_QZ* door = ProbeWithFilter(element, {cls::C_FI_DREHTUER},
                         CQzPoint3D(element->GetDimX() * 0.5, 0.0, element->GetDimZ() * 0.5),
                         CQzPoint3D(0.0, -1.0, 0.0), length);
    if (door != nullptr && door->GetLongGlobal(val::GLASS_FRONT, 0, 0) != 0) return GLASS_DOOR_SETBACK;
    return 0.0;
}

double CDaUtil::InnenbereichElementeKuerzen(CPO_QZ* element) {
    double length =
        HasTrait(element->GetClassId(), Trait::DRAWER_FRONT) ? COMPARTMENT_SEARCH_DRAWER : COMPARTMENT_SEARCH;
    CPO_QZ* compartment = ProbeWithFilter(element, {cls::C_RV_FACHBEREICH, cls::C_RV_FACHBEREICH_DREN},
                                CQzPoint3D(element->GetDimX() * 0.5, COMPARTMENT_SEARCH_START, element->GetDimZ() * 0.5),
                                CQzPoint3D(0.0, 1.0, 0.0), length);
    return compartment != nullptr ? compartment->F_GD(feat::INNENBEREICH_KUERZUNG_D, 0.0) : 0.0;
}

bool CDaUtil::PruefungInneneinteilungAuszugKlotzGenerierung(CPO_QZ* element, CPO_QZ* schrank, std::string frontSeite,
                                                            std::string seite, bool standard) {
    if (schrank == nullptr || !HasTrait(schrank->GetClassId(), Trait::SLIDING_DOOR_WARDROBE)) return standard;
    const CQzPoint3D p1 = InFrameOf(schrank, element->GetP1w());
    const CQzPoint3D p2 = InFrameOf(schrank, element->GetP2w());
    // Close to the wardrobe's side the door's frame holds the pull-out.
    if (frontSeite == SIDE_LEFT && seite == SIDE_LEFT && CQzMath3D::LesserOrEqual(p1.x, SPACER_FREE_ZONE, LENGTH_TOLERANCE))
        return false;
    if (frontSeite == SIDE_RIGHT && seite == SIDE_RIGHT &&
        CQzMath3D::GreaterOrEqual(p2.x, schrank->GetDimX() - SPACER_FREE_ZONE, LENGTH_TOLERANCE))
        return false;
    return standard;
}

bool CDaUtil::IsFittingCompletelyFilled(CPO_QZ* bereich) {
    double remaining = bereich->GetDimX() * bereich->GetDimZ();
    for (const CPO_QZ* child : bereich->GetChildren()) remaining -= child->GetDimX() * child->GetDimZ();
    return remaining < AREA_TOLERANCE;
}

void CDaUtil::FurnierVerlaufQuerMaximalHoehePruefen(CPO_QZ* object, std::string zeile, std::string teil) {
    const double h = object->GetDimZ();
    const double max =
        GetQzInfoCenter()->CtpTableGetInfoValue(object, keys::MAXIMAL_HOEHE_QUERFURNIER_D, h, zeile, teil, true);
    if (CQzMath3D::IsGreaterNotEqual(h, max, LENGTH_TOLERANCE))
        object->RedBoxAddEntry(keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN);
}

void CDaUtil::PruefungSchubladenFurnierrichtungGleichheitAnPo(CPO_QZ* po, long schubkastenKey, long furnierIndex) {
    CSearchLOList drawers;
    drawers.SearchKey(po, schubkastenKey, SEARCH_DEPTH);
    std::vector<std::string> guids;
    for (long i = 0; i < drawers.GetCount(); ++i)
        if (const CPO_QZ* drawer = drawers.GetLO(i)) guids.push_back(drawer->GetGUID());

    // Every drawer that carries the veneer finish must show the same value;
    // an empty one (no direction chosen) differs from a chosen one wherever
    // it stands in the list.
    bool haveReference = false;
    std::string reference;
    for (const std::string& guid : guids) {
        const CPO_QZ* drawer = GetQzMc()->SearchLObyGuid(guid, -1);
        if (drawer == nullptr || !drawer->IfIsKey(furnierIndex)) continue;
        const std::string value = drawer->GetStringGlobal(furnierIndex, "", 0);
        if (!haveReference) {
            reference = value;
            haveReference = true;
        } else if (value != reference) {
            po->RedBoxAddEntry(keys::FURNIERVERLAUF_AN_PO_MUSS_AN_ALLEN_SCHUBKAESTEN_GLEICH_SEIN);
            return;
        }
    }
}

void CDaUtil::FurnierVerlaufAndruck2DZeichnung(CPO_QZ* object, CQzExportViewData* view, long furnierIndex,
                                               double matrix[4][4], double versatzX, double versatzZ) {
    if (view == nullptr || !object->IfIsKey(furnierIndex)) return;
    const std::string direction = object->GetStringGlobal(furnierIndex, "", 0);
    const bool horizontal = direction == names::VENEER_LYING;
    if (!horizontal && direction != names::VENEER_UPRIGHT) return;

    const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
    const double w = object->GetDimX(), h = object->GetDimZ(), b = versatzX, c = versatzZ;
    const CQzPoint3D p1 = object->GetP1(), p2 = object->GetP2(), p6 = object->GetP6();
    CGraphicObject* graphic = view->GetGraphicObject();
    auto line = [&](const CQzPoint3D& from, const CQzPoint3D& to) {
        graphic->AddLine(matrix, from, to, style, VENEER_LINE_WIDTH, VENEER_LINE_COLOUR);
    };
    // Three short strokes in the top right corner, lying or standing.
    if (horizontal) {
        line(p1 + CQzPoint3D(w - 100 + b, 0, h - 25 + c), p2 + CQzPoint3D(-50 + b, 0, h - 25 + c));
        line(p1 + CQzPoint3D(w - 125 + b, 0, h - 50 + c), p2 + CQzPoint3D(-25 + b, 0, h - 50 + c));
        line(p1 + CQzPoint3D(w - 100 + b, 0, h - 75 + c), p2 + CQzPoint3D(-50 + b, 0, h - 75 + c));
    } else {
        line(p2 + CQzPoint3D(-75 + b, 0, h - 100 + c), p6 + CQzPoint3D(-75 + b, 0, -50 + c));
        line(p2 + CQzPoint3D(-50 + b, 0, h - 125 + c), p6 + CQzPoint3D(-50 + b, 0, -25 + c));
        line(p2 + CQzPoint3D(-25 + b, 0, h - 100 + c), p6 + CQzPoint3D(-25 + b, 0, -50 + c));
    }
}

void CDaUtil::PruefungBodenDurchbiegung(CPO_QZ* boden) {
    const long id = boden->GetClassId();
    const double maxSpan = GetQzInfoCenter()->CtpTableGetInfoValue(
        boden, keys::MAXIMALE_BODENBREITE_OHNE_UNTERBAU_D, 0.0, Qz2String(id), "", true);
    std::vector<double> supports = {0.0, boden->GetDimX()};
    std::vector<double> backs;
    double frame[4][4];
    ShelfFrame(boden, frame);
    for (CPO_QZ* part : NeighboursBelow(boden)) {
        const long partId = part->GetClassId();
        std::vector<double>* into = nullptr;
        if (HasTrait(partId, Trait::SHELF_SUPPORT)) {
            into = &supports;
        } else if (HasTrait(partId, Trait::SHELF_BACK)) {
            into = &backs;
        } else if (HasTrait(partId, Trait::SHELF_BACK_BY_FINISH)) {
            const std::string backWall = GetAusfuehrung(part, finish::VAZ_FRONTTYP, false);
            if (backWall == FRONT_WITH_BACK_WALL || backWall == FRONT_REAR_WITH_BACK_WALL) into = &backs;
        }
        if (into == nullptr) continue;
        const Interval in = IntervalIn(part, frame);
        into->push_back(in.from);
        into->push_back(in.to);
    }
    std::sort(supports.begin(), supports.end());
    std::sort(backs.begin(), backs.end());

    // A span wider than the board carries alone needs a part below that
    // starts where the span starts.
    bool lacksSupport = false;
    for (size_t i = 0; i + 1 < supports.size(); ++i)
        if (std::fabs(supports[i] - supports[i + 1]) > maxSpan && !ContainsLength(backs, supports[i]))
            lacksSupport = true;
    if (!lacksSupport) return;
    if (HasTrait(id, Trait::SLIM_SHELF_BOARD))
        boden->RedBoxAddEntry(keys::REGAL_BODEN_SLIM_BENOETIGT_UNTERBAU);
    else if (HasTrait(id, Trait::SHELF_BOARD))
        boden->RedBoxAddEntry(keys::REGAL_BODEN_BENOETIGT_UNTERBAU);
}

void CDaUtil::VazErzeugeFittingbereicheAufFreiflaechen(CPO_QZ* boden) {
    const double w = boden->GetDimX(), d = boden->GetDimY();
    std::vector<double> edges = {0.0, w};
    double frame[4][4];
    ShelfFrame(boden, frame);
    for (CPO_QZ* part : NeighboursBelow(boden)) {
        const Interval in = IntervalIn(part, frame);
        edges.push_back(in.from);
        edges.push_back(in.to);
    }
    std::sort(edges.begin(), edges.end());

    std::vector<CPO_QZ*> built;
    const double probeLength = std::min(boden->GetP1w().z, OPEN_MAX_HEIGHT);
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const double gap = std::fabs(edges[i] - edges[i + 1]);
        if (!CQzMath3D::GreaterOrEqual(gap, OPEN_MIN_WIDTH, LENGTH_TOLERANCE)) continue;
        // A gap no long can count (an overflowing size) fits no grid width.
        const std::optional<long> whole = WholeNumber<long>(gap + LENGTH_TOLERANCE);
        if (!whole || (*whole + OPEN_WIDTH_OFFSET) % OPEN_WIDTH_STEP != 0) continue;

        // The compartment reaches down to what stands below; without anything
        // below within reach there is no compartment.
        double distance = probeLength;
        CPO_QZ* below = ProbeWithFilter(boden,
                              {cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN,
                               cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, cls::C_PO_VAZ_REGAL_RUECKWAND,
                               cls::C_PO_VAZ_REGALFRONT_DREHTUER, cls::C_PO_VAZ_REGALFRONT_KLAPPE,
                               cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN},
                              CQzPoint3D(edges[i] + gap * 0.5, d * 0.5, 0.0), CQzPoint3D(0.0, 0.0, -1.0), distance);
        if (below == nullptr || !CQzMath3D::GreaterOrEqual(distance, OPEN_MIN_HEIGHT, LENGTH_TOLERANCE) ||
            CQzMath3D::Equal(distance, OPEN_MAX_HEIGHT, LENGTH_TOLERANCE))
            continue;
        const long n = static_cast<long>(i);
        CPO_QZ* area = ErstelleBaugruppe(boden, OPEN_COMPARTMENT, OPEN_COMPARTMENT_MAIN + n, OPEN_COMPARTMENT_SUB + n);
        area->SetPos(edges[i], 0.0, -distance);
        area->SetDim(gap, d, distance);
        built.push_back(area);
    }
    // Compartments of an earlier run whose free width or support is gone.
    for (CPO_QZ* child : boden->GetChildren())
        if (IsOpenCompartmentPair(child) && std::find(built.begin(), built.end(), child) == built.end())
            child->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
}

void CDaUtil::VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(CPO_QZ* object, std::string familie) {
    const bool matt = familie == FAMILY_LACK_MATT;
    const bool gloss = familie == FAMILY_LACK_HOCHGLANZ;
    const bool veneer = familie == names::FAMILY_VENEER;
    SetFinishKey(object, finish::VAZ_FARBE, matt || gloss || veneer);
    SetFinishKey(object, finish::VAZ_HOCHGLANZ, gloss);
    SetFinishKey(object, finish::VAZ_FURNIER, veneer);
}

double CDaUtil::VazOptionalDurchgehendesBauteil(CPO_QZ* object, long key, double dicke) {
    OfferOption(object, key);
    return object->GetLongGlobal(key, 0, 0) == 1 ? dicke : 0.0;
}
