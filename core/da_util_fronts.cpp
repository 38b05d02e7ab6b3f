// Front display codes, handle grooves and the colour surcharge of a front.
// Everything here is learnt from the objects passed in, their neighbours in
// the host's touch information and the catalogue; nothing is remembered.
#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"

using namespace pelvok;
using namespace pelvok::da_util;

namespace {

// Middle sides are looked for just behind a front's vertical edges.
constexpr double MIDDLE_SIDE_PROBE = 30.0;
// DREN drawers directly below or above, probed from just inside the drawer.
constexpr double DRAWER_PROBE = 10.0;
constexpr double DRAWER_PROBE_INSET = 1.0;
// Neighbouring fronts whose groove meets this front's edge.
constexpr double GROOVE_PROBE = 20.0;
constexpr long PROBE_MODE = 1;

// Child pair of the colour surcharge, shifted by the caller's offset.
constexpr long COLOUR_SURCHARGE_MAIN = 8448;
constexpr long COLOUR_SURCHARGE_SUB = 4412;
// Query of the finish family: the host's family source for finishes.

// Edge letters and the suffixes of the two code schemes.
const std::string EDGE_LEFT = "L";
const std::string EDGE_RIGHT = "R";
const std::string EDGE_TOP = "O";
const std::string EDGE_BOTTOM = "U";
const std::string CODE_PREFIX = "_";
const std::string FLUSH = "S";        // meets the carcase
const std::string MEETS_PART = "G";   // meets a middle side or another front
const std::string OUTER = "A";        // DREN: outer edge
const std::string INNER = "I";        // DREN: inner edge

struct Flushness {
    bool bottom = true;
    bool top = true;
};

// Whether the front's fitting starts and ends where its area does. A front
// without a fitting object has no neighbours to meet, so it counts as flush.
Flushness FlushWithArea(CPO_QZ* front, CPO_QZ* area) {
    Flushness f;
    CPO_QZ* fitting = GetRvTools()->GetFittingPointer(front);
    if (fitting == nullptr || area == nullptr) return f;
    f.bottom = CQzMath3D::Equal(fitting->GetPosZ(), area->GetPosZ(), LENGTH_TOLERANCE);
    f.top = CQzMath3D::Equal(fitting->GetPosZ() + fitting->GetDimZ(), area->GetPosZ() + area->GetDimZ(),
                             LENGTH_TOLERANCE);
    return f;
}

bool MiddleSideBehind(CPO_QZ* front, double x, double y) {
    return GetDaUtil()->Strahlsuche(front, cls::C_FI_MITTELSEITE, x, y, front->GetDimZ() * 0.5, 0.0, 1.0, 0.0,
                                    MIDDLE_SIDE_PROBE);
}

// The front hit by a groove probe, with the filter already set.
CPO_QZ* GrooveNeighbour(CPO_QZ* front, const CQzPoint3D& start, const CQzPoint3D& dir) {
    CQzPoint3D hit;
    double length = GROOVE_PROBE;
    return GetQzMc()->TouchInfoGetIntersectionLineWithPoly(front, start, dir, hit, length, PROBE_MODE, "");
}

std::string GroovePositionOf(const CPO_QZ* other) { return other->F_GS(feat::GRIFF_NUT_POSITION_S, ""); }

// Offers one groove option on the front, or withdraws it; returns whether it
// stands offered.
bool OfferGrooveOption(CPO_QZ* front, long key, bool offer) {
    if (offer)
        OfferOption(front, key);
    else
        front->DelKey(key);
    return offer;
}

}  // namespace

std::string CDaUtil::ErmittlungFrontSeitenDarstellungsCode(CPO_QZ* front, CPO_QZ* bereich) {
    const double depth = front->GetDimY();
    const std::string left = EDGE_LEFT + (MiddleSideBehind(front, 0.0, depth) ? MEETS_PART : FLUSH);
    const std::string right = EDGE_RIGHT + (MiddleSideBehind(front, front->GetDimX(), depth) ? MEETS_PART : FLUSH);
    const Flushness flush = FlushWithArea(front, bereich);
    const std::string top = EDGE_TOP + (flush.top ? FLUSH : MEETS_PART);
    const std::string bottom = EDGE_BOTTOM + (flush.bottom ? FLUSH : MEETS_PART);
    return CODE_PREFIX + left + right + top + bottom;
}

std::string CDaUtil::ErmittlungFrontSeitenDarstellungsCodeDren(CPO_QZ* front, CPO_QZ* bereich) {
    const double w = front->GetDimX();
    const double d = front->GetDimY();
    const double h = front->GetDimZ();
    const std::string left = EDGE_LEFT + (MiddleSideBehind(front, 0.0, 0.0) ? INNER : OUTER);
    const std::string right = EDGE_RIGHT + (MiddleSideBehind(front, w, 0.0) ? INNER : OUTER);

    bool drawerBelow = false;
    bool drawerAbove = false;
    if (HasTrait(front->GetClassId(), Trait::STACKING_DRAWER_FRONT)) {
        drawerBelow = Strahlsuche(front, cls::C_FI_SCHUBKASTEN_DREN, w * 0.5, d * 0.5, DRAWER_PROBE_INSET, 0.0,
                                  0.0, -1.0, DRAWER_PROBE);
        drawerAbove = Strahlsuche(front, cls::C_FI_SCHUBKASTEN_DREN, w * 0.5, d * 0.5, h - DRAWER_PROBE_INSET, 0.0,
                                  0.0, 1.0, DRAWER_PROBE);
    }

    const Flushness flush = FlushWithArea(front, bereich);
    const std::string bottom = EDGE_BOTTOM + (drawerBelow ? MEETS_PART : (flush.bottom ? OUTER : INNER));
    const std::string top = EDGE_TOP + (drawerAbove ? MEETS_PART : (flush.top ? OUTER : INNER));
    return CODE_PREFIX + left + top + right + bottom;
}

std::string CDaUtil::ErmittlungGriffNutVariante(CPO_QZ* front, const std::string& position,
                                                const std::string& anschlag) {
    CQzMc* mc = GetQzMc();
    mc->TouchInfoFilterReset();
    mc->TouchInfoSetFilter(cls::C_FI_DREHTUER, cls::C_FI_KLAPPE, cls::C_FI_SCHUBKASTEN, 0);

    const double w = front->GetDimX();
    const double d = front->GetDimY();
    const double h = front->GetDimZ();

    if (position == names::GRIFF_NUT_SEITLICH) {
        CPO_QZ* other = nullptr;
        if (anschlag == names::HINGE_LEFT)
            other = GrooveNeighbour(front, CQzPoint3D(0.0, d * 0.5, h * 0.5), CQzPoint3D(-1.0, 0.0, 0.0));
        else if (anschlag == names::HINGE_RIGHT)
            other = GrooveNeighbour(front, CQzPoint3D(w, d * 0.5, h * 0.5), CQzPoint3D(1.0, 0.0, 0.0));
        if (other != nullptr && GroovePositionOf(other) == names::GRIFF_NUT_SEITLICH &&
            other->F_GS(feat::FI_FRONT_ANSCHLAG_S, "") == anschlag)
            return names::GRIFF_NUT_KLEIN;
        return "";
    }
    if (position == names::GRIFF_NUT_UNTEN) {
        CPO_QZ* other = GrooveNeighbour(front, CQzPoint3D(w * 0.5, d * 0.5, 0.0), CQzPoint3D(0.0, 0.0, -1.0));
        if (other != nullptr && GroovePositionOf(other) == names::GRIFF_NUT_OBEN) return names::GRIFF_NUT_KLEIN;
        return "";
    }
    if (position == names::GRIFF_NUT_OBEN) {
        CPO_QZ* other = GrooveNeighbour(front, CQzPoint3D(w * 0.5, d * 0.5, h), CQzPoint3D(0.0, 0.0, 1.0));
        if (other != nullptr && GroovePositionOf(other) == names::GRIFF_NUT_UNTEN) return names::GRIFF_NUT_KLEIN;
        return "";
    }
    return "";
}

std::string CDaUtil::UebertragungGriffNutPosition(CPO_QZ* front, bool ersterSchalter, bool zweiterSchalter) {
    const bool first = OfferGrooveOption(front, opt::HANDLE_GROOVE_1, ersterSchalter);
    const bool second = OfferGrooveOption(front, opt::HANDLE_GROOVE_2, zweiterSchalter);
    // Neither option applies any longer: the keys go, but the user's choice
    // stays stored so it counts again once an option is offered again.
    if (!first && !second) return names::GRIFF_NUT_OBEN;
    const std::string chosen = front->GetStringGlobal(val::HANDLE_GROOVE_POSITION, "", 0);
    return chosen.empty() ? names::GRIFF_NUT_OBEN : chosen;
}

void CDaUtil::ErmittlungFrontAufpreisFarbe(CPO_QZ* object, CPO_QZ* besitzer, long ausfuehrungsIndex, double breite,
                                           long indexVersatz) {
    const std::string model = object->GetStringGlobal(val::MODEL, "", 0);
    const std::string colour = object->GetStringGlobal(ausfuehrungsIndex, "", 0);
    const std::string family = FinishFamily(model, ausfuehrungsIndex, colour);
    const std::string colourGroup = GetQzInfoCenter()->CtpTableGetInfoValue(
        object, keys::FARBGRUPPE_FRONTAUFPREISE_S, std::string(), family, std::string(), false);
    // No colour group: this finish costs nothing extra.
    if (colourGroup.empty()) return;

    const double width = CQzMath3D::Equal(breite, 0.0, LENGTH_TOLERANCE) ? object->GetDimX() : breite;
    const double depth = object->GetDimY();
    const double height = object->GetDimZ();
    const std::string article = ProgArticle(object, width, depth, height, colourGroup);
    if (article.empty()) {
        object->RedBoxAddEntry(keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S);
        return;
    }
    CPO_QZ* surcharge =
        SizedSurcharge(object, article, {COLOUR_SURCHARGE_MAIN + indexVersatz, COLOUR_SURCHARGE_SUB + indexVersatz},
                       SINGLE, width, depth, height);
    surcharge->AddString(val::FRONT_SURCHARGE_GUID, besitzer->GetGUID(), true);
}
