#include "objects/components/C_RV_DREHTUER_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/side_common.h"

namespace {

using namespace pelvok;

constexpr long HANDLE_COLOUR = 512;  // finish
constexpr long BG_MAIN = 87489485, BG_SUB = 651;
constexpr long PLAIN_PICK_BOX = 1;
constexpr long SINGLE = 1;
constexpr long SURCHARGE_TYPE = 0;

const std::string GRAFIK_ZUSATZ_FRONT_S = "PELVOK_GRAFIK_ZUSATZ_FRONT_S";
const std::string GRAFIK_ANSCHLAG_ZUSATZ_S = "PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S";
const std::string BG_TEXTURES_GRIFF_ZUSATZ_S = "PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S";

const std::string HINGE_SUFFIX_DEFAULT = "_L";
const std::string ROW_DOOR = "Drehtuer";
const std::string FRONT_DOOR = "Front_Tuer";
const std::string PART_EXTRA_DEPTH = "ZusatzTiefe";
const std::string HANDLE_TIPON = "Griff_TipOn";
const std::string FAMILY_VENEER = "Furnier";
const std::string POSITION_TEXT = "Position: ";
const std::string GLOBAL_DIRECTORY = "pelvok-global";
const std::string VENEER_LINE_STYLE = "CONTINUOUS01";
constexpr double VENEER_LINE_WIDTH = -11.0;
constexpr long VENEER_LINE_COLOUR = -1;

// The part on the inner face is offered above this height and width (both strict).
constexpr double INNER_PART_MIN_HEIGHT = 2100, INNER_PART_MIN_WIDTH = 480;
// The face panel is offered on a door in the left half of a cabinet wider than this.
constexpr double PANEL_MIN_CABINET_WIDTH = 541;
constexpr double PANEL_DEPTH = 3;

}  // namespace

// An accessory option of the door: its key, the child pairs of its assembly
// and surcharge, and the part's size and position relative to the door.
struct C_RV_DREHTUER_TELSAN::Accessory {
    long key;
    long bgMain, bgSub;
    long surchargeMain, surchargeSub;
    double w, d, h;
    CQzPoint3D at;
};

C_RV_DREHTUER_TELSAN::C_RV_DREHTUER_TELSAN() { AddKey(mark::LOWEST_PRICE_GROUP_FRONT); }

void C_RV_DREHTUER_TELSAN::Run() {
    RunFrame(__LINE__, "C_RV_DREHTUER_TELSAN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        CQzInfoCenter* info = GetQzInfoCenter();
        CPO_QZ* cabinet = sides::FindCabinet(this);
        const std::string model = GetStringGlobal(val::MODEL, "", 0);
        const std::string bgName = GetStringGlobal(val::COMPONENT_BG_NAME, "", 0);
        const std::string cabinetHinge = sides::CabinetFeature(cabinet, feat::ANSCHLAG_S);
        const std::string hingeSuffix = info->BgApDataTableGetInfoValue(this, val::HINGE_CODE, HINGE_SUFFIX_DEFAULT, 0);
        double extraDepth = 0;

        AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE));
        const std::string handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
        const std::string handleColour = util->GetAusfuehrung(this, HANDLE_COLOUR, false);
        const std::string frontKind = sides::CabinetFinish(cabinet, finish::FRONTTYP);

        C_MASTER_RV::Run();
        const double w = GetDimX(), d = GetDimY(), h = GetDimZ();
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, w, d, h, PLAIN_PICK_BOX, false);

        // A front of another kind has its own door graphics, except in the
        // corner wardrobe, whose doors are always plain doors.
        std::string graphicSuffix =
            info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", ROW_DOOR, handleModel, true);
        if (frontKind != FRONT_DOOR && !HasTrait(sides::CabinetClassId(cabinet), Trait::CORNER_WARDROBE))
            graphicSuffix = info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", frontKind, handleModel, true);
        if (!graphicSuffix.empty()) {
            F_SS(GRAFIK_ZUSATZ_FRONT_S, graphicSuffix);
            F_SS(GRAFIK_ANSCHLAG_ZUSATZ_S, hingeSuffix);
            extraDepth = info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, handleModel, PART_EXTRA_DEPTH, true);
        } else {
            FeatureDelFeature(GRAFIK_ZUSATZ_FRONT_S);
            FeatureDelFeature(GRAFIK_ANSCHLAG_ZUSATZ_S);
        }

        const std::string handleTexture =
            info->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "", handleModel, handleColour, true);
        if (!handleTexture.empty())
            F_SS(BG_TEXTURES_GRIFF_ZUSATZ_S, handleTexture);
        else
            FeatureDelFeature(BG_TEXTURES_GRIFF_ZUSATZ_S);

        if (IfIsKey(mark::TELSAN_DOOR_OWN_DEPTH)) extraDepth = 0;

        // The handle standing out in front of the door lies inside the assembly's box.
        CPO_QZ* leaf = util->ErstelleBaugruppe(this, bgName, BG_MAIN, BG_SUB);
        leaf->SetPos(0, -extraDepth, 0);
        leaf->SetDim(w, d + extraDepth, h);

        // The order names the door's position only where the cabinet does not
        // already name its hinge.
        std::string position;
        if (cabinetHinge.empty())
            position = POSITION_TEXT + info->GetTextFromManufacturerDirectory("", hingeSuffix, GLOBAL_DIRECTORY,
                                                                              names::MANUFACTURER);

        const Accessory innerPart{.key = opt::TELSAN_DOOR_ACCESSORY,
                                  .bgMain = 4564, .bgSub = 11, .surchargeMain = 8546, .surchargeSub = 8745,
                                  .w = 400, .d = 3, .h = 2000,
                                  .at = CQzPoint3D((w - 400) * 0.5, d, 100)};
        BuildAccessory(innerPart, h > INNER_PART_MIN_HEIGHT && w > INNER_PART_MIN_WIDTH, model, position);

        bool panelOffered = handleModel == HANDLE_TIPON;
        if (!panelOffered && cabinet != nullptr) {
            // Only a door that begins in the left half of a wide cabinet.
            double frame[4][4];
            cabinet->GetWorldMatrix(frame);
            CQzPoint3D corner;
            CQzMath3D::MatMulPunktInverse(frame, GetP1w(), corner, true);
            const double cabinetWidth = cabinet->GetDimX();
            panelOffered = cabinetWidth > PANEL_MIN_CABINET_WIDTH && cabinetWidth * 0.5 > corner.x;
        }
        const Accessory panel{.key = opt::TELSAN_DOOR_PANEL,
                              .bgMain = 4565, .bgSub = 12, .surchargeMain = 8547, .surchargeSub = 8746,
                              .w = w, .d = PANEL_DEPTH, .h = h,
                              .at = CQzPoint3D(0, -PANEL_DEPTH, 0)};
        BuildAccessory(panel, panelOffered, model, position);

        ChildRun(0);
    });
}

void C_RV_DREHTUER_TELSAN::BuildAccessory(const Accessory& a, bool offered, const std::string& model,
                                          const std::string& position) {
    if (!offered) {
        // The choice goes with the offer, so a door that no longer qualifies
        // does not get the part back when it grows again.
        DelKey(a.key);
        DelString(a.key);
        return;
    }
    AddKey(a.key);
    GetRvPolygonHelper()->PPQuader11(this, a.key, pick::FACE_MASK, false, pick::PICK_LEVEL, 0);
    const std::string choice = GetStringGlobal(a.key, "", 0);
    if (choice.empty()) return;

    CDaUtil* util = GetDaUtil();
    CPO_QZ* part = util->ErstelleBaugruppe(this, choice, a.bgMain, a.bgSub);
    part->SetDim(a.w, a.d, a.h);
    part->SetPos(a.at);

    const std::string article =
        GetArtikelTools()->GetArtikelNrFromProgTable(names::MANUFACTURER, model, a.w, a.d, a.h, 0, choice);
    if (article.empty()) {
        RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        return;
    }
    CPO_QZ* surcharge = util->ErstelleAufpreis(this, article, a.surchargeMain, a.surchargeSub, SINGLE, SURCHARGE_TYPE);
    surcharge->AddDoubleTemp(val::TMP_DIM_X, a.w);
    surcharge->AddDoubleTemp(val::TMP_DIM_Y, a.d);
    surcharge->AddDoubleTemp(val::TMP_DIM_Z, a.h);
    surcharge->AddString(val::FRONT_SURCHARGE_GUID, F_GS(feat::FRONTAUFPREISGUID, ""), true);
    if (!position.empty()) GetRvTools()->ErpVarnokPutAdditonalArticleText(surcharge, position, nullptr);
}

bool C_RV_DREHTUER_TELSAN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    CDaUtil* util = GetDaUtil();
    if (DrawsIntoFrontView(*this, view) &&
        GetRvTools()->GetAusfFamilie_VonProgproperties(this, util->GetAusfuehrungKey(this, finish::FRONTFARBE), 0,
                                                       false) == FAMILY_VENEER) {
        // Three standing strokes in the door's top right corner.
        const long style = GetQzMc()->LineStyleGetLineStyleByName(VENEER_LINE_STYLE, names::GLOBAL);
        const CQzPoint3D p2 = GetP2(), p6 = GetP6();
        const double h = GetDimZ();
        CGraphicObject* graphic = view->GetGraphicObject();
        auto line = [&](double dxFrom, double dzFrom, double dxTo, double dzTo) {
            graphic->AddLine(m, CQzPoint3D(p2.x + dxFrom, p2.y, p2.z + dzFrom),
                             CQzPoint3D(p6.x + dxTo, p6.y, p6.z + dzTo), style, VENEER_LINE_WIDTH, VENEER_LINE_COLOUR);
        };
        line(-100, h - 200, -100, -150);
        line(-75, h - 225, -75, -125);
        line(-50, h - 200, -50, -150);
    }
    return CPO_RV::EvaluateData4Print(view, m);
}
