#include "objects/shelving/C_PO_VAZ_REGAL_RUECKWAND.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

// The panel reaches to the next side and board within these lengths; a part
// nearer than the least size leaves the size as it is.
constexpr double REACH_WIDTH = 1500.0, REACH_HEIGHT = 2000.0;
constexpr double LEAST_STRETCH = 100.0;
constexpr double STRETCH_PROBE_INSET = 20.0;
// Nothing may stand this far behind the panel.
constexpr double BEHIND_REACH = 525.0;

// The compartment beside the panel: the left neighbour's depth less the
// panel's place at the back; without one, a plain depth.
constexpr double DEFAULT_COMPARTMENT = 100.0;
constexpr double PANEL_PLACE_REAR = 17.0;
constexpr double LEAST_COMPARTMENT = 99.0;
constexpr long COMPARTMENT_MAIN = 89546, COMPARTMENT_SUB = 15521;

// Print and drop.
constexpr double PANEL_CODE_SHIFT = 70.0;
const std::string CODE_AT_REAR = "RW";
const std::string CODE_IN_FRONT = "RWV";
constexpr double PANEL_PLACE_FRONT = 5.0;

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
    shelving::BoxesAndGrid(*this, cls::C_PO_VAZ_REGAL_RUECKWAND, run.w, run.depth, run.h);

    Stretch(run);
    ReadNeighbours(run);
    Graphic(run);
    Compartment(run);

    // Sizes are looked up on the grid: one overlap more than the panel's own.
    shelving::Article(*this, {names::MANUFACTURER, run.model, CQzMath3D::Round1mm(run.w) + shelving::OVERLAP,
                              CQzMath3D::Round1mm(run.depth), CQzMath3D::Round1mm(run.h) + shelving::OVERLAP,
                              cls::C_PO_VAZ_REGAL_RUECKWAND, run.constructionType, names::ARTICLE_TEXT});
    ChildRun(0);
}

void C_PO_VAZ_REGAL_RUECKWAND::ReadFinishes(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const long colourKey = util->GetAusfuehrungKey(this, finish::VAZ_FARBE);
    const std::string colour = util->GetAusfuehrung(this, finish::VAZ_FARBE, false);
    run.family = shelving::FinishFamily(run.model, colourKey, colour);
    run.highGloss = util->GetAusfuehrung(this, finish::VAZ_HOCHGLANZ, false);
    run.veneer = util->GetAusfuehrung(this, finish::VAZ_FURNIER, false);
}

// The veneer and high-gloss options belong to their finish families.
void C_PO_VAZ_REGAL_RUECKWAND::FinishOptions(RunState& run) {
    CDaUtil* util = GetDaUtil();
    KeyWhile(*this, util->GetAusfuehrungKey(this, finish::VAZ_FURNIER), run.family == names::FAMILY_VENEER);
    KeyWhile(*this, util->GetAusfuehrungKey(this, finish::VAZ_HOCHGLANZ), run.family == shelving::text::FAMILY_GLOSS);
    if (!run.highGloss.empty()) {
        F_SS(feat::RUECKWAND_HG_SEITE_S, "_" + run.highGloss);
    } else {
        FeatureDelFeature(feat::RUECKWAND_HG_SEITE_S);
        // The further finish is read with the high-gloss side only.
        DelKey(util->GetAusfuehrungKey(this, finish::VAZ_FARBE_2));
    }
    run.veneerSuffix =
        run.family == names::FAMILY_VENEER && run.veneer != names::VENEER_UPRIGHT ? "_" + run.veneer : "";
}

// Stretch to the next side on the right and the next board above.
void C_PO_VAZ_REGAL_RUECKWAND::Stretch(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double toSide = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALSEITE, 0.0, run.depth / 2.0,
                                                      STRETCH_PROBE_INSET, 1.0, 0.0, 0.0, REACH_WIDTH);
    if (toSide >= LEAST_STRETCH) {
        SetDimX(toSide);
        run.w = toSide;
    }
    const double toBoard = util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALBODEN, STRETCH_PROBE_INSET,
                                                       run.depth / 2.0, 0.0, 0.0, 0.0, 1.0, REACH_HEIGHT);
    if (toBoard >= LEAST_STRETCH) run.h = toBoard;
    SetDimZ(run.h);
}

void C_PO_VAZ_REGAL_RUECKWAND::ReadNeighbours(RunState& run) {
    // A board below whose front lies nearer than half its depth carries the
    // panel at its front.
    for (CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Below)) {
        if (!shelving::IsClass(n, cls::C_PO_VAZ_REGALBODEN)) continue;
        if (shelving::CornersSeenFrom(*this, *n).lower.y > -n->GetDimY() / 2.0) run.inFront = true;
    }
    for (CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Left))
        run.compartmentDepth = n->GetDimY() - PANEL_PLACE_REAR;
    run.hasFront = shelving::HasNeighbour(*this, shelving::Side::Front);
    if (!shelving::HasNeighbour(*this, shelving::Side::Below) ||
        !shelving::HasNeighbour(*this, shelving::Side::Above) || !shelving::HasNeighbour(*this, shelving::Side::Left) ||
        !shelving::HasNeighbour(*this, shelving::Side::Right))
        RedBoxAddEntry(keys::BENOETIGT_ALLSEITIG_ELEMENTE);
    if (GetDaUtil()->Strahlsuche(this, cls::C_PO_VAZ_REGAL_RUECKWAND, run.w / 2.0, run.depth, run.h / 2.0, 0.0, 1.0,
                                 0.0, BEHIND_REACH))
        RedBoxAddEntry(keys::REGAL_RUECKWAND_VORNE_HINTEN_KONSTRUKTIV_NICHT_ERLAUBT);
}

void C_PO_VAZ_REGAL_RUECKWAND::Graphic(const RunState& run) {
    if (run.family == shelving::text::FAMILY_GLOSS && run.inFront)
        F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, shelving::text::SUFFIX_ROTATED);
    else
        FeatureDelFeature(feat::FRONT_GEDREHT_ZUSATZ_S);
    GetDaUtil()->ErstelleBaugruppe(this, shelving::text::GRAPHIC_PREFIX + run.constructionType + run.veneerSuffix,
                                   shelving::GRAPHIC_MAIN, shelving::GRAPHIC_SUB);
}

// The compartment beside the panel, unless a front closes it.
void C_PO_VAZ_REGAL_RUECKWAND::Compartment(const RunState& run) {
    double compartmentY = -run.compartmentDepth;
    shelving::SetFlag(this, pelvok::val::VAZ_BACK_PANEL_FRONT_HALF, run.inFront);
    if (run.inFront) compartmentY = run.depth;
    if (!run.hasFront && run.compartmentDepth > LEAST_COMPARTMENT) {
        CPO_QZ* compartment =
            GetDaUtil()->ErstelleBaugruppe(this, shelving::text::COMPARTMENT, COMPARTMENT_MAIN, COMPARTMENT_SUB);
        compartment->SetDim(run.w, run.compartmentDepth, run.h);
        compartment->SetPos(0.0, compartmentY, 0.0);
    }
}

bool C_PO_VAZ_REGAL_RUECKWAND::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    const double x = GetDimX() / 2.0 - PANEL_CODE_SHIFT, z = GetDimZ() / 2.0;
    // Compartment's flag: 1 while the panel stands in front.
    const std::string code =
        GetLongLocal(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF, 0) == 1 ? CODE_IN_FRONT : CODE_AT_REAR;
    shelving::PrintCode(*this, view, matrix, {x, GetP1().y, z}, {x, 0.0, z}, code);
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGAL_RUECKWAND::SetAlignByDrop(long side, double matrix[4][4]) {
    const shelving::DropContext drop = shelving::ReadDrop(*this);
    CPO_QZ* hit = drop.hit;
    const bool onBoard = shelving::IsClass(hit, cls::C_PO_VAZ_REGALBODEN);
    const bool onVariantSide = shelving::IsClass(hit, cls::C_PO_VAZ_REGALSEITE) && drop.hitVariant;
    if (!onBoard && !onVariantSide) return CPO_MASTERPO::SetAlignByDrop(side, matrix);

    // In the front half of the hit the panel stands at its front, else at its back.
    CQzPoint3D at = drop.at;
    at.y = at.y < hit->GetDimY() / 2.0 ? PANEL_PLACE_FRONT : hit->GetDimY() - PANEL_PLACE_REAR;
    if (onVariantSide) {
        at.x = hit->GetDimX();
        at.z = 0.0;
    } else if (drop.hitVariant) {
        at.x = 0.0;
        at.z = hit->GetDimZ();
    } else if (shelving::SnapRounded(*this, 0.0, hit->GetDimX(), at.x, at.x)) {
        at.x += shelving::OVERLAP;
    }
    return shelving::PlaceOnHit(*this, *hit, at);
}
