#include "objects/fittings/C_FI_MITTELSEITE.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/components/compartment_common.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;
namespace keys = pelvok::keys;

constexpr long SIDE_MAIN = 1, SIDE_SUB = 0;
constexpr long PASSAGE_MAIN = 754, PASSAGE_SUB = 51;
constexpr long SURCHARGE_MAIN = 3321, SURCHARGE_SUB = 445;
constexpr long SURCHARGE_TYPE = 1;

// The cable passage keeps this margin to the side's front, back, top and
// bottom, and reaches 1 mm out of either face; a quarter turn about Z lays its
// length along the side's depth.
constexpr double PASSAGE_MARGIN = 20;
constexpr double PASSAGE_OVERHANG = 1;
constexpr double PASSAGE_ROTATION_Z = -90;

// What the cabinet learns of the middle side that ran last.
const std::string CABINET_ARTICLE = "PELVOK_MITTELSEITE_ARTNR_S";
const std::string CABINET_DEPTH = "PELVOK_MITTELSEITE_DIMY_D";

}  // namespace

void C_FI_MITTELSEITE::Run() {
    const unsigned needs = fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER;
    fitting::Run(*this, __LINE__, "C_FI_MITTELSEITE::Run", needs, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const std::string variant = util->GetAusfuehrung(c.cabinet, pelvok::finish::RUECKWANDVARIANTE, false);

        C_MASTER_RV::Run();
        util->ErzeugeDummyObjektImVerlinktenFitting(this, GetClassId());
        fitting::ContactBox(*this);

        const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
        // The side can stand out in the accessories' colour only where the
        // model allows it; elsewhere the choice is withdrawn.
        const long colourKey = util->GetAusfuehrungKey(this, pelvok::finish::AUSSENSEITENFARBE);
        if (GetQzInfoCenter()->ProgInfoGetInfoValue(pelvok::names::MANUFACTURER, c.model,
                                                    keys::INNENZUBHOER_FARBLICH_ABSETZBAR_L, 0, true) == 1) {
            AddKey(colourKey);
            fitting::WholePickBox(*this);
        } else {
            DelKey(colourKey);
        }

        CQzInfoCenter* info = GetQzInfoCenter();
        const double addition = info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, c.typeCode, variant, true);
        const std::string suffix =
            info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, std::string(), c.typeCode, variant, true);
        const double sideDepth = depth + addition;

        CPO_QZ* side = util->ErstelleBaugruppe(this, c.typeCode + suffix, SIDE_MAIN, SIDE_SUB);
        side->SetDim(width, sideDepth, height);

        CPO_QZ* passage =
            util->ErstelleBaugruppe(this, pelvok::compartment::PASSAGE_AREA, PASSAGE_MAIN, PASSAGE_SUB);
        passage->SetPos(-PASSAGE_OVERHANG, depth - PASSAGE_MARGIN, PASSAGE_MARGIN);
        passage->SetDim(depth - 2 * PASSAGE_MARGIN, width + 2 * PASSAGE_OVERHANG, height - 2 * PASSAGE_MARGIN);
        passage->SetRot(0, 0, PASSAGE_ROTATION_Z);

        fitting::ArticleQuery query = interior::OwnSizeQuery(*this, c.model, c.typeCode);
        query.depth = c.cabinet->GetDimY();
        query.height = c.cabinet->GetDimZ();
        fitting::SurchargeSpec order = interior::FittedOrder(*this, SURCHARGE_MAIN, SURCHARGE_SUB, SURCHARGE_TYPE);
        order.depth = sideDepth;
        const std::string article = fitting::FindArticle(query);
        // The cabinet's article and depth describe the same side: without an
        // article an earlier side's number must not stand beside this depth.
        if (fitting::ArticleSurchargeOrConflict(*this, article, order, keys::ARTIKELNICHTGEFUNDEN))
            c.cabinet->F_SS(CABINET_ARTICLE, article);
        else
            c.cabinet->FeatureDelFeature(CABINET_ARTICLE);
        c.cabinet->F_SD(CABINET_DEPTH, sideDepth);
    });
}
