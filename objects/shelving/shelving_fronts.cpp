/*
 * Helpers that each act on one shelving front. ReadFinishes gathers the front's model, type and
 * finishes into a Finishes value, which the other helpers then read. ApplyInheritedVeneer rewrites
 * that value's veneer, so it must run before WriteVeneerFeature or BackPanelKeysAndVeneer, which
 * read it. HiddenAnimations scans the front and rear neighbour tables for sliding doors and hands
 * its result to WriteAnimations. DropOnBoard snaps a dropped front onto a board and places it
 * through the family's drop code.
 */
#include "objects/shelving/shelving_fronts.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/veneer_print.h"

namespace pelvok::shelving_fronts {

namespace {

const std::string BOARD_THICKNESS_ENTRY = "Materialstaerke";
const std::string BOARD_THICKNESS_PART = "Boeden";
constexpr double DEFAULT_BOARD_THICKNESS = 25.0;
const std::string NO_COLOUR_COMBINATION = "";

}  // namespace

// The catalogue entry is looked up for the front itself; when there is none, the 25 default comes
// back.
double BoardThickness(CPO_QZ* front) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(front, keys::DIMX_D, DEFAULT_BOARD_THICKNESS, BOARD_THICKNESS_ENTRY,
                                                   BOARD_THICKNESS_PART, true);
}

// Only the veneer direction honours veneerLocal; the front finish, front type and colour are read
// with false.
Finishes ReadFinishes(CPO_QZ* front, bool veneerLocal) {
    CDaUtil* util = GetDaUtil();
    Finishes f;
    f.model = front->GetStringLocal(val::MODEL, "");
    f.type = front->GetStringLocal(val::TYPE, "");
    f.frontKey = util->GetAusfuehrungKey(front, finish::VAZ_FRONT);
    f.front = util->GetAusfuehrung(front, finish::VAZ_FRONT, false);
    f.frontFamily = shelving::FinishFamily(f.model, f.frontKey, f.front);
    f.veneerKey = util->GetAusfuehrungKey(front, finish::VAZ_FURNIERRICHTUNG);
    f.veneer = util->GetAusfuehrung(front, finish::VAZ_FURNIERRICHTUNG, veneerLocal);
    f.frontType = util->GetAusfuehrung(front, finish::VAZ_FRONTTYP, false);
    // The colour finish only yields its family, which later decides the back-panel keys and the
    // rotation feature.
    const long backKey = util->GetAusfuehrungKey(front, finish::VAZ_FARBE);
    f.backFamily = shelving::FinishFamily(f.model, backKey, util->GetAusfuehrung(front, finish::VAZ_FARBE, false));
    return f;
}

std::string MappedFrontType(CPO_QZ* front, const std::string& entry, const std::string& chosen) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(front, keys::DEFAULT_RUECKWAND_RAUMTEILER_OPTION_S, chosen, entry,
                                                   chosen, true);
}

// The direction comes from the global text stored at the veneer key, so a direction inherited from
// above replaces what ReadFinishes read.
void ApplyInheritedVeneer(CPO_QZ* front, Finishes& f) {
    f.veneer = front->GetStringGlobal(f.veneerKey, "", 0);
    if (f.veneer.empty()) f.veneer = VENEER_LYING;
    // On a non-veneered front both the key and its text are deleted, so no stale direction stays
    // offered.
    if (f.frontFamily == FAMILY_VENEER) {
        front->AddKey(f.veneerKey);
        front->AddString(f.veneerKey, f.veneer, true);
    } else {
        front->DelKey(f.veneerKey);
        front->DelString(f.veneerKey);
    }
}

void WriteVeneerFeature(CPO_QZ* front, const Finishes& f) {
    // For example, a veneered front with direction "X" gets "_X"; a lying direction or a
    // non-veneered front removes the feature.
    if (f.frontFamily == FAMILY_VENEER && f.veneer != VENEER_LYING)
        front->F_SS(ffeat::FRONT_FURNIER_RICHTUNG_S, "_" + f.veneer);
    else
        front->FeatureDelFeature(ffeat::FRONT_FURNIER_RICHTUNG_S);
}

bool SlidingDoorIn(const CPO_QZ* front, shelving::Side side) {
    // Returns at the first sliding door in row order; a missing table has no rows and gives false.
    for (const CPO_QZ* n : shelving::Neighbours(*front, side))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER) return true;
    return false;
}

Animations HiddenAnimations(CPO_QZ* front, bool scanFront, bool scanBehind) {
    Animations a;
    // A face that is not scanned keeps an empty suffix, and WriteAnimations still writes it.
    if (scanFront && SlidingDoorIn(front, shelving::Side::Front)) a.front = SUFFIX_NO_ANIMATION;
    if (scanBehind && SlidingDoorIn(front, shelving::Side::Behind)) a.rear = SUFFIX_NO_ANIMATION;
    return a;
}

void WriteAnimations(CPO_QZ* front, const Animations& animations) {
    front->F_SS(ffeat::OHNE_ANIMATION_ZUSATZ_S, animations.front);
    front->F_SS(ffeat::HINTEN_OHNE_ANIMATION_ZUSATZ_S, animations.rear);
}

void BackPanelKeysAndVeneer(CPO_QZ* front, const Finishes& f) {
    // The keys come first, then the veneer feature, as the header's step order requires.
    GetDaUtil()->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(front, f.backFamily);
    WriteVeneerFeature(front, f);
}

void ReportMissingSupport(CPO_QZ* front, bool left, bool right, bool below, bool above) {
    // One entry per pair: a missing left, a missing right, or both missing each add the same
    // single entry.
    if (!left || !right) front->RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
    if (!below || !above) front->RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
}

void WriteColourTexture(CPO_QZ* front, const std::string& frontFamily) {
    // Without a combination for the family, the empty text is written as the feature rather than
    // deleting it.
    front->F_SS(ffeat::BG_TEXTURES_FRONT_ZUSATZ_S,
                GetQzInfoCenter()->CtpTableGetInfoValue(front, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S,
                                                        NO_COLOUR_COMBINATION, frontFamily, NO_COLOUR_COMBINATION,
                                                        true));
}

void WriteRotationFeature(CPO_QZ* front, const Finishes& f, const std::string& rotation) {
    // Both conditions must hold; any other front loses the feature.
    if (f.backFamily == FAMILY_GLOSS && f.frontType == REAR_WITH_BACK)
        front->F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, rotation);
    else
        front->FeatureDelFeature(feat::FRONT_GEDREHT_ZUSATZ_S);
}

void DrawFrontCode(CPO_QZ* front, CQzExportViewData* view, double matrix[4][4], const PrintCode& print) {
    // The depth is always the front's P1 depth, and the shift leaves Y at 0.
    const CQzPoint3D at(print.x, front->GetP1().y, print.z);
    // When nothing was printed, the veneer symbol is skipped too.
    if (!shelving::PrintCode(*front, view, matrix, at, {print.shiftX, 0.0, print.z}, print.code)) return;
    GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(
        front, view, GetDaUtil()->GetAusfuehrungKey(front, finish::VAZ_FURNIERRICHTUNG), matrix, 0.0, 0.0);
}

bool DropOnBoard(CPO_QZ* front, CPO_QZ* board, double lift) {
    CQzPoint3D p = GetQzMc()->PickGetPickPointLocal();
    // The picked depth is dropped, so the front always sits at the board's front face.
    p.y = 0.0;
    if (shelving::IsVariant(*board)) {
        p.x = 0.0;
        // Any picked height is replaced by the board's top plus lift.
        p.z = board->GetDimZ() + lift;
    } else if (shelving::SnapRounded(*front, 0.0, board->GetDimX(), p.x, p.x)) {
        // The grid counts from the board's left end; the front starts one
        // side further right.
        p.x += shelving::OVERLAP;
        p.z = board->GetDimZ() + lift;
    }
    // If the snap fails in basic mode, x and z stay as picked.
    return shelving::PlaceOnHit(*front, *board, p);
}

}  // namespace pelvok::shelving_fronts
