#include "objects/shelving/C_PO_VAZ_REGAL_RUECKWAND.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;
using namespace pelvok::shelving;

namespace {

// A second finish of the panel, read with the high-gloss side; its option
// goes when no high-gloss side is chosen.
constexpr long FINISH_SECOND = 529;
constexpr long FAMILY_MODE = 7;
const std::string FAMILY_VENEER = "Furnier";
const std::string FAMILY_HIGH_GLOSS = "Lack_hochglanz";
const std::string VENEER_UPRIGHT = "Furnierrichtung_Aufrecht";
const std::string HG_SIDE_S = "PELVOK_RUECKWAND_HG_SEITE_S";
const std::string TURNED = "_gedreht";

// The panel reaches to the next side and board within these lengths; a part
// nearer than the least size leaves the size as it is.
constexpr double REACH_WIDTH = 1500.0, REACH_HEIGHT = 2000.0;
constexpr double LEAST_SIZE = 100.0;
constexpr double PROBE_INSET = 20.0;
// Nothing may stand this far behind the panel.
constexpr double BEHIND_REACH = 525.0;

// The compartment beside the panel: the left neighbour's depth less the
// panel's place at the back; without one, a plain depth.
constexpr double DEFAULT_COMPARTMENT = 100.0;
constexpr double REAR_PLACE = 17.0;
constexpr double LEAST_COMPARTMENT = 99.0;
constexpr long COMPARTMENT_MAIN = 89546, COMPARTMENT_SUB = 15521;
const std::string COMPARTMENT = "TablarBereich";
constexpr long GRAPHIC_MAIN = 1, GRAPHIC_SUB = 0;
constexpr long IN_FRONT = 1;

// Sizes are looked up on the grid: one overlap more than the panel's own.
constexpr double OVERLAP = 25.0;
const std::string ARTICLE_TEXT = "Artikel";

// Print and drop.
constexpr double PRINT_OFFSET = 70.0;
const std::string CODE = "RW";
const std::string CODE_IN_FRONT = "RWV";
constexpr double FRONT_PLACE = 5.0;

bool IsClass(const CPO_QZ* obj, long id) { return obj && obj->GetClassId() == id; }

void KeyWhile(CPO_QZ& part, long key, bool on) {
    if (on)
        part.AddKey(key);
    else
        part.DelKey(key);
}

}  // namespace

struct C_PO_VAZ_REGAL_RUECKWAND::RunState {
    std::string model, constructionType;
    double w = 0.0, depth = 0.0, h = 0.0;
    // The colour's finish family and the chosen high-gloss side and veneer.
    std::string family, highGloss, veneer;
    std::string veneerSuffix;
    bool inFront = false;  // stands at the front of the board below
    bool hasFront = false;
    double compartmentDepth = DEFAULT_COMPARTMENT;
};

C_PO_VAZ_REGAL_RUECKWAND::C_PO_VAZ_REGAL_RUECKWAND() : ShelvingPart(cls::C_PO_VAZ_REGAL_RUECKWAND) {}

void C_PO_VAZ_REGAL_RUECKWAND::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_RUECKWAND::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_RUECKWAND::RunBody() {
    RunState run;
    run.model = GetStringLocal(pelvok::val::MODEL, "");
    run.w = GetDimX(), run.h = GetDimZ();
    run.depth = GetDimY();
    ReadFinishes(run);
    run.constructionType = BaseRun();
    FinishOptions(run);
    BoxesAndGrid(*this, cls::C_PO_VAZ_REGAL_RUECKWAND, run.w, run.depth, run.h);

    Stretch(run);
    ReadNeighbours(run);
    Graphic(run);
    Compartment(run);

    Article(*this, {names::MANUFACTURER, run.model, CQzMath3D::Round1mm(run.w) + OVERLAP,
                    CQzMath3D::Round1mm(run.depth), CQzMath3D::Round1mm(run.h) + OVERLAP,
                    cls::C_PO_VAZ_REGAL_RUECKWAND, run.constructionType, ARTICLE_TEXT});
    ChildRun(0);
}

void C_PO_VAZ_REGAL_RUECKWAND::ReadFinishes(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const long colourKey = util->GetAusfuehrungKey(this, finish::VAZ_FARBE);
    const std::string colour = util->GetAusfuehrung(this, finish::VAZ_FARBE, false);
    run.family = GetRvTools()->GetAusfFamilie_VonProgproperties(names::MANUFACTURER, run.model, colourKey, colour,
                                                                false, FAMILY_MODE);
    run.highGloss = util->GetAusfuehrung(this, finish::VAZ_HOCHGLANZ, false);
    run.veneer = util->GetAusfuehrung(this, finish::VAZ_FURNIER, false);
}

// The veneer and high-gloss options belong to their finish families.
void C_PO_VAZ_REGAL_RUECKWAND::FinishOptions(RunState& run) {
    CDaUtil* util = GetDaUtil();
    KeyWhile(*this, util->GetAusfuehrungKey(this, finish::VAZ_FURNIER), run.family == FAMILY_VENEER);
    KeyWhile(*this, util->GetAusfuehrungKey(this, finish::VAZ_HOCHGLANZ), run.family == FAMILY_HIGH_GLOSS);
    if (!run.highGloss.empty()) {
        F_SS(HG_SIDE_S, "_" + run.highGloss);
    } else {
        FeatureDelFeature(HG_SIDE_S);
        DelKey(util->GetAusfuehrungKey(this, FINISH_SECOND));
    }
    run.veneerSuffix = run.family == FAMILY_VENEER && run.veneer != VENEER_UPRIGHT ? "_" + run.veneer : "";
}

// Stretch to the next side on the right and the next board above.
void C_PO_VAZ_REGAL_RUECKWAND::Stretch(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double toSide = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALSEITE, 0.0, run.depth / 2.0,
                                                      PROBE_INSET, 1.0, 0.0, 0.0, REACH_WIDTH);
    if (toSide >= LEAST_SIZE) {
        SetDimX(toSide);
        run.w = toSide;
    }
    const double toBoard = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALBODEN, PROBE_INSET, run.depth / 2.0,
                                                       0.0, 0.0, 0.0, 1.0, REACH_HEIGHT);
    if (toBoard >= LEAST_SIZE) run.h = toBoard;
    SetDimZ(run.h);
}

void C_PO_VAZ_REGAL_RUECKWAND::ReadNeighbours(RunState& run) {
    // A board below whose front lies nearer than half its depth carries the
    // panel at its front.
    for (CPO_QZ* n : Neighbours(*this, Side::Below)) {
        if (!IsClass(n, cls::C_PO_VAZ_REGALBODEN)) continue;
        if (CornersSeenFrom(*this, *n).lower.y > -n->GetDimY() / 2.0) run.inFront = true;
    }
    for (CPO_QZ* n : Neighbours(*this, Side::Left)) run.compartmentDepth = n->GetDimY() - REAR_PLACE;
    run.hasFront = HasNeighbour(*this, Side::Front);
    if (!HasNeighbour(*this, Side::Below) || !HasNeighbour(*this, Side::Above) || !HasNeighbour(*this, Side::Left) ||
        !HasNeighbour(*this, Side::Right))
        RedBoxAddEntry(keys::BENOETIGT_ALLSEITIG_ELEMENTE);
    if (GetDaUtil()->Strahlsuche(this, cls::C_PO_VAZ_REGAL_RUECKWAND, run.w / 2.0, run.depth, run.h / 2.0, 0.0, 1.0,
                                 0.0, BEHIND_REACH))
        RedBoxAddEntry(keys::REGAL_RUECKWAND_VORNE_HINTEN_KONSTRUKTIV_NICHT_ERLAUBT);
}

void C_PO_VAZ_REGAL_RUECKWAND::Graphic(const RunState& run) {
    if (run.family == FAMILY_HIGH_GLOSS && run.inFront)
        F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, TURNED);
    else
        FeatureDelFeature(feat::FRONT_GEDREHT_ZUSATZ_S);
    GetDaUtil()->ErstelleBaugruppe(this, text::GRAPHIC_PREFIX + run.constructionType + run.veneerSuffix,
                                   GRAPHIC_MAIN, GRAPHIC_SUB);
}

// The compartment beside the panel, unless a front closes it.
void C_PO_VAZ_REGAL_RUECKWAND::Compartment(const RunState& run) {
    double compartmentY = -run.compartmentDepth;
    if (run.inFront) {
        AddLong(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF, IN_FRONT, true);
        compartmentY = run.depth;
    } else {
        DelLong(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF);
    }
    if (!run.hasFront && run.compartmentDepth > LEAST_COMPARTMENT) {
        CPO_QZ* compartment = GetDaUtil()->ErstelleBaugruppe(this, COMPARTMENT, COMPARTMENT_MAIN, COMPARTMENT_SUB);
        compartment->SetDim(run.w, run.compartmentDepth, run.h);
        compartment->SetPos(0.0, compartmentY, 0.0);
    }
}

bool C_PO_VAZ_REGAL_RUECKWAND::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    const double x = GetDimX() / 2.0 - PRINT_OFFSET, z = GetDimZ() / 2.0;
    const std::string code =
        GetLongLocal(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF, 0) == IN_FRONT ? CODE_IN_FRONT : CODE;
    PrintCode(*this, view, matrix, {x, GetP1().y, z}, {x, 0.0, z}, code);
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGAL_RUECKWAND::SetAlignByDrop(long side, double matrix[4][4]) {
    const DropContext drop = ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = IsClass(hit, cls::C_PO_VAZ_REGALBODEN);
    const bool onVariantSide = IsClass(hit, cls::C_PO_VAZ_REGALSEITE) && drop.hitVariant;
    if (!onBoard && !onVariantSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    // In the front half of the hit the panel stands at its front, else at its back.
    CQzPoint3D at = drop.at;
    at.y = at.y < hit->GetDimY() / 2.0 ? FRONT_PLACE : hit->GetDimY() - REAR_PLACE;
    if (onVariantSide) {
        at.x = hit->GetDimX();
        at.z = 0.0;
    } else if (drop.hitVariant) {
        at.x = 0.0;
        at.z = hit->GetDimZ();
    } else if (SnapRounded(*this, 0.0, hit->GetDimX(), at.x, at.x)) {
        at.x += OVERLAP;
    }
    return PlaceOnHit(*this, *hit, at);
}
