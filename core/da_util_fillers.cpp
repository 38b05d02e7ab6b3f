// Filler panels that close the gap between a wardrobe and the wall or the
// ceiling, and genlines (plinths, cornices) asked for by key. The fillers leave
// the insets the plinth and the top cornice must respect as features on the
// wardrobe; a filler that is switched off or emptied takes them away again.
#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

using namespace pelvok;
using namespace pelvok::da_util;

namespace {

using Pair = ChildPair;

constexpr double FILLER_DEPTH = 83.0;
constexpr double WALL_SEARCH_LENGTH = 80.0;  // the widest gap a filler closes
// The filler overlaps the outer side by half of what the side is thicker than
// the joint, and keeps this joint to it.
constexpr double FILLER_JOINT = 3.0;
constexpr double FRONT_SEARCH_Y = -20.0;
constexpr double SLIDING_SEARCH_Y = 56.0;
constexpr double SLIDING_SEARCH_Y_STB1 = 47.0;
const std::string FRONT_VARIANT_STB1 = "STB1";
const std::string SLIDING_GRAPHIC_SUFFIX = "_Schiebetuer";
constexpr double CORNER_RIGHT_ROTATION = -90.0;
const std::string CORNER_LEFT_SUFFIX = "_Eck_L";
const std::string CORNER_RIGHT_SUFFIX = "_Eck_R";
constexpr double SIDE_INSET_FACTOR = -0.5;  // a genline end at a middle side reaches to its middle

// One side's filler: where it searches, what it builds, what it leaves.
struct Side {
    long key;
    double direction;  // -1 left, +1 right
    Pair assembly;
    Pair surcharge;
    const std::string& plinthInset;
    const std::string& plinthOverhang;
    const std::string& widthAfterMiddleSide;
    long otherKey;
};

const Side LEFT{opt::FILLER_LEFT,
                -1.0,
                {8465, 187},
                {46865, 123},
                feat::SOCKEL_EINSTAND_LINKS_D,
                feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D,
                feat::BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D,
                opt::FILLER_RIGHT};
const Side RIGHT{opt::FILLER_RIGHT,
                 1.0,
                 {8466, 188},
                 {46866, 124},
                 feat::SOCKEL_EINSTAND_RECHTS_D,
                 feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D,
                 feat::BLENDEN_BREITE_NACH_MITTELSEITE_RECHTS_D,
                 opt::FILLER_LEFT};

std::string Offer(CPO_QZ* object, long key) {
    OfferOption(object, key);
    return OptionChoice(object, key);
}

double MiddleSide(const CPO_QZ* wardrobe, double def) {
    return wardrobe->F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, def);
}

void RemovePlinthFeatures(CPO_QZ* wardrobe, const Side& s) {
    wardrobe->FeatureDelFeature(s.plinthInset);
    wardrobe->FeatureDelFeature(s.plinthOverhang);
    wardrobe->FeatureDelFeature(s.widthAfterMiddleSide);
}

// The sliding-door graphic suffix belongs to both fillers; it goes once
// neither side has a filler any more.
bool OtherSideHasFiller(const CPO_QZ* wardrobe, const Side& s) {
    return wardrobe->IfIsKey(s.otherKey) && !OptionChoice(wardrobe, s.otherKey).empty();
}

// Nothing of this side's filler stays: its parts, surcharge and insets.
double NoFiller(CPO_QZ* wardrobe, const Side& s) {
    RemovePlinthFeatures(wardrobe, s);
    if (!OtherSideHasFiller(wardrobe, s)) wardrobe->FeatureDelFeature(feat::GRAFIKZUSATZ_BLENDEN_S);
    DropChildrenAt(wardrobe, {s.assembly, s.surcharge});
    return 0.0;
}

// Distance from (x, y, z) along (dirX, 0, dirZ) to the wall or ceiling: the
// whole search length when none stands within it, so a free-standing wardrobe
// gets the widest filler. False when the wardrobe already touches the wall:
// there is nothing to close.
bool WallGap(CPO_QZ* wardrobe, double x, double y, double z, double dirX, double dirZ, double& gap) {
    gap = GetDaUtil()->StrahlsucheAufAbstand(wardrobe, mark::WALL, x, y, z, dirX, 0.0, dirZ, WALL_SEARCH_LENGTH);
    return CQzMath3D::Greater(gap, 0.0, LENGTH_TOLERANCE);
}

// "<finish group>: <finish>" of the wardrobe's front colour, for the order.
std::string FrontColourOrderText(CPO_QZ* wardrobe) {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string group = info->GetFinishGroupsTextFromManufacturerDirectory(
        names::MANUFACTURER, Qz2String(util->GetAusfuehrungKey(wardrobe, finish::FRONTFARBE)), "");
    const std::string colour = info->GetFinishTextFromManufacturerDirectory(
        names::MANUFACTURER, util->GetAusfuehrung(wardrobe, finish::FRONTFARBE, false), "");
    return Qz2StringFormat("%s", (group + ": " + colour).c_str());
}

double SideFiller(CPO_QZ* wardrobe, bool switchedOff, const Side& s) {
    if (switchedOff) {
        // A neighbouring wardrobe stands there: the option and its choice go.
        WithdrawKeyAndText(wardrobe, s.key);
        return NoFiller(wardrobe, s);
    }
    const double w = wardrobe->GetDimX(), d = wardrobe->GetDimY(), h = wardrobe->GetDimZ();
    const double m = MiddleSide(wardrobe, DEFAULT_MIDDLE_SIDE);
    const double sideOverlap = (m - FILLER_JOINT) * 0.5;
    const long id = wardrobe->GetClassId();
    const bool sliding = HasTrait(id, Trait::SLIDING_DOOR_WARDROBE);
    const bool right = s.direction > 0.0;

    // Where the search starts and where the filler would stand.
    double searchX = 0.0, searchY = FRONT_SEARCH_Y;
    if (sliding) {
        searchY = wardrobe->F_GS(feat::FRONTVARIANTE_S, "") == FRONT_VARIANT_STB1 ? SLIDING_SEARCH_Y_STB1
                                                                                   : SLIDING_SEARCH_Y;
        searchX = right ? w : 0.0;
    } else {
        searchX = right ? w + sideOverlap + FILLER_JOINT : -sideOverlap - FILLER_JOINT;
    }
    const std::string choice = Offer(wardrobe, s.key);
    if (choice.empty()) return NoFiller(wardrobe, s);
    double gap = 0.0;
    // At the wall the choice stays for when the wardrobe moves away again.
    if (!WallGap(wardrobe, searchX, searchY, h * 0.5, s.direction, 0.0, gap)) return NoFiller(wardrobe, s);

    double x = right ? searchX : searchX - gap;
    double y = searchY;
    if (sliding) {
        // The sliding-door wardrobe's plinth keeps its own ends.
        RemovePlinthFeatures(wardrobe, s);
        wardrobe->F_SS(feat::GRAFIKZUSATZ_BLENDEN_S, SLIDING_GRAPHIC_SUFFIX);
    } else {
        wardrobe->F_SD(s.plinthInset, -(gap + FILLER_JOINT + sideOverlap));
        wardrobe->F_SD(s.plinthOverhang, gap - sideOverlap);
        wardrobe->F_SD(s.widthAfterMiddleSide, gap - sideOverlap);
        wardrobe->FeatureDelFeature(feat::GRAFIKZUSATZ_BLENDEN_S);
    }
    double rotation = 0.0;
    if (HasTrait(id, Trait::CORNER_WARDROBE)) {
        if (right) {
            x = w - wardrobe->F_GD(feat::CFT_CR_D, 0.0) - m;
            y = -sideOverlap - FILLER_JOINT;
            rotation = CORNER_RIGHT_ROTATION;
        } else {
            y = d - wardrobe->F_GD(feat::CFT_RV_D, 0.0) + y;
        }
    }

    const std::string article = ProgArticle(wardrobe, gap, FILLER_DEPTH, h, choice);
    CPO_QZ* filler = GetDaUtil()->ErstelleBaugruppe(wardrobe, choice, s.assembly.main, s.assembly.sub);
    filler->SetDim(gap, FILLER_DEPTH, h);
    filler->SetPos(x, y, 0.0);
    filler->SetRot(0.0, 0.0, rotation);

    if (article.empty()) {
        DropChildAt(wardrobe, s.surcharge);
        wardrobe->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
    } else {
        CPO_QZ* surcharge = SizedSurcharge(wardrobe, article, s.surcharge, SINGLE, gap, FILLER_DEPTH, h);
        GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
        GetRvTools()->ErpVarnokPutAdditonalArticleText(surcharge, FrontColourOrderText(wardrobe), nullptr);
    }
    return m * 0.5;
}

void RemoveTopFeatures(CPO_QZ* wardrobe) {
    for (const std::string* key : {&feat::BLENDE_OBEN_EINSTAND_VORNE_D, &feat::BLENDE_OBEN_EINSTAND_HINTEN_D,
                                   &feat::BLENDE_OBEN_EINSTAND_SEITLICH_L_D, &feat::BLENDE_OBEN_EINSTAND_SEITLICH_R_D,
                                   &feat::BLENDE_OBEN_DIMZ_D})
        wardrobe->FeatureDelFeature(*key);
}

}  // namespace

double CDaUtil::SchrankVerblendungLinks(CPO_QZ* schrank, bool abgeschaltet) {
    return SideFiller(schrank, abgeschaltet, LEFT);
}

double CDaUtil::SchrankVerblendungRechts(CPO_QZ* schrank, bool abgeschaltet) {
    return SideFiller(schrank, abgeschaltet, RIGHT);
}

double CDaUtil::SchrankVerblendungOben(CPO_QZ* schrank, bool abgeschaltet, bool nachbarRechts, bool eckschrank) {
    if (abgeschaltet) {
        WithdrawKeyAndText(schrank, opt::FILLER_TOP);
        RemoveTopFeatures(schrank);
        return 0.0;
    }
    const std::string choice = Offer(schrank, opt::FILLER_TOP);
    double gapAbove = 0.0;
    if (choice.empty() || !WallGap(schrank, schrank->GetDimX() * 0.5, 0.0, schrank->GetDimZ(), 0.0, 1.0, gapAbove)) {
        RemoveTopFeatures(schrank);
        return 0.0;
    }
    const double m = MiddleSide(schrank, DEFAULT_MIDDLE_SIDE);
    const double left = -m - schrank->F_GD(feat::BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D, 0.0);
    double right = schrank->F_GD(feat::BLENDEN_BREITE_NACH_MITTELSEITE_RECHTS_D, 0.0);
    // Beside a right neighbour the cornice stops at the shared side.
    if (!nachbarRechts) right += m;
    schrank->F_SD(feat::BLENDE_OBEN_EINSTAND_VORNE_D, 0.0);
    schrank->F_SD(feat::BLENDE_OBEN_EINSTAND_HINTEN_D, 0.0);
    schrank->F_SD(feat::BLENDE_OBEN_EINSTAND_SEITLICH_L_D, left);
    schrank->F_SD(feat::BLENDE_OBEN_EINSTAND_SEITLICH_R_D, -right);
    schrank->F_SD(feat::BLENDE_OBEN_DIMZ_D, gapAbove);
    RvGenTools* gen = GetRvGenTools();
    if (eckschrank) {
        gen->AddGenlineByKey(schrank, choice + CORNER_LEFT_SUFFIX, "");
        gen->AddGenlineByKey(schrank, choice + CORNER_RIGHT_SUFFIX, "");
    } else {
        gen->AddGenlineByKey(schrank, choice, "");
    }
    return 0.0;
}

void CDaUtil::ErzeugeGenlineByKey(CPO_QZ* object, std::string key, double hoehe, bool linksAnMittelseite,
                                  bool rechtsAnMittelseite, std::string keyZusatz, std::string extra) {
    const double m = MiddleSide(object, 0.0);
    CQzInfoCenter* info = GetQzInfoCenter();
    const double front = info->CtpTableGetInfoValue(object, keys::EINSTAND_VORNE_D, 0.0, key, "", true);
    const double back = info->CtpTableGetInfoValue(object, keys::EINSTAND_HINTEN_D, 0.0, key, "", true);
    const double side = info->CtpTableGetInfoValue(object, keys::EINSTAND_SEITLICH_D, 0.0, key, "", true);
    double left = linksAnMittelseite ? m * SIDE_INSET_FACTOR : side;
    double right = rechtsAnMittelseite ? m * SIDE_INSET_FACTOR : side;
    // A filler beside the piece moves the genline's end out to the filler.
    const double fillerLeft = object->F_GD(feat::SOCKEL_EINSTAND_LINKS_D, 0.0);
    const double fillerRight = object->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, 0.0);
    if (!CQzMath3D::Equal(fillerLeft, 0.0, LENGTH_TOLERANCE)) left = fillerLeft;
    if (!CQzMath3D::Equal(fillerRight, 0.0, LENGTH_TOLERANCE)) right = fillerRight;

    object->F_SD(feat::EINSTAND_VORNE_D, front);
    object->F_SD(feat::EINSTAND_HINTEN_D, back);
    object->F_SD(feat::EINSTAND_SEITLICH_L_D, left);
    object->F_SD(feat::EINSTAND_SEITLICH_R_D, right);
    object->F_SD(feat::DIMZ_D, hoehe);
    GetRvGenTools()->AddGenlineByKey(object, key + keyZusatz, extra);
}
