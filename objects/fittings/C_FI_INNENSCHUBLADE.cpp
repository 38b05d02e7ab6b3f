/*
 * Builds a plain inner drawer. Run probes the middle sides for the side allowances. It works out
 * the drawer's depth from its own depth and the table's depth addition, less a DREN front set back
 * and a glass door set back. It may order a counterweight. The drawer child is shifted back by the
 * same set backs it loses in depth, and its article comes from the allowances, priced at the final
 * depth.
 */
#include "objects/fittings/C_FI_INNENSCHUBLADE.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace shelf = pelvok::shelf;
namespace keys = pelvok::keys;

constexpr pelvok::ChildPair INNER_DRAWER{1, 0};
constexpr pelvok::ChildPair INNER_DRAWER_SURCHARGE{484, 525};
constexpr pelvok::ChildPair COUNTERWEIGHT_SURCHARGE{867546, 12};
const std::string COUNTERWEIGHT_SEARCH = "INNENSCHUBLADE_GEGENGEWICHT";

}  // namespace

void C_FI_INNENSCHUBLADE::Run() {
    const unsigned needs = fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER;
    fitting::Run(*this, __LINE__, "C_FI_INNENSCHUBLADE::Run", needs, [&](const fitting::Context& c) {
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Interior);
        const double glass = fitting::GlassDoorSetBack(*this);
        const bool drenFront = fitting::FrontInFront(*this, shelf::DREN_FRONTS) != nullptr;
        const double frontSetBack = drenFront ? shelf::DREN_FRONT_SET_BACK : 0.0;
        const pullout::Allowances allowances = pullout::SideAllowances(*this, sides);
        // Example: an own depth of 500, an addition of 20, no DREN front and a glass door set back
        // of 8 give 512.
        double depth = GetDimY() + pullout::DepthAddition(*this, *c.cabinet, c.typeCode) - frontSetBack - glass;

        // A carcase hung on the wall needs no counterweight.
        if (c.cabinet->GetLongLocal(pelvok::val::CARCASE_HANGS, 0) == 0) {
            fitting::ArticleQuery q;
            q.model = c.model;
            q.width = GetDimX();
            q.depth = -1;
            q.height = -1;
            q.search = COUNTERWEIGHT_SEARCH;
            const std::string article = fitting::FindArticle(q);
            // A missing counterweight article is only reported; the drawer is still built and
            // priced.
            if (article.empty())
                RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
            else
                GetDaUtil()->ErstelleAufpreis(this, article, COUNTERWEIGHT_SURCHARGE.main, COUNTERWEIGHT_SURCHARGE.sub,
                                              pelvok::da_util::SINGLE, pelvok::da_util::PLAIN_SURCHARGE);
        }

        // The shortening comes after the counterweight lookup, which does not use the depth, and
        // before the drawer is sized.
        depth -= fitting::InteriorShortening(*this, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH);

        CPO_QZ* drawer = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, INNER_DRAWER.main, INNER_DRAWER.sub);
        drawer->SetDim(GetDimX(), depth, GetDimZ());
        // The drawer starts behind the front and glass set backs, the same amounts already taken
        // off its depth.
        drawer->SetPos(0, frontSetBack + glass, 0);

        const std::string article = pullout::PlainPartArticle(*this, c, allowances);
        // Priced at the shortened depth, not the area's.
        fitting::ArticleSurchargeOrConflict(*this, article,
                                            {INNER_DRAWER_SURCHARGE.main, INNER_DRAWER_SURCHARGE.sub, GetDimX(), depth,
                                             GetDimZ(), fitting::PropertyKeys::Plain, 0},
                                            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
