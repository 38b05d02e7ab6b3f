#include "objects/shelving/shelving_fronts.h"

#include "core/CDaUtil.h"
#include "core/keys.h"

namespace pelvok::shelving_fronts {

namespace {

constexpr long FAMILY_LEVEL = 7;
constexpr long FRONT_VIEW = 50;
constexpr long TEXT_ALIGN = 4;
constexpr double TEXT_SIZE = 2.0;
const std::string PRINT_LINE_STYLE = "CONTINUOUS01";
const std::string NO_ENTRY = "";
constexpr double SIDE_THICKNESS = 25.0;

std::string Family(const std::string& model, long key, const std::string& finish) {
    return GetRvTools()->GetAusfFamilie_VonProgproperties(names::MANUFACTURER, model, key, finish, false,
                                                          FAMILY_LEVEL);
}

}  // namespace

Finishes ReadFinishes(CPO_QZ* front, bool veneerLocal) {
    CDaUtil* util = GetDaUtil();
    Finishes f;
    f.model = front->GetStringLocal(val::MODEL, "");
    f.type = front->GetStringLocal(val::TYPE, "");
    f.frontKey = util->GetAusfuehrungKey(front, ffinish::FRONT);
    f.front = util->GetAusfuehrung(front, ffinish::FRONT, false);
    f.frontFamily = Family(f.model, f.frontKey, f.front);
    f.veneerKey = util->GetAusfuehrungKey(front, ffinish::VENEER);
    f.veneer = util->GetAusfuehrung(front, ffinish::VENEER, veneerLocal);
    f.frontType = util->GetAusfuehrung(front, ffinish::FRONT_TYPE, false);
    const long backKey = util->GetAusfuehrungKey(front, ffinish::BACK_PANEL);
    f.backFamily = Family(f.model, backKey, util->GetAusfuehrung(front, ffinish::BACK_PANEL, false));
    return f;
}

std::string MappedFrontType(CPO_QZ* front, const std::string& entry, const std::string& chosen) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(front, keys::DEFAULT_RUECKWAND_RAUMTEILER_OPTION_S, chosen, entry,
                                                   chosen, true);
}

void ApplyInheritedVeneer(CPO_QZ* front, Finishes& f) {
    f.veneer = front->GetStringGlobal(f.veneerKey, "", 0);
    if (f.veneer.empty()) f.veneer = VENEER_LYING;
    if (f.frontFamily == FAMILY_VENEER) {
        front->AddKey(f.veneerKey);
        front->AddString(f.veneerKey, f.veneer, true);
    } else {
        front->DelKey(f.veneerKey);
        front->DelString(f.veneerKey);
    }
}

void WriteVeneerFeature(CPO_QZ* front, const Finishes& f) {
    if (f.frontFamily == FAMILY_VENEER && f.veneer != VENEER_LYING)
        front->F_SS(ffeat::FURNIER_RICHTUNG_S, "_" + f.veneer);
    else
        front->FeatureDelFeature(ffeat::FURNIER_RICHTUNG_S);
}

bool SlidingDoorIn(const CPO_QZ* front, shelving::Side side) {
    for (const CPO_QZ* n : shelving::Neighbours(*front, side))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER) return true;
    return false;
}

Animations HiddenAnimations(CPO_QZ* front, bool scanFront, bool scanBehind) {
    Animations a;
    if (scanFront && SlidingDoorIn(front, shelving::Side::Front)) a.front = SUFFIX_NO_ANIMATION;
    if (scanBehind && SlidingDoorIn(front, shelving::Side::Behind)) a.rear = SUFFIX_NO_ANIMATION;
    return a;
}

void WriteAnimations(CPO_QZ* front, const Animations& animations) {
    front->F_SS(ffeat::OHNE_ANIMATION_ZUSATZ_S, animations.front);
    front->F_SS(ffeat::HINTEN_OHNE_ANIMATION_ZUSATZ_S, animations.rear);
}

void BackPanelKeysAndVeneer(CPO_QZ* front, const Finishes& f) {
    GetDaUtil()->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(front, f.backFamily);
    WriteVeneerFeature(front, f);
}

void ReportMissingSupport(CPO_QZ* front, bool left, bool right, bool below, bool above) {
    if (!left || !right) front->RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
    if (!below || !above) front->RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
}

void WriteColourTexture(CPO_QZ* front, const std::string& frontFamily) {
    front->F_SS(ffeat::BG_TEXTURES_FRONT_ZUSATZ_S,
                GetQzInfoCenter()->CtpTableGetInfoValue(front, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, NO_ENTRY,
                                                        frontFamily, NO_ENTRY, true));
}

void WriteRotationFeature(CPO_QZ* front, const Finishes& f, const std::string& rotation) {
    if (f.backFamily == FAMILY_GLOSS && f.frontType == REAR_WITH_BACK)
        front->F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, rotation);
    else
        front->FeatureDelFeature(feat::FRONT_GEDREHT_ZUSATZ_S);
}

void SetFlag(CPO_QZ* object, long index, bool on) {
    if (on)
        object->AddLong(index, 1, true);
    else
        object->DelLong(index);
}

bool IsFrontView(CPO_QZ* front, CQzExportViewData* view) {
    return view != nullptr && view->GetViewKind() == FRONT_VIEW &&
           front->GetLongLocal(fval::PRINT_SUPPRESSED, 0) == 0;
}

void DrawFrontCode(CPO_QZ* front, CQzExportViewData* view, double matrix[4][4], const PrintCode& print) {
    if (!IsFrontView(front, view)) return;
    const long style = GetQzMc()->LineStyleGetLineStyleByName(PRINT_LINE_STYLE, names::GLOBAL);
    const CQzPoint3D offset(print.shiftX, 0.0, print.z);
    const CQzPoint3D at(print.x, front->GetP1().y, print.z);
    CGraphicText text = view->GetGraphicObject()->AddText(matrix, at, front->GetP2() + offset,
                                                          front->GetP3() + offset, print.code, TEXT_ALIGN, style);
    text.SetTextSize(TEXT_SIZE);
    GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(front, view, GetDaUtil()->GetAusfuehrungKey(front, ffinish::VENEER),
                                                  matrix, 0.0, 0.0);
}

bool DropOnBoard(CPO_QZ* front, CPO_QZ* board, double lift) {
    CQzPoint3D p = GetQzMc()->PickGetPickPointLocal();
    p.y = 0.0;
    if (shelving::IsVariant(*board)) {
        p.x = 0.0;
        p.z = board->GetDimZ() + lift;
    } else if (shelving::SnapRounded(*front, 0.0, board->GetDimX(), p.x, p.x)) {
        // The grid counts from the board's left end; the front starts one
        // side further right.
        p.x += SIDE_THICKNESS;
        p.z = board->GetDimZ() + lift;
    }
    return shelving::PlaceOnHit(*front, *board, p);
}

}  // namespace pelvok::shelving_fronts
