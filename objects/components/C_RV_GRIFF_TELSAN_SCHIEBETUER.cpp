#include "objects/components/C_RV_GRIFF_TELSAN_SCHIEBETUER.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/handle_common.h"

namespace {

using namespace pelvok;
namespace telsan = handle::telsan;

constexpr long FRONT_VARIANT = 521;  // finish
constexpr da_util::ChildPair SECOND_GRAPHIC{8716, 7877};
const std::string HINGE_DEFAULT = "_L", HINGE_LEFT = "_L", HINGE_RIGHT = "_R", HINGE_MIDDLE = "_M";
constexpr size_t HINGE_CODE_LENGTH = 2;
// On this front variant the handle sits at the hinge side's edge, not the other.
const std::string VARIANT_AT_HINGE = "STB1";
const std::string ROW_WITH_HINGE = "GrafikMitAnschlag";
const std::string ROW_SLIDING = "Schiebetuer";
const std::string ROW_PLACE = "GriffPosition";
const std::string ROW_FROM_FLOOR = "GriffPositionVonBoden";
const std::string ROW_EXTRA_DEPTH = "ZusatzTiefe";
const std::string FAMILY_VENEER = "Furnier";
// The pick box reaches this far in front of the handle.
constexpr double PICK_REACH = 40;
constexpr long PLAIN_PICK_BOX = 1;
const std::string VENEER_LINE_STYLE = "CONTINUOUS01";
constexpr double VENEER_LINE_WIDTH = -11.0;
constexpr long VENEER_LINE_COLOUR = -1;

}  // namespace

C_RV_GRIFF_TELSAN_SCHIEBETUER::C_RV_GRIFF_TELSAN_SCHIEBETUER() { AddKey(mark::LOWEST_PRICE_GROUP_FRONT); }

void C_RV_GRIFF_TELSAN_SCHIEBETUER::Run() {
    RunFrame(__LINE__, "C_RV_GRIFF_TELSAN_SCHIEBETUER::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string assembly = GetStringGlobal(val::COMPONENT_BG_NAME, "", 0);
        const std::string hinge = GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, HINGE_DEFAULT, 0);
        AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE));
        const std::string frontFamily = telsan::Family(this, finish::FRONTFARBE);
        const std::string colourFamily = telsan::Family(this, handle::COLOUR);
        const std::string variant = util->GetAusfuehrung(this, FRONT_VARIANT, false);
        const std::string handleModel = util->GetAusfuehrung(this, handle::SLIDING_MODEL, false);
        const std::string colour = util->GetAusfuehrung(this, handle::SLIDING_COLOUR, false);
        double extraDepth = 0;
        long count = 1;

        std::string graphicName = handleModel;
        if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 0, handleModel, ROW_WITH_HINGE) == 1)
            graphicName += handle::TableText(this, keys::GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S, hinge, ROW_SLIDING + hinge,
                                             handleModel);
        F_SS(handle::GRAFIKNAME_S, graphicName);

        const std::string texture = handle::TableText(this, keys::BG_TEXTURE_ZUSATZ_S, "", handleModel, colour);
        if (!texture.empty())
            F_SS(handle::BG_TEXTURES_GRIFF_ZUSATZ_S, texture);
        else
            FeatureDelFeature(handle::BG_TEXTURES_GRIFF_ZUSATZ_S);

        const double W = GetDimX(), D = GetDimY(), fullHeight = GetDimZ();
        const double w = handle::TableDouble(this, keys::DIMX_D, W, handleModel, "");
        const double d = handle::TableDouble(this, keys::DIMY_D, D, handleModel, "");
        const double h = handle::TableDouble(this, keys::DIMZ_D, fullHeight, handleModel, "");
        const double tableX = handle::TableDouble(this, keys::DIMX_D, 0.0, handleModel, ROW_PLACE);
        const double y = handle::TableDouble(this, keys::DIMY_D, 0.0, handleModel, ROW_PLACE);
        double x = tableX, x2 = tableX;
        // The table's place counts from the edge the handle sits at; the
        // variant at the hinge swaps the two edges.
        const double atRightEdge = W + tableX - w * 0.5, atLeftEdge = w * 0.5 - tableX;
        if (variant == VARIANT_AT_HINGE) {
            if (hinge == HINGE_LEFT) x = atRightEdge;
            else if (hinge == HINGE_RIGHT) x = atLeftEdge;
        } else if (hinge == HINGE_LEFT) {
            x = atLeftEdge;
        } else if (hinge == HINGE_RIGHT) {
            x = atRightEdge;
        } else if (hinge == HINGE_MIDDLE) {
            x2 = atRightEdge;
            x = atLeftEdge;
            count = 2;
        }

        C_MASTER_RV::Run();
        GetRvPolygonHelper()->PPQuader12(this, 0, -PICK_REACH, 0, W, D, fullHeight, PLAIN_PICK_BOX, false);
        const double z = handle::TableDouble(this, keys::DIMZ_D, 0.0, handleModel, ROW_FROM_FLOOR) + GetP1w().z;

        if (handle::TableLong(this, keys::GRAFIK_NOTWENDIG_L, 0, handleModel, "") == 1) {
            handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, handle::GRAPHIC, w, d, h, x, y, z);
            // Only a handle counted twice is drawn twice: with the variant at
            // the hinge both graphics would lie on one place and one is sold.
            if (count == 2) {
                CPO_QZ* second = handle::PlaceAssembly(this, telsan::GRAPHIC_NAME, SECOND_GRAPHIC, w, d, h, x2, y, z);
                if (!handle::TableText(this, keys::GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S, "", ROW_SLIDING + HINGE_MIDDLE,
                                       handleModel)
                         .empty()) {
                    // The second of a middle pair is drawn as the left-hinged one.
                    const std::string stem =
                        graphicName.size() >= HINGE_CODE_LENGTH
                            ? graphicName.substr(0, graphicName.size() - HINGE_CODE_LENGTH)
                            : "";
                    second->F_SS(handle::GRAFIKNAME_S, stem + HINGE_LEFT);
                } else {
                    second->FeatureDelFeature(handle::GRAFIKNAME_S);
                }
            }
        }

        const std::string suffix = handle::TableText(this, keys::GRAFIK_ZUSATZ_S, "", ROW_SLIDING, handleModel);
        F_SS(handle::GRAFIK_ZUSATZ_FRONT_S, suffix);
        if (!suffix.empty()) {
            extraDepth = handle::TableDouble(this, keys::DIMY_D, 0.0, handleModel, ROW_EXTRA_DEPTH);
            F_SS(handle::GRAFIK_ANSCHLAG_ZUSATZ_S, hinge);
        } else {
            FeatureDelFeature(handle::GRAFIK_ANSCHLAG_ZUSATZ_S);
        }
        // A handle standing out in front of the door lies inside the handle's assembly.
        handle::PlaceAssembly(this, assembly, telsan::OWN_ASSEMBLY, W, D + extraDepth, fullHeight, 0, -extraDepth, 0);

        telsan::SellAndCheck(this, w, d, h, handleModel, colourFamily, frontFamily, count, handle::COLOUR);
        ChildRun(0);
    });
}

bool C_RV_GRIFF_TELSAN_SCHIEBETUER::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    if (DrawsIntoFrontView(*this, view) && handle::telsan::Family(this, finish::FRONTFARBE) == FAMILY_VENEER) {
        // Three standing strokes beside the handle's right edge.
        const long style = GetQzMc()->LineStyleGetLineStyleByName(VENEER_LINE_STYLE, names::GLOBAL);
        const CQzPoint3D p2 = GetP2(), p6 = GetP6();
        const double h = GetDimZ();
        CGraphicObject* graphic = view->GetGraphicObject();
        auto line = [&](double dx, double dzFrom, double dzTo) {
            graphic->AddLine(m, CQzPoint3D(p2.x + dx, p2.y, p2.z + dzFrom), CQzPoint3D(p6.x + dx, p6.y, p6.z + dzTo),
                             style, VENEER_LINE_WIDTH, VENEER_LINE_COLOUR);
        };
        line(-75, h - 200, -150);
        line(-50, h - 225, -125);
        line(-25, h - 200, -150);
    }
    return CPO_RV::EvaluateData4Print(view, m);
}
