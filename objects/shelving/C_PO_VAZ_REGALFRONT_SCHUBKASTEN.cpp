#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"

#include <algorithm>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "objects/shelving/shelving_fronts.h"

using namespace pelvok;
using namespace pelvok::shelving_fronts;
using pelvok::shelving::Side;

namespace {

constexpr long PLAIN_PICK_BOX = 1;
const std::string FRONT_TYPE_ENTRY = "RegalfrontSchubkasten";
const std::string THICKNESS_ENTRY = "Materialstaerke";
const std::string THICKNESS_PART = "Boeden";
constexpr double DEFAULT_THICKNESS = 25.0;

// The drawer keeps this joint to whatever is below and above it.
constexpr double JOINT = 3.0;
constexpr double PROBE = 35.0;
constexpr double GAP_ON_BOARD = 17.0;
// A low drawer between two boards needs another drawer above it.
constexpr double LOW_DRAWER = 125.0;
constexpr double HIGHEST_POSITION = 1800.0;

const std::string BACK_PANEL_KEY = "_Rueckwand";
const std::string BOX_SIDE_TABLE = "-aufpreis";
const std::string BOX_SIDE_ENTRY = "SchubkastenZargenHoehe";
constexpr double LOW_BOX_BELOW = 100.0;
const std::string LOW_BOX_SIDE = "83";

constexpr long GRAPHIC_MAIN = 1, GRAPHIC_SUB = 0;

const std::string PRINT_DRAWER = "SU/RW";
const std::string PRINT_DRAWER_AT_REAR = "RW/SU";
constexpr double PRINT_SHIFT = 100.0;
constexpr double PRINT_HEIGHT = 70.0;

}  // namespace

C_PO_VAZ_REGALFRONT_SCHUBKASTEN::C_PO_VAZ_REGALFRONT_SCHUBKASTEN()
    : ShelvingPart(cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN) {}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGALFRONT_SCHUBKASTEN::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const double t =
        info->CtpTableGetInfoValue(this, keys::DIMX_D, DEFAULT_THICKNESS, THICKNESS_ENTRY, THICKNESS_PART, true);
    Finishes f = ReadFinishes(this, false);
    f.frontType = MappedFrontType(this, FRONT_TYPE_ENTRY, f.frontType);
    const double w = GetDimX(), h = GetDimZ();
    double d = GetDimY();

    const std::string constructionType = BaseRun();

    ApplyInheritedVeneer(this, f);
    util->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(this, f.backFamily);
    WriteVeneerFeature(this, f);

    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, w, d, h, PLAIN_PICK_BOX, false);
    shelving::WriteGridNames(*this);

    // As deep as the sides it stands between.
    const bool hasLeft = shelving::HasNeighbour(*this, Side::Left);
    const bool hasRight = shelving::HasNeighbour(*this, Side::Right);
    for (const CPO_QZ* n : shelving::Neighbours(*this, Side::Left))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) d = n->GetDimY();
    for (const CPO_QZ* n : shelving::Neighbours(*this, Side::Right))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALSEITE) d = std::min(d, n->GetDimY());

    std::string frontAnimation, rearAnimation;
    if (f.frontType == FRONT_WITH_BACK && SlidingDoorIn(this, Side::Front))
        frontAnimation = SUFFIX_NO_ANIMATION;
    if (f.frontType == REAR_WITH_BACK && SlidingDoorIn(this, Side::Behind))
        rearAnimation = SUFFIX_NO_ANIMATION;

    // Below: a board, else another drawer front whose stack gap this one keeps.
    bool boardBelow = false, foundBelow = false;
    double bottomShift = 0.0;
    if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALBODEN, w / 2, d / 2, 0.0, 0.0, 0.0, -1.0, PROBE)) {
        boardBelow = foundBelow = true;
        bottomShift = -JOINT;
        AddDouble(val::DRAWER_STACK_GAP, GAP_ON_BOARD, true);
    } else if (util->Strahlsuche(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, w / 2, d / 2, 0.0, 0.0, 0.0, -1.0,
                                 PROBE)) {
        foundBelow = true;
        AddDouble(val::DRAWER_STACK_GAP, 2 * JOINT + t, true);
    }

    // Above: the nearer of a drawer front and a board; a board wins a tie.
    const double toDrawer =
        util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, w / 2, d / 2, h, 0.0, 0.0, 1.0, PROBE);
    const double toBoard =
        util->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALBODEN, w / 2, d / 2, h, 0.0, 0.0, 1.0, PROBE);
    bool boardAbove = false, foundAbove = false;
    double extra = 0.0;
    if (toBoard <= toDrawer && toBoard < PROBE) {
        boardAbove = foundAbove = true;
        extra = toBoard - JOINT;
    } else if (toBoard > toDrawer && toDrawer < PROBE) {
        foundAbove = true;
        extra = toDrawer - JOINT;
    }

    if (boardBelow && boardAbove && h <= LOW_DRAWER) RedBoxAddEntry(keys::BENOETIGT_OBEN_WEITEREN_SCHUBKASTEN);
    if (!hasLeft || !hasRight) RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
    if (!foundBelow || !foundAbove) RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    if (GetPosZ() > HIGHEST_POSITION) RedBoxAddEntry(keys::SCHUBKASTEN_ZU_HOCH_VERPLANT);

    SetDimY(d);
    // The box reaches up to what is above, so that it finds it as a neighbour.
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, w, d, h + extra + JOINT,
                                                  cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, pick::FACE_MASK, false, false);

    const bool atRear = f.frontType == REAR_WITHOUT_BACK || f.frontType == REAR_WITH_BACK;
    const std::string rotation = atRear ? SUFFIX_ROTATED : "";
    SetFlag(this, val::VAZ_FRONT_AT_REAR, atRear);
    WriteRotationFeature(this, f, rotation);

    util->ErzeugeGenlineByKey(this, f.model + BACK_PANEL_KEY + rotation, h, false, false, "", "");
    WriteColourTexture(this, f.frontFamily);

    std::string boxSide = info->ZweiBereicheTableGetInfoValue(this, BOX_SIDE_TABLE, BOX_SIDE_ENTRY, h, d);
    if (h < LOW_BOX_BELOW) boxSide = LOW_BOX_SIDE;
    F_SD(feat::ZARGE_DZ_D, atof_QZ(boxSide, __LINE__, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN::Run"));

    F_SD(ffeat::GENLINE_DIMZ_ANPASSUNG_D, JOINT);
    F_SD(ffeat::GENLINE_POSZ_UNTERSTE_ANPASSUNG_D, bottomShift);
    F_SD(ffeat::FRONT_DIMZ_ANPASSUNG_D, extra);
    F_SS(ffeat::OHNE_ANIMATION_ZUSATZ_S, frontAnimation);
    F_SS(ffeat::HINTEN_OHNE_ANIMATION_ZUSATZ_S, rearAnimation);
    if (!rotation.empty()) frontAnimation.clear();

    CPO_QZ* graphic =
        util->ErstelleBaugruppe(this, constructionType + rotation + frontAnimation, GRAPHIC_MAIN, GRAPHIC_SUB);
    graphic->SetDim(w, d, h);

    shelving::Article(*this, {names::MANUFACTURER, f.model, w, d, h, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN,
                              constructionType, ""});

    AddDouble(shelving::val::DRAWN_Z, extra, true);
    GetOutline()->Clear();
    GetOutline()->AddVertex(CQzPoint3D(0.0, 0.0, 0.0), 0, false, 0, nullptr);
    GetOutline()->AddVertex(CQzPoint3D(w, d, h + extra), 0, false, 0, nullptr);
    ChildRun(0);
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    PrintCode print;
    print.code = GetLongLocal(val::VAZ_FRONT_AT_REAR, 0) != 0 ? PRINT_DRAWER_AT_REAR : PRINT_DRAWER;
    print.x = print.shiftX = GetDimX() / 2 - PRINT_SHIFT;
    print.z = PRINT_HEIGHT;
    DrawFrontCode(this, view, matrix, print);
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGALFRONT_SCHUBKASTEN::SetAlignByDrop(long side, double matrix[4][4]) {
    CPO_QZ* hit = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(this);
    if (hit == nullptr) return CPO_MASTERPO::SetAlignByDrop(side, matrix);
    const long hitClass = hit->GetClassId();
    if (hitClass == cls::C_PO_VAZ_REGALBODEN) return DropOnBoard(this, hit, JOINT);
    if (hitClass == cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN) {
        // On top of the drawer below, lifted by the gap that drawer keeps.
        GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(this, true, false);
        MovePOTopDown(hit->GetDoubleGlobal(val::DRAWER_STACK_GAP, 0.0, 0));
        Run();
        return true;
    }
    if (hitClass == cls::C_PO_VAZ_REGALSEITE && shelving::IsVariant(*hit))
        return shelving::PlaceOnHit(*this, *hit, CQzPoint3D(hit->GetDimX(), 0.0, JOINT));
    return CPO_MASTERPO::SetAlignByDrop(side, matrix);
}
