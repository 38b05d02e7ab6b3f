#include "objects/fittings/C_FI_AUSZUGSTABLAR.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace keys = pelvok::keys;

constexpr long BG_MAIN = 1, BG_SUB = 0;
constexpr long SURCHARGE_MAIN = 8464, SURCHARGE_SUB = 1255;

// Distances to the rear wall and to the front area, by type code.
const std::string CTP_FROM_REAR = "AbstandVonRueckwand";
const std::string CTP_FROM_FRONT = "AbstandVonVornBereich";
constexpr double DEFAULT_FROM_REAR = 43.0;
constexpr double DEFAULT_FROM_FRONT = 8.0;

}  // namespace

void C_FI_AUSZUGSTABLAR::Run() {
    const unsigned needs = fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER;
    fitting::Run(*this, __LINE__, "C_FI_AUSZUGSTABLAR::Run", needs, [&](const fitting::Context& c) {
        // Behind a drawer front the tray is not built at all; what an earlier
        // run built goes, so no tray is drawn, probed or sold there.
        if (fitting::SwitchedOff(*this)) {
            RedBoxClear();
            ClearRunBoxes();
            pelvok::da_util::DropChildrenAt(this, {{BG_MAIN, BG_SUB}, {SURCHARGE_MAIN, SURCHARGE_SUB}});
            return;
        }
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Interior);
        const double glass = fitting::GlassDoorSetBack(*this);
        const pullout::Allowances allowances = pullout::SideAllowances(*this, sides);

        CQzInfoCenter* info = GetQzInfoCenter();
        const double addition = pullout::DepthAddition(*this, *c.cabinet, c.typeCode);
        const double fromRear = info->CtpTableGetInfoValue(this, pelvok::keys::DIMY_D, DEFAULT_FROM_REAR, c.typeCode,
                                                           CTP_FROM_REAR, true);
        const double fromFront = info->CtpTableGetInfoValue(this, pelvok::keys::DIMY_D, DEFAULT_FROM_FRONT,
                                                            c.typeCode, CTP_FROM_FRONT, true) +
                                 glass;
        double depth = GetDimY() + addition - fromRear - fromFront;
        // A compartment that must be shortened takes the tray with it.
        depth -= fitting::InteriorShortening(*this, keys::AUSZUGSTABLAR_HIER_NICHT_MOEGLICH);

        CPO_QZ* tray = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, BG_MAIN, BG_SUB);
        tray->SetDim(GetDimX() - 2 * allowances.gap, depth, GetDimZ());
        tray->SetPos(allowances.gap, fromFront, 0);

        const std::string article = pullout::PlainPartArticle(*this, c, allowances);
        fitting::ArticleSurchargeOrConflict(*this, article,
                                            {SURCHARGE_MAIN, SURCHARGE_SUB, GetDimX(), depth, GetDimZ(),
                                             fitting::PropertyKeys::Plain, 0},
                                            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
