/*
 * A TELSAN handle that takes its hinge from its own feature or else from the end of the door's
 * assembly label. The hinge sets the graphic name and mirrors the handle's sideways place. Size
 * and place come from the handle table, with the handle's own dimensions as defaults for the size.
 * After the base run, the height is measured from the plinth plate and the graphic and assembly
 * are placed. The handle is then sold with its colour family and checked against the front's
 * family.
 */
#include "objects/components/C_RV_GRIFF_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/handle_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace telsan = pelvok::handle::telsan;
namespace val = pelvok::val;

}  // namespace

void C_RV_GRIFF_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_GRIFF_TELSAN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string assembly = da_util::InheritedAssemblyName(*this);
        // The hinge comes from the door's assembly label ("..._L") unless set.
        const std::string label = GetParent() ? GetParent()->GetStringLocal(val::ASSEMBLY_LABEL, "") : "";
        // The label's last HINGE_CODE_LENGTH characters are used only when the hinge feature is
        // unset.
        const std::string hinge = F_GS(
            feat::ANSCHLAG_S,
            QZSubstr(label, static_cast<long>(label.size()) - telsan::HINGE_CODE_LENGTH, telsan::HINGE_CODE_LENGTH, ""),
            0, false, false);
        const std::string frontFamily = telsan::Family(this, finish::FRONTFARBE);
        const std::string colourFamily = telsan::Family(this, finish::GRIFFFARBE);
        const std::string handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);

        std::string graphicName = handleModel;
        // The hinge is appended only where the row with hinge says 1; a missing value defaults to
        // 0, which keeps the bare model name.
        if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 0, handleModel, telsan::ROW_WITH_HINGE) == 1)
            graphicName += hinge;
        F_SS(handle::GRAFIKNAME_S, graphicName);

        const double W = GetDimX(), D = GetDimY(), fullHeight = GetDimZ();
        const double w = handle::TableDouble(this, keys::DIMX_D, W, handleModel, "");
        const double d = handle::TableDouble(this, keys::DIMY_D, D, handleModel, "");
        const double h = handle::TableDouble(this, keys::DIMZ_D, fullHeight, handleModel, "");
        // The place row's x is an offset that the hinge turns into a position; with no matching
        // hinge it is used as it stands.
        double x = handle::TableDouble(this, keys::DIMX_D, 0.0, handleModel, telsan::ROW_PLACE);
        const double y = handle::TableDouble(this, keys::DIMY_D, 0.0, handleModel, telsan::ROW_PLACE);
        // The handle sits at the edge away from the hinge.
        if (hinge == telsan::HINGE_LEFT)
            x = W + x - w * 0.5;
        else if (hinge == telsan::HINGE_RIGHT)
            x = w * 0.5 - x;

        C_MASTER_RV::Run();

        const double plate = da_util::PlinthPlateHeight(this);
        // The table's distance counts from the floor, so the plate height is added.
        double z = plate + handle::TableDouble(this, keys::DIMZ_D, 0.0, handleModel, telsan::ROW_FROM_FLOOR);
        // A door whose lower edge stands higher than a plate of the default
        // height (a door above others) keeps its handle at the height of the
        // doors standing on the plate.
        const double lowerEdge = GetP1w().z;
        // A door whose lower edge is at 800 over a plate of 100 lowers z by 700, placing the
        // handle at the same absolute height as on the doors below.
        if (lowerEdge > da_util::DEFAULT_PLINTH_PLATE_HEIGHT + da_util::LENGTH_TOLERANCE) z -= lowerEdge - plate;

        // Unlike the graphic-name lookup above, a missing value here defaults to 1, so the graphic
        // is drawn.
        if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 1, handleModel, "") == 1)
            handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, handle::GRAPHIC, w, d, h, x, y, z);
        util->ErstelleBaugruppe(this, assembly, telsan::OWN_ASSEMBLY.main, telsan::OWN_ASSEMBLY.sub);

        // The handle is sold as a single piece.
        telsan::SellAndCheck(this, w, d, h, handleModel, colourFamily, frontFamily, 1,
                             finish::SCHIEBETUER_GRIFFFARBE);
        ChildRun(0);
    });
}
