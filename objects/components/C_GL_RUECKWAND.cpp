#include "objects/components/C_GL_RUECKWAND.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/class_list.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/genline_part_common.h"

namespace {

namespace finish = pelvok::finish;
namespace gl = pelvok::genline;
namespace val = pelvok::val;

constexpr long BG_MAIN = 78784, BG_SUB = 12521;
constexpr long SURCHARGE_MAIN = 7847, SURCHARGE_SUB = 45542;
constexpr long FINISH_529 = 529;
// The back wall is priced as the shelving back panel, 25 larger each way.
constexpr long BACK_PANEL_CLASS = pelvok::cls::C_PO_VAZ_REGAL_RUECKWAND;
constexpr double ARTICLE_ALLOWANCE = 25.0;
constexpr long DEFAULT_PRICE_GROUP = 1;
constexpr long ORDER_FLAG = 10535;
constexpr long FAMILY_QUERY_MODE = 7;

const std::string FAMILY_FURNIER = "Furnier";
const std::string VENEER_LYING = "Furnierrichtung_Liegend";
const std::string BG_NAME = "Grafik_Genline_Regalrueckwand";
const std::string TYPE = "Rueckwand";
const std::string TYPE_ARTICLE = "Artikel";
const std::string GLOSS_SIDE_FEATURE = "PELVOK_RUECKWAND_HG_SEITE_S";
const std::string GLOSS_SIDE_OUTSIDE = "_Hochglanz_Aussen";

void SetOrDelete(CPO_QZ* obj, const std::string& feature, const std::string& text) {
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

void C_GL_RUECKWAND::Run() {
    pelvok::RunFrame(__LINE__, "C_GL_RUECKWAND::Run", [&] {
        CPO_QZ* owner = gl::FirstOwner(this);
        if (owner == nullptr) return;
        // The owner's model on the part keeps the part's finish keys those of
        // the owner's model.
        const gl::Programme programme = gl::TakeProgramme(this, owner);
        CDaUtil* util = GetDaUtil();

        const std::string colour = util->GetAusfuehrung(owner, finish::VAZ_FARBE, false);
        const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(
            pelvok::names::MANUFACTURER, programme.model, util->GetAusfuehrungKey(this, finish::VAZ_FARBE), colour,
            false, FAMILY_QUERY_MODE);
        util->SetAusfuehrung(this, finish::VAZ_FARBE, colour);
        gl::CopyOwnerFinish(this, owner, FINISH_529);
        const std::string gloss = gl::CopyOwnerFinish(this, owner, finish::VAZ_HOCHGLANZ);

        // Only a veneered wall runs in a direction; the owner's own choice
        // beats the one it inherits.
        const bool veneer = family == FAMILY_FURNIER;
        std::string direction = util->GetAusfuehrung(owner, finish::VAZ_SCHIEBETUER_FURNIERRICHTUNG, false);
        if (veneer) {
            const std::string own = util->GetAusfuehrung(owner, finish::VAZ_FURNIER, true);
            if (!own.empty()) direction = own;
            util->SetAusfuehrung(this, finish::VAZ_FURNIER, direction);
        } else {
            DelString(util->GetAusfuehrungKey(this, finish::VAZ_FURNIER));
        }

        C_MASTER_RV::Run();

        GetRvPolygonHelper()->MakeContactpolyQuader11(this, pelvok::cls::C_GL_RUECKWAND, pelvok::pick::FACE_MASK,
                                                      true, false);
        SetOrDelete(this, GLOSS_SIDE_FEATURE, gloss.empty() ? "" : GLOSS_SIDE_OUTSIDE);
        const std::string suffix =
            veneer && !direction.empty() && direction != VENEER_LYING ? "_" + direction : std::string();
        SetOrDelete(this, pelvok::feat::FRONT_GEDREHT_ZUSATZ_S, owner->F_GS(pelvok::feat::FRONT_GEDREHT_ZUSATZ_S, ""));

        util->ErstelleBaugruppe(this, BG_NAME + suffix, BG_MAIN, BG_SUB);

        const double x = GetDimX(), y = GetDimY(), z = GetDimZ();
        const std::string article =
            gl::ArticleBySize({pelvok::names::MANUFACTURER, programme.model}, y + ARTICLE_ALLOWANCE, z,
                              x + ARTICLE_ALLOWANCE, BACK_PANEL_CLASS, TYPE, TYPE_ARTICLE);
        if (article.empty()) {
            RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
        } else {
            const long priceGroup =
                GetQzInfoCenter()->CtpTableGetInfoValue(this, pelvok::keys::PREISGRUPPE_L, DEFAULT_PRICE_GROUP, TYPE,
                                                        family, true);
            CPO_QZ* s = util->ErstelleAufpreis(this, article, SURCHARGE_MAIN, SURCHARGE_SUB, 1L, 0L);
            s->AddDoubleTemp(val::TMP_DIM_X, y);
            s->AddDoubleTemp(val::TMP_DIM_Y, z);
            s->AddDoubleTemp(val::TMP_DIM_Z, x);
            s->AddLong(val::PRICE_GROUP, priceGroup, true);
            s->AddString(val::RELATED_SURCHARGE_GUID, owner->GetGUID(), true);
            s->AddLong(ORDER_FLAG, 1, true);
            util->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(s, family);
        }

        ChildRun(0);
    });
}
