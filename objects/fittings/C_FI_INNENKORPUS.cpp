#include "objects/fittings/C_FI_INNENKORPUS.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

constexpr long BODY_MAIN = 6866, BODY_SUB = 125;
constexpr long SURCHARGE_MAIN = 4846, SURCHARGE_SUB = 465;
constexpr long SURCHARGE_TYPE = 1;

// What the drawer boxes inside read: their inset from the carcase's sides and
// their front's distance.
const std::string DRAWER_SIDE_INSET = "PELVOK_ZARGENEINSTAND_SEITLICH_D";
const std::string DRAWER_FRONT_DY = "PELVOK_INNENSCHUBLADE_FRONT_DY_D";
constexpr double SIDE_INSET = 26;
constexpr double FRONT_DY = 19;

}  // namespace

void C_FI_INNENKORPUS::Run() {
    interior::RunOrStop(*this, __LINE__, "C_FI_INNENKORPUS::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const std::string cabinetInterior =
            util->GetAusfuehrung(c.cabinet, pelvok::finish::KORPUSINNENFARBE, false);
        const std::string ownCarcase = fitting::Finish(*this, pelvok::finish::KORPUSFARBE);

        C_MASTER_RV::Run();
        interior::SettleCarcaseInterior(*this, cabinetInterior, ownCarcase);
        interior::InteriorContactBoxes(*this);

        const std::string name = c.typeCode + interior::AreaSide(c);
        F_SD(DRAWER_SIDE_INSET, SIDE_INSET);
        F_SD(DRAWER_FRONT_DY, FRONT_DY);
        util->ErstelleBaugruppe(this, name, BODY_MAIN, BODY_SUB);

        interior::OrderArticle(*this, interior::OwnSizeQuery(*this, c.model, name),
                               interior::FittedOrder(*this, SURCHARGE_MAIN, SURCHARGE_SUB, SURCHARGE_TYPE),
                               pelvok::keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
