/*
 * Builds a middle bottom in one run. Read finds the cabinet, offers the inner colour and, by
 * model, the outer-side colour. After the base run it sets the inner colour's texture, the contact
 * and pick boxes, the optional compartment above, the cable passage, and the bottom's assembly
 * with its article. The floor inlay comes last. RunState carries the cabinet, colours and sizes: y
 * is filled in Read, x and z after the base run, and depth only in Bottom. FloorInlay therefore
 * needs Bottom first and subtracts the shortening that Compartment stores.
 */
#include "objects/components/C_RV_MITTELBODEN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/compartment_common.h"
#include "objects/components/side_common.h"

namespace {

namespace val = pelvok::val;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace cls = pelvok::cls;
namespace compartment = pelvok::compartment;
namespace da_util = pelvok::da_util;

// Main and sub numbers of the bottom's assembly, its sized surcharge and its cable passage.
constexpr da_util::ChildPair MIDDLE_BOTTOM_ASSEMBLY{1, 0};
constexpr da_util::ChildPair MIDDLE_BOTTOM_SURCHARGE{3451, 233};
constexpr da_util::ChildPair THROUGH_PASSAGE{98485, 415};

// The inner colour value that means taking the carcase's colour instead.
const std::string CARCASE_INNER_COLOUR = "Korpusinnenfarbe";
const std::string CARCASE_INNER_COLOUR_SUFFIX = "_Innenfarbe_";

// The cable passage through the bottom keeps this margin to its edges and
// stands up out of the bottom's plane.
constexpr double THROUGH_MARGIN = 20.0;
constexpr double THROUGH_ROTATION_X = -90.0;

// Colour group of a colour from the CTP table, empty when it has none.
std::string GroupOfColour(CPO_QZ* object, const std::string& colour) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, keys::FARBGRUPPE_S, "", colour, "", true);
}

// The compartment above the bottom: free height up to the next middle bottom,
// the carcase's top region or a drawer in front; announced to the contact
// search as a compartment, with its lighting, back walls and passage area.
void CompartmentAbove(CPO_QZ* self, double cabinetHeight) {
    CDaUtil* util = GetDaUtil();
    const double x = self->GetDimX(), y = self->GetDimY(), z = self->GetDimZ();
    // Each search is limited by the previous result: first the cabinet height, then the distance
    // to the next middle bottom, then to the top region. The free height is therefore never more
    // than any of them.
    const double toMiddleBottom =
        util->StrahlsucheAufAbstand(self, cls::C_RV_MITTELBODEN, x * 0.5, y * 0.5, z, 0.0, 0.0, 1.0, cabinetHeight);
    const double toTop = util->StrahlsucheAufAbstand(self, pelvok::mark::TOP_REGION, x * 0.5, y * 0.5, z, 0.0, 0.0,
                                                     1.0, toMiddleBottom);
    // The drawer search runs at DRAWER_PROBE_FRONT in depth rather than the middle, so it catches
    // a drawer in front.
    const double height = util->StrahlsucheAufAbstand(self, cls::C_FI_SCHUBKASTEN, x * 0.5,
                                                      compartment::DRAWER_PROBE_FRONT, z, 0.0, 0.0, 1.0, toTop);
    // The compartment's contact box starts on the bottom's top face and spans the free height
    // found.
    GetRvPolygonHelper()->MakeContactpolyQuader11(self, 0.0, 0.0, z, x, y, height, cls::C_RV_FACHBEREICH,
                                                  pelvok::pick::FACE_MASK, false, false);
    compartment::Lighting(self, z, height);
    // The back walls' offset both shortens the passage area and is stored for the floor inlay.
    const double backOffset = compartment::BackWalls(self, height, 0.0);
    compartment::BackPassageArea(self, z, height, compartment::PanelDepth(self), backOffset);
    self->F_SD(feat::INNENBEREICH_KUERZUNG_D, backOffset);
}

}  // namespace

// What one run reads of the bottom and its cabinet.
struct C_RV_MITTELBODEN::RunState {
    // Null when no cabinet is found; Compartment then searches with a height of 0.
    CPO_QZ* cabinet = nullptr;
    std::string model;
    // Kept so the surcharge can carry the inner colour under the same key.
    long innerColourKey = 0;
    std::string innerColour;
    std::string carcaseColour;
    double x = 0, y = 0, z = 0;
    double depth = 0;  // in front of what the interior elements leave at the back
};

void C_RV_MITTELBODEN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_MITTELBODEN::Run", [&] { RunBody(); });
}

void C_RV_MITTELBODEN::RunBody() {
    RunState run;
    Read(run);

    C_MASTER_RV::Run();

    InnerColourTexture(run);
    run.x = GetDimX();
    run.z = GetDimZ();
    CRvPolygonHelper* poly = GetRvPolygonHelper();
    // Contact box in this class's own name, so a lower bottom's upward search finds this one.
    poly->MakeContactpolyQuader11(this, cls::C_RV_MITTELBODEN, pelvok::pick::FACE_MASK, false, false);
    poly->PPQuader12(this, 0.0, 0.0, 0.0, run.x, run.y, run.z, pelvok::pick::PLAIN_BOX, false);

    Compartment(run);
    ThroughPassage(run);
    Bottom(run);
    // The inlay is offered only while depth is below INLAY_MAX_DEPTH; its depth less the
    // shortening, e.g. 560 - 20 = 540, or all 560 when the feature was removed.
    compartment::FloorInlay(this, run.depth < compartment::INLAY_MAX_DEPTH, run.z,
                            run.depth - F_GD(feat::INNENBEREICH_KUERZUNG_D, 0.0, 0, true), run.z);
    ChildRun(0);
}

void C_RV_MITTELBODEN::Read(RunState& run) {
    CDaUtil* util = GetDaUtil();
    run.cabinet = pelvok::sides::FindCabinet(this);
    run.model = GetStringGlobal(val::MODEL, "", 0);
    run.y = GetDimY();

    run.innerColourKey = util->GetAusfuehrungKey(this, finish::INNENFARBE);
    AddKey(run.innerColourKey);
    // The outer-side colour is offered here only while the model lets the
    // interior stand out in colour.
    const long contrastKey = util->GetAusfuehrungKey(this, finish::AUSSENSEITENFARBE);
    // The outer-side colour is offered when the model's flag is 1, and its key is removed
    // otherwise.
    if (GetQzInfoCenter()->ProgInfoGetInfoValue(pelvok::names::MANUFACTURER, run.model,
                                                keys::INNENZUBHOER_FARBLICH_ABSETZBAR_L, 0, true) == 1)
        AddKey(contrastKey);
    else
        DelKey(contrastKey);

    run.innerColour = util->GetAusfuehrung(this, finish::INNENFARBE, false);
    run.carcaseColour = pelvok::sides::CabinetFinish(run.cabinet, finish::KORPUSFARBE);
}

void C_RV_MITTELBODEN::InnerColourTexture(RunState& run) {
    std::string suffix = "_" + GroupOfColour(this, run.innerColour);
    // The carcase's inner colour is replaced by the cabinet's carcase colour, and the suffix
    // becomes CARCASE_INNER_COLOUR_SUFFIX followed by that colour's group instead of "_" and a
    // group.
    if (run.innerColour == CARCASE_INNER_COLOUR) {
        run.innerColour = run.carcaseColour;
        suffix = CARCASE_INNER_COLOUR_SUFFIX + GroupOfColour(this, run.carcaseColour);
    }
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, suffix);
}

void C_RV_MITTELBODEN::Compartment(const RunState& run) {
    // The compartment is built only for models whose table flag is 1.
    if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::FACHBEREICH_MITTELBODEN_ERZEUGEN_L, 0L, run.model, "",
                                                true) == 1) {
        CompartmentAbove(this, run.cabinet != nullptr ? run.cabinet->GetDimZ() : 0.0);
    } else {
        // No compartment above: nothing of one stays offered or claimed.
        DelKey(pelvok::opt::COMPARTMENT_LIGHTING);
        // Back walls, lighting and the stored shortening are all withdrawn so none stays from a
        // model that built a compartment.
        compartment::WithdrawBackWalls(this);
        FeatureDelFeature(feat::INNENBEREICH_KUERZUNG_D);
    }
}

void C_RV_MITTELBODEN::ThroughPassage(const RunState& run) {
    CPO_QZ* through =
        GetDaUtil()->ErstelleBaugruppe(this, compartment::PASSAGE_AREA, THROUGH_PASSAGE.main, THROUGH_PASSAGE.sub);
    // Worked case with x = 800, y = 500 and z = 19: position (20, 20, 20) and size 760 by 21 by
    // 460. Depth and height are swapped to match the -90 turn about x.
    through->SetPos(THROUGH_MARGIN, THROUGH_MARGIN, run.z + 1.0);
    through->SetDim(run.x - 2.0 * THROUGH_MARGIN, run.z + 2.0, run.y - 2.0 * THROUGH_MARGIN);
    through->SetRot(THROUGH_ROTATION_X, 0.0, 0.0);
}

void C_RV_MITTELBODEN::Bottom(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const double x = run.x, y = run.y, z = run.z;
    // The bottom's depth is y less what the interior elements leave at the back.
    run.depth = y - util->InnenbereichElementeKuerzen(this);
    CPO_QZ* bottom = util->ErstelleBaugruppe(this, pelvok::names::MITTELBODEN, MIDDLE_BOTTOM_ASSEMBLY.main,
                                             MIDDLE_BOTTOM_ASSEMBLY.sub);
    bottom->SetDim(x, run.depth, z);

    // A construction bottom is priced with the front that asked for it.
    if (GetLongGlobal(val::MIDDLE_CONSTRUCTION_BOTTOM, 0, 0) != 0) return;
    const std::string article = da_util::ProgArticle(this, x, y, z, pelvok::names::MITTELBODEN);
    // No article in this size: a red box entry is added and nothing is sold.
    if (article.empty()) {
        RedBoxAddEntry(keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        return;
    }
    CPO_QZ* surcharge = da_util::SizedSurcharge(this, article, MIDDLE_BOTTOM_SURCHARGE, da_util::SINGLE, x, y, z);
    // The surcharge carries the inner colour, already replaced by the carcase colour when that was
    // chosen.
    surcharge->AddString(run.innerColourKey, run.innerColour, true);
    GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
}
