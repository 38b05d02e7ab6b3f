/*
 * Builds and sells the back wall along a shelving row. RunBody takes the first owner's programme,
 * and then TakeFinishes and VeneerDirection fill a RunState with colour family, gloss and veneer
 * direction, copying those finishes onto the part before the base run. Afterwards it makes the
 * contact polygon, sets or removes the gloss-side and turned-front features, and creates the
 * graphic assembly named by the veneer direction. Sell then prices the wall as the shelving
 * back-panel article.
 */
#include "objects/components/C_GL_RUECKWAND.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/class_list.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/genline_part_common.h"

namespace {

namespace finish = pelvok::finish;
namespace da_util = pelvok::da_util;
namespace gl = pelvok::genline;
namespace names = pelvok::names;
namespace val = pelvok::val;

constexpr pelvok::ChildPair BACK_WALL_ASSEMBLY{78784, 12521};
constexpr pelvok::ChildPair BACK_WALL_SURCHARGE{7847, 45542};
// The back wall is priced as the shelving back panel, 25 larger each way.
constexpr long BACK_PANEL_CLASS = pelvok::cls::C_PO_VAZ_REGAL_RUECKWAND;
constexpr double ARTICLE_ALLOWANCE = 25.0;
constexpr long DEFAULT_PRICE_GROUP = 1;

const std::string BACK_WALL_GRAPHIC = "Grafik_Genline_Regalrueckwand";
const std::string BACK_PANEL_TYPE = "Rueckwand";
const std::string GLOSS_SIDE_OUTSIDE = "_Hochglanz_Aussen";

// An empty text removes the feature instead of storing an empty value, so a value set by an
// earlier run is cleared.
void SetFeatureOrDelete(CPO_QZ* obj, const std::string& feature, const std::string& text) {
    if (text.empty()) {
        obj->FeatureDelFeature(feature);
    } else {
        obj->F_SS(feature, text);
    }
}

}  // namespace

C_GL_RUECKWAND::C_GL_RUECKWAND() {
    // Marks a back panel for the initialisation module's shelf-group check.
    AddKey(pelvok::mark::BACK_PANEL);
}

// What one run takes from the row's first piece.
struct C_GL_RUECKWAND::RunState {
    CPO_QZ* owner = nullptr;
    gl::Programme programme;
    std::string family;  // of the back-panel colour
    std::string gloss;
    bool veneer = false;
    std::string direction;  // of the veneer
};

void C_GL_RUECKWAND::Run() {
    pelvok::RunFrame(__LINE__, "C_GL_RUECKWAND::Run", [&] { RunBody(); });
}

void C_GL_RUECKWAND::RunBody() {
    RunState run;
    run.owner = gl::FirstOwner(this);
    if (run.owner == nullptr) return;
    // The owner's model on the part keeps the part's finish keys those of the
    // owner's model.
    run.programme = gl::TakeProgramme(this, run.owner);
    // Must come before VeneerDirection, which reads the family set here.
    TakeFinishes(run);
    VeneerDirection(run);

    C_MASTER_RV::Run();

    GetRvPolygonHelper()->MakeContactpolyQuader11(this, pelvok::cls::C_GL_RUECKWAND, pelvok::pick::FACE_MASK, true,
                                                  false);
    SetFeatureOrDelete(this, pelvok::feat::RUECKWAND_HG_SEITE_S, run.gloss.empty() ? "" : GLOSS_SIDE_OUTSIDE);
    // E.g. a veneer family with direction "X" gives "_X"; a lying direction, an empty one or any
    // family other than veneer gives no suffix and so the plain graphic.
    const std::string suffix = run.veneer && !run.direction.empty() && run.direction != names::VENEER_LYING
                                   ? "_" + run.direction
                                   : std::string();
    // Takes the owner's turned-front text, or removes the part's feature when the owner has none.
    SetFeatureOrDelete(this, pelvok::feat::FRONT_GEDREHT_ZUSATZ_S,
                       run.owner->F_GS(pelvok::feat::FRONT_GEDREHT_ZUSATZ_S, ""));
    GetDaUtil()->ErstelleBaugruppe(this, BACK_WALL_GRAPHIC + suffix, BACK_WALL_ASSEMBLY.main, BACK_WALL_ASSEMBLY.sub);

    Sell(run);
    ChildRun(0);
}

void C_GL_RUECKWAND::TakeFinishes(RunState& run) {
    CDaUtil* util = GetDaUtil();
    const std::string colour = util->GetAusfuehrung(run.owner, finish::VAZ_FARBE, false);
    // The family comes from the owner's colour value, read under the part's own finish key.
    run.family =
        pelvok::da_util::FinishFamily(run.programme.model, util->GetAusfuehrungKey(this, finish::VAZ_FARBE), colour);
    util->SetAusfuehrung(this, finish::VAZ_FARBE, colour);
    gl::CopyOwnerFinish(this, run.owner, finish::VAZ_FARBE_2);
    run.gloss = gl::CopyOwnerFinish(this, run.owner, finish::VAZ_HOCHGLANZ);
}

void C_GL_RUECKWAND::VeneerDirection(RunState& run) {
    // Only a veneered wall runs in a direction; the owner's own choice beats
    // the one it inherits.
    CDaUtil* util = GetDaUtil();
    run.veneer = run.family == names::FAMILY_VENEER;
    // Read for every family, but only the veneer branch stores it on the part.
    run.direction = util->GetAusfuehrung(run.owner, finish::VAZ_FURNIERRICHTUNG, false);
    if (run.veneer) {
        const std::string own = util->GetAusfuehrung(run.owner, finish::VAZ_FURNIER, true);
        if (!own.empty()) run.direction = own;
        util->SetAusfuehrung(this, finish::VAZ_FURNIER, run.direction);
    } else {
        // A wall that is not veneered drops any veneer value left on the part.
        DelString(util->GetAusfuehrungKey(this, finish::VAZ_FURNIER));
    }
}

void C_GL_RUECKWAND::Sell(const RunState& run) {
    const double x = GetDimX(), y = GetDimY(), z = GetDimZ();
    // The search gets y + 25, z, x + 25 in that order; e.g. x 975, y 20, z 2000 searches 45, 2000,
    // 1000.
    const std::string article = gl::ArticleBySize({pelvok::names::MANUFACTURER, run.programme.model},
                                                  y + ARTICLE_ALLOWANCE, z, x + ARTICLE_ALLOWANCE, BACK_PANEL_CLASS,
                                                  BACK_PANEL_TYPE, names::ARTICLE_TEXT);
    if (article.empty()) {
        RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
        return;
    }
    // Looked up by panel type and colour family, defaulting to group 1.
    const long priceGroup = GetQzInfoCenter()->CtpTableGetInfoValue(
        this, pelvok::keys::PREISGRUPPE_L, DEFAULT_PRICE_GROUP, BACK_PANEL_TYPE, run.family, true);
    CDaUtil* util = GetDaUtil();
    CPO_QZ* s = util->ErstelleAufpreis(this, article, BACK_WALL_SURCHARGE.main, BACK_WALL_SURCHARGE.sub,
                                       da_util::SINGLE, da_util::PLAIN_SURCHARGE);
    // The surcharge dimensions turn the same way as the search (x takes y, y takes z, z takes x),
    // but without the 25 allowance.
    s->AddDoubleTemp(val::TMP_DIM_X, y);
    s->AddDoubleTemp(val::TMP_DIM_Y, z);
    s->AddDoubleTemp(val::TMP_DIM_Z, x);
    s->AddLong(val::PRICE_GROUP, priceGroup, true);
    // Ties the surcharge to the first owner through that owner's GUID.
    s->AddString(val::RELATED_SURCHARGE_GUID, run.owner->GetGUID(), true);
    s->AddLong(val::HAS_ARTICLE, 1, true);
    util->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(s, run.family);
}
