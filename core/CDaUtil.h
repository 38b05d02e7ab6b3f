#pragma once
// The module's shared utility: element creation, finishes, ray searches,
// snapping, print positions, surcharges and price groups. The object classes
// reach the one instance through GetDaUtil(); it keeps no state of its own, all
// its methods act on the host objects passed to them.
#include <string>
#include "core/pelvok_export.h"
#include "qzhost/qzhost.h"

// Target/actual type of a surcharge (temporary long 2020 on the surcharge).
// A plain long so that callers can pass 0 as the host does.
using ESollIstType = long;

class PELVOK_DA_API CDaUtil {
public:
    // --- child elements and finishes ---------------------------------------
    // The child of the given kind at (main, sub), sized like the parent.
    CPO_QZ* ErstelleElement(CPO_QZ* parent, long kind, long mainIndex, long subIndex);
    // Surcharge with a count (2010). Never returns null.
    CPO_QZ* ErstelleAufpreis(CPO_QZ* parent, const std::string& artikelNr, long mainIndex, long subIndex,
                             long anzahl, ESollIstType sollIstTyp);
    // Surcharge with a quantity (2011). Never returns null.
    CPO_QZ* ErstelleAufpreis(CPO_QZ* parent, const std::string& artikelNr, long mainIndex, long subIndex,
                             double menge);
    // Assembly named bgName. Never returns null.
    CPO_QZ* ErstelleBaugruppe(CPO_QZ* parent, const std::string& bgName, long mainIndex, long subIndex);
    // Graphic child with optional textures. Never returns null.
    CPO_QZ* ErstelleGrafik(CPO_QZ* parent, const std::string& grafikName, long mainIndex, long subIndex,
                           const std::string& texturKey);
    void ErstelleFuesseUnterSockelplatteInAbstand(CPO_QZ* sockelplatte, double hoehe);
    long GetAusfuehrungKey(CPO_QZ* object, long ausfuehrung);
    std::string GetAusfuehrung(CPO_QZ* object, long ausfuehrung, bool lokal);
    void SetAusfuehrung(CPO_QZ* object, long ausfuehrung, const std::string& text);

    // --- ray searches, pull-out snapping, print positions --------------------
    bool Strahlsuche(CPO_QZ* object, long classId, double startX, double startY, double startZ, double dirX,
                     double dirY, double dirZ, double laenge);
    double StrahlsucheAufAbstand(CPO_QZ* object, long classId, double startX, double startY, double startZ,
                                 double dirX, double dirY, double dirZ, double laenge);
    void FittingSnappingAuszugselemente(CPO_QZ* auszug);
    void PrintPositionenArtikelnummerFrontansicht(CPO_QZ* object);

    // --- surcharges and price groups -----------------------------------------
    void Kuerzungsaufpreise(CPO_QZ* object);
    void AufpreisBettSonderlaenge(CPO_QZ* bett, std::string modell, std::string typ);
    void AufpreisBettkuerzung(CPO_QZ* bett, std::string modell, double standardBreite, double standardTiefe);
    void AufpreisWeisspolster(CPO_QZ* bett, std::string modell, double breite, std::string eintrag,
                              std::string teil);
    void AufpreisTischSonderMassBreite(CPO_QZ* tisch, std::string modell, std::string eintrag, std::string teil,
                                       std::string variante, std::string preisKey);
    void AufpreisTischSonderMassLaenge(CPO_QZ* tisch, std::string modell, std::string eintrag, std::string teil,
                                       std::string variante, std::string preisKey);
    void PreisgruppeUeberTabelleSuchen(CPO_QZ* object, std::string tabelle, std::string key1, std::string key2,
                                       std::string key3);

    // --- front display codes, handle grooves, front colour surcharge -------
    // (fronts group)
    // "_" + left, right, top, bottom edge codes (L/R/O/U with S or G).
    std::string ErmittlungFrontSeitenDarstellungsCode(CPO_QZ* front, CPO_QZ* bereich);
    // "_" + left, top, right, bottom edge codes (with A, I or G) of the DREN fronts.
    std::string ErmittlungFrontSeitenDarstellungsCodeDren(CPO_QZ* front, CPO_QZ* bereich);
    // "" or "_klein" when the neighbouring front's groove meets this one's.
    std::string ErmittlungGriffNutVariante(CPO_QZ* front, const std::string& position, const std::string& anschlag);
    // Offers (or withdraws) the groove options and returns the chosen position.
    std::string UebertragungGriffNutPosition(CPO_QZ* front, bool ersterSchalter, bool zweiterSchalter);
    // Colour surcharge of a front at (8448, 4412) + offset, or a conflict.
    void ErmittlungFrontAufpreisFarbe(CPO_QZ* object, CPO_QZ* besitzer, long ausfuehrungsIndex, double breite,
                                      long indexVersatz);

    // --- construction bottoms and placeholders in linked fittings ----------
    // (linked group)
    // Keeps a placeholder of the component (a C_MASTER_RV) in the linked fitting.
    void ErzeugeDummyObjektImVerlinktenFitting(CPO_QZ* component, long classId);
    // Construction bottoms below and above a front where nothing closes the gap.
    void ErzeugeKonstruktionsBoedenAnFront(CPO_QZ* front, long modus, const std::string& name,
                                           bool mittelseiteLinks, bool mittelseiteRechts, bool glasfront);
    // One construction bottom across the middle of the back of a front.
    void ErzeugeKonstruktionsMittigHinterFront(CPO_QZ* front);
    void ResetValuesFrom_ErzeugeKonstruktionsBoedenAnFront(CPO_QZ* front);

    // --- carcase option transfers -------------------------------------------
    // (options group)
    // Each offers its option key with a pick box; the user's choice is the
    // inherited text at the key's index. An option that no longer applies is
    // withdrawn together with the parts, surcharges and values it set.
    void UebertragungInnenbeleuchtungFachbereich(CPO_QZ* object, double hoehe);
    // Both back walls return the depth they take at the back, else 0.
    double UebertragungSpiegelrueckwand(CPO_QZ* object, double versatz, double hoehe);
    double UbertragungDoppelteRueckwand(CPO_QZ* object, double versatz, double hoehe);
    void UebertragungUnterBodenKleiderstange(CPO_QZ* boden);
    void UebertragungBeleuchtungSchrankSeitlich(CPO_QZ* schrank);
    // The extra depth of the visible back wall (20 with a choice), else 0.
    double UebertragungSichtrueckwand(CPO_QZ* schrank, bool linksAnMittelseite, bool rechtsAnMittelseite);
    // The choice, or the caller's default when nothing is chosen.
    std::string UebertragungTablarZuMittelboden(CPO_QZ* tablar, std::string standard);
    void UebertragungSpiegel(CPO_QZ* object, std::string zeile);
    void UebertragungAblageDrehbar(CPO_QZ* object, std::string zeile);

    // --- filler panels and genlines by key ----------------------------------
    // (fillers group)
    // Filler panels towards a wall within reach; each returns half the
    // middle-side thickness while its filler is built, else 0.
    double SchrankVerblendungLinks(CPO_QZ* schrank, bool abgeschaltet);
    double SchrankVerblendungRechts(CPO_QZ* schrank, bool abgeschaltet);
    // Filler towards the ceiling, built as a genline; returns 0.
    double SchrankVerblendungOben(CPO_QZ* schrank, bool abgeschaltet, bool nachbarRechts, bool eckschrank);
    // Writes the insets and height of the genline, then asks for it.
    void ErzeugeGenlineByKey(CPO_QZ* object, std::string key, double hoehe, bool linksAnMittelseite,
                             bool rechtsAnMittelseite, std::string keyZusatz, std::string extra);

    // --- checks, veneer drawing and shelving support ------------------------
    // (checks group)
    bool CheckObBauteilAbgeschaltetWerdenMuss(CPO_QZ* element);
    double PruefungInneneinteilungObGlastuerVorMir(CPO_QZ* element);
    double InnenbereichElementeKuerzen(CPO_QZ* element);
    bool PruefungInneneinteilungAuszugKlotzGenerierung(CPO_QZ* element, CPO_QZ* schrank, std::string frontSeite,
                                                       std::string seite, bool standard);
    bool IsFittingCompletelyFilled(CPO_QZ* bereich);
    void FurnierVerlaufQuerMaximalHoehePruefen(CPO_QZ* object, std::string zeile, std::string teil);
    void PruefungSchubladenFurnierrichtungGleichheitAnPo(CPO_QZ* po, long schubkastenKey, long furnierIndex);
    void FurnierVerlaufAndruck2DZeichnung(CPO_QZ* object, CQzExportViewData* view, long furnierIndex,
                                          double matrix[4][4], double versatzX, double versatzZ);
    void PruefungBodenDurchbiegung(CPO_QZ* boden);
    void VazErzeugeFittingbereicheAufFreiflaechen(CPO_QZ* boden);
    void VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(CPO_QZ* object, std::string familie);
    // Thickness while the option is switched on, else 0.
    double VazOptionalDurchgehendesBauteil(CPO_QZ* object, long key, double dicke);
};

// The one instance, made on first use and never freed.
PELVOK_DA_API CDaUtil* GetDaUtil();
