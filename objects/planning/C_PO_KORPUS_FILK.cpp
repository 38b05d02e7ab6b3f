/*
 * Builds a FILK carcase in one fixed run. It reads the finishes and settles standing or hanging
 * and the wall offset before the base run, then builds the compartments, plinth, cover plate,
 * rear-wall variant and colour, surcharges, assembly, colours and outline. All steps share one
 * RunState: later steps read what earlier ones set, such as the neighbours for the genlines, the
 * mode for the rear-wall colour and coverHeight for the outline. Some state crosses runs through
 * stored values and features: the applied wall distance, the rear wall's depth correction, the
 * user's kept rear variant and the derived carcase colour.
 */
#include "objects/planning/C_PO_KORPUS_FILK.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"

using namespace pelvok;

namespace {

// Catalogue rows and their defaults.
constexpr double FILK_DEFAULT_MAX_HANGING_WIDTH = 3200.0;
constexpr double FILK_DEFAULT_BOARD_THICKNESS = 19.0;
const std::string ROW_WALL_DISTANCE = "Wandabstand";
const std::string ROW_VISIBLE_REAR_WALL = "Sichtrueckwand";
const std::string PART_DEPTH_CORRECTION = "TiefenMassKorrektur";
const std::string ROW_REAR_WALL_PRICE_GROUP = "RueckwandAufpreisWandhaengen";
const std::string ARTICLE_SCREWS = "VERBINDUNGSSCHRAUBENSET";
constexpr double DEFAULT_VISIBLE_REAR_WALL_DEPTH = 19.0;

// Compartments lie 20 behind the front and leave 20 for the rear wall, less
// the rear wall's depth correction.
constexpr double FILK_COMPARTMENT_FRONT = 20.0;
constexpr double FILK_COMPARTMENT_BACK = 20.0;

const std::string FILK_GENLINE_SUFFIX = "_FILK";

// Cover plate variants.
const std::string COVER_NONE = "Abdeckplatte_ohne";
const std::string COVER_GLASS = "Abdeckplatte_Glas_8mm";

// Carcase modes and rear-wall texts.
const std::string MODE_WALL_HUNG = "Korpus_Wandhaengend";
const std::string MODE_STANDARD = "Korpus_Standard";
const std::string VISIBLE_REAR_WALL = "Korpus_Sichtrueckwand";
const std::string SUFFIX_BRACKET = "_Wandhalterung";
const std::string LIGHT_GREY = "HPL_Lichtgrau";
const std::string PART_REAR_BLACK = "Schwarz";
const std::string PART_REAR_STANDARD = "Standard";
const std::string PART_TRUE = "true";
const std::string SUFFIX_REAR_FURNITURE_COLOUR = "_RWMF";
const std::string COMPOSITION_FURNITURE_COLOUR = "SICHTRUECKWANDMOEBELFARBE";
const std::string PICKER_GLOSS_SURFACE = "HG";
const std::string PICKER_MATT_SURFACE = "MATT";
const std::string LACQUER_GLOSS = "Lack_hochglanz";
const std::string LACQUER_MATT = "Lack_matt";

constexpr ChildPair VISIBLE_REAR_WALL_SURCHARGE{454, 455};
constexpr ChildPair SCREWS_SURCHARGE{4685, 35655};

// The first compartment's entry is entry - avgWidth + clearWidth, and every later one adds t on
// top. For example, entry 600, avgWidth 580, clearWidth 570 and t 19 give 590 for the first and
// 609 for each next one.
double FilkFirst(double entry, double avgWidth, double clearWidth, double) { return entry - avgWidth + clearWidth; }
double FilkNext(double entry, double avgWidth, double clearWidth, double t) {
    return entry - avgWidth + t + clearWidth;
}
// The entries are the widths the compartments would have with the middle
// sides' share spread evenly.
constexpr korpus::DivisionLine FILK_DIVISION{&FilkFirst, &FilkNext};

// Glossy finishes become their matt counterparts.
std::string MattCounterpart(const std::string& finishText, bool colourPicker) {
    // Colour-picker values have their surface part HG swapped for MATT. Other finish texts have
    // the gloss lacquer part swapped for the matt one.
    return colourPicker ? JXReplaceString(finishText, PICKER_GLOSS_SURFACE, PICKER_MATT_SURFACE)
                        : QZReplaceStringParts(finishText, LACQUER_GLOSS, LACQUER_MATT);
}

// Looks up an article number in the program table by manufacturer, model, size and a row text,
// with every other lookup argument fixed. Callers treat an empty result as no article found.
std::string ProgTableArticle(const std::string& manufacturer, const std::string& model, double w, double d, double h,
                             const std::string& text) {
    return GetArtikelTools()->GetArtikelNrFromProgTable(manufacturer, model, w, d, h, 0, text, "", "", "", "", -1, "",
                                                        nullptr, "", "", "", "", "");
}

}  // namespace

// Registers the class key, marks the piece as an add-on of carcase kind and sets its touch-info
// filter to this class.
C_PO_KORPUS_FILK::C_PO_KORPUS_FILK() {
    AddKey(cls::C_PO_KORPUS_FILK);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    AddLong(val::PIECE_KIND_CODE, piece_kind::CARCASE, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_KORPUS_FILK, 0L);
}

void C_PO_KORPUS_FILK::Run() {
    RunFrame(__LINE__, "C_PO_KORPUS_FILK::Run", [&] { RunBody(); });
}

// Drop alignment is done by the shared rule for carcases placed beside a wardrobe.
bool C_PO_KORPUS_FILK::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_KORPUS_FILK::SetAlignByDrop", false,
                       [&] { return korpus::AlignBesideWardrobe(*this, side, matrix); });
}

// --- the run ------------------------------------------------------------------

void C_PO_KORPUS_FILK::RunBody() {
    RunState run;
    // The finishes are read before the base run and stay as read for the whole run, apart from
    // rearVariant, which CarcaseMode may replace.
    Prepare(run);
    StandOrHang(run);
    WallDistance(run);

    // Placement and wall offset are settled before the base run. From Material on, every step
    // reads the size the base run leaves.
    C_MASTER_PO::Run();

    Material(run);
    CoverPlateKeys(run);
    // This reads the depth-correction feature before RearWallFeatures rewrites it, so a changed
    // rear variant reaches the compartments only on the next run.
    Compartments(run);
    ContactBoxes(run);
    // Plinth and CoverPlate need the neighbour flags, so Neighbours must come first.
    Neighbours(run);
    Plinth(run);
    CoverPlate(run);
    // The mode and the possibly replaced rear variant must be known before the colour mapping, the
    // rear-wall features and the visible-rear-wall surcharge read them.
    CarcaseMode(run);
    RearWallColour(run);
    RearWallFeatures(run);

    CDaUtil* util = GetDaUtil();
    util->ErstelleBaugruppe(this, run.constructionType, korpus::MAIN_ASSEMBLY.main, korpus::MAIN_ASSEMBLY.sub);
    // The drawer children are checked against the veneer-direction key read in Prepare.
    util->PruefungSchubladenFurnierrichtungGleichheitAnPo(this, cls::C_FI_SCHUBKASTEN, run.keyVeneer);
    // This runs after RearWallColour because it reads mappedRearColour.
    VisibleRearWall(run);
    ConnectionScrews(run);
    korpus::PieceArticle(*this, run.manufacturer, run.model, cls::C_PO_KORPUS_FILK, run.constructionType);
    Colours(run);

    // The outline uses the placement, the applied wall distance and the cover height set by
    // earlier steps.
    korpus::Outline(*this, run.placement, run.appliedDistance, run.coverHeight);
    ChildRun(0);
}

std::string C_PO_KORPUS_FILK::CtpText(const std::string& column, const std::string& entry, const std::string& part) {
    // An empty string is passed as the default, which selects the text overload of the table
    // query.
    return GetQzInfoCenter()->CtpTableGetInfoValue(this, column, std::string(), entry, part, true);
}

double C_PO_KORPUS_FILK::CtpDouble(const std::string& column, double def, const std::string& entry,
                                   const std::string& part) {
    // The type of def selects the numeric overload, and def is handed through as its default.
    return GetQzInfoCenter()->CtpTableGetInfoValue(this, column, def, entry, part, true);
}

// What the run works with.
void C_PO_KORPUS_FILK::Prepare(RunState& run) {
    CDaUtil* util = GetDaUtil();
    RvTools* rv = GetRvTools();
    run.manufacturer = GetStringLocal(val::MANUFACTURER, "");
    run.model = GetStringLocal(val::MODEL, "");
    run.type = GetStringLocal(val::TYPE, "");
    // A carcase's outer-side colour is its body colour.
    run.bodyColour = util->GetAusfuehrung(this, finish::AUSSENSEITENFARBE, false);
    run.rearVariant = util->GetAusfuehrung(this, finish::RUECKWANDVARIANTE, false);
    run.plinthVariant = util->GetAusfuehrung(this, finish::SOCKELVARIANTE, false);
    run.wallMounting = util->GetAusfuehrung(this, finish::WANDMONTAGE, false);
    run.coverVariant = util->GetAusfuehrung(this, finish::ABDECKPLATTE, false);
    run.rearColour = util->GetAusfuehrung(this, finish::RUECKWANDFARBE, false);
    // No variant chosen is no plate.
    run.noCover = run.coverVariant.empty() || run.coverVariant == COVER_NONE;
    // These keys are used later to add or withdraw choices and to read or write the stored
    // selections.
    run.keyBody = util->GetAusfuehrungKey(this, finish::AUSSENSEITENFARBE);
    run.keyRearVariant = util->GetAusfuehrungKey(this, finish::RUECKWANDVARIANTE);
    run.keyPlinthColour = util->GetAusfuehrungKey(this, finish::SOCKELFARBE);
    run.keyWallMounting = util->GetAusfuehrungKey(this, finish::WANDMONTAGE);
    run.keyCoverFinish = util->GetAusfuehrungKey(this, finish::ABDECKPLATTE_FARBE);
    run.keyRearColour = util->GetAusfuehrungKey(this, finish::RUECKWANDFARBE);
    run.keyCoverGlass = util->GetAusfuehrungKey(this, finish::ABDECKPLATTE_GLAS);
    run.keyVeneer = util->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG);
    // The two families serve as table columns and parts: the body family for the fixed colours and
    // textures, the rear-colour family for textures, price group and the red-box check.
    run.familyBody = rv->GetAusfFamilie_VonProgproperties(this, run.keyBody, 0, false);
    run.familyRearColour = rv->GetAusfFamilie_VonProgproperties(this, run.keyRearColour, 0, false);
}

void C_PO_KORPUS_FILK::StandOrHang(RunState& run) {
    // The widest carcase that may hang comes from the shared rule, with 3200 as the FILK default.
    run.maxHanging = korpus::MaxHangingWidth(*this, FILK_DEFAULT_MAX_HANGING_WIDTH);
    // The plinth variant's height is read from the DIMZ column of its own row.
    run.placement =
        korpus::StandOrHang(*this, CtpDouble(keys::DIMZ_D, 0.0, run.plinthVariant, ""), run.maxHanging);
    // A raised carcase resting on another carcase counts as raised but not as wall-hung.
    run.wallHung = run.placement.raised && !korpus::HasNeighbourBelowNow(*this);
}

// Only a carcase that hangs on the wall keeps a wall distance, so a raised
// carcase on another carcase stays where it is.
void C_PO_KORPUS_FILK::WallDistance(RunState& run) {
    // The wall distance is the Wandabstand row of the chosen wall mounting, so a mounting without
    // a value gives 0.
    const double wallDistance = CtpDouble(keys::DIMY_D, 0.0, ROW_WALL_DISTANCE, run.wallMounting);
    // This is the offset stored by the previous run, or 0 if none is stored.
    const double applied = GetDoubleGlobal(val::WALL_DISTANCE_APPLIED, 0.0, 0);
    if (run.wallHung && CQzMath3D::Greater(wallDistance, 0.0, da_util::LENGTH_TOLERANCE)) {
        // A changed distance moves by the difference, so putting the carcase
        // back on the floor undoes exactly what was applied.
        MovePOFrontBack(applied - wallDistance);
        AddDouble(val::WALL_DISTANCE_APPLIED, wallDistance, true);
    } else {
        // The carcase is moved back by whatever offset is still stored, and the stored value is
        // removed.
        if (CQzMath3D::Greater(applied, 0.0, da_util::LENGTH_TOLERANCE)) MovePOFrontBack(applied);
        DelDouble(val::WALL_DISTANCE_APPLIED);
    }
    // This is read back from storage so that it is 0 once the value has been removed.
    run.appliedDistance = GetDoubleGlobal(val::WALL_DISTANCE_APPLIED, 0.0, 0);
}

// The size as the base run left it, the board thickness and the construction type.
void C_PO_KORPUS_FILK::Material(RunState& run) {
    run.width = GetDimX();
    run.depth = GetDimY();
    run.height = GetDimZ();
    // Board thickness comes from the material row for the outer sides, with a default of 19.
    run.thickness =
        CtpDouble(keys::DIMX_D, FILK_DEFAULT_BOARD_THICKNESS, korpus::ROW_MATERIAL, korpus::PART_OUTER_SIDES);
    F_SD(korpus::features::MATERIALSTAERKE, run.thickness);
    // A construction type stored on the piece takes precedence, and the plain type is the
    // fallback.
    run.constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, run.type, 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, run.constructionType);
}

// The cover plate's finish is a choice while there is a plate; a glass plate
// has one more.
void C_PO_KORPUS_FILK::CoverPlateKeys(const RunState& run) {
    if (run.noCover) {
        DelKey(run.keyCoverFinish);
        DelKey(run.keyCoverGlass);
    } else if (run.coverVariant == COVER_GLASS) {
        AddKey(run.keyCoverFinish);
        AddKey(run.keyCoverGlass);
    } else {
        AddKey(run.keyCoverFinish);
        DelKey(run.keyCoverGlass);
    }
}

// The rear wall's depth correction is the previous run's.
void C_PO_KORPUS_FILK::Compartments(const RunState& run) {
    const double t = run.thickness;
    const double depthCorrection = F_GD(korpus::features::DY_ANPASSUNG_SICHTRUECKWAND_D, 0.0, 0, false, false);
    korpus::CompartmentBox box;
    // For example, depth 600 with correction 0 gives 600 - 20 - 20 = 560. A correction of 19 gives
    // 579.
    box.depth = run.depth - FILK_COMPARTMENT_FRONT - (FILK_COMPARTMENT_BACK - depthCorrection);
    // The box starts t above the base and ends t below the top, so height 800 with t 19 gives 762.
    box.height = run.height - 2 * t;
    box.y = FILK_COMPARTMENT_FRONT;
    box.z = t;
    // Divide is given the compartment class, the middle-side thickness, the box and the FILK entry
    // rule.
    korpus::Divide(*this, cls::C_RV_FACHBEREICH, t, box, FILK_DIVISION);
}

// The whole carcase and its top board; no pick box.
void C_PO_KORPUS_FILK::ContactBoxes(const RunState& run) {
    const double t = run.thickness;
    CRvPolygonHelper* polygons = GetRvPolygonHelper();
    polygons->MakeContactpolyQuader11(this, cls::C_PO_KORPUS_FILK, pick::FACE_MASK, false, false);
    // The top-board region starts at z = height - t and spans the full width and depth, t thick.
    polygons->MakeContactpolyQuader11(this, 0.0, 0.0, run.height - t, run.width, run.depth, t, mark::TOP_REGION,
                                      pick::FACE_MASK, false, false);
}

void C_PO_KORPUS_FILK::Neighbours(RunState& run) {
    run.left = korpus::HasNeighbour(*this, keys::NACHBARN_LINKS);
    run.right = korpus::HasNeighbour(*this, keys::NACHBARN_RECHTS);
    run.above = korpus::HasNeighbour(*this, keys::NACHBARN_OBEN);
    // The _FILK suffix is stored for the genlines this piece creates.
    F_SS(korpus::features::ZUSATZ_GENLINE_GUID_S, FILK_GENLINE_SUFFIX);
}

void C_PO_KORPUS_FILK::Plinth(const RunState& run) {
    if (run.placement.standing) {
        const std::string plinthColourFamily =
            GetRvTools()->GetAusfFamilie_VonProgproperties(this, run.keyPlinthColour, 0, false);
        // The plinth genline gets the plinth height and the left and right neighbour flags. Its
        // suffix comes from the table row of the plinth-colour family.
        GetDaUtil()->ErzeugeGenlineByKey(this, run.plinthVariant, run.placement.plinthHeight, run.left, run.right,
                                         CtpText(keys::DIMX_D, plinthColourFamily, korpus::PART_GENLINE_SUFFIX), "");
    } else if (run.placement.raised) {
        // A carcase that is neither standing nor raised keeps its plinth keys untouched.
        korpus::WithdrawPlinthKeys(*this);
    }
}

// The cover plate, unless another carcase stands on this one.
void C_PO_KORPUS_FILK::CoverPlate(RunState& run) {
    CDaUtil* util = GetDaUtil();
    // The cover variant's table height serves both as the search distance and as the default cover
    // height.
    const double coverBase = CtpDouble(keys::DIMZ_D, 0.0, run.coverVariant, "");
    // The carcase counts as covered if a neighbour above is known, or if a search from the centre
    // of the top along (0,0,1) finds another FILK carcase within coverBase.
    const bool covered = run.above || util->Strahlsuche(this, cls::C_PO_KORPUS_FILK, run.width / 2, run.depth / 2,
                                                        run.height, 0, 0, 1, coverBase);
    // coverHeight keeps coverBase whenever no plate is built, and the outline and the stored
    // feature still read it.
    run.coverHeight = coverBase;
    if (!run.noCover && !covered) {
        const std::string coverFamily =
            GetRvTools()->GetAusfFamilie_VonProgproperties(this, run.keyCoverFinish, 0, false);
        const std::string coverSuffix = CtpText(keys::DIMX_D, coverFamily, korpus::PART_GENLINE_SUFFIX);
        // The surcharge table is read by cover variant within the two ranges of width and depth.
        const std::string bySize = GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX,
                                                                                    run.coverVariant, run.width,
                                                                                    run.depth);
        // An empty size entry falls back to the variant's own height.
        const double byRow = bySize.empty() ? coverBase : atof_QZ(bySize);
        // Only a finish with a family has a row of its own.
        const double byFinish = coverFamily.empty() ? 0.0 : CtpDouble(keys::DIMZ_D, 0.0, run.coverVariant, coverFamily);
        // For example, a finish row of 12 makes the height 12 and sets the from-part flag. A
        // finish row of 0 uses byRow and clears the flag.
        if (!CQzMath3D::Equal(byFinish, 0.0, da_util::LENGTH_TOLERANCE)) {
            run.coverHeight = byFinish;
            AddLong(val::COVER_TOP_FROM_PART, 1, true);
        } else {
            run.coverHeight = byRow;
            DelLong(val::COVER_TOP_FROM_PART);
        }
        util->ErzeugeGenlineByKey(this, run.coverVariant, run.coverHeight, run.left, run.right, coverSuffix, "");
    } else {
        // With no plate, or with a covered top, the from-part flag is cleared.
        DelLong(val::COVER_TOP_FROM_PART);
    }
    // The cover height is stored in every case, including 0 or coverBase when no plate is built.
    F_SD(feat::ABDECKPLATTE_DZ_D, run.coverHeight);
}

// --- carcase mode and rear-wall variant ------------------------------------------

// The variant the user chose is kept once while a fixed one stands in for
// it, and comes back afterwards. A variant written here is the next run's.
void C_PO_KORPUS_FILK::CarcaseMode(RunState& run) {
    // This is the default graphic suffix. WallHungMode replaces it with the bracket form.
    run.graphicSuffix = "_" + run.rearVariant;
    // The table's fixed rear variant for wall-hung carcases, or empty if it names none.
    const std::string wallHungVariant = CtpText(keys::SICHTRUECKWAND_OPTION_WANDHAENGEND_S, ROW_VISIBLE_REAR_WALL, "");
    if (run.wallHung)
        WallHungMode(run, wallHungVariant);
    else
        OffWallMode(run);
    // When neither mode step has set a mode, the mode is the rear variant stored on the piece. A
    // stored Korpus_Standard is then mapped like the standard mode.
    if (run.mode.empty()) run.mode = GetStringGlobal(run.keyRearVariant, "", 0);
}

void C_PO_KORPUS_FILK::KeepUsersRearVariant(const RunState& run) {
    // The kept values are written only once, so a second substitution cannot overwrite the user's
    // choice with the fixed variant.
    if (FeatureExists(korpus::features::AUSF_SICHTRUECKWAND_VORHER_S)) return;
    F_SS(korpus::features::AUSF_SICHTRUECKWAND_VORHER_S, GetStringLocal(run.keyRearVariant, ""));
    F_SS(korpus::features::AUSF_RUECKWANDFARBE_VORHER_S, GetStringLocal(run.keyRearColour, ""));
}

// A wall-hung carcase builds the rear-wall variant the table fixes for it
// already in this run, and hangs on its bracket.
void C_PO_KORPUS_FILK::WallHungMode(RunState& run, const std::string& wallHungVariant) {
    run.mode = MODE_WALL_HUNG;
    // If the table fixes no variant, the user's variant is built and nothing is kept.
    if (!wallHungVariant.empty()) {
        if (run.rearVariant != wallHungVariant) {
            KeepUsersRearVariant(run);
            // Storing the fixed variant under the key makes the next run read it as chosen, while
            // run.rearVariant makes this run build it.
            AddString(run.keyRearVariant, wallHungVariant, true);
        }
        run.rearVariant = wallHungVariant;
    }
    // For example, variant Korpus_Sichtrueckwand gives _Korpus_Sichtrueckwand_Wandhalterung.
    run.graphicSuffix = "_" + run.rearVariant + SUFFIX_BRACKET;
    // The wall-mounting choice is offered only while the carcase hangs.
    AddKey(run.keyWallMounting);
    WallMounting(run);
}

// The wall-hanging surcharge and the bracket.
void C_PO_KORPUS_FILK::WallMounting(const RunState& run) {
    // Sizes are rounded to the millimetre before the article lookup.
    const std::string article =
        ProgTableArticle(run.manufacturer, run.model, CQzMath3D::Round1mm(run.width), CQzMath3D::Round1mm(run.depth),
                         CQzMath3D::Round1mm(run.height), run.wallMounting);
    korpus::Bracket bracket;
    // Each bracket measure comes from the wall-mounting row, with the shared default where the row
    // has none.
    bracket.widthFeature = CtpDouble(keys::DIMX_D, korpus::DEFAULT_BRACKET_WIDTH_FEATURE, run.wallMounting, "");
    bracket.inset = CtpDouble(keys::DIMX_D, korpus::DEFAULT_BRACKET_INSET, run.wallMounting, "");
    bracket.depth = CtpDouble(keys::DIMY_D, korpus::DEFAULT_BRACKET_DEPTH, run.wallMounting, "");
    bracket.height = CtpDouble(keys::DIMZ_D, korpus::DEFAULT_BRACKET_HEIGHT, run.wallMounting, "");
    bracket.fromTop = CtpDouble(keys::DIMZ_D, korpus::DEFAULT_BRACKET_FROM_TOP, run.wallMounting, "");
    bracket.wallDistance = run.appliedDistance;
    // A missing article only adds a red-box entry. The bracket is still built.
    if (article.empty())
        RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDENWANDAUFHAENGUNG);
    else
        korpus::WallHangingSurcharge(*this, article);
    korpus::WallBracket(*this, bracket);
}

// Off the wall nothing of the hanging stays. A carcase too wide to hang has
// the standard rear wall; the user's variant comes back once it may hang again.
void C_PO_KORPUS_FILK::OffWallMode(RunState& run) {
    DelKey(run.keyWallMounting);
    korpus::NoWallHanging(*this);
    // For example, with a maximum of 3200 a width of 3300 forces the standard rear wall, while
    // 3200 itself stays within the tolerance.
    if (CQzMath3D::Greater(run.width, run.maxHanging, da_util::LENGTH_TOLERANCE)) {
        run.mode = MODE_STANDARD;
        // The user's variant is kept only if it differs from the standard one, before the standard
        // replaces it.
        if (run.rearVariant != MODE_STANDARD) KeepUsersRearVariant(run);
        AddString(run.keyRearVariant, MODE_STANDARD, true);
    } else if (FeatureExists(korpus::features::AUSF_SICHTRUECKWAND_VORHER_S)) {
        const std::string before = F_GS(korpus::features::AUSF_SICHTRUECKWAND_VORHER_S, "", 0, true);
        // An empty kept variant removes the selection instead of storing an empty text.
        if (before.empty())
            DelString(run.keyRearVariant);
        else
            AddString(run.keyRearVariant, before, true);
        FeatureDelFeature(korpus::features::AUSF_SICHTRUECKWAND_VORHER_S);
        FeatureDelFeature(korpus::features::AUSF_RUECKWANDFARBE_VORHER_S);
    }
}

// --- rear wall ------------------------------------------------------------------------

// The rear-wall colour as the carcase mode allows it.
void C_PO_KORPUS_FILK::RearWallColour(RunState& run) {
    // Whether the colour is a colour-picker value is decided from the unmapped rear colour read in
    // Prepare.
    const bool colourPicker = GetRvTools()->CheckIfIsColorPickerValue(run.rearColour);
    // Each offered rear-colour value is passed through RueckwandfarbeLokalAbbilden. The lambda
    // ignores the flag it receives.
    run.mappedRearColour = GetDaTools()->MapAusfuehrungLokal(
        this, finish::RUECKWANDFARBE,
        [&](const std::string& offered, bool) { return RueckwandfarbeLokalAbbilden(run, offered, colourPicker); });
}

std::string C_PO_KORPUS_FILK::RueckwandfarbeLokalAbbilden(const RunState& run, const std::string& offered,
                                                          bool colourPicker) {
    if (run.mode == MODE_WALL_HUNG) {
        const std::string fixed = CtpText(keys::RUECKWANDFARBE_FEST_S, MODE_WALL_HUNG, run.familyBody);
        if (!fixed.empty()) return fixed;
        // For example, an offered HPL_Lichtgrau with no fixed colour becomes the furniture colour
        // and then the body colour, which is finally turned into its matt counterpart.
        std::string colour = offered == LIGHT_GREY ? names::FURNITURE_COLOUR : offered;
        if (colour == names::FURNITURE_COLOUR) colour = run.bodyColour;
        return MattCounterpart(colour, colourPicker);
    }
    if (run.mode == MODE_STANDARD) {
        // The table's fixed standard colour where it names one, else the
        // colour offered stays.
        const std::string special = CtpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, run.familyBody, PART_TRUE);
        const std::string fixed =
            CtpText(keys::RUECKWANDFARBE_FEST_S, MODE_STANDARD, special.empty() ? PART_REAR_STANDARD : PART_REAR_BLACK);
        return fixed.empty() ? offered : fixed;
    }
    // A mode that is neither wall-hung nor standard keeps the offered colour unchanged.
    return offered;
}

// The features the rear wall's graphics and the next run's compartments read.
void C_PO_KORPUS_FILK::RearWallFeatures(const RunState& run) {
    // The depth correction of the variant built here is stored for the next run's Compartments.
    F_SD(korpus::features::DY_ANPASSUNG_SICHTRUECKWAND_D,
         CtpDouble(keys::DIMY_D, 0.0, run.rearVariant, PART_DEPTH_CORRECTION));
    // A non-zero red-box flag for this rear variant and rear-colour family adds the
    // light-grey-not-possible entry.
    if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::REDBOX_ERZEUGEN_L, 0L, run.rearVariant,
                                                run.familyRearColour, true) != 0)
        RedBoxAddEntry(keys::RUECKWANDFARBE_LICHTGRAU_NICHT_MOEGLICH);
    F_SS(korpus::features::GRAFIK_ZUSATZ_S, run.graphicSuffix);
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, CtpText(keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, run.familyBody, ""));
    RearWallTextures(run);
}

void C_PO_KORPUS_FILK::RearWallTextures(const RunState& run) {
    std::string rearTextures;
    // Whether the carcase is raised, as text, selects the part of the texture row.
    const std::string raisedText = Qz2String(run.placement.raised);
    // Any other rear variant stores an empty suffix, which clears textures from an earlier run.
    if (run.rearVariant == VISIBLE_REAR_WALL) {
        if (run.mappedRearColour == names::FURNITURE_COLOUR)
            rearTextures = SUFFIX_REAR_FURNITURE_COLOUR +
                           CtpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, run.familyBody, raisedText);
        else
            rearTextures = CtpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, run.familyRearColour, raisedText);
    }
    F_SS(korpus::features::BG_TEXTURES_ZUSATZ_RW_S, rearTextures);
}

// A visible rear wall with a surcharge.
void C_PO_KORPUS_FILK::VisibleRearWall(const RunState& run) {
    const std::string surchargedVariant = CtpText(keys::SICHTRUECKWAND_OPTION_MIT_AUFPREIS_S, run.rearVariant, "");
    // The surcharge applies only when the table names the variant itself as the surcharged one.
    if (surchargedVariant.empty() || run.rearVariant != surchargedVariant) return;
    // The rear wall's own depth, default 19, replaces the carcase depth in both the lookup and the
    // surcharge size.
    const double wallDepth = CtpDouble(keys::DIMY_D, DEFAULT_VISIBLE_REAR_WALL_DEPTH, run.rearVariant, "");
    const std::string article =
        ProgTableArticle(run.manufacturer, run.model, CQzMath3D::Round1mm(run.width), CQzMath3D::Round1mm(wallDepth),
                         CQzMath3D::Round1mm(run.height), run.rearVariant);
    if (article.empty()) {
        RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDENSICHTRUECKWAND);
        return;
    }
    CPO_QZ* s = da_util::SizedSurcharge(this, article, VISIBLE_REAR_WALL_SURCHARGE, da_util::SINGLE, run.width,
                                        wallDepth, run.height);
    // Composition text and price group are set or removed on every run, so the surcharge always
    // matches the current colour.
    if (run.mappedRearColour == names::FURNITURE_COLOUR)
        s->AddString(val::COMPOSITION_TEXT, COMPOSITION_FURNITURE_COLOUR, true);
    else
        s->DelString(val::COMPOSITION_TEXT);
    const long priceGroup = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::PREISGRUPPE_L, 0L,
                                                                    ROW_REAR_WALL_PRICE_GROUP, run.familyRearColour,
                                                                    true);
    // Zero or a missing price group removes the value.
    if (priceGroup > 0)
        s->AddLong(val::PRICE_GROUP, priceGroup, true);
    else
        s->DelLong(val::PRICE_GROUP);
}

// Carcases beside each other are screwed together from the right one.
void C_PO_KORPUS_FILK::ConnectionScrews(const RunState& run) {
    // Only a carcase with a neighbour on its left gets the screw set, so each touching pair is
    // charged once.
    if (!run.left) return;
    // The size arguments are -1, so the lookup goes by manufacturer, model and article text alone.
    GetDaUtil()->ErstelleAufpreis(this, ProgTableArticle(run.manufacturer, run.model, -1, -1, -1, ARTICLE_SCREWS),
                                  SCREWS_SURCHARGE.main, SCREWS_SURCHARGE.sub, da_util::SINGLE,
                                  da_util::PLAIN_SURCHARGE);
}

// The carcase colour follows a colour-picker body colour in matt. When the
// body colour is no longer one, the colour derived from it goes; a carcase
// colour chosen on the carcase itself stays. The rear wall has its matt
// colour too.
void C_PO_KORPUS_FILK::Colours(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    RvTools* rv = GetRvTools();
    const long keyCarcaseColour = util->GetAusfuehrungKey(this, finish::KORPUSFARBE);
    if (rv->CheckIfIsColorPickerValue(run.bodyColour)) {
        // The derived colour is remembered in a feature so that a later run can tell it apart from
        // a carcase colour the user chose.
        const std::string derived = JXReplaceString(run.bodyColour, PICKER_GLOSS_SURFACE, PICKER_MATT_SURFACE);
        util->SetAusfuehrung(this, finish::KORPUSFARBE, derived);
        F_SS(korpus::features::KORPUSFARBE_ABGELEITET_S, derived);
    } else if (FeatureExists(korpus::features::KORPUSFARBE_ABGELEITET_S)) {
        // The carcase colour is removed only while it still equals the derived value. The feature
        // is removed either way.
        if (GetStringLocal(keyCarcaseColour, "") == F_GS(korpus::features::KORPUSFARBE_ABGELEITET_S, "", 0, true))
            DelString(keyCarcaseColour);
        FeatureDelFeature(korpus::features::KORPUSFARBE_ABGELEITET_S);
    }
    // The matt rear-wall colour is derived from the mapped colour, so fixed and substituted
    // colours reach it too.
    util->SetAusfuehrung(this, finish::RUECKWANDFARBE_MATT,
                         MattCounterpart(run.mappedRearColour, rv->CheckIfIsColorPickerValue(run.mappedRearColour)));
}
