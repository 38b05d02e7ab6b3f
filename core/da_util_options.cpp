// Carcase option transfers: an option the user picks on a carcase, compartment,
// bottom or shelf turns into the parts and surcharges it orders. Every option
// follows one pattern: offer the key with a pick box, read the choice (the
// inherited text at the key's index), look up the article, build the part and
// order it. An option that no longer applies is withdrawn in the same run,
// together with everything it built or wrote.
#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

using namespace pelvok;
using namespace pelvok::da_util;

namespace {

using Pair = ChildPair;

struct Box {
    double x, y, z, dx, dy, dz;
};

// Interior lighting of a compartment.
constexpr Pair LIGHT_ASSEMBLY{1, 1};
constexpr Pair LIGHT_SURCHARGE{5001, 1001};
const std::string LIGHT_POSITION_PART = "Position";
constexpr double LIGHT_DEPTH = 18.0;
constexpr double LIGHT_POSITION = 83.0;
constexpr double LIGHT_HEIGHT = 9.0;
constexpr double LIGHT_ASSEMBLY_EXTRA_HEIGHT = 50.0;  // room for the cable above the profile
constexpr double LIGHT_ORDER_HEIGHT = 8.5;

// Mirror back wall.
constexpr Pair MIRROR_WALL_ASSEMBLY{2, 2};
constexpr Pair MIRROR_WALL_SURCHARGE{5002, 1002};
constexpr double MIRROR_WALL_DEPTH = 4.0;
// Sizes the mirror back wall is made in: low and wide, or narrow and tall.
constexpr double MIRROR_WALL_WIDE_MAX_WIDTH = 1201.0;
constexpr double MIRROR_WALL_WIDE_MAX_HEIGHT = 401.0;
constexpr double MIRROR_WALL_TALL_MAX_WIDTH = 401.0;
constexpr double MIRROR_WALL_TALL_MAX_HEIGHT = 2001.0;

// Double back wall.
constexpr Pair DOUBLE_WALL_ASSEMBLY{3, 3};
constexpr Pair DOUBLE_WALL_SURCHARGE{5003, 1003};
constexpr double DOUBLE_WALL_DEPTH = 30.0;

// Hanging rail below a bottom.
constexpr Pair RAIL_ASSEMBLY{55445, 87887};
constexpr Pair RAIL_SURCHARGE{865454, 13453};
constexpr double RAIL_CLEARANCE = 81.001;  // free height the rail needs below the bottom
constexpr double RAIL_HEIGHT = 81.0;
constexpr double RAIL_DEPTH = 20.0;
constexpr double RAIL_WIDTH_LOSS = 1.0;
constexpr double RAIL_INSET_X = 0.5;

// Side lighting of a wardrobe.
constexpr Pair SIDE_LIGHT_SURCHARGE{154, 18553};
const std::string SIDE_LIGHT_DEFAULT_VARIANT = "1";

// Visible back wall.
constexpr Pair VISIBLE_WALL_ASSEMBLY{68468, 15687};
constexpr Pair VISIBLE_WALL_CORNER_ASSEMBLY{87984468, 68468546};
constexpr Pair VISIBLE_WALL_SURCHARGE{3545, 553};
constexpr double VISIBLE_WALL_THICKNESS = 19.0;
constexpr double VISIBLE_WALL_EXTRA_DEPTH = 20.0;
constexpr double VISIBLE_WALL_PROBE_LENGTH = 20.0;
constexpr double CORNER_ARTICLE_WIDTH_LOSS = 40.0;
constexpr long CORNER_PANEL_COUNT = 2;
constexpr double CORNER_PANEL_ROTATION = 90.0;
const char* const CORNER_ORDER_TEXT_FORMAT = "%s %sx%sx%s";
const char* const CORNER_ORDER_TEXT_LABEL = "Maße Rechts:";
const std::string AS_OUTER_SIDE = "Aussenseitenfarbe";
const std::string AS_CARCASE = "Korpusfarbe";

// Mirror and swivelling tray of the metal structure.
constexpr Pair MIRROR_ASSEMBLY{5445, 532213};
constexpr Pair MIRROR_SURCHARGE{546546, 754};
constexpr Pair TRAY_ASSEMBLY{5464253, 54619478};
constexpr Pair TRAY_SURCHARGE{546798546, 752584};
const std::string MIRROR_COMPOSED_ENDING = "EIG";  // ordered without it, kept in 10668
const char* const TRAY_LOG_FUNCTION = "CDaUtil::UebertragungAblageDrehbar";

// --- the shared steps of an option transfer ----------------------------------

std::string OfferOverObject(CPO_QZ* object, long key) {
    OfferOption(object, key);
    return OptionChoice(object, key);
}

std::string OfferOverBox(CPO_QZ* object, long key, const Box& b) {
    object->AddKey(key);
    GetRvPolygonHelper()->PPQuader11(object, b.x, b.y, b.z, b.dx, b.dy, b.dz, key, pick::FACE_MASK, false, pick::PICK_LEVEL,
                                     0);
    return OptionChoice(object, key);
}

// The option does not apply here: no offer, and nothing it built stays.
void Withdraw(CPO_QZ* object, long key, std::initializer_list<Pair> pairs) {
    object->DelKey(key);
    DropChildrenAt(object, pairs);
}

CPO_QZ* Assembly(CPO_QZ* object, const std::string& name, Pair p, const Box& b) {
    CPO_QZ* assembly = GetDaUtil()->ErstelleBaugruppe(object, name, p.main, p.sub);
    assembly->SetPos(b.x, b.y, b.z);
    assembly->SetDim(b.dx, b.dy, b.dz);
    return assembly;
}

// Orders the article with the size of the ordered part; an empty article
// leaves no surcharge and reports `conflict` on `conflictOn`.
CPO_QZ* Order(CPO_QZ* object, const std::string& article, Pair p, long count, double w, double d, double h,
              CPO_QZ* conflictOn, const std::string& conflict) {
    if (article.empty()) {
        DropChildAt(object, p);
        conflictOn->RedBoxAddEntry(conflict);
        return nullptr;
    }
    return SizedSurcharge(object, article, p, count, w, d, h);
}

std::string LastCharacter(const std::string& text) { return text.empty() ? std::string() : text.substr(text.size() - 1); }

// Height at which a compartment option starts: on a middle bottom the option
// sits on top of the bottom.
double OptionBase(const CPO_QZ* object) {
    return HasTrait(object->GetClassId(), Trait::MIDDLE_BOTTOM) ? object->GetDimZ() : 0.0;
}

double CtpDouble(CPO_QZ* object, const std::string& column, double def, const std::string& entry,
                 const std::string& part = "") {
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, column, def, entry, part, true);
}

// Colour of the visible back wall: as the outer sides, which may in turn be
// as the carcase. Empty when the wall keeps its own colour.
std::string VisibleWallColour(CPO_QZ* wardrobe) {
    CDaUtil* util = GetDaUtil();
    // A wardrobe's rear-wall variant "Aussenseitenfarbe" asks for the outer sides' colour.
    if (util->GetAusfuehrung(wardrobe, finish::RUECKWANDVARIANTE, false) != AS_OUTER_SIDE) return {};
    std::string colour = util->GetAusfuehrung(wardrobe, finish::AUSSENSEITENFARBE, false);
    if (colour == AS_CARCASE) colour = util->GetAusfuehrung(wardrobe, finish::KORPUSFARBE, false);
    return colour;
}

void SetOrClearColour(CPO_QZ* target, const std::string& colour) {
    if (target == nullptr) return;
    // The panel holds the colour itself in its rear-wall finish.
    const long index = GetDaUtil()->GetAusfuehrungKey(target, finish::RUECKWANDVARIANTE);
    if (colour.empty())
        target->DelString(index);
    else
        target->AddString(index, colour, true);
}

// Mirror and swivelling tray share everything but their pairs and the
// composed-article handling of the mirror.
struct MetalOption {
    long key;
    const std::string& possibleColumn;
    Pair assembly;
    Pair surcharge;
    bool composedArticle;
    const char* logFunction;  // null: no log lines
};

void TransferMetalOption(CPO_QZ* object, const std::string& row, const MetalOption& o) {
    const long possible = GetQzInfoCenter()->CtpTableGetInfoValue(object, o.possibleColumn, 0L, row, "", true);
    if (o.logFunction) LogRVFStamp2(o.logFunction, "moeglich: %d", static_cast<int>(possible));
    if (possible == 0) {
        Withdraw(object, o.key, {o.assembly, o.surcharge});
        return;
    }
    const double w = object->GetDimX(), d = object->GetDimY(), h = object->GetDimZ();
    const std::string choice = OfferOverBox(object, o.key, {0.0, 0.0, 0.0, w, d, h});
    if (o.logFunction) LogRVFStamp2(o.logFunction, "uebertragung: %s", choice.c_str());
    if (choice.empty()) {
        DropChildrenAt(object, {o.assembly, o.surcharge});
        return;
    }
    const double pw = CtpDouble(object, keys::DIMX_D, 0.0, row, choice);
    const double pd = CtpDouble(object, keys::DIMY_D, 0.0, row, choice);
    const double ph = CtpDouble(object, keys::DIMZ_D, 0.0, row, choice);
    if (o.logFunction) LogRVFStamp2(o.logFunction, "dimX: %f \t dimY: %f \t dimZ: %f", pw, pd, ph);
    const std::string article = ProgArticle(object, pw, pd, ph, choice);
    if (o.logFunction) LogRVFStamp2(o.logFunction, "artikelnummer: %s", article.c_str());

    Assembly(object, row + "_" + choice, o.assembly, {0.0, 0.0, 0.0, w, d, h});

    std::string ordered = article;
    const bool composed = o.composedArticle && article.ends_with(MIRROR_COMPOSED_ENDING);
    if (composed) ordered = article.substr(0, article.size() - MIRROR_COMPOSED_ENDING.size());
    CPO_QZ* surcharge = Order(object, ordered, o.surcharge, SINGLE, pw, pd, ph, object, keys::ARTIKELNICHTGEFUNDEN);
    if (surcharge == nullptr) return;
    if (composed)
        surcharge->AddString(val::COMPOSITION_TEXT, article, true);
    else
        surcharge->DelString(val::COMPOSITION_TEXT);
}

}  // namespace

void CDaUtil::UebertragungInnenbeleuchtungFachbereich(CPO_QZ* object, double hoehe) {
    const double w = object->GetDimX(), d = object->GetDimY(), z0 = OptionBase(object);
    const std::string choice = OfferOverBox(object, opt::COMPARTMENT_LIGHTING, {0.0, 0.0, z0, w, d, hoehe});
    if (choice.empty()) {
        DropChildrenAt(object, {LIGHT_ASSEMBLY, LIGHT_SURCHARGE});
        return;
    }
    const double depth = CtpDouble(object, keys::DIMY_D, LIGHT_DEPTH, choice);
    const double position = CtpDouble(object, keys::DIMY_D, LIGHT_POSITION, choice, LIGHT_POSITION_PART);
    const double height = CtpDouble(object, keys::DIMZ_D, LIGHT_HEIGHT, choice);
    const std::string article = ProgArticle(object, CQzMath3D::Round1mm(w), depth, height, choice);

    Assembly(object, choice, LIGHT_ASSEMBLY,
             {0.0, position, z0 + hoehe - height, w, depth, height + LIGHT_ASSEMBLY_EXTRA_HEIGHT});
    Order(object, article, LIGHT_SURCHARGE, SINGLE, w, depth, LIGHT_ORDER_HEIGHT, object, keys::ARTIKELNICHTGEFUNDEN);
}

double CDaUtil::UebertragungSpiegelrueckwand(CPO_QZ* object, double versatz, double hoehe) {
    const double w = object->GetDimX(), d = object->GetDimY(), z0 = OptionBase(object);
    const bool wide = w < MIRROR_WALL_WIDE_MAX_WIDTH && hoehe < MIRROR_WALL_WIDE_MAX_HEIGHT;
    const bool tall = w < MIRROR_WALL_TALL_MAX_WIDTH && hoehe < MIRROR_WALL_TALL_MAX_HEIGHT;
    if (!(hoehe > 0.0 && (wide || tall))) {
        Withdraw(object, opt::MIRROR_BACK_WALL, {MIRROR_WALL_ASSEMBLY, MIRROR_WALL_SURCHARGE});
        return 0.0;
    }
    const std::string choice = OfferOverBox(object, opt::MIRROR_BACK_WALL, {0.0, 0.0, z0, w, d, hoehe});
    if (choice.empty()) {
        DropChildrenAt(object, {MIRROR_WALL_ASSEMBLY, MIRROR_WALL_SURCHARGE});
        return 0.0;
    }
    const double depth = CtpDouble(object, keys::DIMY_D, MIRROR_WALL_DEPTH, choice);
    const std::string article =
        ProgArticle(object, CQzMath3D::Round1mm(w), depth, CQzMath3D::Round1mm(hoehe), choice);
    CPO_QZ* wall = Assembly(object, choice, MIRROR_WALL_ASSEMBLY, {0.0, d - (depth + versatz), z0, w, depth, hoehe});
    Order(object, article, MIRROR_WALL_SURCHARGE, SINGLE, w, depth, hoehe, wall, keys::ARTIKELNICHTGEFUNDEN);
    return depth;
}

double CDaUtil::UbertragungDoppelteRueckwand(CPO_QZ* object, double /*versatz*/, double hoehe) {
    // The double back wall stands at the very back; the offset only matters to
    // the walls in front of it.
    const double w = object->GetDimX(), d = object->GetDimY(), z0 = OptionBase(object);
    const std::string choice = OfferOverBox(object, opt::DOUBLE_BACK_WALL, {0.0, 0.0, z0, w, d, hoehe});
    const long finishKey = GetAusfuehrungKey(object, finish::DOPPELTE_RUECKWAND);
    if (choice.empty()) {
        object->DelKey(finishKey);
        DropChildrenAt(object, {DOUBLE_WALL_ASSEMBLY, DOUBLE_WALL_SURCHARGE});
        return 0.0;
    }
    object->AddKey(finishKey);
    const double depth = CtpDouble(object, keys::DIMY_D, DOUBLE_WALL_DEPTH, choice);
    const std::string article =
        ProgArticle(object, CQzMath3D::Round1mm(w), depth, CQzMath3D::Round1mm(hoehe), choice);
    CPO_QZ* wall = Assembly(object, choice, DOUBLE_WALL_ASSEMBLY, {0.0, d - depth, z0, w, depth, hoehe});
    Order(object, article, DOUBLE_WALL_SURCHARGE, SINGLE, w, depth, hoehe, wall, keys::ARTIKELNICHTGEFUNDEN);
    return depth;
}

void CDaUtil::UebertragungUnterBodenKleiderstange(CPO_QZ* boden) {
    const double w = boden->GetDimX(), d = boden->GetDimY();
    double length = RAIL_CLEARANCE;
    if (ProbeWithFilter(boden, {mark::INTERIOR_PART}, CQzPoint3D(w * 0.5, d * 0.5, 0.0), CQzPoint3D(0.0, 0.0, -1.0),
                        length) != nullptr) {
        // Something stands right below: no room for a rail, and the stored
        // choice goes with the option.
        WithdrawKeyAndText(boden, opt::HANGING_RAIL_BELOW_BOTTOM);
        DropChildrenAt(boden, {RAIL_ASSEMBLY, RAIL_SURCHARGE});
        return;
    }
    const std::string choice = OfferOverObject(boden, opt::HANGING_RAIL_BELOW_BOTTOM);
    if (choice.empty()) {
        DropChildrenAt(boden, {RAIL_ASSEMBLY, RAIL_SURCHARGE});
        return;
    }
    const double rw = w - RAIL_WIDTH_LOSS;
    Assembly(boden, choice, RAIL_ASSEMBLY,
             {RAIL_INSET_X, (d - RAIL_DEPTH) * 0.5, -RAIL_HEIGHT, rw, RAIL_DEPTH, RAIL_HEIGHT});
    const std::string article = ProgArticle(boden, rw, RAIL_DEPTH, RAIL_HEIGHT, choice);
    Order(boden, article, RAIL_SURCHARGE, SINGLE, rw, RAIL_DEPTH, RAIL_HEIGHT, boden,
          keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
}

void CDaUtil::UebertragungBeleuchtungSchrankSeitlich(CPO_QZ* schrank) {
    const std::string choice = OfferOverObject(schrank, opt::WARDROBE_SIDE_LIGHTING);
    if (choice.empty()) {
        schrank->FeatureDelFeature(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S);
        DropChildAt(schrank, SIDE_LIGHT_SURCHARGE);
        return;
    }
    schrank->F_SS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "_" + choice);
    std::string variant = SIDE_LIGHT_DEFAULT_VARIANT;
    if (HasTrait(schrank->GetClassId(), Trait::SLIDING_DOOR_WARDROBE))
        variant = LastCharacter(schrank->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""));
    const double w = schrank->GetDimX(), d = schrank->GetDimY(), h = schrank->GetDimZ();
    const std::string article = ProgArticle(schrank, w, d, h, choice, variant);
    if (article.empty()) {
        DropChildAt(schrank, SIDE_LIGHT_SURCHARGE);
        schrank->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        return;
    }
    // Only the height is ordered; the profile runs the full height of the side.
    CPO_QZ* surcharge = ErstelleAufpreis(schrank, article, SIDE_LIGHT_SURCHARGE.main, SIDE_LIGHT_SURCHARGE.sub, SINGLE,
                                         PLAIN_SURCHARGE);
    surcharge->AddDoubleTemp(val::TMP_DIM_Z, h);
}

double CDaUtil::UebertragungSichtrueckwand(CPO_QZ* schrank, bool linksAnMittelseite, bool rechtsAnMittelseite) {
    const double w = schrank->GetDimX(), d = schrank->GetDimY(), h = schrank->GetDimZ();
    const std::initializer_list<Pair> parts = {VISIBLE_WALL_ASSEMBLY, VISIBLE_WALL_CORNER_ASSEMBLY,
                                               VISIBLE_WALL_SURCHARGE};
    // A wardrobe with a wall behind either back corner shows no back wall.
    const bool wallLeft =
        Strahlsuche(schrank, mark::WALL, 0.0, d, h * 0.5, 0.0, 1.0, 0.0, VISIBLE_WALL_PROBE_LENGTH);
    const bool wallRight =
        Strahlsuche(schrank, mark::WALL, w, d, h * 0.5, 0.0, 1.0, 0.0, VISIBLE_WALL_PROBE_LENGTH);
    if (wallLeft || wallRight) {
        Withdraw(schrank, opt::VISIBLE_BACK_WALL, parts);
        return 0.0;
    }
    std::string choice = OfferOverObject(schrank, opt::VISIBLE_BACK_WALL);
    if (choice.empty()) {
        DropChildrenAt(schrank, parts);
        return 0.0;
    }

    const double m = schrank->F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, DEFAULT_MIDDLE_SIDE);
    const double eL = linksAnMittelseite ? m * 0.5 : 0.0;
    const double eR = rechtsAnMittelseite ? m * 0.5 : 0.0;
    double panelWidth = w + eL + eR;
    double panelX = -eL;
    double articleWidth = w;
    long count = SINGLE;
    const long id = schrank->GetClassId();

    if (HasTrait(id, Trait::SLIDING_DOOR_WARDROBE)) {
        panelX = m;
        panelWidth = w - 2.0 * m;
        choice += "_" + LastCharacter(schrank->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""));
    }
    CPO_QZ* cornerPanel = nullptr;
    double cornerWidth = 0.0;
    if (HasTrait(id, Trait::CORNER_WARDROBE)) {
        articleWidth = w - CORNER_ARTICLE_WIDTH_LOSS;
        count = CORNER_PANEL_COUNT;
        cornerWidth = w + eR;
        cornerPanel = Assembly(schrank, choice, VISIBLE_WALL_CORNER_ASSEMBLY,
                               {w + VISIBLE_WALL_THICKNESS, -eR, 0.0, cornerWidth, VISIBLE_WALL_THICKNESS, h});
        cornerPanel->SetRot(0.0, 0.0, CORNER_PANEL_ROTATION);
        panelWidth += VISIBLE_WALL_THICKNESS - eR;
    } else {
        DropChildAt(schrank, VISIBLE_WALL_CORNER_ASSEMBLY);
    }

    CPO_QZ* panel =
        Assembly(schrank, choice, VISIBLE_WALL_ASSEMBLY, {panelX, d, 0.0, panelWidth, VISIBLE_WALL_THICKNESS, h});
    const std::string article = ProgArticle(schrank, articleWidth, VISIBLE_WALL_THICKNESS, h, choice);
    CPO_QZ* surcharge = Order(schrank, article, VISIBLE_WALL_SURCHARGE, count, panelWidth, VISIBLE_WALL_THICKNESS, h,
                              schrank, keys::ARTIKELNICHTGEFUNDEN);
    if (surcharge != nullptr) {
        GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
        if (cornerPanel != nullptr)
            GetRvTools()->ErpVarnokPutAdditonalArticleText(
                surcharge,
                Qz2StringFormat(CORNER_ORDER_TEXT_FORMAT, CORNER_ORDER_TEXT_LABEL, Qz2String(cornerWidth).c_str(),
                                Qz2String(VISIBLE_WALL_THICKNESS).c_str(), Qz2String(h).c_str()),
                nullptr);
    }

    const std::string colour = surcharge != nullptr ? VisibleWallColour(schrank) : std::string();
    SetOrClearColour(panel, colour);
    SetOrClearColour(surcharge, colour);
    SetOrClearColour(cornerPanel, colour);
    // The extra depth stands also without an article: the wall is planned.
    return VISIBLE_WALL_EXTRA_DEPTH;
}

std::string CDaUtil::UebertragungTablarZuMittelboden(CPO_QZ* tablar, std::string standard) {
    const std::string choice = OfferOverBox(tablar, opt::SHELF_AS_MIDDLE_BOTTOM,
                                            {0.0, 0.0, 0.0, tablar->GetDimX(), tablar->GetDimY(), tablar->GetDimZ()});
    return choice.empty() ? standard : choice;
}

void CDaUtil::UebertragungSpiegel(CPO_QZ* object, std::string zeile) {
    TransferMetalOption(object, zeile,
                        {opt::MIRROR, keys::SPIEGEL_MOEGLICH_L, MIRROR_ASSEMBLY, MIRROR_SURCHARGE, true, nullptr});
}

void CDaUtil::UebertragungAblageDrehbar(CPO_QZ* object, std::string zeile) {
    TransferMetalOption(object, zeile,
                        {opt::SWIVEL_TRAY, keys::ABLAGE_DREHBAR_MOEGLICH_L, TRAY_ASSEMBLY, TRAY_SURCHARGE, false,
                         TRAY_LOG_FUNCTION});
}
