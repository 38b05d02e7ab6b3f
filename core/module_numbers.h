#pragma once
// Numbers the module shares with the host and its catalogue: value indexes,
// option and marker keys, feature keys and host kinds, and the class ids of
// the class list. The catalogue data refers to them, so they are fixed; no
// class writes them as literals.
#include <array>
#include <cstddef>
#include <string>
#include "core/class_list.h"
#include "qzhost/qzhost.h"

namespace pelvok {

// Manufacturer and host texts.
namespace names {
inline const std::string MANUFACTURER = "pelvok";  // module binding, 10499, child creation
inline const std::string GLOBAL = "_global";       // manufacturer text of host kinds
inline const std::string LINKFITTINGS = "QZ_LINKFITTINGS";
inline const std::string FITTING_KORPUS_FRONT = "FITTING_KORPUS_FRONT";
inline const std::string FITTING_KORPUS_INNEN = "FITTING_KORPUS_INNEN";
inline const std::string GEDREHT = "GEDREHT";  // ending of a rotated type text
// Front kinds held in val::FRONT_KIND.
inline const std::string FRONT_DREHTUER = "DREHTUER";
inline const std::string FRONT_KLAPPE = "KLAPPE";
inline const std::string FRONT_SCHUBKASTEN = "SCHUBKASTEN";
// Handle-groove positions and the small groove variant.
inline const std::string GRIFF_NUT_OBEN = "oben";
inline const std::string GRIFF_NUT_UNTEN = "unten";
inline const std::string GRIFF_NUT_SEITLICH = "seitlich";
inline const std::string GRIFF_NUT_KLEIN = "_klein";
inline const std::string HINGE_LEFT = "L";
inline const std::string HINGE_RIGHT = "R";
inline const std::string HINGE_DOUBLE = "D";  // a front with two leaves
inline const std::string ORDER_TEXT_TIPON = "Griffvariante: grifflos mit TipOn";
inline const std::string ORDER_TEXT_POSITION = "Position: ";  // before a part's place in its order text
// Directions the wardrobes write into an outer side's direction feature.
inline const std::string OUTER_SIDE_LEFT = "_Links";
inline const std::string OUTER_SIDE_RIGHT = "_Rechts";
// The front type (finish::FRONTTYP) of hinged doors.
inline const std::string FRONT_TYPE_DOORS = "Front_Tuer";
inline const std::string MITTELBODEN = "MITTELBODEN";  // name of a construction bottom
// Catalogue texts several classes read.
inline const std::string ARTICLE_TEXT = "Artikel";           // text type of an article row
inline const std::string SURCHARGE_TABLE_SUFFIX = "-aufpreis";  // a table's surcharge table
inline const std::string FAMILY_VENEER = "Furnier";          // colour family of veneered fronts
inline const std::string VENEER_LYING = "Furnierrichtung_Liegend";
inline const std::string VENEER_UPRIGHT = "Furnierrichtung_Aufrecht";
inline const std::string HANDLE_TIPON = "Griff_TipOn";        // handle model: no handle, push to open
inline const std::string FURNITURE_COLOUR = "Moebelfarbe";     // finish text of the body colour
inline const std::string ARTICLE_SEARCH_CORRECTION = "ArtikelsucheKorrektur";  // table part
inline const std::string CONTINUOUS_LINE = "CONTINUOUS01";   // host line style
}  // namespace names

// The fixed (main, sub) index pair of a child.
struct ChildPair {
    long main;
    long sub;
};

// Host kinds: objects the host makes itself (manufacturer text "_global").
namespace kind {
inline constexpr long PLACEHOLDER = QzKind::Placeholder;
inline constexpr long ASSEMBLY = QzKind::Assembly;
inline constexpr long GRAPHIC_CHILD = QzKind::GraphicChild;
inline constexpr long SURCHARGE = QzKind::Surcharge;
inline constexpr long DEV_INFO = QzKind::DeveloperInfo;
inline constexpr long ELEMENT1 = QzKind::Element1;
inline constexpr long ELEMENT2 = QzKind::Element2;
inline constexpr long DIM_EDIT = QzKind::DimEdit;
inline constexpr long FITTING = QzKind::Fitting;  // also the key every fitting carries
inline constexpr long LINKED_PLACEHOLDER = QzKind::LinkedPlaceholder;
}  // namespace kind

// Value indexes: host range and module range (from 22001000). One constant
// per slot, named for what the slot holds for the host; a class that reads a
// slot with a meaning of its own says so beside that use. Temporaries (TMP_)
// are a store of their own: a temporary and a value of one number are two
// slots.
namespace val {
// host values
inline constexpr long ASSEMBLY_NAME = 1000;       // text: the assembly (or fitting definition) the object is built from
inline constexpr long ASSEMBLY_LABEL = 1001;      // text, written by the host on expansion
inline constexpr long TYPE_CODE = 1003;           // text on an insert master
inline constexpr long INSERT_MOVABLE = 2002;      // long on an insert master: 1 movable (may snap), 0 fixed
inline constexpr long LINKED_PLACEHOLDER_MODE = 2003;   // long on a linked placeholder: 3
inline constexpr long LINKED_PLACEHOLDER_ACTIVE = 2010; // long on a linked placeholder: 1
inline constexpr long LINKED_PLACEHOLDER_OWNER = 2300;  // text on a linked placeholder: owner GUID
inline constexpr long FITTING_ROLE = 2700;        // long: fitting_role::FITTING or fitting_role::INSERT
inline constexpr long PULLOUT_MARK = 3;           // long on a pull-out: 3; its meaning is the host's
inline constexpr long DEV_INFO_TEXT = 4003;       // text on a developer-information child
inline constexpr long SNAP_GUARD = 4312;          // long on a pull-out while it snaps
inline constexpr long MANUFACTURER = 10499;       // text
inline constexpr long MODEL = 10500;              // text
inline constexpr long TYPE = 10501;               // text
inline constexpr long ARTICLE_NUMBER = 10542;     // text
inline constexpr long ARTICLE_BLANK = 10759;      // text: one blank, written beside the article number
inline constexpr long HAS_ARTICLE = 10535;        // long: 1 on an object that carries its article
inline constexpr long DEFAULT_HINGE = 10580;      // text on an insert master, inherited
inline constexpr long SIDE_WALL_DISTANCE = 10646; // double
inline constexpr long WALL_DISTANCE_APPLIED = 10647;  // double: wall distance the piece was moved by
inline constexpr long PRINT_TEXT_SIZE = 10754;    // double
inline constexpr long PRINT_ARTNR_X = 10756;      // double
inline constexpr long PRINT_ARTNR_Y = 10757;      // double
inline constexpr long PRINT_ALIGN_CODE = 10758;   // long
inline constexpr long PRINT_SUPPRESSED = 13250;   // long: set, the object draws nothing of its own into a print
inline constexpr long FRONT_SURCHARGE_GUID = 10658;    // text: the surcharge belongs to this front surcharge
inline constexpr long RELATED_SURCHARGE_GUID = 10659;  // text: the surcharge it adds to (colour contrast, bracket)
inline constexpr long COMPOSITION_TEXT = 10668;   // text
inline constexpr long COMPONENT_BG_NAME = 14099;  // text, inherited: assembly name (or its suffix) of a side or plinth
inline constexpr long PRICE_GROUP = 10790;        // long
inline constexpr long ROOM_HEIGHT = -10020;       // double on the scene root
inline constexpr long GENLINE_FIRST_OWNER = -6012; // text on a genline part
inline constexpr long GENLINE_LEFT_END = -6009;   // long on a genline part
inline constexpr long GENLINE_RIGHT_END = -6010;  // long on a genline part
// host values of the placeable pieces
// Size pairs: the lower and upper width, depth and height the piece may take.
// A piece of one fixed width holds it at both ends; a bed's standard size is
// the upper end.
inline constexpr long WIDTH_LOWER = 10490;         // double
inline constexpr long WIDTH_UPPER = 10491;         // double
inline constexpr long DEPTH_LOWER = 10492;         // double
inline constexpr long DEPTH_UPPER = 10493;         // double
inline constexpr long HEIGHT_LOWER = 10494;        // double
inline constexpr long HEIGHT_UPPER = 10495;        // double
// What the drawn body (its outline) reaches beyond the piece's size along X, Y
// and Z; negative where it starts before the origin.
inline constexpr long DRAWN_ADDITION_X = 10560;    // double
inline constexpr long DRAWN_ADDITION_Y = 10561;    // double
inline constexpr long DRAWN_ADDITION_Z = 10562;    // double
inline constexpr long PLINTH_HEIGHT = 10700;       // double: plinth height the piece stands on
inline constexpr long PLINTH_HEIGHT_2 = 10701;     // double: the plinth height once more
inline constexpr long GRID_125 = 10706;            // text: grid names of the three grid levels
inline constexpr long GRID_250 = 10707;
inline constexpr long GRID_375 = 10708;
inline constexpr long MOVE_MODE = 10740;           // long: 0, written once by the constructor
inline constexpr long FRONT_SWITCH_A = 10773;      // longs: 1, switched on by the shelving fronts at construction
inline constexpr long FRONT_SWITCH_B = 10774;
inline constexpr long FRONT_SWITCH_C = 10775;
inline constexpr long FRONT_SWITCH_D = 10776;
inline constexpr long STACK_MEMBER = 10547;        // long: 1 on an upper stack member, 0 on its children
inline constexpr long PLACEMENT_MODE = 10779;      // long: 2, the piece stands where it is placed
inline constexpr long ADDON_MIDDLE_SIDE = 10640;   // double: middle-side thickness of the basic add-on
inline constexpr long ADDON_MODE = 21209;          // long
inline constexpr long ALIGN_TYPE_GROUP = 10901;    // text: the piece's row of the align table
inline constexpr long ADDON_TYPE_GROUP = 10902;    // text: type group of the basic add-on
inline constexpr long PIECE_ADDON_ON = 13270;      // long: 1
inline constexpr long PIECE_SNAP = 13271;          // long: 1
inline constexpr long PIECE_KIND_CODE = 10999;     // long, per class (piece_kind)
inline constexpr long CONSTRUCTION_TYPE = 10781;   // text, inherited; default the type
inline constexpr long FITTING_WIDTH = 10782;       // text, inherited: the planning's fitting width
inline constexpr long FITTING_DEPTH = 10783;       // text, inherited
inline constexpr long FRONT_HINGE_SIDE = 10529;    // text: "L" or "R" of a single front
inline constexpr long FIRST_RUN_MARK = 10791;      // long: deleted before the first run
inline constexpr long DROP_SIDE = 50;              // host global temporary: drop_side::LEFT or drop_side::RIGHT

// host temporaries of surcharge and graphic children
inline constexpr long TMP_ARTICLE = 2000;     // text; 2000 + i: texture names of a graphic
inline constexpr long TMP_COUNT = 2010;       // long
inline constexpr long TMP_QUANTITY = 2011;    // double
inline constexpr long TMP_SURCHARGE_TYPE = 2020;  // long
inline constexpr long TMP_DIM_X = 2030;       // double
inline constexpr long TMP_DIM_Y = 2040;       // double
inline constexpr long TMP_DIM_Z = 2050;       // double
inline constexpr long TMP_GRAPHIC_NAME = 2120;  // text
inline constexpr long TMP_FRONT_WIDTH = 10560;  // double: width of the lowest sliding front of a stack

// module values
inline constexpr long PLINTH_HEIGHT_LAST = 22001000;     // double
inline constexpr long PLACEHOLDER_OWNER_CLASS = 22001001; // long
inline constexpr long FRONT_KIND = 22001002;             // text: "DREHTUER", "KLAPPE", "SCHUBKASTEN"
inline constexpr long FRONT_HANDLED = 22001003;          // long
inline constexpr long NO_BOTTOM_BELOW = 22001004;        // long
inline constexpr long NO_BOTTOM_ABOVE = 22001005;        // long
inline constexpr long LAST_CHILD_GUID_BELOW = 22001009;  // text
inline constexpr long LAST_CHILD_GUID_ABOVE = 22001010;  // text
inline constexpr long HINGE_CODE = 22001011;             // assembly data
inline constexpr long HINGE_LETTER = 22001012;           // text: "L", "R", "D"
inline constexpr long GLASS_FRONT = 22001013;            // long
inline constexpr long VORDANE_VERTICAL_MODE = 22001014;  // assembly data
inline constexpr long PLACEHOLDER_SUB_INDEX = 22001015;  // long
inline constexpr long MIDDLE_CONSTRUCTION_BOTTOM = 22001016;  // long
inline constexpr long CARCASE_HANGS = 22001017;          // long
inline constexpr long COMPARTMENT_END = 22001018;        // double
inline constexpr long CORNER_SIDE_ARTICLE = 22001019;    // long
inline constexpr long PULLOUT_SIDE_CODE = 22001020;      // assembly data
inline constexpr long VAZ_FRONT_BOTH_FACES = 22001021;   // long
inline constexpr long VAZ_NO_BACK_PANEL = 22001022;      // long
inline constexpr long VAZ_REAR_DOOR_HINGE = 22001023;    // text
inline constexpr long VAZ_FRONT_AT_REAR = 22001024;      // long
inline constexpr long SLIDING_FITTING_FREE_WIDTH = 22001025;  // double
inline constexpr long VAZ_BACK_PANEL_FRONT_HALF = 22001026;   // long
inline constexpr long DOOR_TOO_WIDE = 22001027;          // long
inline constexpr long DRAWER_STACK_GAP = 22001028;       // double
inline constexpr long SHELF_IS_MIDDLE_BOTTOM = 22001030; // long
inline constexpr long COVER_TOP_FROM_PART = 22001031;    // long
inline constexpr long SCENE_CALLBACK_MARK = 22001032;    // double, 4.5
inline constexpr long TELSAN_SHELF_SUFFIX = 22001033;    // assembly data
inline constexpr long HANDLE_GROOVE_POSITION = 22002000; // text, user choice
}  // namespace val

// What the fitting-role slot (val::FITTING_ROLE) holds.
namespace fitting_role {
inline constexpr long FITTING = 1000;
inline constexpr long INSERT = 1001;
}  // namespace fitting_role

// What the drop-side temporary (val::DROP_SIDE) holds.
namespace drop_side {
inline constexpr long LEFT = 4;
inline constexpr long RIGHT = 8;
}  // namespace drop_side

// What the piece-kind value (val::PIECE_KIND_CODE) holds, per class.
namespace piece_kind {
inline constexpr long WARDROBE_OR_SIDEBOARD = 3;
inline constexpr long SHOE_PULLOUT = 12;
inline constexpr long CARCASE = 15;
}  // namespace piece_kind

// What the placement-mode value (val::PLACEMENT_MODE) holds.
namespace placement {
inline constexpr long WHERE_PLACED = 2;  // the piece stands where it is placed
}  // namespace placement

// Arguments of an option's pick box: every face, the host's pick level; and
// the kind of an object's plain pick box over its drawn size.
namespace pick {
inline constexpr long FACE_MASK = 63;
inline constexpr long PICK_LEVEL = 50010;
inline constexpr long PLAIN_BOX = 1;
}  // namespace pick

// Option keys offered with a pick box; the choice is read back at the same index.
namespace opt {
inline constexpr long DOOR_HINGE = 22003000;
inline constexpr long COMPARTMENT_LIGHTING = 22003001;
inline constexpr long MIRROR_BACK_WALL = 22003002;
inline constexpr long DOUBLE_BACK_WALL = 22003003;
inline constexpr long TV_PLATE = 22003004;
inline constexpr long CABLE_CHANNEL = 22003005;
inline constexpr long HANGING_RAIL_BELOW_BOTTOM = 22003006;
inline constexpr long TELSAN_TRAY_COVER = 22003007;
inline constexpr long TELSAN_INNER_DRAWER_DIVISION = 22003008;
inline constexpr long WARDROBE_SIDE_LIGHTING = 22003009;
inline constexpr long INTERMEDIATE_BOTTOM_VARIANT = 22003010;
inline constexpr long TELSAN_DOOR_ACCESSORY = 22003011;
inline constexpr long TELSAN_DOOR_PANEL = 22003012;
inline constexpr long VISIBLE_BACK_WALL = 22003013;
inline constexpr long FILLER_LEFT = 22003014;
inline constexpr long FILLER_RIGHT = 22003015;
inline constexpr long FILLER_TOP = 22003016;
inline constexpr long HANDLE_GROOVE_1 = 22003017;
inline constexpr long HANDLE_GROOVE_2 = 22003018;
inline constexpr long BOARD_THROUGH_LEFT = 22003019;
inline constexpr long BOARD_THROUGH_RIGHT = 22003020;
inline constexpr long SIDE_THROUGH_BELOW = 22003021;
inline constexpr long SIDE_THROUGH_ABOVE = 22003022;
inline constexpr long ACOUSTIC_FLAP = 22003024;
inline constexpr long DREN_LEFT_LEAF_WIDTH = 22003025;
inline constexpr long FLOOR_INLAY = 22003026;
inline constexpr long DRAWER_BACK_PIECE = 22003027;
inline constexpr long SHELF_AS_MIDDLE_BOTTOM = 22003028;
inline constexpr long MIRROR = 22003029;
inline constexpr long SWIVEL_TRAY = 22003030;
inline constexpr long DRAWER_TOP_PART = 22003031;
inline constexpr long TROUSER_PULLOUT_INSERT = 22003032;
}  // namespace opt

// Marker keys and contact-box ids; never offered to the user.
namespace mark {
inline constexpr long FRONT_FITTING = 22003023;
inline constexpr long TELSAN_DOOR_OWN_DEPTH = 22003490;
inline constexpr long DOOR_LEAF = 22003491;
inline constexpr long SPACER_BLOCK = 22003492;
inline constexpr long PULLOUT = 22003493;
inline constexpr long LOWEST_PRICE_GROUP_FRONT = 22003494;
inline constexpr long TOP_REGION = 22003496;
inline constexpr long BACK_PANEL = 22003497;
inline constexpr long GLASS_FRONT = 22003498;
inline constexpr long INTERIOR_PART = 22003499;
// Contact-box id of the room's walls and ceiling (host, on the scene root).
inline constexpr long WALL = 20;
// Contact-box id of a host unit standing beside a sliding-door wardrobe.
inline constexpr long SIDE_UNIT = 10;
}  // namespace mark

// Manufacturer feature keys that cross classes.
namespace feat {
inline const std::string ANSCHLAG_S = "PELVOK_ANSCHLAG_S";
inline const std::string FRONTAUFPREISGUID = "PELVOK_FRONTAUFPREISGUID";
inline const std::string AUSSENSEITE_RICHTUNG_S = "PELVOK_AUSSENSEITE_RICHTUNG_S";
inline const std::string AUSSENSEITE_ECK_RECHTS_L = "PELVOK_AUSSENSEITE_ECK_RECHTS_L";
inline const std::string SOCKEL_EINSTAND_LINKS_D = "PELVOK_SOCKEL_EINSTAND_LINKS_D";
inline const std::string SOCKEL_EINSTAND_RECHTS_D = "PELVOK_SOCKEL_EINSTAND_RECHTS_D";
inline const std::string ANZAHL_MITTELSEITEN_L = "PELVOK_ANZAHL_MITTELSEITEN_L";
inline const std::string POS_MITTELSEITE_1_D = "PELVOK_POS_MITTELSEITE_1_D";
inline const std::string POS_MITTELSEITE_2_D = "PELVOK_POS_MITTELSEITE_2_D";
inline const std::string POS_MITTELSEITE_3_D = "PELVOK_POS_MITTELSEITE_3_D";
inline const std::string POS_MITTELSEITE_4_D = "PELVOK_POS_MITTELSEITE_4_D";
inline const std::string POS_MITTELSEITE_5_D = "PELVOK_POS_MITTELSEITE_5_D";
// The positions of a carcase's middle sides, first to last.
inline constexpr std::size_t MIDDLE_SIDE_POSITIONS = 5;
inline const std::array<const std::string*, MIDDLE_SIDE_POSITIONS> POS_MITTELSEITE_D = {
    &POS_MITTELSEITE_1_D, &POS_MITTELSEITE_2_D, &POS_MITTELSEITE_3_D, &POS_MITTELSEITE_4_D, &POS_MITTELSEITE_5_D};
inline const std::string FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L = "PELVOK_FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L";
inline const std::string INNENBEREICH_KUERZUNG_D = "PELVOK_INNENBEREICH_KUERZUNG_D";
inline const std::string ZARGE_DZ_D = "PELVOK_ZARGE_DZ_D";
inline const std::string ZARGE_UNTEN_VERSCHUB_DZ_D = "PELVOK_ZARGE_UNTEN_VERSCHUB_DZ_D";
inline const std::string ABDECKPLATTE_DZ_D = "PELVOK_ABDECKPLATTE_DZ_D";
inline const std::string BETT_SEITENABLAGE_BG_NAME_S = "PELVOK_BETT_SEITENABLAGE_BG_NAME_S";
inline const std::string BETT_SEITENABLAGE_VARIANTE_S = "PELVOK_BETT_SEITENABLAGE_VARIANTE_S";
inline const std::string BETT_SEITENABLAGE_POSITION_S = "PELVOK_BETT_SEITENABLAGE_POSITION_S";
inline const std::string FRONT_GEDREHT_ZUSATZ_S = "PELVOK_FRONT_GEDREHT_ZUSATZ_S";
// fronts of every family: graphic and texture names, veneer direction, codes
inline const std::string BG_TEXTURES_FRONT_ZUSATZ_S = "PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S";
inline const std::string FRONT_FURNIER_RICHTUNG_S = "PELVOK_FRONT_FURNIER_RICHTUNG_S";
inline const std::string FRONT_CODE_LINKS_S = "PELVOK_FRONT_CODE_LINKS_S";
inline const std::string FRONT_CODE_RECHTS_S = "PELVOK_FRONT_CODE_RECHTS_S";
inline const std::string GRAFIKNAME_S = "PELVOK_GRAFIKNAME_S";
inline const std::string GRAFIK_GRIFF_ZUSATZ_S = "PELVOK_GRAFIK_GRIFF_ZUSATZ_S";
inline const std::string GRAFIK_ZUSATZ_FRONT_S = "PELVOK_GRAFIK_ZUSATZ_FRONT_S";
inline const std::string RUECKWAND_HG_SEITE_S = "PELVOK_RUECKWAND_HG_SEITE_S";
// options, filler panels and genlines by key
inline const std::string BELEUCHTUNG_INNENSEITE_ZUSATZ_S = "PELVOK_BELEUCHTUNG_INNENSEITE_ZUSATZ_S";
inline const std::string SOCKEL_UBERSTAND_BLENDE_LINKS_D = "PELVOK_SOCKEL_UBERSTAND_BLENDE_LINKS_D";
inline const std::string SOCKEL_UBERSTAND_BLENDE_RECHTS_D = "PELVOK_SOCKEL_UBERSTAND_BLENDE_RECHTS_D";
inline const std::string BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D = "PELVOK_BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D";
inline const std::string BLENDEN_BREITE_NACH_MITTELSEITE_RECHTS_D = "PELVOK_BLENDEN_BREITE_NACH_MITTELSEITE_RECHTS_D";
inline const std::string GRAFIKZUSATZ_BLENDEN_S = "PELVOK_GRAFIKZUSATZ_BLENDEN_S";
inline const std::string BLENDE_OBEN_EINSTAND_VORNE_D = "PELVOK_BLENDE_OBEN_EINSTAND_VORNE_D";
inline const std::string BLENDE_OBEN_EINSTAND_HINTEN_D = "PELVOK_BLENDE_OBEN_EINSTAND_HINTEN_D";
inline const std::string BLENDE_OBEN_EINSTAND_SEITLICH_L_D = "PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_L_D";
inline const std::string BLENDE_OBEN_EINSTAND_SEITLICH_R_D = "PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_R_D";
inline const std::string BLENDE_OBEN_DIMZ_D = "PELVOK_BLENDE_OBEN_DIMZ_D";
inline const std::string EINSTAND_VORNE_D = "PELVOK_EINSTAND_VORNE_D";
inline const std::string EINSTAND_HINTEN_D = "PELVOK_EINSTAND_HINTEN_D";
inline const std::string EINSTAND_SEITLICH_L_D = "PELVOK_EINSTAND_SEITLICH_L_D";
inline const std::string EINSTAND_SEITLICH_R_D = "PELVOK_EINSTAND_SEITLICH_R_D";
inline const std::string DIMZ_D = "PELVOK_DIMZ_D";
inline const std::string FRONTVARIANTE_S = "PELVOK_FRONTVARIANTE_S";
inline const std::string CFT_RV_D = "PELVOK_CFT_RV_D";
inline const std::string CFT_CR_D = "PELVOK_CFT_CR_D";
inline const std::string GRIFF_NUT_POSITION_S = "PELVOK_GRIFF_NUT_POSITION_S";
inline const std::string FI_FRONT_ANSCHLAG_S = "PELVOK_FI_FRONT_ANSCHLAG_S";
inline const std::string BIN_MITTELBODEN_L = "PELVOK_BIN_MITTELBODEN_L";
// hinged-door wardrobes and their front
inline const std::string BG_TEXTURES_ZUSATZ_AUSSENSEITE_INNENFARBE_S = "PELVOK_BG_TEXTURES_ZUSATZ_AUSSENSEITE_INNENFARBE_S";
inline const std::string BG_TEXTURES_ZUSATZ_FRONT_INNENFARBE_S = "PELVOK_BG_TEXTURES_ZUSATZ_FRONT_INNENFARBE_S";
inline const std::string FITTINGBREITE_S = "PELVOK_FITTINGBREITE_S";
inline const std::string FITTINGTIEFE_S = "PELVOK_FITTINGTIEFE_S";
inline const std::string RUECKWAND_GETRENNT_S = "PELVOK_RUECKWAND_GETRENNT_S";
inline const std::string SEITENAUFLAGE_LINKS_D = "PELVOK_SEITENAUFLAGE_LINKS_D";
inline const std::string SEITENAUFLAGE_RECHTS_D = "PELVOK_SEITENAUFLAGE_RECHTS_D";
inline const std::string FITTING_KORREKTUR_DZ_D = "PELVOK_FITTING_KORREKTUR_DZ_D";
// sliding-door wardrobe
inline const std::string GRAFIK_ZUSATZ_SEITE_S = "PELVOK_GRAFIK_ZUSATZ_SEITE_S";
inline const std::string AUSSENSEITE_VERLAENGERUNG_VORNE_D = "PELVOK_AUSSENSEITE_VERLAENGERUNG_VORNE_D";
inline const std::string AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D = "PELVOK_AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D";
inline const std::string AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D = "PELVOK_AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D";
inline const std::string SOCKEL_VERSATZ_DY_D = "PELVOK_SOCKEL_VERSATZ_DY_D";
inline const std::string DY_ANPASSUNG_SICHTRUECKWAND_D = "PELVOK_DY_ANPASSUNG_SICHTRUECKWAND_D";
// compartments, middle bottom and interior area
inline const std::string KABELDURCHLASS_GRAFIK_ZUSATZ_S = "PELVOK_KABELDURCHLASS_GRAFIK_ZUSATZ_S";
inline const std::string BG_TEXTURES_ZUSATZ_S = "PELVOK_BG_TEXTURES_ZUSATZ_S";
inline const std::string FI_ZUSATZ_S = "PELVOK_FI_ZUSATZ_S";
// shelf units, table system, metal structure
inline const std::string BG_TEXTURES_REGAL_S = "PELVOK_BG_TEXTURES_REGAL_S";
inline const std::string BG_TEXTURES_S = "PELVOK_BG_TEXTURES_S";
inline const std::string BG_VARIABLE_S = "PELVOK_BG_VARIABLE_S";
inline const std::string DIMX_D = "PELVOK_DIMX_D";
inline const std::string DIMY_D = "PELVOK_DIMY_D";
inline const std::string UNTERGESTELL_DIMX_D = "PELVOK_UNTERGESTELL_DIMX_D";
inline const std::string UNTERGESTELL_DIMY_D = "PELVOK_UNTERGESTELL_DIMY_D";
inline const std::string UNTERGESTELL_DIMZ_D = "PELVOK_UNTERGESTELL_DIMZ_D";
inline const std::string TISCHPLATTE_STAERKE_D = "PELVOK_TISCHPLATTE_STAERKE_D";
inline const std::string GRAFIKNAME_TISCHPLATTE_S = "PELVOK_GRAFIKNAME_TISCHPLATTE_S";
inline const std::string GRAFIKNAME_TISCH_UNTERGESTELL_S = "PELVOK_GRAFIKNAME_TISCH_UNTERGESTELL_S";
}  // namespace feat

// Finish numbers (Ausfuehrung) of a model; GetAusfuehrungKey turns them into
// value indexes. A number means what the model makes of it, so one name per
// number fits the model it is named for; a class whose model gives a number
// another meaning says so beside its use.
namespace finish {
inline constexpr long AUSSENSEITENFARBE = 500;       // outer-side colour; "Korpusfarbe": as finish 505
inline constexpr long RUECKWANDVARIANTE = 501;       // rear-wall variant ("Korpus_Standard", ...); on a wardrobe
                                                     // "Aussenseitenfarbe" takes finish 500
inline constexpr long SOCKELVARIANTE = 502;          // plinth variant: row of the plinth's height and side inset
inline constexpr long SOCKELFARBE = 503;             // "Aussenseitenfarbe" or "Korpusfarbe": settled by the plinth
inline constexpr long WANDMONTAGE = 504;             // wall-mounting variant
inline constexpr long KORPUSFARBE = 505;             // carcase colour
inline constexpr long ABDECKPLATTE = 506;            // cover-plate variant
inline constexpr long ABDECKPLATTE_FARBE = 507;      // cover-plate finish
inline constexpr long FRONTFARBE = 508;              // front colour
inline constexpr long GLASFARBE = 509;               // front colour of a glass front, offered instead of 508
inline constexpr long AKUSTIK = 510;                 // offered on an acoustic flap only
inline constexpr long GRIFFMODELL = 511;             // handle model
inline constexpr long GRIFFFARBE = 512;              // handle colour
inline constexpr long REGALFARBE = 513;              // shelf colour; its family picks the colour combination
inline constexpr long RUECKWANDFARBE = 514;          // rear-wall colour
inline constexpr long DOPPELTE_RUECKWAND = 515;
inline constexpr long KORPUSINNENFARBE = 516;        // carcase interior colour; "Korpusfarbe": as finish 505
inline constexpr long FRONTTYP = 517;                // "Ohne_Front", "Front_Tuer" or another front type
inline constexpr long ABDECKPLATTE_GLAS = 518;       // further choice of a glass cover plate
inline constexpr long OBERFLAECHE = 520;             // front colour variant (surface), as the picker names it
inline constexpr long FRONTVARIANTE = 521;           // front variant of a sliding-door wardrobe, e.g. "STB1"
inline constexpr long SEITENVERLAENGERUNG = 522;     // "Vorlaufend_1" (left), "Vorlaufend_2" (right) or none
inline constexpr long SCHIEBETUER_GRIFFMODELL = 523; // handle model of a sliding door
inline constexpr long SCHIEBETUER_GRIFFFARBE = 524;  // handle colour of a sliding door
inline constexpr long INNENFARBE = 525;              // inner colour; "Korpusinnenfarbe": as finish 505
inline constexpr long REGALFARBE_SOCKEL = 526;       // shelf colour a plinth genline takes for "Regalfarbe"
inline constexpr long VAZ_FRONT = 527;               // front finish; its family decides veneer and texture
inline constexpr long VAZ_FARBE = 528;               // colour (back panel); its family picks the genline keys
inline constexpr long VAZ_FARBE_2 = 529;             // a further finish beside 528; its meaning is the catalogue's
inline constexpr long VAZ_HOCHGLANZ = 530;
inline constexpr long VAZ_FURNIER = 531;
inline constexpr long VAZ_FRONTTYP = 533;            // "Front_mit_Rueckwand", "Front_hinten_mit_Rueckwand", ...
inline constexpr long VAZ_FURNIERRICHTUNG = 534;     // veneer direction of the shelving fronts
inline constexpr long FARBWAEHLER_MODUS = 535;       // colour-picker mode, held on the scene
inline constexpr long RUECKWANDFARBE_MATT = 536;     // matt rear-wall colour
inline constexpr long FURNIERRICHTUNG = 538;         // veneer direction
inline constexpr long FRONTFARBE_ZUSATZ = 540;       // a further front finish offered on a door leaf
// beds
inline constexpr long LIEGEFLAECHE_BREITE = 541;     // lying-surface width, a number as text
inline constexpr long LIEGEFLAECHE_LAENGE = 542;     // lying-surface length, a number as text
inline constexpr long BETTRAHMEN = 543;              // frame: row of the frame and bed height
inline constexpr long BETTFUSS = 544;                // foot
inline constexpr long FUSSTEIL = 545;                // foot end
inline constexpr long KOPFTEIL = 546;                // head part
inline constexpr long BETT_FAMILIE = 547;            // its family is the price-group search's
inline constexpr long POLSTER = 548;                 // upholstery
inline constexpr long TRAVERSE_POSITION = 549;       // part key of the cross-bar positions
inline constexpr long BETTHOEHE = 550;               // part key of the bed and cross-bar height
inline constexpr long ECKWINKEL = 551;               // corner bracket ("BettEckwinkel") or cross bars
inline constexpr long KOPFTEIL_ZUSATZ = 552;         // row of the head-height addition
inline constexpr long FUSSHOEHE = 553;               // foot height, a number as text
inline constexpr long BETTFUSS_TEXTUR = 554;         // foot texture row
inline constexpr long SEITENABLAGE_LINKS = 555;      // left side shelf variant
inline constexpr long SEITENABLAGE_RECHTS = 556;     // right side shelf variant
inline constexpr long SEITENABLAGE_FARBE = 557;      // colour of a bed side shelf
inline constexpr long SEITENABLAGE_FARBE_2 = 559;    // second colour of a bed side shelf, where its variant has one
// compartments, shelf units, metal structure and table system
inline constexpr long STRUKTURFARBE = 561;           // colour of the metal structure
inline constexpr long STRUKTUR_DESIGN = 562;         // design of the metal structure; "Standard_Design"
inline constexpr long TV_HALTERUNG = 564;            // TV bracket variant
inline constexpr long SOCKELFARBE_SIDEBOARD = 565;   // plinth colour of the sideboard
inline constexpr long TV_PLATTE_VARIANTE = 566;      // TV plate variant (row of its height)
inline constexpr long TISCHVARIANTE = 567;           // table variant: graphics and top thickness
inline constexpr long TISCHPLATTE = 568;             // table-top finish
inline constexpr long UNTERGESTELL = 569;            // underframe finish
inline constexpr long TISCH_BREITE = 570;            // width in millimetres
inline constexpr long TISCH_TIEFE = 571;             // depth in millimetres
inline constexpr long TISCH_HOEHE = 572;             // height in millimetres
inline constexpr long TISCH_ERWEITERUNG = 573;       // extension variant: its row adds a width
inline constexpr long KLEIDERLIFT_FARBE = 574;       // colour of the clothes lift
inline constexpr long TV_PLATTE_ZUSATZ = 575;        // further text of the TV plate article
inline constexpr long SCHUBKASTEN_RUECKENTEIL = 576; // back piece of a drawer box
}  // namespace finish

}  // namespace pelvok
