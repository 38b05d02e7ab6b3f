#include "objects/components/C_RV_DREHTUER_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"
#include "objects/components/handle_common.h"
#include "objects/components/side_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace doors = pelvok::doors;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
namespace names = pelvok::names;
namespace opt = pelvok::opt;
namespace pick = pelvok::pick;
namespace sides = pelvok::sides;
namespace val = pelvok::val;

const std::string ROW_DOOR = "Drehtuer";
const std::string GLOBAL_DIRECTORY = "pelvok-global";

// The part on the inner face is offered above this height and width (both strict).
constexpr double INNER_PART_MIN_HEIGHT = 2100, INNER_PART_MIN_WIDTH = 480;
// The face panel is offered on a door in the left half of a cabinet wider than this.
constexpr double PANEL_MIN_CABINET_WIDTH = 541;
constexpr double FACE_PANEL_DEPTH = 3;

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

// What one run reads of the door and its cabinet.
struct C_RV_DREHTUER_TELSAN::RunState {
    CPO_QZ* cabinet = nullptr;
    std::string model;
    std::string bgName;
    std::string cabinetHinge;
    std::string hingeSuffix;
    std::string handleModel;
    std::string handleColour;
    std::string frontKind;
    double w = 0, d = 0, h = 0;
    double extraDepth = 0;
};

C_RV_DREHTUER_TELSAN::C_RV_DREHTUER_TELSAN() { AddKey(mark::LOWEST_PRICE_GROUP_FRONT); }

void C_RV_DREHTUER_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_DREHTUER_TELSAN::Run", [&] { RunBody(); });
}

void C_RV_DREHTUER_TELSAN::RunBody() {
    RunState run;
    Read(run);

    C_MASTER_RV::Run();
    run.w = GetDimX();
    run.d = GetDimY();
    run.h = GetDimZ();
    GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, run.w, run.d, run.h, pick::PLAIN_BOX, false);

    HandleFeatures(run);
    Leaf(run);
    Accessories(run);
    ChildRun(0);
}

void C_RV_DREHTUER_TELSAN::Read(RunState& run) {
    CDaUtil* util = GetDaUtil();
    run.cabinet = sides::FindCabinet(this);
    run.model = GetStringGlobal(val::MODEL, "", 0);
    run.bgName = doors::LeafAssemblyName(*this);
    run.cabinetHinge = sides::CabinetFeature(run.cabinet, feat::ANSCHLAG_S);
    // A door the assembly names no hinge for hinges on the left.
    run.hingeSuffix =
        GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, handle::telsan::HINGE_LEFT, 0);

    AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE));
    run.handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
    run.handleColour = util->GetAusfuehrung(this, finish::GRIFFFARBE, false);
    run.frontKind = sides::CabinetFinish(run.cabinet, finish::FRONTTYP);
}

void C_RV_DREHTUER_TELSAN::HandleFeatures(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    // A front of another kind has its own door graphics, except in the
    // corner wardrobe, whose doors are always plain doors.
    std::string graphicSuffix =
        info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", ROW_DOOR, run.handleModel, true);
    if (run.frontKind != names::FRONT_TYPE_DOORS &&
        !pelvok::HasTrait(sides::CabinetClassId(run.cabinet), pelvok::Trait::CORNER_WARDROBE))
        graphicSuffix = info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", run.frontKind, run.handleModel,
                                                   true);
    if (!graphicSuffix.empty()) {
        F_SS(handle::GRAFIK_ZUSATZ_FRONT_S, graphicSuffix);
        F_SS(handle::GRAFIK_ANSCHLAG_ZUSATZ_S, run.hingeSuffix);
        run.extraDepth = info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.handleModel,
                                                    handle::telsan::ROW_EXTRA_DEPTH, true);
    } else {
        FeatureDelFeature(handle::GRAFIK_ZUSATZ_FRONT_S);
        FeatureDelFeature(handle::GRAFIK_ANSCHLAG_ZUSATZ_S);
    }

    const std::string handleTexture =
        info->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "", run.handleModel, run.handleColour, true);
    if (!handleTexture.empty())
        F_SS(handle::BG_TEXTURES_GRIFF_ZUSATZ_S, handleTexture);
    else
        FeatureDelFeature(handle::BG_TEXTURES_GRIFF_ZUSATZ_S);

    if (IfIsKey(mark::TELSAN_DOOR_OWN_DEPTH)) run.extraDepth = 0;
}

void C_RV_DREHTUER_TELSAN::Leaf(const RunState& run) {
    // The handle standing out in front of the door lies inside the assembly's box.
    CPO_QZ* leaf = GetDaUtil()->ErstelleBaugruppe(this, run.bgName, doors::LEAF_ASSEMBLY.main,
                                                  doors::LEAF_ASSEMBLY.sub);
    leaf->SetPos(0, -run.extraDepth, 0);
    leaf->SetDim(run.w, run.d + run.extraDepth, run.h);
}

void C_RV_DREHTUER_TELSAN::Accessories(const RunState& run) {
    const double w = run.w, d = run.d, h = run.h;
    // The order names the door's position only where the cabinet does not
    // already name its hinge.
    std::string position;
    if (run.cabinetHinge.empty())
        position = names::ORDER_TEXT_POSITION + GetQzInfoCenter()->GetTextFromManufacturerDirectory(
                                       "", run.hingeSuffix, GLOBAL_DIRECTORY, names::MANUFACTURER);

    const Accessory innerPart{.key = opt::TELSAN_DOOR_ACCESSORY,
                              .bgMain = 4564, .bgSub = 11, .surchargeMain = 8546, .surchargeSub = 8745,
                              .w = 400, .d = 3, .h = 2000,
                              .at = CQzPoint3D((w - 400) * 0.5, d, 100)};
    BuildAccessory(innerPart, h > INNER_PART_MIN_HEIGHT && w > INNER_PART_MIN_WIDTH, run.model, position);

    const Accessory panel{.key = opt::TELSAN_DOOR_PANEL,
                          .bgMain = 4565, .bgSub = 12, .surchargeMain = 8547, .surchargeSub = 8746,
                          .w = w, .d = FACE_PANEL_DEPTH, .h = h,
                          .at = CQzPoint3D(0, -FACE_PANEL_DEPTH, 0)};
    BuildAccessory(panel, PanelOffered(run), run.model, position);
}

bool C_RV_DREHTUER_TELSAN::PanelOffered(const RunState& run) {
    if (run.handleModel == names::HANDLE_TIPON) return true;
    if (run.cabinet == nullptr) return false;
    // Only a door that begins in the left half of a wide cabinet.
    double frame[4][4];
    run.cabinet->GetWorldMatrix(frame);
    CQzPoint3D corner;
    CQzMath3D::MatMulPunktInverse(frame, GetP1w(), corner, true);
    const double cabinetWidth = run.cabinet->GetDimX();
    return cabinetWidth > PANEL_MIN_CABINET_WIDTH && cabinetWidth * 0.5 > corner.x;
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
    CPO_QZ* surcharge =
        da_util::SizedSurcharge(this, article, {a.surchargeMain, a.surchargeSub}, da_util::SINGLE, a.w, a.d, a.h);
    surcharge->AddString(val::FRONT_SURCHARGE_GUID, F_GS(feat::FRONTAUFPREISGUID, ""), true);
    if (!position.empty()) GetRvTools()->ErpVarnokPutAdditonalArticleText(surcharge, position, nullptr);
}

bool C_RV_DREHTUER_TELSAN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    if (pelvok::DrawsIntoFrontView(*this, view) &&
        handle::telsan::Family(this, finish::FRONTFARBE) == names::FAMILY_VENEER) {
        // Three standing strokes in the door's top right corner.
        const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
        const CQzPoint3D p2 = GetP2(), p6 = GetP6();
        const double h = GetDimZ();
        CGraphicObject* graphic = view->GetGraphicObject();
        auto line = [&](double dxFrom, double dzFrom, double dxTo, double dzTo) {
            graphic->AddLine(m, CQzPoint3D(p2.x + dxFrom, p2.y, p2.z + dzFrom),
                             CQzPoint3D(p6.x + dxTo, p6.y, p6.z + dzTo), style, pelvok::VENEER_LINE_WIDTH,
                             pelvok::VENEER_LINE_COLOUR);
        };
        line(-100, h - 200, -100, -150);
        line(-75, h - 225, -75, -125);
        line(-50, h - 200, -50, -150);
    }
    return CPO_RV::EvaluateData4Print(view, m);
}
