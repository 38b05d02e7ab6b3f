/*
 * Builds the handle of a drawer front in one run. It reads the finishes, names the graphic after
 * the model with the drawer suffix and takes its size from the drawer row of the handle table.
 * After the base run it sets or clears the front's graphic suffix and the extra depth that goes
 * with it, and works out the height below the top edge. It places the graphic, the own assembly
 * reaching over any standing-out depth, and sells one handle.
 */
#include "objects/components/C_RV_GRIFF_TELSAN_SCHUBKASTEN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/handle_common.h"

namespace {

namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace telsan = pelvok::handle::telsan;
namespace val = pelvok::val;

// Graphic names and table rows of a drawer's handle end with this.
const std::string DRAWER_SUFFIX = "_SK";
// Row of the handle's place in depth.
const std::string ROW_DRAWER_DEPTH_PLACE = "GriffPositionSk";
// Row of the handle middle's distance below the front's top edge.
const std::string ROW_DRAWER_FROM_TOP = "GriffPositionVonObenSk";

}  // namespace

void C_RV_GRIFF_TELSAN_SCHUBKASTEN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_GRIFF_TELSAN_SCHUBKASTEN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string assembly = pelvok::da_util::InheritedAssemblyName(*this);
        const std::string frontFamily = telsan::Family(this, finish::FRONTFARBE);
        const std::string colourFamily = telsan::Family(this, finish::GRIFFFARBE);
        const std::string handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
        const std::string frontKind = util->GetAusfuehrung(this, finish::FRONTTYP, false);
        // The graphic name is always model plus "_SK", with no hinge part.
        F_SS(handle::GRAFIKNAME_S, handleModel + DRAWER_SUFFIX);

        const double W = GetDimX(), D = GetDimY(), fullHeight = GetDimZ();
        const double w = handle::TableDouble(this, keys::DIMX_D, W, handleModel, telsan::ROW_DRAWER);
        const double d = handle::TableDouble(this, keys::DIMY_D, D, handleModel, telsan::ROW_DRAWER);
        const double h = handle::TableDouble(this, keys::DIMZ_D, fullHeight, handleModel, telsan::ROW_DRAWER);
        // Across the front, x is always half its width, e.g. 250 on a 500 wide front.
        const double x = W * 0.5;
        const double y = handle::TableDouble(this, keys::DIMY_D, 0.0, handleModel, ROW_DRAWER_DEPTH_PLACE);

        C_MASTER_RV::Run();

        double extraDepth = 0;
        // The suffix is looked up by the front type's row and the drawer model's column.
        const std::string suffix =
            handle::TableText(this, keys::GRAFIK_ZUSATZ_S, "", frontKind, handleModel + DRAWER_SUFFIX);
        if (!suffix.empty()) {
            F_SS(handle::GRAFIK_ZUSATZ_FRONT_S, suffix);
            // Extra depth is only read with a suffix; without one it stays 0 and the own assembly
            // keeps the front's depth.
            extraDepth = handle::TableDouble(this, keys::DIMY_D, 0.0, handleModel, telsan::ROW_EXTRA_DEPTH);
        } else {
            FeatureDelFeature(handle::GRAFIK_ZUSATZ_FRONT_S);
        }

        // The table gives the distance of the handle's middle below the front's top.
        const double z =
            fullHeight - handle::TableDouble(this, keys::DIMZ_D, 0.0, handleModel, ROW_DRAWER_FROM_TOP) - h * 0.5;
        // The flag defaults to 1 here, so the graphic is placed unless the table says otherwise.
        if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 1, handleModel, "") == 1)
            handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, handle::GRAPHIC, w, d, h, x, y, z);
        handle::PlaceAssembly(this, assembly, telsan::OWN_ASSEMBLY, W, D + extraDepth, fullHeight, 0, -extraDepth, 0);

        // A drawer handle is always sold with a count of 1.
        telsan::SellAndCheck(this, w, d, h, handleModel, colourFamily, frontFamily, 1,
                             finish::SCHIEBETUER_GRIFFFARBE);
        ChildRun(0);
    });
}
