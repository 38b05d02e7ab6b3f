/*
 * Builds a top-hinged flap front. Run hands the work to RunBody, which fills one RunState step by
 * step. Options comes first because it sets a fixed handle and reads the handle model, colour and
 * veneer that the base run, texture, groove and front code use. The middle sides are probed after
 * the base run and feed both the leaf sizing and the construction bottoms. Pricing comes last and
 * uses the sized leaf. An acoustic type code sets or clears an option key that OnlyAcousticFronts
 * reads on each front found in the fitting object.
 */
#include "objects/fittings/C_FI_KLAPPE.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/front_fitting_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace front = pelvok::front_fitting;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;

// The type code of an acoustic flap ends so.
const std::string ACOUSTIC_ENDING = "AKUSTIK";
// Texture suffixes of an acoustic flap: high gloss stays, and a fitting of
// acoustic fronts only shows the carcase's inner colour.
const std::string ACOUSTIC_HIGH_GLOSS_SUFFIX = "_Hochglanz";
const std::string ACOUSTIC_INNER_COLOUR_SUFFIX = "_Korpus_Innenfarbe";

// Whether every front fitting in the fitting object is an acoustic flap.
bool OnlyAcousticFronts(CPO_QZ* fittingObject) {
    CSearchLOList fronts;
    // With no front fitting found, the loop does not run and the answer is true.
    fronts.SearchKeyRecursivDown(pelvok::mark::FRONT_FITTING, fittingObject, false, false);
    for (long i = 0; i < fronts.GetCount(); ++i)
        if (!fronts.GetLO(i)->IfIsKey(pelvok::opt::ACOUSTIC_FLAP)) return false;
    return true;
}

}  // namespace

C_FI_KLAPPE::C_FI_KLAPPE() { fitting::MarkFrontFitting(*this, pelvok::names::FRONT_KLAPPE); }

struct C_FI_KLAPPE::RunState {
    explicit RunState(const fitting::Context& context)
        : c(context), acoustic(QzStringEndsWith(context.typeCode, ACOUSTIC_ENDING, false)) {}

    // A reference to the run's context, so the state must not outlive the run.
    const fitting::Context& c;
    const bool acoustic;
    std::string fixedHandle;  // the handle the type code fixes, "" when free
    front::FrontColour colour;
    std::string handleModel;
    std::string veneer;
    fitting::MiddleSides sides;
    std::string grooveVariant;
    fitting::Leaf leaf;
};

void C_FI_KLAPPE::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KLAPPE::Run", fitting::NEEDS_FITTING_OBJECT | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) { RunBody(c); });
}

void C_FI_KLAPPE::RunBody(const fitting::Context& context) {
    RunState run(context);
    Options(run);
    front::BaseRunAndBoxes(*this, run.colour, run.veneer);
    Texture(run);
    run.sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Front);
    Groove(run);
    SizeLeaf(run);
    FrontCode(run);
    BuildAndPrice(run);
}

void C_FI_KLAPPE::Options(RunState& run) {
    CDaUtil* util = GetDaUtil();
    // A type code with a fixed handle sets the handle before anything reads
    // it, so the first run already builds with it.
    run.fixedHandle = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::GRIFF_FEST_ZUGEWIESEN_S, std::string(),
                                                              run.c.typeCode, "", true);
    // The fixed handle is written into the handle-model finish key before run.handleModel is read,
    // so the read already returns it.
    if (!run.fixedHandle.empty())
        AddString(util->GetAusfuehrungKey(this, finish::GRIFFMODELL), run.fixedHandle, true);

    run.colour = front::OfferFrontColour(*this, run.c.model);
    // Any other type code withdraws the acoustic finish.
    if (run.acoustic)
        fitting::OfferFinish(*this, finish::AKUSTIK);
    else
        fitting::WithdrawFinish(*this, finish::AKUSTIK);
    run.handleModel = fitting::Finish(*this, finish::GRIFFMODELL);
    fitting::OfferFinish(*this, finish::GRIFFMODELL);
    fitting::OfferFinish(*this, finish::GRIFFFARBE);
    run.veneer = fitting::Finish(*this, finish::FURNIERRICHTUNG);
    // A flap's hinge side is always the top.
    F_SS(pelvok::feat::FI_FRONT_ANSCHLAG_S, front::FLAP_HINGE_TOP);
}

void C_FI_KLAPPE::Texture(const RunState& run) {
    std::string suffix = front::TextureSuffix(*this, run.colour.family);
    if (run.acoustic) {
        AddKey(pelvok::opt::ACOUSTIC_FLAP);
        // Example: a suffix other than _Hochglanz is dropped; _Hochglanz stays unless every front
        // is acoustic, when the inner-colour suffix replaces it.
        if (suffix != ACOUSTIC_HIGH_GLOSS_SUFFIX) suffix.clear();
        if (OnlyAcousticFronts(run.c.fittingObject)) suffix = ACOUSTIC_INNER_COLOUR_SUFFIX;
    } else {
        DelKey(pelvok::opt::ACOUSTIC_FLAP);
    }
    // An empty suffix is written as well, replacing whatever was there.
    F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S, suffix);
}

// A handle groove runs along the flap's top.
void C_FI_KLAPPE::Groove(RunState& run) {
    // Any other handle model deletes the groove position and leaves grooveVariant empty.
    if (run.handleModel == fitting::HANDLE_GROOVE) {
        F_SS(pelvok::feat::GRIFF_NUT_POSITION_S, pelvok::names::GRIFF_NUT_OBEN);
        run.grooveVariant = GetDaUtil()->ErmittlungGriffNutVariante(this, pelvok::names::GRIFF_NUT_OBEN, "");
    } else {
        FeatureDelFeature(pelvok::feat::GRIFF_NUT_POSITION_S);
    }
}

void C_FI_KLAPPE::SizeLeaf(RunState& run) {
    const double gap = fitting::Gap(*this);
    // The gap is read once and given both to the rule and to the leaf.
    run.leaf = fitting::LeafWithin(*this, fitting::GapRule(*this, run.c, run.sides, gap, run.handleModel), gap);
}

void C_FI_KLAPPE::FrontCode(const RunState& run) {
    const std::string code = GetDaUtil()->ErmittlungFrontSeitenDarstellungsCode(this, run.c.insertMaster);
    std::string graphicSuffix = front::HandleGraphicSuffix(*this, run.handleModel);
    front::WideFrontGraphic(*this, run.c.typeCode);
    graphicSuffix += run.grooveVariant;
    // A fixed handle drops both the handle graphic and the groove variant, leaving the bare side
    // code.
    if (!run.fixedHandle.empty()) graphicSuffix.clear();
    F_SS(fitting::features::FRONT_CODE_S, code + graphicSuffix);
}

void C_FI_KLAPPE::BuildAndPrice(const RunState& run) {
    // If the assembly is not made, the leaf is not placed, but the bottoms and pricing still run.
    if (CPO_QZ* bg = GetDaUtil()->ErstelleBaugruppe(this, run.c.typeCode, front::FLAP_ASSEMBLY.main,
                                                    front::FLAP_ASSEMBLY.sub))
        fitting::Place(*bg, run.leaf);
    front::ConstructionBottoms(*this, run.sides);

    // The front article is looked up by the flap's depth and type code.
    const std::string article = front::FindFrontArticle(*this, run.c.model, GetDimY(), run.c.typeCode);
    // The order text tip is added only when a surcharge was made.
    if (CPO_QZ* surcharge = front::PriceFront(*this, article, front::FLAP_SURCHARGE.main, front::FLAP_SURCHARGE.sub,
                                              run.leaf, fitting::PropertyKeys::Flagged))
        fitting::TipOnOrderText(*surcharge, run.handleModel);
}

bool C_FI_KLAPPE::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
