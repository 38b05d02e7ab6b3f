/*
 * Run goes through fitting::Run, which needs a cabinet and an insert master, and in its body
 * either clears the tray when switched off or builds it. The base run and contact box come first;
 * the middle-side probe, glass set-back and side allowances then feed the tray's size and
 * position. The depth is the fitting's depth plus the cabinet's addition, less the table set-backs
 * from rear and front and any interior shortening. The tray assembly comes last, with a surcharge
 * or the conflict when no article fits.
 */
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

constexpr pelvok::ChildPair PULLOUT_TRAY{1, 0};
constexpr pelvok::ChildPair PULLOUT_TRAY_SURCHARGE{8464, 1255};

// The tray's distances to the rear wall and to the front area, by type code.
const std::string CTP_TRAY_FROM_REAR = "AbstandVonRueckwand";
const std::string CTP_TRAY_FROM_FRONT = "AbstandVonVornBereich";
// Used when the table has no value for the type code.
constexpr double TRAY_FROM_REAR_DEFAULT = 43.0;
constexpr double TRAY_FROM_FRONT_DEFAULT = 8.0;

}  // namespace

void C_FI_AUSZUGSTABLAR::Run() {
    const unsigned needs = fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER;
    fitting::Run(*this, __LINE__, "C_FI_AUSZUGSTABLAR::Run", needs, [&](const fitting::Context& c) {
        // Behind a drawer front the tray is not built at all; what an earlier
        // run built goes, so no tray is drawn, probed or sold there.
        if (fitting::SwitchedOff(*this)) {
            // The red box, run boxes and children at both pairs are removed before returning, so
            // nothing from an earlier run remains and the base run is skipped.
            RedBoxClear();
            ClearRunBoxes();
            pelvok::da_util::DropChildrenAt(this, {PULLOUT_TRAY, PULLOUT_TRAY_SURCHARGE});
            return;
        }
        // The base run happens only after the switch-off test, so a switched-off tray never runs
        // it.
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Interior);
        // The glass set-back is added to the front distance, pushing the tray further back behind
        // a glass door.
        const double glass = fitting::GlassDoorSetBack(*this);
        const pullout::Allowances allowances = pullout::SideAllowances(*this, sides);

        CQzInfoCenter* info = GetQzInfoCenter();
        const double addition = pullout::DepthAddition(*this, *c.cabinet, c.typeCode);
        // Both distances come from the DIMY_D column for the type code, told apart by the distance
        // name passed as part.
        const double fromRear = info->CtpTableGetInfoValue(this, pelvok::keys::DIMY_D, TRAY_FROM_REAR_DEFAULT,
                                                           c.typeCode, CTP_TRAY_FROM_REAR, true);
        const double fromFront = info->CtpTableGetInfoValue(this, pelvok::keys::DIMY_D, TRAY_FROM_FRONT_DEFAULT,
                                                            c.typeCode, CTP_TRAY_FROM_FRONT, true) +
                                 glass;
        // With both defaults, no addition, no glass and no shortening, a fitting 560 deep gives
        // 560 - 43 - 8 = 509.
        double depth = GetDimY() + addition - fromRear - fromFront;
        // A compartment that must be shortened takes the tray with it.
        depth -= fitting::InteriorShortening(*this, keys::AUSZUGSTABLAR_HIER_NICHT_MOEGLICH);

        CPO_QZ* tray = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, PULLOUT_TRAY.main, PULLOUT_TRAY.sub);
        // The gap comes off each side and is also the x position, so a 600 wide fitting with a gap
        // of 2 gives a 596 tray at x = 2.
        tray->SetDim(GetDimX() - 2 * allowances.gap, depth, GetDimZ());
        tray->SetPos(allowances.gap, fromFront, 0);

        const std::string article = pullout::PlainPartArticle(*this, c, allowances);
        // The surcharge carries the fitting's full width but the computed depth of the tray.
        fitting::ArticleSurchargeOrConflict(*this, article,
                                            {PULLOUT_TRAY_SURCHARGE.main, PULLOUT_TRAY_SURCHARGE.sub, GetDimX(), depth,
                                             GetDimZ(), fitting::PropertyKeys::Plain, 0},
                                            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
