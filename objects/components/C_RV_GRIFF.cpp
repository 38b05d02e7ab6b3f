#include "objects/components/C_RV_GRIFF.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/handle_common.h"

namespace {

namespace cls = pelvok::cls;
namespace da_util = pelvok::da_util;
namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace val = pelvok::val;

constexpr da_util::ChildPair MIRRORED_GRAPHIC{84654, 7125};
const std::string DEFAULT_HANDLE_GRAPHIC = "GRIFF";
const std::string ROW_FROM_TOP = "GriffPositionVonOben";
const std::string ROW_TWO_HANDLES = "GriffPositionSeitlich2Griffe";
const std::string ROW_DOOR_SIDE = "GriffPositionSeitlichTuer";
const std::string HINGE_LEFT_BELOW = "LU", HINGE_RIGHT_BELOW = "RU";

// Drawer and flap fronts wider than this carry two handles where the table allows.
constexpr double TWO_HANDLES_ABOVE_WIDTH = 1000.0;
// A neighbour this close beside the front still stands flush with it.
constexpr double FLUSH_GAP = 3.001;
// A handle moved to a flush neighbour keeps this much off the front's edge.
constexpr double EDGE_INSET = 0.5;

}  // namespace

// What one run reads of the handle and works out from it.
struct C_RV_GRIFF::RunState {
    std::string hinge;
    std::string handleModel;
    std::string colour;
    double W = 0, D = 0, fullHeight = 0;  // the handle's own size
    Place place{};
};

void C_RV_GRIFF::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_GRIFF::Run", [&] { RunBody(); });
}

void C_RV_GRIFF::RunBody() {
    RunState run;
    Read(run);
    Size(run);
    PlaceOnFront(run);

    // The graphic name is the handle's before the base run.
    C_MASTER_RV::Run();

    if (handle::TableLong(this, keys::GRIFF_SONDERGRAFIKEN_JE_NACHBAR_L, 0, run.handleModel, "") == 1) {
        if (!run.hinge.empty())
            run.place.x = run.W * 0.5;  // a door's handle is centred across it
        else
            PlaceByNeighbours(run.place, run.handleModel);
    }

    const bool drawn = handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 1, run.handleModel, "") == 1;
    if (drawn) Graphics(run);

    if (handle::TableLong(this, keys::AUFPREIS_NOTWENDIG_L, 1, run.handleModel, "") == 1) {
        // A handle without a graphic is sold without its colour.
        if (!drawn) run.colour.clear();
        const Place& place = run.place;
        handle::Sell(this, place.w, place.d, place.h, run.handleModel, run.colour, place.count);
    }
    ChildRun(0);
}

void C_RV_GRIFF::Read(RunState& run) {
    CDaUtil* util = GetDaUtil();
    run.hinge = GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, "", 0);
    run.handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
    F_SS(handle::GRAFIKNAME_S, run.handleModel);
    run.colour = util->GetAusfuehrung(this, finish::GRIFFFARBE, false);
}

void C_RV_GRIFF::Size(RunState& run) {
    run.W = GetDimX();
    run.D = GetDimY();
    run.fullHeight = GetDimZ();
    Place& place = run.place;
    place.w = handle::TableDouble(this, keys::DIMX_D, run.W, run.handleModel, run.colour);
    place.d = handle::TableDouble(this, keys::DIMY_D, run.D, run.handleModel, run.colour);
    place.h = handle::TableDouble(this, keys::DIMZ_D, run.fullHeight, run.handleModel, run.colour);
    if (CQzMath3D::Equal(place.w, 0, 0.001)) place.w = run.W * 0.5;
}

void C_RV_GRIFF::PlaceOnFront(RunState& run) {
    const double W = run.W;
    Place& place = run.place;
    const std::string frontKind = GetStringGlobal(val::FRONT_KIND, "", 0);
    const double fromTop = handle::TableDouble(this, keys::DIMZ_D, 0.0, ROW_FROM_TOP, run.handleModel);
    place.count = 1;
    place.x = W * 0.5;
    place.z = run.fullHeight - fromTop;
    if ((frontKind == names::FRONT_SCHUBKASTEN || frontKind == names::FRONT_KLAPPE) && W > TWO_HANDLES_ABOVE_WIDTH &&
        handle::TableLong(this, keys::ZWEI_GRIFFE_MOEGLICH_L, 1, run.handleModel, "") == 1) {
        place.x = handle::TableDouble(this, keys::DIMX_D, 0.0, ROW_TWO_HANDLES, run.handleModel);
        place.count = 2;
    }
    if (run.hinge.empty()) return;
    double side = handle::TableDouble(this, keys::DIMX_D, 0.0, ROW_DOOR_SIDE, run.handleModel);
    if (CQzMath3D::Equal(side, 0, 0.001)) side = place.w * 0.5;
    // Below a door hung from the bottom the table's distance counts from the
    // front's lower edge.
    const std::string& hinge = run.hinge;
    if (hinge == names::HINGE_LEFT) {
        place.x = W - side;
    } else if (hinge == names::HINGE_RIGHT) {
        place.x = side;
    } else if (hinge == HINGE_LEFT_BELOW) {
        place.x = W - side;
        place.z = fromTop;
    } else if (hinge == HINGE_RIGHT_BELOW) {
        place.x = side;
        place.z = fromTop;
    }
}

void C_RV_GRIFF::Graphics(const RunState& run) {
    const Place& place = run.place;
    const std::string graphic = da_util::InheritedAssemblyName(*this, DEFAULT_HANDLE_GRAPHIC);
    handle::PlaceAssembly(this, graphic, handle::GRAPHIC, place.w, place.d, place.h, place.x, 0, place.z);
    // The second handle mirrors the first about the middle of the front.
    if (place.count == 2)
        handle::PlaceAssembly(this, graphic, MIRRORED_GRAPHIC, place.w, place.d, place.h, run.W - place.x, 0, place.z);
}

void C_RV_GRIFF::PlaceByNeighbours(Place& place, const std::string& handleModel) {
    CPO_QZ* area = GetRvTools()->GetFittingMasterInsertPointer(this);
    if (area == nullptr || area->GetParent() == nullptr) return;
    const double top = area->GetPosZ() + area->GetDimZ();
    const double left = area->GetPosX();
    const double right = area->GetPosX() + area->GetDimX();
    CDaUtil* util = GetDaUtil();
    bool leftNeighbour = false, rightNeighbour = false;
    for (CPO_QZ* other : area->GetParent()->GetChildren()) {
        if (other == area || other->GetChildCount() == 0) continue;
        if (!CQzMath3D::Equal(other->GetPosZ() + other->GetDimZ(), top, CQzMath3D::EpsilonMed)) continue;
        CPO_QZ* front = other->GetFirstChild();
        // Hinged doors open away from the front beside them; they never share its handle line.
        if (front->GetClassId() == cls::C_FI_DREHTUER) continue;
        if (util->GetAusfuehrung(front, finish::GRIFFMODELL, false) != handleModel) continue;
        if (CQzMath3D::Equal(other->GetPosX() + other->GetDimX(), left, FLUSH_GAP))
            leftNeighbour = true;
        else if (CQzMath3D::Equal(other->GetPosX(), right, FLUSH_GAP))
            rightNeighbour = true;
    }
    const double W = GetDimX();
    if (leftNeighbour && rightNeighbour) {
        // Between two neighbours the handle runs across the whole front.
        place.w = W - 2 * EDGE_INSET;
        place.x = place.w * 0.5 + EDGE_INSET;
    } else if (leftNeighbour) {
        place.x = place.w * 0.5 + EDGE_INSET;
    } else if (rightNeighbour) {
        place.x = W - place.w * 0.5 - EDGE_INSET;
    }
}
