#include "objects/planning/C_PO_KORPUS_FILK.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"

using namespace pelvok;
using namespace pelvok::korpus;

namespace {

constexpr double TOL = 0.001;
constexpr long ADDON_ON = 1;
constexpr long KIND_CODE_CARCASE = 15;
constexpr long SINGLE = 1;
constexpr long PLAIN_SURCHARGE = 0;

// Catalogue rows and their defaults.
constexpr double DEFAULT_MAX_HANGING_WIDTH = 3200.0;
constexpr double DEFAULT_THICKNESS = 19.0;
const std::string ROW_WALL_DISTANCE = "Wandabstand";
const std::string ROW_VISIBLE_REAR_WALL = "Sichtrueckwand";
const std::string PART_DEPTH_CORRECTION = "TiefenMassKorrektur";
const std::string ROW_REAR_WALL_PRICE_GROUP = "RueckwandAufpreisWandhaengen";
const std::string ARTICLE_SCREWS = "VERBINDUNGSSCHRAUBENSET";
constexpr double DEFAULT_VISIBLE_REAR_WALL_DEPTH = 19.0;

// Compartments lie 20 behind the front and leave 20 for the rear wall, less
// the rear wall's depth correction.
constexpr double COMPARTMENT_FRONT = 20.0;
constexpr double COMPARTMENT_BACK = 20.0;

const std::string GENLINE_SUFFIX = "_FILK";

// Cover plate variants.
const std::string COVER_NONE = "Abdeckplatte_ohne";
const std::string COVER_GLASS = "Abdeckplatte_Glas_8mm";

// Carcase modes and rear-wall texts.
const std::string MODE_WALL_HUNG = "Korpus_Wandhaengend";
const std::string MODE_STANDARD = "Korpus_Standard";
const std::string VISIBLE_REAR_WALL = "Korpus_Sichtrueckwand";
const std::string SUFFIX_BRACKET = "_Wandhalterung";
const std::string FURNITURE_COLOUR = "Moebelfarbe";
const std::string LIGHT_GREY = "HPL_Lichtgrau";
const std::string PART_BLACK = "Schwarz";
const std::string PART_STANDARD = "Standard";
const std::string PART_TRUE = "true";
const std::string SUFFIX_REAR_FURNITURE_COLOUR = "_RWMF";
const std::string COMPOSITION_FURNITURE_COLOUR = "SICHTRUECKWANDMOEBELFARBE";
const std::string GLOSS = "HG";
const std::string MATT = "MATT";
const std::string LACQUER_GLOSS = "Lack_hochglanz";
const std::string LACQUER_MATT = "Lack_matt";

constexpr Pair VISIBLE_REAR_WALL_SURCHARGE{454, 455};
constexpr Pair SCREWS_SURCHARGE{4685, 35655};

double FilkFirst(double entry, double avgWidth, double clearWidth, double) { return entry - avgWidth + clearWidth; }
double FilkNext(double entry, double avgWidth, double clearWidth, double t) {
    return entry - avgWidth + t + clearWidth;
}
// The entries are the widths the compartments would have with the middle
// sides' share spread evenly.
constexpr DivisionLine FILK_DIVISION{&FilkFirst, &FilkNext};

// Glossy finishes become their matt counterparts.
std::string Matt(const std::string& finishText, bool colourPicker) {
    return colourPicker ? JXReplaceString(finishText, GLOSS, MATT)
                        : QZReplaceStringParts(finishText, LACQUER_GLOSS, LACQUER_MATT);
}

std::string Article(const std::string& manufacturer, const std::string& model, double w, double d, double h,
                    const std::string& text) {
    return GetArtikelTools()->GetArtikelNrFromProgTable(manufacturer, model, w, d, h, 0, text, "", "", "", "", -1, "",
                                                        nullptr, "", "", "", "", "");
}

}  // namespace

C_PO_KORPUS_FILK::C_PO_KORPUS_FILK() {
    AddKey(cls::C_PO_KORPUS_FILK);
    AddLong(val::PIECE_ADDON_ON, ADDON_ON, true);
    AddLong(val::PIECE_KIND_CODE, KIND_CODE_CARCASE, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_KORPUS_FILK, 0L);
}

void C_PO_KORPUS_FILK::Run() {
    RunFrame(__LINE__, "C_PO_KORPUS_FILK::Run", [&] { RunBody(); });
}

bool C_PO_KORPUS_FILK::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_KORPUS_FILK::SetAlignByDrop", false,
                       [&] { return AlignBesideWardrobe(*this, side, matrix); });
}

void C_PO_KORPUS_FILK::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    RvTools* rv = GetRvTools();
    auto ctpText = [&](const std::string& column, const std::string& entry, const std::string& part) {
        return info->CtpTableGetInfoValue(this, column, std::string(), entry, part, true);
    };
    auto ctpDouble = [&](const std::string& column, double def, const std::string& entry, const std::string& part) {
        return info->CtpTableGetInfoValue(this, column, def, entry, part, true);
    };

    // What the run works with.
    const std::string manufacturer = GetStringLocal(val::MANUFACTURER, "");
    const std::string model = GetStringLocal(val::MODEL, "");
    const std::string type = GetStringLocal(val::TYPE, "");
    const std::string bodyColour = util->GetAusfuehrung(this, finishes::KORPUSFARBE_BASIS, false);
    std::string rearVariant = util->GetAusfuehrung(this, finishes::RUECKWANDVARIANTE, false);
    const std::string plinthVariant = util->GetAusfuehrung(this, finishes::SOCKELVARIANTE, false);
    const std::string wallMounting = util->GetAusfuehrung(this, finishes::WANDMONTAGE, false);
    const std::string coverVariant = util->GetAusfuehrung(this, finishes::ABDECKPLATTE, false);
    const std::string rearColour = util->GetAusfuehrung(this, finishes::RUECKWANDFARBE, false);
    const long keyBody = util->GetAusfuehrungKey(this, finishes::KORPUSFARBE_BASIS);
    const long keyRearVariant = util->GetAusfuehrungKey(this, finishes::RUECKWANDVARIANTE);
    const long keyPlinthColour = util->GetAusfuehrungKey(this, finishes::SOCKELFARBE);
    const long keyWallMounting = util->GetAusfuehrungKey(this, finishes::WANDMONTAGE);
    const long keyCoverFinish = util->GetAusfuehrungKey(this, finishes::ABDECKPLATTE_FARBE);
    const long keyRearColour = util->GetAusfuehrungKey(this, finishes::RUECKWANDFARBE);
    const long keyCoverGlass = util->GetAusfuehrungKey(this, finishes::ABDECKPLATTE_GLAS);
    const long keyVeneer = util->GetAusfuehrungKey(this, finishes::FURNIERRICHTUNG);
    const std::string familyBody = rv->GetAusfFamilie_VonProgproperties(this, keyBody, 0, false);
    const std::string familyRearColour = rv->GetAusfFamilie_VonProgproperties(this, keyRearColour, 0, false);

    // Stand or hang, then the wall distance: only a carcase that hangs on the
    // wall keeps one, so a raised carcase on another carcase stays where it is.
    const double maxHanging = MaxHangingWidth(*this, DEFAULT_MAX_HANGING_WIDTH);
    const Placement placement = StandOrHang(*this, ctpDouble(keys::DIMZ_D, 0.0, plinthVariant, ""), maxHanging);
    const double plinthHeight = placement.plinthHeight;
    const bool wallHung = placement.raised && !HasNeighbourBelowNow(*this);
    const double wallDistance = ctpDouble(keys::DIMY_D, 0.0, ROW_WALL_DISTANCE, wallMounting);
    const double applied = GetDoubleGlobal(WALL_DISTANCE_APPLIED, 0.0, 0);
    if (wallHung && CQzMath3D::Greater(wallDistance, 0.0, TOL)) {
        // A changed distance moves by the difference, so putting the carcase
        // back on the floor undoes exactly what was applied.
        MovePOFrontBack(applied - wallDistance);
        AddDouble(WALL_DISTANCE_APPLIED, wallDistance, true);
    } else {
        if (CQzMath3D::Greater(applied, 0.0, TOL)) MovePOFrontBack(applied);
        DelDouble(WALL_DISTANCE_APPLIED);
    }
    const double appliedDistance = GetDoubleGlobal(WALL_DISTANCE_APPLIED, 0.0, 0);

    C_MASTER_PO::Run();

    const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
    const double t = ctpDouble(keys::DIMX_D, DEFAULT_THICKNESS, ROW_MATERIAL, PART_OUTER_SIDES);
    F_SD(features::MATERIALSTAERKE, t);
    const std::string constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, type, 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);

    // The cover plate's finish is a choice while there is a plate; a glass
    // plate has one more. No variant chosen is no plate.
    const bool noCover = coverVariant.empty() || coverVariant == COVER_NONE;
    if (noCover) {
        DelKey(keyCoverFinish);
        DelKey(keyCoverGlass);
    } else if (coverVariant == COVER_GLASS) {
        AddKey(keyCoverFinish);
        AddKey(keyCoverGlass);
    } else {
        AddKey(keyCoverFinish);
        DelKey(keyCoverGlass);
    }

    // Compartments; the rear wall's depth correction is the previous run's.
    const double depthCorrection = F_GD(features::DY_ANPASSUNG_SICHTRUECKWAND_D, 0.0, 0, false, false);
    CompartmentBox box;
    box.depth = depth - COMPARTMENT_FRONT - (COMPARTMENT_BACK - depthCorrection);
    box.height = height - 2 * t;
    box.y = COMPARTMENT_FRONT;
    box.z = t;
    Divide(*this, cls::C_RV_FACHBEREICH, t, box, FILK_DIVISION);

    CRvPolygonHelper* polygons = GetRvPolygonHelper();
    polygons->MakeContactpolyQuader11(this, cls::C_PO_KORPUS_FILK, pick::FACE_MASK, false, false);
    polygons->MakeContactpolyQuader11(this, 0.0, 0.0, height - t, width, depth, t, mark::TOP_REGION, pick::FACE_MASK,
                                      false, false);

    const bool left = HasNeighbour(*this, keys::NACHBARN_LINKS);
    const bool right = HasNeighbour(*this, keys::NACHBARN_RECHTS);
    const bool above = HasNeighbour(*this, keys::NACHBARN_OBEN);
    F_SS(features::ZUSATZ_GENLINE_GUID_S, GENLINE_SUFFIX);

    // Plinth.
    if (placement.standing) {
        const std::string plinthColourFamily = rv->GetAusfFamilie_VonProgproperties(this, keyPlinthColour, 0, false);
        util->ErzeugeGenlineByKey(this, plinthVariant, plinthHeight, left, right,
                                  ctpText(keys::DIMX_D, plinthColourFamily, PART_GENLINE_SUFFIX), "");
    } else if (placement.raised) {
        WithdrawPlinthKeys(*this);
    }

    // Cover plate, unless another carcase stands on this one.
    const double coverBase = ctpDouble(keys::DIMZ_D, 0.0, coverVariant, "");
    const bool covered =
        above || util->Strahlsuche(this, cls::C_PO_KORPUS_FILK, width / 2, depth / 2, height, 0, 0, 1, coverBase);
    double coverHeight = coverBase;
    if (!noCover && !covered) {
        const std::string coverFamily = rv->GetAusfFamilie_VonProgproperties(this, keyCoverFinish, 0, false);
        const std::string coverSuffix = ctpText(keys::DIMX_D, coverFamily, PART_GENLINE_SUFFIX);
        const std::string bySize =
            info->ZweiBereicheTableGetInfoValue(this, TABLE_SURCHARGE, coverVariant, width, depth);
        const double byRow = bySize.empty() ? coverBase : atof_QZ(bySize);
        // Only a finish with a family has a row of its own.
        const double byFinish = coverFamily.empty() ? 0.0 : ctpDouble(keys::DIMZ_D, 0.0, coverVariant, coverFamily);
        if (!CQzMath3D::Equal(byFinish, 0.0, TOL)) {
            coverHeight = byFinish;
            AddLong(val::COVER_TOP_FROM_PART, 1, true);
        } else {
            coverHeight = byRow;
            DelLong(val::COVER_TOP_FROM_PART);
        }
        util->ErzeugeGenlineByKey(this, coverVariant, coverHeight, left, right, coverSuffix, "");
    } else {
        DelLong(val::COVER_TOP_FROM_PART);
    }
    F_SD(feat::ABDECKPLATTE_DZ_D, coverHeight);

    // Carcase mode and rear-wall variant. The variant the user chose is kept
    // once while a fixed one stands in for it, and comes back afterwards.
    auto keepUsersVariant = [&] {
        if (FeatureExists(features::AUSF_SICHTRUECKWAND_VORHER_S)) return;
        F_SS(features::AUSF_SICHTRUECKWAND_VORHER_S, GetStringLocal(keyRearVariant, ""));
        F_SS(features::AUSF_RUECKWANDFARBE_VORHER_S, GetStringLocal(keyRearColour, ""));
    };
    std::string graphicSuffix = "_" + rearVariant;
    const std::string wallHungVariant = ctpText(keys::SICHTRUECKWAND_OPTION_WANDHAENGEND_S, ROW_VISIBLE_REAR_WALL, "");
    std::string mode;
    if (wallHung) {
        mode = MODE_WALL_HUNG;
        if (!wallHungVariant.empty()) {
            if (rearVariant != wallHungVariant) {
                keepUsersVariant();
                AddString(keyRearVariant, wallHungVariant, true);
            }
            rearVariant = wallHungVariant;
        }
        graphicSuffix = "_" + rearVariant + SUFFIX_BRACKET;
        AddKey(keyWallMounting);
        const std::string article = Article(manufacturer, model, CQzMath3D::Round1mm(width),
                                            CQzMath3D::Round1mm(depth), CQzMath3D::Round1mm(height), wallMounting);
        Bracket bracket;
        bracket.widthFeature = ctpDouble(keys::DIMX_D, DEFAULT_BRACKET_WIDTH_FEATURE, wallMounting, "");
        bracket.inset = ctpDouble(keys::DIMX_D, DEFAULT_BRACKET_INSET, wallMounting, "");
        bracket.depth = ctpDouble(keys::DIMY_D, DEFAULT_BRACKET_DEPTH, wallMounting, "");
        bracket.height = ctpDouble(keys::DIMZ_D, DEFAULT_BRACKET_HEIGHT, wallMounting, "");
        bracket.fromTop = ctpDouble(keys::DIMZ_D, DEFAULT_BRACKET_FROM_TOP, wallMounting, "");
        bracket.wallDistance = appliedDistance;
        if (article.empty())
            RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDENWANDAUFHAENGUNG);
        else
            WallHangingSurcharge(*this, article);
        WallBracket(*this, bracket);
    } else {
        DelKey(keyWallMounting);
        NoWallHanging(*this);
        if (CQzMath3D::Greater(width, maxHanging, TOL)) {
            mode = MODE_STANDARD;
            if (rearVariant != MODE_STANDARD) keepUsersVariant();
            AddString(keyRearVariant, MODE_STANDARD, true);
        } else if (FeatureExists(features::AUSF_SICHTRUECKWAND_VORHER_S)) {
            const std::string before = F_GS(features::AUSF_SICHTRUECKWAND_VORHER_S, "", 0, true);
            if (before.empty())
                DelString(keyRearVariant);
            else
                AddString(keyRearVariant, before, true);
            FeatureDelFeature(features::AUSF_SICHTRUECKWAND_VORHER_S);
            FeatureDelFeature(features::AUSF_RUECKWANDFARBE_VORHER_S);
        }
    }
    if (mode.empty()) mode = GetStringGlobal(keyRearVariant, "", 0);

    // Rear-wall colour as the mode allows it.
    const bool rearColourPicker = rv->CheckIfIsColorPickerValue(rearColour);
    auto mapRearColour = [&](const std::string& offered, bool) -> std::string {
        if (mode == MODE_WALL_HUNG) {
            const std::string fixed = ctpText(keys::RUECKWANDFARBE_FEST_S, MODE_WALL_HUNG, familyBody);
            if (!fixed.empty()) return fixed;
            std::string colour = offered == LIGHT_GREY ? FURNITURE_COLOUR : offered;
            if (colour == FURNITURE_COLOUR) colour = bodyColour;
            return Matt(colour, rearColourPicker);
        }
        if (mode == MODE_STANDARD) {
            // The table's fixed standard colour where it names one, else the
            // colour offered stays.
            const std::string special = ctpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, familyBody, PART_TRUE);
            const std::string fixed = ctpText(keys::RUECKWANDFARBE_FEST_S, MODE_STANDARD,
                                              special.empty() ? PART_STANDARD : PART_BLACK);
            return fixed.empty() ? offered : fixed;
        }
        return offered;
    };
    const std::string mappedRearColour =
        GetDaTools()->MapAusfuehrungLokal(this, finishes::RUECKWANDFARBE, mapRearColour);

    F_SD(features::DY_ANPASSUNG_SICHTRUECKWAND_D, ctpDouble(keys::DIMY_D, 0.0, rearVariant, PART_DEPTH_CORRECTION));
    if (info->CtpTableGetInfoValue(this, keys::REDBOX_ERZEUGEN_L, 0L, rearVariant, familyRearColour, true) != 0)
        RedBoxAddEntry(keys::RUECKWANDFARBE_LICHTGRAU_NICHT_MOEGLICH);
    F_SS(features::GRAFIK_ZUSATZ_S, graphicSuffix);
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, ctpText(keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, familyBody, ""));

    std::string rearTextures;
    const std::string raisedText = Qz2String(placement.raised);
    if (rearVariant == VISIBLE_REAR_WALL) {
        if (mappedRearColour == FURNITURE_COLOUR)
            rearTextures =
                SUFFIX_REAR_FURNITURE_COLOUR + ctpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, familyBody, raisedText);
        else
            rearTextures = ctpText(keys::SONDERFALL_BG_TEXTURE_RW_FARBE_S, familyRearColour, raisedText);
    }
    F_SS(features::BG_TEXTURES_ZUSATZ_RW_S, rearTextures);

    util->ErstelleBaugruppe(this, constructionType, MAIN_ASSEMBLY.main, MAIN_ASSEMBLY.sub);
    util->PruefungSchubladenFurnierrichtungGleichheitAnPo(this, cls::C_FI_SCHUBKASTEN, keyVeneer);

    // Visible rear wall with a surcharge.
    const std::string surchargedVariant = ctpText(keys::SICHTRUECKWAND_OPTION_MIT_AUFPREIS_S, rearVariant, "");
    if (!surchargedVariant.empty() && rearVariant == surchargedVariant) {
        const double wallDepth = ctpDouble(keys::DIMY_D, DEFAULT_VISIBLE_REAR_WALL_DEPTH, rearVariant, "");
        const std::string article = Article(manufacturer, model, CQzMath3D::Round1mm(width),
                                            CQzMath3D::Round1mm(wallDepth), CQzMath3D::Round1mm(height), rearVariant);
        if (!article.empty()) {
            CPO_QZ* s = util->ErstelleAufpreis(this, article, VISIBLE_REAR_WALL_SURCHARGE.main,
                                               VISIBLE_REAR_WALL_SURCHARGE.sub, SINGLE, PLAIN_SURCHARGE);
            s->AddDoubleTemp(val::TMP_DIM_X, width);
            s->AddDoubleTemp(val::TMP_DIM_Y, wallDepth);
            s->AddDoubleTemp(val::TMP_DIM_Z, height);
            if (mappedRearColour == FURNITURE_COLOUR)
                s->AddString(val::COMPOSITION_TEXT, COMPOSITION_FURNITURE_COLOUR, true);
            else
                s->DelString(val::COMPOSITION_TEXT);
            const long priceGroup = info->CtpTableGetInfoValue(this, keys::PREISGRUPPE_L, 0L,
                                                               ROW_REAR_WALL_PRICE_GROUP, familyRearColour, true);
            if (priceGroup > 0)
                s->AddLong(val::PRICE_GROUP, priceGroup, true);
            else
                s->DelLong(val::PRICE_GROUP);
        } else {
            RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDENSICHTRUECKWAND);
        }
    }

    // Carcases beside each other are screwed together from the right one.
    if (left)
        util->ErstelleAufpreis(this, Article(manufacturer, model, -1, -1, -1, ARTICLE_SCREWS), SCREWS_SURCHARGE.main,
                               SCREWS_SURCHARGE.sub, SINGLE, PLAIN_SURCHARGE);

    PieceArticle(*this, manufacturer, model, cls::C_PO_KORPUS_FILK, constructionType);

    // The carcase colour follows a colour-picker body colour in matt. When
    // the body colour is no longer one, the colour derived from it goes; a
    // carcase colour chosen on the carcase itself stays.
    const long keyCarcaseColour = util->GetAusfuehrungKey(this, finishes::KORPUSFARBE);
    if (rv->CheckIfIsColorPickerValue(bodyColour)) {
        const std::string derived = JXReplaceString(bodyColour, GLOSS, MATT);
        util->SetAusfuehrung(this, finishes::KORPUSFARBE, derived);
        F_SS(features::KORPUSFARBE_ABGELEITET_S, derived);
    } else if (FeatureExists(features::KORPUSFARBE_ABGELEITET_S)) {
        if (GetStringLocal(keyCarcaseColour, "") == F_GS(features::KORPUSFARBE_ABGELEITET_S, "", 0, true))
            DelString(keyCarcaseColour);
        FeatureDelFeature(features::KORPUSFARBE_ABGELEITET_S);
    }
    util->SetAusfuehrung(this, finishes::RUECKWANDFARBE_MATT,
                         Matt(mappedRearColour, rv->CheckIfIsColorPickerValue(mappedRearColour)));

    Outline(*this, placement, appliedDistance, coverHeight);
    ChildRun(0);
}
