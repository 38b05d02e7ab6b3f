#pragma once
// What the carcases and sideboards that stand on a plinth or hang on the wall
// share (FILK carcase, DREN carcase and sideboard): the rule that decides
// between standing and hanging, the division of a carcase into compartments
// by middle sides, the wall bracket, the neighbour flags, the outline and the
// drop beside a hinged-door wardrobe.
#include <string>

#include "core/C_MASTER_PO.h"
#include "core/module_numbers.h"
#include "objects/planning/planning_common.h"

namespace pelvok::korpus {


// Features the pieces write for their children, genlines and graphics.
namespace features {
inline const std::string MATERIALSTAERKE = "PELVOK_MATERIALSTAERKE";
inline const std::string MITTELSEITEN_DEFAULT_ANZAHL_S = "PELVOK_MITTELSEITEN_DEFAULT_ANZAHL_S";
inline const std::string MITTELSEITEN_ZUSATZ_FD_S = "PELVOK_MITTELSEITEN_ZUSATZ_FD_S";
inline const std::string ZUSATZ_GENLINE_GUID_S = "PELVOK_ZUSATZ_GENLINE_GUID_S";
inline const std::string WANDHALTERUNG_DIMX_D = "PELVOK_WANDHALTERUNG_DIMX_D";
inline const std::string WANDHALTERUNG_DIMY_KORREKTUR_D = "PELVOK_WANDHALTERUNG_DIMY_KORREKTUR_D";
using feat::DY_ANPASSUNG_SICHTRUECKWAND_D;
inline const std::string DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D = "PELVOK_DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D";
inline const std::string GRAFIK_ZUSATZ_S = "PELVOK_GRAFIK_ZUSATZ_S";
inline const std::string BG_TEXTURES_ZUSATZ_RW_S = "PELVOK_BG_TEXTURES_ZUSATZ_RW_S";
using feat::FRONT_FURNIER_RICHTUNG_S;
inline const std::string AUSF_SICHTRUECKWAND_VORHER_S = "FN_TODO_AUSF_SICHTRUECKWAND_VORHER_S";
inline const std::string AUSF_RUECKWANDFARBE_VORHER_S = "FN_TODO_AUSF_RUECKWANDFARBE_VORHER_S";
// The carcase colour the carcase derived from a colour-picker body colour.
inline const std::string KORPUSFARBE_ABGELEITET_S = "PELVOK_KORPUSFARBE_ABGELEITET_S";
}  // namespace features

// Rows of the carcase-type table.
inline const std::string ROW_MAX_WIDTH = "MaximaleBreite";
inline const std::string PART_HANGING = "Haengend";
inline const std::string ROW_MATERIAL = "Materialstaerke";
inline const std::string PART_OUTER_SIDES = "Aussenseiten";
inline const std::string PART_GENLINE_SUFFIX = "GenlineGuidZusatz";
inline const std::string ROW_DEFAULT_MIDDLE_SIDES = "DefaultZwischenseitenAnzahl";
using names::ARTICLE_TEXT;
using names::SURCHARGE_TABLE_SUFFIX;
inline const std::string ROW_WALL_MOUNTING = "Wandmontage";
inline const std::string PART_REAR_WALL_OFFSET = "VerschubRueckwand";
inline const std::string PART_SIDE_DISTANCE = "AbstandSeitlich";
inline const std::string PART_TOP_DISTANCE = "AbstandOben";

// Bracket sizes without a table row.
inline constexpr double DEFAULT_BRACKET_WIDTH_FEATURE = 32.0;
inline constexpr double DEFAULT_BRACKET_INSET = 64.0;
inline constexpr double DEFAULT_BRACKET_DEPTH = 30.0;
inline constexpr double DEFAULT_BRACKET_HEIGHT = 80.0;
inline constexpr double DEFAULT_BRACKET_FROM_TOP = 35.0;

// The fixed pairs of the children.
using Pair = ChildPair;
using piece::MAIN_ASSEMBLY;
inline constexpr Pair FIRST_COMPARTMENT{8400, 2000};
inline constexpr Pair LAST_COMPARTMENT{8410, 2010};
inline constexpr Pair WALL_BRACKET{8544, 4112};
inline constexpr Pair WALL_HANGING_SURCHARGE{845, 154};
inline const std::string WALL_BRACKET_ASSEMBLY = "Wandmontage_Halterung_2";

// A compartment holding more than this alone is too wide.
inline constexpr double MAX_SINGLE_COMPARTMENT = 1200.0;

// Where the piece stands after the stand-or-hang rule.
struct Placement {
    double plinthHeight = 0;
    bool standing = false;  // on its plinth, or too wide to hang
    bool raised = false;    // above its plinth height
};

// Decides whether the piece stands on its plinth or hangs. A piece stands
// when it is at most at its plinth height, when it stood on a plinth at least
// as high before (so it follows a changed plinth), or when it is wider than
// it may hang; a standing piece that may hang is put on its plinth. Writes
// what the rule decided for the next run and for the children.
Placement StandOrHang(CPO_MASTERPO& piece, double plinthHeight, double maxHangingWidth);

// Whether the neighbour table of that side names a touching piece.
bool HasNeighbour(CPO_QZ& piece, const std::string& table);

// A fresh look at the piece's neighbours where it stands now; the base run
// looks again after the piece has moved.
bool HasNeighbourBelowNow(CPO_QZ& piece);

// How the entries of a division advance the running end of the compartments.
struct DivisionLine {
    // The end of the first compartment for the first entry.
    double (*first)(double entry, double avgWidth, double clearWidth, double thickness);
    // What each further entry adds to the running end.
    double (*next)(double entry, double avgWidth, double clearWidth, double thickness);
};

// The size every compartment shares.
struct CompartmentBox {
    double depth = 0, height = 0, y = 0, z = 0;
};

// Divides the carcase into compartments of class `compartmentClass` by the
// entries of its division (inherited text val::DEFAULT_HINGE): one entry gives one
// compartment (and the conflict when it is too wide), several give up to six
// with middle sides of `thickness` between them. Writes the middle-side
// positions and the counts, and deletes the positions a division no longer has.
void Divide(CPO_QZ& carcase, long compartmentClass, double thickness, const CompartmentBox& box,
            const DivisionLine& line);

// The wall-hanging surcharge at its fixed pair, carrying the piece's size (an
// empty article leaves the placeholder and the conflict of a missing article).
void WallHangingSurcharge(CPO_QZ& piece, const std::string& article);

// The bracket width feature and the bracket assembly of size (width − 2·inset,
// wallDistance + depth, height) against the back, `fromTop` below the top.
struct Bracket {
    double widthFeature = 0, inset = 0, depth = 0, height = 0, fromTop = 0;
    double wallDistance = 0;  // the bracket reaches over the gap to the wall
};
void WallBracket(CPO_QZ& piece, const Bracket& bracket);

// The piece no longer hangs: nothing of its hanging stays.
void NoWallHanging(CPO_QZ& piece);

// The article of the piece's own class, construction type and the article
// text, at its unrounded size; written to 10542, or the conflict and 10542
// removed.
void PieceArticle(CPO_QZ& piece, const std::string& manufacturer, const std::string& model, long classId,
                  const std::string& constructionType);

// Outline from (0, 0, z0) to (width, depth, height), z0 below a standing piece
// by its plinth.
void Outline(CPO_QZ& piece, const Placement& placement, double extraDepth, double extraHeight);

// A raised piece that does not stand has no plinth to choose.
void WithdrawPlinthKeys(CPO_QZ& piece);

// The maximum width at which the piece may hang.
double MaxHangingWidth(CPO_QZ& piece, double byDefault);

// What the carcase and the sideboard of the DREN line read alike.
struct DrenInputs {
    std::string manufacturer, model, constructionType;
    std::string plinthVariant, plinthGenlineSuffix;
    double plinthHeight = 0;
    double rearWallOffset = 0;  // the rear wall of a hanging piece sits this much further in
};
DrenInputs ReadDrenInputs(CPO_QZ& piece);

// Wall hanging of a DREN piece: its surcharge (also without an article) by
// the piece's size with `articleDepth` as depth, and the bracket.
void DrenHangOnWall(CPO_QZ& piece, const DrenInputs& in, double articleDepth);

// Dropped on the right of a hinged-door wardrobe, the piece moves one middle
// side further. The caller wraps it in its report frame.
bool AlignBesideWardrobe(CPO_MASTERPO& piece, long side, double matrix[4][4]);

}  // namespace pelvok::korpus
