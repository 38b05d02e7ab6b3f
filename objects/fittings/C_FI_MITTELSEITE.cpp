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

constexpr pelvok::ChildPair MIDDLE_SIDE_ASSEMBLY{1, 0};
constexpr pelvok::ChildPair MIDDLE_SIDE_PASSAGE{754, 51};
constexpr pelvok::ChildPair MIDDLE_SIDE_SURCHARGE{3321, 445};

// The cable passage keeps fitting::PASSAGE_MARGIN to the side's front, back,
// top and bottom, and reaches fitting::PASSAGE_PROUD out of either face; a
// quarter turn about Z lays its length along the side's depth.
constexpr double MIDDLE_SIDE_PASSAGE_TURN = -90;

// What the cabinet learns of the middle side that ran last.
const std::string MITTELSEITE_ARTNR_S = "PELVOK_MITTELSEITE_ARTNR_S";
const std::string MITTELSEITE_DIMY_D = "PELVOK_MITTELSEITE_DIMY_D";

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

        CPO_QZ* side = util->ErstelleBaugruppe(this, c.typeCode + suffix, MIDDLE_SIDE_ASSEMBLY.main,
                                               MIDDLE_SIDE_ASSEMBLY.sub);
        side->SetDim(width, sideDepth, height);

        CPO_QZ* passage = util->ErstelleBaugruppe(this, pelvok::compartment::PASSAGE_AREA, MIDDLE_SIDE_PASSAGE.main,
                                                  MIDDLE_SIDE_PASSAGE.sub);
        passage->SetPos(-fitting::PASSAGE_PROUD, depth - fitting::PASSAGE_MARGIN, fitting::PASSAGE_MARGIN);
        passage->SetDim(depth - 2 * fitting::PASSAGE_MARGIN, width + 2 * fitting::PASSAGE_PROUD,
                        height - 2 * fitting::PASSAGE_MARGIN);
        passage->SetRot(0, 0, MIDDLE_SIDE_PASSAGE_TURN);

        fitting::ArticleQuery query = interior::OwnSizeQuery(*this, c.model, c.typeCode);
        query.depth = c.cabinet->GetDimY();
        query.height = c.cabinet->GetDimZ();
        fitting::SurchargeSpec order = interior::FittedOrder(*this, MIDDLE_SIDE_SURCHARGE.main,
                                                             MIDDLE_SIDE_SURCHARGE.sub, fitting::SIZED_ORDER);
        order.depth = sideDepth;
        const std::string article = fitting::FindArticle(query);
        // The cabinet's article and depth describe the same side: without an
        // article an earlier side's number must not stand beside this depth.
        if (fitting::ArticleSurchargeOrConflict(*this, article, order, keys::ARTIKELNICHTGEFUNDEN))
            c.cabinet->F_SS(MITTELSEITE_ARTNR_S, article);
        else
            c.cabinet->FeatureDelFeature(MITTELSEITE_ARTNR_S);
        c.cabinet->F_SD(MITTELSEITE_DIMY_D, sideDepth);
    });
}
