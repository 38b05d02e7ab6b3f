/*
 * Builds an inner carcase in an interior area. RunOrStop runs the body only when the fitting
 * stands in an area. The run settles the interior colour from the cabinet's inner colour and its
 * own carcase colour, writes the drawer insets as features, builds one body child, and orders it
 * at its own size.
 */
#include "objects/fittings/C_FI_INNENKORPUS.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

constexpr pelvok::ChildPair INNER_CARCASE_BODY{6866, 125};
constexpr pelvok::ChildPair INNER_CARCASE_SURCHARGE{4846, 465};

// What the drawer boxes inside read (fitting::features): their inset from the
// carcase's sides and their front's distance.
constexpr double INNER_CARCASE_DRAWER_INSET = 26;
constexpr double INNER_CARCASE_DRAWER_FRONT_DY = 19;

}  // namespace

void C_FI_INNENKORPUS::Run() {
    interior::RunOrStop(*this, __LINE__, "C_FI_INNENKORPUS::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const std::string cabinetInterior =
            util->GetAusfuehrung(c.cabinet, pelvok::finish::KORPUSINNENFARBE, false);
        // Both finishes are read before the base run and handed to SettleCarcaseInterior after it.
        const std::string ownCarcase = fitting::Finish(*this, pelvok::finish::KORPUSFARBE);

        C_MASTER_RV::Run();
        interior::SettleCarcaseInterior(*this, cabinetInterior, ownCarcase);
        interior::InteriorContactBoxes(*this);

        // The same name, type code plus the area's side, names the body and goes into the article
        // query.
        const std::string name = c.typeCode + interior::AreaSide(c);
        // These features are written before the body child is created, so the drawer boxes read an
        // inset of 26 and a front distance of 19.
        F_SD(fitting::features::ZARGENEINSTAND_SEITLICH_D, INNER_CARCASE_DRAWER_INSET);
        F_SD(fitting::features::INNENSCHUBLADE_FRONT_DY_D, INNER_CARCASE_DRAWER_FRONT_DY);
        util->ErstelleBaugruppe(this, name, INNER_CARCASE_BODY.main, INNER_CARCASE_BODY.sub);

        // The conflict key passed last is what OrderArticle is given to report when no article
        // fits the size.
        interior::OrderArticle(*this, interior::OwnSizeQuery(*this, c.model, name),
                               interior::FittedOrder(*this, INNER_CARCASE_SURCHARGE.main, INNER_CARCASE_SURCHARGE.sub,
                                                     fitting::SIZED_ORDER),
                               pelvok::keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
