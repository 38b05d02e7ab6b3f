/*
 * Builds a hinged-door wardrobe, plain or corner, from its finishes, the carcase-type table and
 * the wardrobes standing beside it. Run drives one Lauf through fixed stages. Vorbereitung reads
 * sizes and finishes before the base run. Then come the ceiling check, the neighbour probes,
 * fillers, plinth, front and its surcharges, sides and outline, and the children run last. The
 * neighbour flags from Nachbarn feed Blenden, Sockel, Front, Seiten and Umriss, and the filler
 * sizes from Blenden set the front's size, so that order must hold. Konstruktor,
 * Grundanbauverhalten, SetAlignByDrop and PreFirstRun give both wardrobe classes their shared
 * setup, add-on, drop and first-run behaviour.
 */
#include "objects/planning/drehtuerenschrank_common.h"

#include <optional>
#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::drehtuerenschrank {
namespace {

// Tolerance for size comparisons and slack added to probe lengths, so a neighbour exactly one side
// thickness away still counts as touching.
constexpr double TOL = 0.001;
constexpr long PLAIN_PICK_BOX = 1;
constexpr long PROBE_MODE = 1;

// Rows of the carcase-type table and their defaults.
const std::string CTP_SCHRANK = "Drehtuerenschrank";
const std::string CTP_MITTELSEITE = "Mittelseite";
const std::string CTP_SOCKELPLATTE = "Sockelplatte";
const std::string CTP_WANDABSTAND = "WandabstandSeitlich";
const std::string CTP_DECKENABSTAND = "Deckenabstand";
const std::string CTP_FITTINGKORREKTUR = "FittingKorrektur";
constexpr double DEFAULT_MITTELSEITE = 19.0;
constexpr double DEFAULT_SOCKELHOEHE = 30.0;
constexpr double DEFAULT_WANDABSTAND = 40.0;
constexpr double DEFAULT_DECKENABSTAND = 30.0;

// Constructor values: the add-on type group and the host's piece settings.
const std::string TYPGRUPPE = "Drehtuerenschrank";
constexpr long ADDON_ON = 1;
constexpr long KIND_CODE_WARDROBE = 3;
constexpr long ADDON_MODE_OFF = 0;

// Plinth genlines.
const std::string GL_SOCKEL = "Sockelplatte";
const std::string GL_SOCKEL_ECK_L = "Sockelplatte_Eck_L";
const std::string GL_SOCKEL_ECK_R = "Sockelplatte_Eck_R";

// A child's two identifiers, passed together to the creation calls.
struct Paar {
    long main;
    long sub;
};
constexpr Paar MITTELSEITE{84634, 848};
constexpr Paar AUSSENSEITE_LINKS{84635, 849};
constexpr Paar AUSSENSEITE_RECHTS{84636, 850};
constexpr Paar HAUPTBAUGRUPPE{846458, 54};
constexpr Paar FRONTBEREICH{84413, 2112};
constexpr Paar FRONTAUFPREIS{34845, 875};
constexpr Paar FARBABSETZUNG{6756, 344};  // plus the component's number

// Sides and the composition text.
const std::string RICHTUNG_LINKS = "_Links";
const std::string RICHTUNG_RECHTS = "_Rechts";
const std::string AUFBAU = "DREHTUERENSCHRANK";
const std::string AUFBAU_AUSSENSEITE = "_AUSSENSEITE";
const std::string AUFBAU_MITTELSEITE = "_MITTELSEITE";
const std::string ORDER_MITTELSEITE = "Mittelseite: ";
const std::string DIRECTORY_FINISH = "finish";
constexpr long CORNER_SIDE_ARTICLE_OFF = 0;
constexpr long ECK_RECHTS = 1;
// The side rests on the front by the side's thickness less this joint; beside
// a neighbouring wardrobe both share the middle side, less the joint between.
constexpr double AUFLAGE_FUGE = 1.5;
constexpr double MITTELSEITE_FUGE = 3.0;

// Neighbour probes, as fractions of the own size.
constexpr double LINKS_PROBE_Y = 0.9;
constexpr double RECHTS_PROBE_Y = 0.5;
constexpr double ECK_RECHTS_PROBE_X = 0.8;
constexpr double PROBE_Z = 0.5;

// Rear wall in two parts above this width; ceiling check only in a real room.
constexpr double RUECKWAND_TEILUNG_AB = 541.0;
const std::string RUECKWAND_GETRENNT = "_Getrennt";
constexpr double MINDEST_RAUMHOEHE = 1000.0;

// Front.
const std::string OHNE_FRONT = "Ohne_Front";
const std::string FRONT_TUER = "Front_Tuer";
const std::string SUFFIX_DOPPEL = "_Doppel";
const std::string SUFFIX_ECK = "_Eck";
const std::string ANSCHLAG_DOPPELT = "D";
const std::string ANSCHLAG_STANDARD = "L";
const std::string ANSCHLAG_ECK = "_R";
const std::string ANSCHLAG_PREFIX = "_";
constexpr double DOPPELTUER_AB = 541.0;
constexpr double FRONT_VORSPRUNG = 20.0;  // the front stands this far in front of the body
constexpr long HINGE_SWITCH_MODE = 1;
const std::string GRIFF_TIPON = "Griff_TipOn";
const std::string TEXT_TIPON = "Griffvariante: grifflos mit TipOn";
const std::string FAMILIE_FURNIER = "Furnier";
const std::string TEXT_DREHTUER = "Drehtuer ";
const std::string TEXT_SCHUBKASTEN = "Schubkasten ";
const std::string ARTIKEL_FARBABSETZUNG = "APFARBABSETZUNG";
constexpr long KEINE_PREISGRUPPE = 99;  // unknown colour, never the lowest
// Converts mm² to m²: a front 600 mm high and 400 mm wide is 240000 mm², which gives 0.24 m².
constexpr double QM_PRO_MM2 = 0.000001;
constexpr long SINGLE = 1;
constexpr long SURCHARGE_TYPE = 0;

// Adds the text as an additional order text on the given object. It is used both for the front
// surcharge and for the wardrobe itself.
void OrderText(CPO_QZ* obj, const std::string& text) {
    GetRvTools()->ErpVarnokPutAdditonalArticleText(obj, Qz2StringFormat("%s", text.c_str()), nullptr);
}

// Everything one run works with.
struct Lauf {
    CPO_QZ& s;
    // True for the corner wardrobe. It switches the probe points, the side layout, the front size
    // and the plinth genlines.
    bool eck;
    double X = 0, Y = 0, Z = 0;
    // Side thickness from the carcase-type table. It sets the probe lengths, the middle side's
    // width and the outline's left offset.
    double t = DEFAULT_MITTELSEITE;
    double LD = 0, RW = 0;  // leg depth and width of the corner wardrobe
    double sockel = DEFAULT_SOCKELHOEHE;
    // How far the front overlaps each side: t less the joint alone, or half of t less the
    // middle-side joint beside a touching wardrobe.
    double auflageL = 0, auflageR = 0;
    std::string modell, typ, konstruktion;
    // Finish texts for body colour, plinth variant, front type, handle model and front colour,
    // read once per run in Vorbereitung.
    std::string f505, f502, f517, f511, f508;
    bool linksAn = false, rechtsAn = false;    // a wardrobe touches that side
    bool linksNah = false, rechtsNah = false;  // a wardrobe stands one middle side away
    std::string lichtZusatz;
    // Plinth insets towards a wardrobe one middle side away. Empty means the feature is deleted
    // rather than written.
    std::optional<double> sockelL, sockelR;
    double blendeL = 0, blendeR = 0, blendeO = 0;
    // Set to the front projection only once a front is actually built. It moves the outline's
    // front edge.
    double frontVersatz = 0;
    // Extra depth returned for a visible back wall. It is added to the outer sides and to the
    // outline.
    double extraTiefe = 0;

    Lauf(CPO_QZ& schrank, bool eckschrank) : s(schrank), eck(eckschrank) {}

    // The class the probe filter admits besides the wardrobe's own, so that each wardrobe's probes
    // find plain and corner wardrobes alike.
    long FremdeKlasse() const { return eck ? cls::C_PO_DREHTUERENSCHRANK : cls::C_PO_DREHTUERENSCHRANK_ECK; }

    // Casts a ray from start in the given direction, limited to laenge, and returns the wardrobe
    // hit. Callers treat a null result as no neighbour. The hit point and the remaining length are
    // not used.
    CPO_QZ* Sonde(const CQzPoint3D& start, const CQzPoint3D& richtung, double laenge) const {
        CQzMc* mc = GetQzMc();
        mc->TouchInfoFilterReset();
        mc->TouchInfoSetFilter(s.GetClassId(), FremdeKlasse(), 0L);
        CQzPoint3D treffer;
        double l = laenge;
        return mc->TouchInfoGetIntersectionLineWithPoly(&s, start, richtung, treffer, l, PROBE_MODE, "");
    }
    // The left probe starts on the left face, 90% of the depth back and at mid-height: with Y 600
    // and Z 2000 it starts at (0, 540, 1000).
    CQzPoint3D LinksStart() const { return {0.0, LINKS_PROBE_Y * Y, PROBE_Z * Z}; }
    CQzPoint3D LinksRichtung() const { return {-1.0, 0.0, 0.0}; }
    // The corner wardrobe's right neighbour stands in front of its right leg.
    CQzPoint3D RechtsStart() const {
        return eck ? CQzPoint3D{ECK_RECHTS_PROBE_X * X, 0.0, PROBE_Z * Z}
                   : CQzPoint3D{X, RECHTS_PROBE_Y * Y, PROBE_Z * Z};
    }
    // A plain wardrobe probes in +x from its right face at half depth. The corner wardrobe probes
    // in −y from 80% of its width.
    CQzPoint3D RechtsRichtung() const { return eck ? CQzPoint3D{0.0, -1.0, 0.0} : CQzPoint3D{1.0, 0.0, 0.0}; }

    void Vorbereitung();
    void Decke();
    void Nachbarn();
    void SockelEinstaendeSchreiben() const;
    void Blenden();
    void Sockel();
    void Front();
    void Seiten();
    void Umriss();
};

// Reads sizes, thickness, corner legs, finishes and plinth height. Run calls it before
// C_MASTER_PO::Run. Both overlaps start at t − 1.5, which is 17.5 with t 19; Nachbarn lowers them
// beside a touching wardrobe.
void Lauf::Vorbereitung() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    X = s.GetDimX();
    Y = s.GetDimY();
    Z = s.GetDimZ();
    modell = s.GetStringLocal(val::MODEL, "");
    typ = s.GetStringLocal(val::TYPE, "");
    t = info->CtpTableGetInfoValue(&s, keys::DIMX_D, DEFAULT_MITTELSEITE, CTP_SCHRANK, CTP_MITTELSEITE, true);
    if (eck) {
        // The corner leg depth and right-leg width come from features, defaulting to the full
        // depth and the full width.
        LD = s.F_GD(keys::QZ_CFT_RV, Y, 0, false, false);
        RW = s.F_GD(keys::QZ_CFT_CR, X, 0, false, false);
    }
    auflageL = auflageR = t - AUFLAGE_FUGE;

    f505 = util->GetAusfuehrung(&s, finish::KORPUSFARBE, false);
    f502 = util->GetAusfuehrung(&s, finish::SOCKELVARIANTE, false);
    f517 = util->GetAusfuehrung(&s, finish::FRONTTYP, false);
    f511 = util->GetAusfuehrung(&s, finish::GRIFFMODELL, false);
    f508 = util->GetAusfuehrung(&s, finish::FRONTFARBE, false);
    RvTools* rv = GetRvTools();
    // The colour families of the outer-side and front finishes each choose an extra inner-colour
    // texture from the table.
    const std::string familie500 =
        rv->GetAusfFamilie_VonProgproperties(&s, util->GetAusfuehrungKey(&s, finish::AUSSENSEITENFARBE), 0, false);
    const std::string familie508 =
        rv->GetAusfFamilie_VonProgproperties(&s, util->GetAusfuehrungKey(&s, finish::FRONTFARBE), 0, false);
    s.F_SS(feat::BG_TEXTURES_ZUSATZ_AUSSENSEITE_INNENFARBE_S,
           info->CtpTableGetInfoValue(&s, keys::BG_TEXTURE_ZUSATZ_S, "", familie500, "", true));
    s.F_SS(feat::BG_TEXTURES_ZUSATZ_FRONT_INNENFARBE_S,
           info->CtpTableGetInfoValue(&s, keys::BG_TEXTURE_ZUSATZ_S, "", familie508, "", true));

    // The plinth height from the table is stored under both plinth values.
    sockel = info->CtpTableGetInfoValue(&s, keys::DIMZ_D, DEFAULT_SOCKELHOEHE, CTP_SOCKELPLATTE, "", false);
    s.AddDouble(val::PLINTH_HEIGHT, sockel, true);
    s.AddDouble(val::PLINTH_HEIGHT_2, sockel, true);
}

void Lauf::Decke() {
    // Flags the wardrobe when the table's ceiling clearance added to the z of GetP7w exceeds the
    // room height: 2400 plus 30 in a room of 2420 is flagged.
    const double deckenabstand = GetQzInfoCenter()->CtpTableGetInfoValue(&s, keys::DIMZ_D, DEFAULT_DECKENABSTAND,
                                                                         CTP_SCHRANK, CTP_DECKENABSTAND, false);
    CPO_QZ* szene = GetQzMc()->PointerGetScenePointer();
    const double raumhoehe = szene ? szene->GetDoubleLocal(val::ROOM_HEIGHT, 0.0) : 0.0;
    // Without a room (or in a model scene) there is no ceiling to keep clear of.
    if (raumhoehe <= MINDEST_RAUMHOEHE) return;
    if (deckenabstand + s.GetP7w().z > raumhoehe) s.RedBoxAddEntry(keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE);
}

// The plinth inset towards a wardrobe one middle side away: the plinth keeps
// clear of a deeper neighbour's side and meets a same-depth one of another
// height half-way; any other neighbour leaves the plinth its own end.
std::optional<double> SockelEinstand(const CPO_QZ& s, const CPO_QZ* nachbar, double t, double seitenEinstand) {
    // No neighbour found means no inset.
    if (!nachbar) return std::nullopt;
    const double y = s.GetDimY(), z = s.GetDimZ();
    // Same depth but another height gives −t, so −19 with t 19.
    if (CQzMath3D::Equal(nachbar->GetDimY(), y, TOL) && !CQzMath3D::Equal(nachbar->GetDimZ(), z, TOL)) return -t;
    // A deeper neighbour gives −(inset + 2t): with a side inset of 5 and t 19 that is −43. A
    // shallower neighbour, or one of the same depth and height, gives no inset.
    if (CQzMath3D::Greater(nachbar->GetDimY(), y, TOL)) return -(seitenEinstand + 2.0 * t);
    return std::nullopt;
}

// Writes the inset when present. Otherwise it deletes the feature, so a value from an earlier run
// does not remain.
void SetOrDelete(CPO_QZ& s, const std::string& key, const std::optional<double>& v) {
    if (v)
        s.F_SD(key, *v);
    else
        s.FeatureDelFeature(key);
}

void Lauf::Nachbarn() {
    // The first probe reaches just past one side thickness, so a hit means the wardrobes share the
    // middle side. The overlap then drops to (19 − 3) / 2 = 8.
    const double kontakt = t + TOL;
    if (CPO_QZ* links = Sonde(LinksStart(), LinksRichtung(), kontakt)) {
        linksAn = true;
        // Takes the neighbour's interior lighting add-on, which Seiten puts on the middle side it
        // builds on this left side.
        lichtZusatz = links->F_GS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "");
        auflageL = (t - MITTELSEITE_FUGE) * 0.5;
        // The neighbour's visible back wall is the neighbour's own business: its
        // run knows both of its sides, this one would only know one.
    }
    if (Sonde(RechtsStart(), RechtsRichtung(), kontakt)) {
        rechtsAn = true;
        auflageR = (t - MITTELSEITE_FUGE) * 0.5;
    }
    // The side inset belonging to the plinth variant. It is needed only for the near-neighbour
    // plinth insets.
    const double seitenEinstand =
        GetQzInfoCenter()->CtpTableGetInfoValue(&s, keys::EINSTAND_SEITLICH_D, 0.0, f502, "", true);
    // The second probe reaches two thicknesses, 38.001 with t 19, and runs only on a side with no
    // touching wardrobe. It finds a wardrobe standing one middle side away.
    const double nah = 2.0 * t + TOL;
    if (!linksAn) {
        CPO_QZ* n = Sonde(LinksStart(), LinksRichtung(), nah);
        linksNah = n != nullptr;
        sockelL = SockelEinstand(s, n, t, seitenEinstand);
    }
    if (!rechtsAn) {
        CPO_QZ* n = Sonde(RechtsStart(), RechtsRichtung(), nah);
        rechtsNah = n != nullptr;
        sockelR = SockelEinstand(s, n, t, seitenEinstand);
    }
    // Writes or clears both insets on every run, before Blenden may write them again.
    SockelEinstaendeSchreiben();
}

void Lauf::SockelEinstaendeSchreiben() const {
    SetOrDelete(s, feat::SOCKEL_EINSTAND_LINKS_D, sockelL);
    SetOrDelete(s, feat::SOCKEL_EINSTAND_RECHTS_D, sockelR);
}

void Lauf::Blenden() {
    CDaUtil* util = GetDaUtil();
    // The corner fillers stand at the legs; they must see this run's leg sizes.
    if (eck) {
        s.F_SD(feat::CFT_RV_D, LD);
        s.F_SD(feat::CFT_CR_D, RW);
    }
    // Each side's filler call gets whether a wardrobe touches or stands near that side. The top
    // filler gets the right-touch flag and the corner flag.
    blendeL = util->SchrankVerblendungLinks(&s, linksAn || linksNah);
    blendeR = util->SchrankVerblendungRechts(&s, rechtsAn || rechtsNah);
    blendeO = util->SchrankVerblendungOben(&s, false, rechtsAn, eck);
    // A side with a neighbour has no filler, so the inset there is this run's
    // alone; a switched-off filler must not take it away.
    if (linksNah && sockelL) s.F_SD(feat::SOCKEL_EINSTAND_LINKS_D, *sockelL);
    if (rechtsNah && sockelR) s.F_SD(feat::SOCKEL_EINSTAND_RECHTS_D, *sockelR);
}

void Lauf::Sockel() {
    CDaUtil* util = GetDaUtil();
    if (eck) {
        // The corner wardrobe builds its plinth from two genlines, one per leg. Both get the
        // plinth height and the touch flags.
        util->ErzeugeGenlineByKey(&s, GL_SOCKEL_ECK_L, sockel, linksAn, rechtsAn, "", "");
        util->ErzeugeGenlineByKey(&s, GL_SOCKEL_ECK_R, sockel, linksAn, rechtsAn, "", "");
    } else {
        util->ErzeugeGenlineByKey(&s, GL_SOCKEL, sockel, linksAn, rechtsAn, "", "");
    }
}

// The front leaves: nothing of the front may outlive it.
void KeineFront(CPO_QZ& s) {
    // Clears the surcharge GUID, the fitting correction, the hinge side and the veneer-direction
    // key.
    s.FeatureDelFeature(feat::FRONTAUFPREISGUID);
    s.FeatureDelFeature(feat::FITTING_KORREKTUR_DZ_D);
    s.FeatureDelFeature(feat::ANSCHLAG_S);
    s.DelKey(GetDaUtil()->GetAusfuehrungKey(&s, finish::FURNIERRICHTUNG));
}

struct Bauteil {
    CPO_QZ* obj;
    long preisgruppe;
};

// Builds the front area, its article surcharge, the order texts per component and the
// colour-contrast surcharges. It relies on Nachbarn and Blenden for the overlaps and filler sizes.
void Lauf::Front() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    // With no front, the front data is cleared and frontVersatz stays 0, so the outline starts at
    // the body's front face.
    if (f517 == OHNE_FRONT) {
        KeineFront(s);
        return;
    }
    // The corner wardrobe takes door fronts only. Any other front type is cleared and flagged.
    if (eck && f517 != FRONT_TUER) {
        KeineFront(s);
        s.RedBoxAddEntry(keys::ECKSCHRANK_NICHT_MIT_SCHUBKASTENFRONTEN_PLANBAR);
        return;
    }

    std::string anschlag = ANSCHLAG_DOPPELT;
    std::string suffix;
    if (eck) {
        suffix = SUFFIX_ECK;
        s.F_SS(feat::ANSCHLAG_S, ANSCHLAG_ECK);
    } else if (X > DOPPELTUER_AB) {
        // A double door has no single hinge side for doors and pull-outs to follow.
        suffix = SUFFIX_DOPPEL;
        s.FeatureDelFeature(feat::ANSCHLAG_S);
    } else {
        // A single door takes its hinge side from the global value after the switch call,
        // defaulting to L, and stores it with a leading underscore, such as _L.
        GetRvTools()->FrontAnschlagWechselEinzelFront(&s, HINGE_SWITCH_MODE);
        anschlag = s.GetStringGlobal(val::FRONT_HINGE_SIDE, ANSCHLAG_STANDARD, 0);
        s.F_SS(feat::ANSCHLAG_S, ANSCHLAG_PREFIX + anschlag);
    }
    s.F_SD(feat::SEITENAUFLAGE_LINKS_D, auflageL);
    s.F_SD(feat::SEITENAUFLAGE_RECHTS_D, auflageR);

    frontVersatz = FRONT_VORSPRUNG;
    double W = 0, D = 0;
    if (eck) {
        // The corner front fills the opening between the legs, less the fillers.
        W = X - RW - blendeL;
        D = Y - LD - blendeR;
    } else {
        // The front spans the body plus both overlaps, less the fillers: X 500 and t 19 with no
        // neighbours or fillers gives 500 + 17.5 + 17.5 = 535.
        W = X + auflageL + auflageR - blendeL - blendeR;
        // A door front is only the projection deep. Other front types also cover the body depth,
        // so Y 600 gives 620.
        D = f517 == FRONT_TUER ? FRONT_VORSPRUNG : Y + FRONT_VORSPRUNG;
    }
    const double H = Z - blendeO;
    // The front area is named by front type plus suffix, such as Front_Tuer_Doppel for a door
    // front wider than 541.
    CPO_QZ* bereich = util->ErstelleBaugruppe(&s, f517 + suffix, FRONTBEREICH.main, FRONTBEREICH.sub);
    bereich->SetDim(W, D, H);
    // A plain wardrobe's front starts one overlap left of the body and 20 in front of it. For the
    // example above that is x −17.5, y −20.
    if (eck)
        bereich->SetPos(blendeL, blendeR, 0.0);
    else
        bereich->SetPos(blendeL - auflageL, -FRONT_VORSPRUNG, 0.0);

    s.F_SD(feat::FITTING_KORREKTUR_DZ_D,
           info->CtpTableGetInfoValue(&s, keys::DIMZ_D, 0.0, f517, CTP_FITTINGKORREKTUR, true));
    // Only door fronts pass a hinge side to the article lookup. Drawer fronts pass an empty one.
    if (f517 != FRONT_TUER) anschlag.clear();

    // The article is looked up by model, front width W, depth D, body height Z, front type and
    // hinge side.
    const std::string artikel = GetArtikelTools()->GetArtikelNrFromProgTable(
        names::MANUFACTURER, modell, W, D, Z, 0, f517, anschlag, "", "", "", -1, "", nullptr, "", "", "", "", "");
    if (artikel.empty()) {
        // The surcharge is not asked for again and goes; its GUID must go with
        // it. The veneer option goes too: left as it was, it would depend on
        // what an earlier run happened to find.
        s.FeatureDelFeature(feat::FRONTAUFPREISGUID);
        s.DelKey(util->GetAusfuehrungKey(&s, finish::FURNIERRICHTUNG));
        s.RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        return;
    }
    CPO_QZ* aufpreis =
        util->ErstelleAufpreis(&s, artikel, FRONTAUFPREIS.main, FRONTAUFPREIS.sub, SINGLE, SURCHARGE_TYPE);
    // The surcharge carries the front area's sizes as temporary values.
    aufpreis->AddDoubleTemp(val::TMP_DIM_X, W);
    aufpreis->AddDoubleTemp(val::TMP_DIM_Y, D);
    aufpreis->AddDoubleTemp(val::TMP_DIM_Z, H);
    GetBasicTools()->SetPropertyKeysViaAusfBit(aufpreis, artikel, false, false);
    const std::string aufpreisGuid = aufpreis->GetGUID();
    // The stored GUID also links each colour-contrast surcharge below to this surcharge.
    s.F_SS(feat::FRONTAUFPREISGUID, aufpreisGuid);
    if (f511 == GRIFF_TIPON) OrderText(aufpreis, TEXT_TIPON);

    // Components in list order: the order texts, the lowest price group and
    // whether a veneered drawer front is there.
    CSearchLOList liste;
    // Collects the front components marked for the lowest-price-group rule, in list order.
    liste.SearchKeyRecursivDown(mark::LOWEST_PRICE_GROUP_FRONT, &s, false, false);
    std::vector<Bauteil> bauteile;
    long niedrigste = KEINE_PREISGRUPPE;
    bool gefunden = false;
    bool furnierSchubkasten = false;
    RvTools* rv = GetRvTools();
    for (long i = 0; i < liste.GetCount(); ++i) {
        CPO_QZ* b = liste.GetLO(i);
        if (!b) continue;
        // The numbering counts only components that exist, so the order texts read 1, 2, 3 without
        // gaps.
        const long n = static_cast<long>(bauteile.size()) + 1;
        const std::string farbe = util->GetAusfuehrung(b, finish::FRONTFARBE, false);
        const std::string richtung = util->GetAusfuehrung(b, finish::FURNIERRICHTUNG, false);
        // The price group of the component's front colour for this model.
        const long gruppe = info->ProgInfoGetPriceGroup(names::MANUFACTURER, modell, farbe);
        bauteile.push_back({b, gruppe});
        // The lowest group starts at the sentinel 99. Any lower group found replaces it and sets
        // gefunden.
        if (gruppe < niedrigste) {
            niedrigste = gruppe;
            gefunden = true;
        }
        const bool schubkasten = b->GetClassId() == cls::C_RV_SCHUBKASTEN_TELSAN;
        // Each component's own finish decides; a lacquered drawer after a
        // veneered one has no veneer direction to name.
        const bool furniert =
            schubkasten && rv->GetAusfFamilie_VonProgproperties(b, util->GetAusfuehrungKey(b, finish::FRONTFARBE), 0,
                                                                false) == FAMILIE_FURNIER;
        furnierSchubkasten = furnierSchubkasten || furniert;
        std::string text = b->GetClassId() == cls::C_RV_DREHTUER_TELSAN ? TEXT_DREHTUER : TEXT_SCHUBKASTEN;
        text += Qz2String(n) + ": " + info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, farbe, "");
        if (furniert) text += "; " + info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, richtung, "");
        OrderText(aufpreis, text);
    }
    // The lowest group goes on the surcharge. When none was found, a value left from an earlier
    // run is removed.
    if (niedrigste != KEINE_PREISGRUPPE)
        aufpreis->AddLong(val::PRICE_GROUP, niedrigste, true);
    else
        aufpreis->DelLong(val::PRICE_GROUP);

    if (gefunden) {
        // Each component above the lowest group may get a contrast surcharge. With lowest 2 and
        // own group 4, the combination "2-4" is looked up; a result of 0 or less adds nothing.
        for (size_t i = 0; i < bauteile.size(); ++i) {
            const Bauteil& b = bauteile[i];
            if (b.preisgruppe == niedrigste) continue;
            const long kombi = info->ProgInfoGetPriceGroup(names::MANUFACTURER, modell,
                                                           Qz2String(niedrigste) + "-" + Qz2String(b.preisgruppe));
            if (kombi <= 0) continue;
            // Index plus one matches the order-text numbering, because bauteile holds only the
            // components that exist.
            const long n = static_cast<long>(i) + 1;
            // The quantity in m² comes from the component's height and width: 600 × 400 mm gives
            // 0.24.
            const double menge = b.obj->GetDimZ() * b.obj->GetDimX() * QM_PRO_MM2;
            CPO_QZ* absetzung =
                util->ErstelleAufpreis(&s, ARTIKEL_FARBABSETZUNG, FARBABSETZUNG.main + n, FARBABSETZUNG.sub + n, menge);
            absetzung->AddDoubleTemp(val::TMP_DIM_X, b.obj->GetDimX());
            absetzung->AddDoubleTemp(val::TMP_DIM_Z, b.obj->GetDimZ());
            absetzung->AddLong(val::PRICE_GROUP, kombi, true);
            absetzung->AddString(val::RELATED_SURCHARGE_GUID, aufpreisGuid, true);
        }
    }

    // The veneer-direction option stays only when at least one drawer front is veneered.
    const long furnierKey = util->GetAusfuehrungKey(&s, finish::FURNIERRICHTUNG);
    if (furnierSchubkasten)
        s.AddKey(furnierKey);
    else
        s.DelKey(furnierKey);
}

// Creates or gets the side child with the pair's identifiers and the given class.
CPO_QZ* Seite(CPO_QZ& s, Paar p, long klasse) {
    return GetQzMc()->CreateOrGetChildLO(p.main, p.sub, &s, klasse, names::MANUFACTURER, nullptr);
}

void Lauf::Seiten() {
    // The composition text starts with the base name and gains one suffix per outer side and one
    // for a left middle side. With no neighbours it is DREHTUERENSCHRANK_AUSSENSEITE_AUSSENSEITE.
    std::string aufbau = AUFBAU;
    // The corner wardrobe's left leg is only LD deep and sits at the back.
    const double linksTiefe = eck ? LD : Y;
    const double linksY = eck ? Y - LD : 0.0;
    if (linksAn) {
        // A touching left neighbour gets a middle side t wide, placed outside the body at x = −t
        // and carrying the neighbour's lighting add-on.
        if (CPO_QZ* m = Seite(s, MITTELSEITE, cls::C_RV_MITTELSEITE)) {
            m->SetDim(t, linksTiefe, Z);
            m->SetPos(-t, linksY, 0.0);
            m->AddString(val::COMPONENT_BG_NAME, lichtZusatz, true);
        }
    } else {
        if (CPO_QZ* a = Seite(s, AUSSENSEITE_LINKS, cls::C_RV_AUSSENSEITE)) {
            // The outer side also covers the visible back wall's extra depth.
            a->SetDim(t, linksTiefe + extraTiefe, Z);
            a->SetPos(-t, linksY, 0.0);
            a->F_SS(feat::AUSSENSEITE_RICHTUNG_S, RICHTUNG_LINKS);
            a->AddLong(val::CORNER_SIDE_ARTICLE, CORNER_SIDE_ARTICLE_OFF, true);
        }
        aufbau += AUFBAU_AUSSENSEITE;
    }
    // A touching right neighbour brings the middle side at its own left.
    if (!rechtsAn) {
        if (CPO_QZ* a = Seite(s, AUSSENSEITE_RECHTS, cls::C_RV_AUSSENSEITE)) {
            if (eck) {
                // The corner wardrobe's right outer side runs along the front of the right leg: RW
                // plus the extra depth long, t thick, at y = −t.
                a->SetDim(RW + extraTiefe, t, Z);
                a->SetPos(X - RW, -t, 0.0);
                a->F_SL(feat::AUSSENSEITE_ECK_RECHTS_L, ECK_RECHTS);
            } else {
                a->SetDim(t, Y + extraTiefe, Z);
                a->SetPos(X, 0.0, 0.0);
            }
            a->F_SS(feat::AUSSENSEITE_RICHTUNG_S, RICHTUNG_RECHTS);
        }
        aufbau += AUFBAU_AUSSENSEITE;
    }
    if (linksAn) aufbau += AUFBAU_MITTELSEITE;
    s.AddString(val::COMPOSITION_TEXT, aufbau, true);

    // A middle side gets an order text naming the body colour.
    if (linksAn)
        OrderText(&s, ORDER_MITTELSEITE + GetQzInfoCenter()->GetTextFromManufacturerDirectory(
                                              "", f505, DIRECTORY_FINISH, names::MANUFACTURER));
}

// Saves the side thickness and body plinth height, then rebuilds the outline as a box from its
// front-left-bottom corner to its back-right-top corner.
void Lauf::Umriss() {
    s.AddDouble(val::SIDE_THICKNESS, t, true);
    s.AddDouble(val::BODY_PLINTH_HEIGHT, sockel, true);
    CPolyline* umriss = s.GetOutline();
    umriss->Clear();
    // The box starts one side to the left, the front projection ahead of the body and the plinth
    // height below it.
    umriss->AddVertex(CQzPoint3D(-t, -frontVersatz, -sockel), 0, false, 0, nullptr);
    // Without a right neighbour the box reaches past the wardrobe's own right side: X 500 and t 19
    // give 519.
    double x = rechtsAn ? X : X + t;
    if (eck) x += extraTiefe;
    umriss->AddVertex(CQzPoint3D(x, Y + extraTiefe, Z), 0, false, 0, nullptr);
}

}  // namespace

// Sets the class id and key, the add-on type group, add-on switched on, and the wardrobe kind
// code.
void Konstruktor(CPO_QZ& schrank, long classId) {
    schrank.SetClassId(classId);
    schrank.AddKey(classId);
    schrank.AddString(val::ADDON_TYPE_GROUP, TYPGRUPPE, true);
    schrank.AddLong(val::PIECE_ADDON_ON, ADDON_ON, true);
    schrank.AddLong(val::PIECE_KIND_CODE, KIND_CODE_WARDROBE, true);
}

// The Bauart value selects the corner path. The grundanbau hook runs right after the base run.
void Run(C_MASTER_PO& schrank, Bauart bauart, const std::function<void()>& grundanbau) {
    CDaUtil* util = GetDaUtil();
    Lauf l(schrank, bauart == Bauart::Eckschrank);
    // The touch filter admits both wardrobe classes.
    GetBasicTools()->TouchInfoSetFilter(&schrank, cls::C_PO_DREHTUERENSCHRANK, cls::C_PO_DREHTUERENSCHRANK_ECK, 0L);
    l.Vorbereitung();

    // The base run comes after Vorbereitung and before the add-on hook.
    schrank.C_MASTER_PO::Run();
    grundanbau();

    schrank.F_SS(feat::FITTINGBREITE_S, schrank.GetStringGlobal(val::FITTING_WIDTH, "", 0));
    schrank.F_SS(feat::FITTINGTIEFE_S, schrank.GetStringGlobal(val::FITTING_DEPTH, "", 0));
    const double wandabstand = GetQzInfoCenter()->CtpTableGetInfoValue(&schrank, keys::DIMX_D, DEFAULT_WANDABSTAND,
                                                                       CTP_SCHRANK, CTP_WANDABSTAND, false);
    // The side wall distance includes the side thickness: 40 + 19 = 59 with the defaults.
    schrank.AddDouble(val::SIDE_WALL_DISTANCE, wandabstand + l.t, true);
    // The construction type is read from the global value, falling back to the model type. It also
    // names the main assembly built after the front.
    l.konstruktion = schrank.GetStringGlobal(val::CONSTRUCTION_TYPE, l.typ, 0);
    schrank.F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, l.konstruktion);

    l.Decke();
    // Sets the contact polygon, then a plain pick box over the full X, Y and Z.
    GetRvPolygonHelper()->MakeContactpolyQuader11(&schrank, schrank.GetClassId(), pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(&schrank, 0.0, 0.0, 0.0, l.X, l.Y, l.Z, PLAIN_PICK_BOX, false);

    // Nachbarn must precede Blenden and Sockel, which read its flags and insets.
    l.Nachbarn();
    l.Blenden();
    l.Sockel();

    // A width of exactly 541 still keeps a single rear wall.
    if (l.X > RUECKWAND_TEILUNG_AB)
        schrank.F_SS(feat::RUECKWAND_GETRENNT_S, RUECKWAND_GETRENNT);
    else
        schrank.FeatureDelFeature(feat::RUECKWAND_GETRENNT_S);
    util->UebertragungBeleuchtungSchrankSeitlich(&schrank);

    // Front needs the filler sizes from Blenden. The main assembly is built after it.
    l.Front();
    util->ErstelleBaugruppe(&schrank, l.konstruktion, HAUPTBAUGRUPPE.main, HAUPTBAUGRUPPE.sub);

    // extraTiefe must be set before Seiten and Umriss read it.
    l.extraTiefe = util->UebertragungSichtrueckwand(&schrank, l.linksAn, l.rechtsAn);
    // The composition text is cleared before Seiten writes it anew.
    schrank.DelString(val::COMPOSITION_TEXT);
    l.Seiten();
    l.Umriss();
    // The children run last, after all their sizes and features are set.
    schrank.ChildRun(0);
}

// Makes the outer-side and middle-side thickness equal, defaulting to 19. Neighbour finding then
// uses that thickness plus the tolerance over the full height.
void Grundanbauverhalten(CPO_QZ& schrank) {
    const double g = schrank.F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, DEFAULT_MITTELSEITE, 0, false, false);
    schrank.F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, g);
    schrank.F_SD(keys::CTP_QZ_AUSSENSEITE_DICKE_D, g);
    const std::string gruppe = schrank.GetStringGlobal(val::ADDON_TYPE_GROUP, "", 0);
    // Both wardrobes add on as the hinged-door wardrobe.
    GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(&schrank, gruppe, g + TOL, schrank.GetDimZ(),
                                                    cls::C_PO_DREHTUERENSCHRANK, 0.0, false);
    schrank.AddDouble(val::ADDON_MIDDLE_SIDE, g, true);
    schrank.AddLong(val::ADDON_MODE, ADDON_MODE_OFF, true);
}

// Runs the common drop alignment, then shifts the wardrobe by one middle side when it is dropped
// left or right of a piece that differs. It returns false only when the common alignment fails.
bool SetAlignByDrop(CPO_MASTERPO& schrank, Bauart bauart, long side, double matrix[4][4]) {
    CRvAlignAndDrop* align = GetRvAlignAndDrop();
    CPO_QZ* hit = align->SetAlignByDrop_GetCurrentHitPo(&schrank);
    const long dropSeite = GetVarGlobalTemp()->GetLong(val::DROP_SIDE, 0);
    if (!align->SetAlignByDrop_Masterpo(&schrank, side, matrix)) return false;
    // Without a hit piece, or for a drop that is neither left nor right, the common result stands.
    if (!hit || (dropSeite != val::DROP_SIDE_LEFT && dropSeite != val::DROP_SIDE_RIGHT)) return true;

    const double t = schrank.F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 0.0);
    // Beside a piece of the same size, or at a corner wardrobe, the sides meet
    // as they are; otherwise one middle side goes between.
    if (hit->GetClassId() == cls::C_PO_DREHTUERENSCHRANK_ECK) return true;
    if (CQzMath3D::Equal(hit->GetDimZ(), schrank.GetDimZ(), TOL) &&
        CQzMath3D::Equal(hit->GetDimY(), schrank.GetDimY(), TOL))
        return true;
    // A left drop moves a plain wardrobe t to the left, −19 with t 19. A right drop moves any
    // wardrobe t to the right.
    if (dropSeite == val::DROP_SIDE_LEFT) {
        // The corner wardrobe meets a neighbour on its left with its back leg.
        if (bauart == Bauart::Eckschrank)
            schrank.MovePOFrontBack(t);
        else
            schrank.MovePOLeftRight(-t);
    } else {
        schrank.MovePOLeftRight(t);
    }
    return true;
}

// Clears the first-run mark and runs the base first-run step before moving a locally chosen front
// colour down.
void PreFirstRun(CPO_QZ& schrank) {
    schrank.DelLong(val::FIRST_RUN_MARK);
    schrank.CPO_QZ::PreFirstRun();
    CDaUtil* util = GetDaUtil();
    const long k = util->GetAusfuehrungKey(&schrank, finish::FRONTFARBE);
    // Only a colour chosen on the wardrobe itself moves down; an inherited one
    // reaches the fronts anyway.
    if (!schrank.ExistsStringLocal(k)) return;
    const std::string farbe = util->GetAusfuehrung(&schrank, finish::FRONTFARBE, false);
    // The front components must exist before the colour can be copied onto them.
    schrank.Run();  // builds the front components
    CSearchLOList fronten;
    fronten.SearchKeyRecursivDown(mark::LOWEST_PRICE_GROUP_FRONT, &schrank, false, false);
    for (long i = 0; i < fronten.GetCount(); ++i)
        if (CPO_QZ* f = fronten.GetLO(i)) f->AddString(k, farbe, true);
    // Removing the colour from the wardrobe leaves it only on the fronts.
    schrank.DelString(k);
}

}  // namespace pelvok::drehtuerenschrank
