/*
 * Builds the handle of a sliding door in one run. RunBody reads the finishes and the hinge code
 * into a RunState, names the graphic and works out the handle's table size and its place across
 * the door. It then runs the base class, adds a pick box, sets the height, places one or two
 * graphics and the own assembly, and hands the sizes and count to telsan::SellAndCheck. RunState
 * carries every value between these steps, so Read must come first and z is only filled after the
 * base run. The print override adds veneer strokes in the front view.
 */
#include "objects/components/C_RV_GRIFF_TELSAN_SCHIEBETUER.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/handle_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace telsan = pelvok::handle::telsan;
namespace val = pelvok::val;

// Main and sub number of the second graphic of a middle pair; the first graphic always uses
// handle::GRAPHIC.
constexpr da_util::ChildPair MIDDLE_PAIR_GRAPHIC{8716, 7877};
// Hinge code of a handle in the middle of the door; Place gives it two places and a count of 2.
const std::string HINGE_MIDDLE = "_M";
// On this front variant the handle sits at the hinge side's edge, not the other.
const std::string VARIANT_AT_HINGE = "STB1";
// Table row prefix; the hinge code is appended to it, e.g. ROW_SLIDING + HINGE_MIDDLE for the
// middle pair's graphic suffix.
const std::string ROW_SLIDING = "Schiebetuer";
// The pick box reaches this far in front of the handle.
constexpr double PICK_REACH = 40;

}  // namespace

// The lowest-price-group mark is added once, when the object is constructed, not on each run.
C_RV_GRIFF_TELSAN_SCHIEBETUER::C_RV_GRIFF_TELSAN_SCHIEBETUER() { AddKey(pelvok::mark::LOWEST_PRICE_GROUP_FRONT); }

// What one run reads of the handle and its door and works out from them.
struct C_RV_GRIFF_TELSAN_SCHIEBETUER::RunState {
    std::string assembly;
    // Hinge code from the data table; HINGE_LEFT when the table has none.
    std::string hinge;
    std::string frontFamily;
    std::string colourFamily;
    std::string variant;
    std::string handleModel;
    std::string colour;
    // The handle model plus, where the table asks for it, a hinge-dependent suffix; Graphics
    // derives the second graphic's name from it.
    std::string graphicName;
    double W = 0, D = 0, fullHeight = 0;  // the handle's own size
    double w = 0, d = 0, h = 0;           // the handle's size from the table
    double x = 0, x2 = 0, y = 0, z = 0;   // x2: the second of a middle pair
    // How many handles are drawn and sold; only a middle hinge raises it to 2.
    long count = 1;
    // How far the own assembly reaches out in front for a handle that stands out; stays 0 without
    // a graphic suffix.
    double extraDepth = 0;
};

void C_RV_GRIFF_TELSAN_SCHIEBETUER::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_GRIFF_TELSAN_SCHIEBETUER::Run", [&] { RunBody(); });
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::RunBody() {
    RunState run;
    Read(run);
    GraphicFeatures(run);
    Place(run);

    // The base run comes after the size and place are known but before the pick box and height
    // that use them.
    C_MASTER_RV::Run();
    // The pick box covers the handle's own size, shifted PICK_REACH (40) towards -y so it reaches
    // in front of the handle.
    GetRvPolygonHelper()->PPQuader12(this, 0, -PICK_REACH, 0, run.W, run.D, run.fullHeight, pelvok::pick::PLAIN_BOX,
                                     false);
    // Height from the floor is the table's value plus the world z of P1, e.g. 1000 + 50 = 1050; it
    // is read after the base run.
    run.z = handle::TableDouble(this, keys::DIMZ_D, 0.0, run.handleModel, telsan::ROW_FROM_FLOOR) + GetP1w().z;

    Graphics(run);
    OwnAssembly(run);
    // The table size, not the handle's own size, is sold, with the count of 1 or 2 and the handle
    // colour finish.
    telsan::SellAndCheck(this, run.w, run.d, run.h, run.handleModel, run.colourFamily, run.frontFamily, run.count,
                         finish::GRIFFFARBE);
    ChildRun(0);
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::Read(RunState& run) {
    CDaUtil* util = GetDaUtil();
    run.assembly = da_util::InheritedAssemblyName(*this);
    run.hinge = GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, telsan::HINGE_LEFT, 0);
    // Adding the front colour's key offers that finish on this handle.
    AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE));
    run.frontFamily = telsan::Family(this, finish::FRONTFARBE);
    run.colourFamily = telsan::Family(this, finish::GRIFFFARBE);
    run.variant = util->GetAusfuehrung(this, finish::FRONTVARIANTE, false);
    run.handleModel = util->GetAusfuehrung(this, finish::SCHIEBETUER_GRIFFMODELL, false);
    run.colour = util->GetAusfuehrung(this, finish::SCHIEBETUER_GRIFFFARBE, false);
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::GraphicFeatures(RunState& run) {
    run.graphicName = run.handleModel;
    // Only with the flag set in the hinge row is a suffix appended; the lookup falls back to the
    // hinge code itself, so with no table entry the name becomes model plus hinge code.
    if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 0, run.handleModel, telsan::ROW_WITH_HINGE) == 1)
        run.graphicName += handle::TableText(this, keys::GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S, run.hinge,
                                             ROW_SLIDING + run.hinge, run.handleModel);
    F_SS(handle::GRAFIKNAME_S, run.graphicName);

    // A texture suffix for this model and colour is set, and an empty one removes the feature so
    // no earlier value stays on the object.
    const std::string texture = handle::TableText(this, keys::BG_TEXTURE_ZUSATZ_S, "", run.handleModel, run.colour);
    if (!texture.empty())
        F_SS(handle::BG_TEXTURES_GRIFF_ZUSATZ_S, texture);
    else
        FeatureDelFeature(handle::BG_TEXTURES_GRIFF_ZUSATZ_S);
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::Place(RunState& run) {
    run.W = GetDimX();
    run.D = GetDimY();
    run.fullHeight = GetDimZ();
    // Each table size falls back to the handle's own size when the model has no entry.
    run.w = handle::TableDouble(this, keys::DIMX_D, run.W, run.handleModel, "");
    run.d = handle::TableDouble(this, keys::DIMY_D, run.D, run.handleModel, "");
    run.h = handle::TableDouble(this, keys::DIMZ_D, run.fullHeight, run.handleModel, "");
    const double tableX = handle::TableDouble(this, keys::DIMX_D, 0.0, run.handleModel, telsan::ROW_PLACE);
    run.y = handle::TableDouble(this, keys::DIMY_D, 0.0, run.handleModel, telsan::ROW_PLACE);
    run.x = run.x2 = tableX;
    // The table's place counts from the edge the handle sits at; the variant
    // at the hinge swaps the two edges.
    const double atRightEdge = run.W + tableX - run.w * 0.5, atLeftEdge = run.w * 0.5 - tableX;
    const std::string& hinge = run.hinge;
    // With VARIANT_AT_HINGE the left hinge takes the right edge and the right hinge the left; a
    // middle hinge is ignored there and keeps tableX with a count of 1.
    if (run.variant == VARIANT_AT_HINGE) {
        if (hinge == telsan::HINGE_LEFT) run.x = atRightEdge;
        else if (hinge == telsan::HINGE_RIGHT) run.x = atLeftEdge;
    } else if (hinge == telsan::HINGE_LEFT) {
        run.x = atLeftEdge;
    } else if (hinge == telsan::HINGE_RIGHT) {
        run.x = atRightEdge;
    } else if (hinge == HINGE_MIDDLE) {
        run.x2 = atRightEdge;
        run.x = atLeftEdge;
        run.count = 2;
    }
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::Graphics(const RunState& run) {
    // The flag is read here from the row without hinge and defaults to 0, so no graphic at all is
    // placed unless the table sets it to 1.
    if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 0, run.handleModel, "") != 1) return;
    handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, handle::GRAPHIC, run.w, run.d, run.h, run.x, run.y, run.z);
    // Only a handle counted twice is drawn twice: with the variant at the
    // hinge both graphics would lie on one place and one is sold.
    if (run.count != 2) return;
    CPO_QZ* second = handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, MIDDLE_PAIR_GRAPHIC, run.w, run.d, run.h, run.x2,
                                           run.y, run.z);
    // With a suffix in the middle row, the second graphic's name is graphicName with its last
    // HINGE_CODE_LENGTH characters replaced by HINGE_LEFT; a name shorter than that becomes just
    // HINGE_LEFT.
    if (!handle::TableText(this, keys::GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S, "", ROW_SLIDING + HINGE_MIDDLE,
                           run.handleModel)
             .empty()) {
        // The second of a middle pair is drawn as the left-hinged one.
        const std::string& name = run.graphicName;
        const std::string stem = name.size() >= telsan::HINGE_CODE_LENGTH
                                     ? name.substr(0, name.size() - telsan::HINGE_CODE_LENGTH)
                                     : "";
        second->F_SS(handle::GRAFIKNAME_S, stem + telsan::HINGE_LEFT);
    } else {
        // Without a middle-row suffix the second graphic carries no graphic name of its own.
        second->FeatureDelFeature(handle::GRAFIKNAME_S);
    }
}

void C_RV_GRIFF_TELSAN_SCHIEBETUER::OwnAssembly(RunState& run) {
    // The suffix is written even when empty, so an empty table entry clears the front's suffix
    // feature.
    const std::string suffix = handle::TableText(this, keys::GRAFIK_ZUSATZ_S, "", ROW_SLIDING, run.handleModel);
    F_SS(handle::GRAFIK_ZUSATZ_FRONT_S, suffix);
    if (!suffix.empty()) {
        // The extra depth is only read when a suffix exists; otherwise it stays 0 and the hinge
        // feature is removed.
        run.extraDepth = handle::TableDouble(this, keys::DIMY_D, 0.0, run.handleModel, telsan::ROW_EXTRA_DEPTH);
        F_SS(handle::GRAFIK_ANSCHLAG_ZUSATZ_S, run.hinge);
    } else {
        FeatureDelFeature(handle::GRAFIK_ANSCHLAG_ZUSATZ_S);
    }
    // A handle standing out in front of the door lies inside the handle's assembly.
    handle::PlaceAssembly(this, run.assembly, telsan::OWN_ASSEMBLY, run.W, run.D + run.extraDepth, run.fullHeight, 0,
                          -run.extraDepth, 0);
}

bool C_RV_GRIFF_TELSAN_SCHIEBETUER::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    // Strokes are drawn only into the front view and only for a veneered front colour.
    if (pelvok::DrawsIntoFrontView(*this, view) && telsan::Family(this, finish::FRONTFARBE) == names::FAMILY_VENEER) {
        // Three standing strokes beside the handle's right edge.
        const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
        const CQzPoint3D p2 = GetP2(), p6 = GetP6();
        const double h = GetDimZ();
        CGraphicObject* graphic = view->GetGraphicObject();
        auto line = [&](double dx, double dzFrom, double dzTo) {
            graphic->AddLine(m, CQzPoint3D(p2.x + dx, p2.y, p2.z + dzFrom), CQzPoint3D(p6.x + dx, p6.y, p6.z + dzTo),
                             style, pelvok::VENEER_LINE_WIDTH, pelvok::VENEER_LINE_COLOUR);
        };
        // Three strokes 25 apart in x, left of P2 and P6; the middle one's ends are moved 25 in z
        // against the outer two.
        line(-75, h - 200, -150);
        line(-50, h - 225, -125);
        line(-25, h - 200, -150);
    }
    // The base print runs in every case, after any strokes.
    return CPO_RV::EvaluateData4Print(view, m);
}
