#pragma once
// The module's classes, one line each: class id, class name and the traits by
// which shared code asks what kind of piece an object is. The id constants
// (cls::), the factory's registration table and the type texts all come from
// this list, so adding a class is one line here plus its own files.
//
// The list names classes only as words; the registration table that turns a
// name into its class sits at the module's top layer (module/), so nothing
// below it depends on the object classes.
#include <array>
#include <cstddef>

// X(class id, class name, traits). Ascending ids inside the catalogue's range;
// an id without a line has no class.
#define PELVOK_CLASSES(X) \
    X(22000000, C_PO_KORPUS_FILK,                 NONE) \
    X(22000001, C_RV_FRONT_VORDANE,               NONE) \
    X(22000002, C_FI_EINLEGEBODEN,                NONE) \
    X(22000003, C_GL_ABDECKBLATT,                 NONE) \
    X(22000004, C_GL_SOCKEL,                      NONE) \
    X(22000005, C_RV_INNENBEREICH,                NONE) \
    X(22000006, C_RV_FRONTBEREICH,                NONE) \
    X(22000007, C_FI_MITTELSEITE,                 NONE) \
    X(22000008, C_FI_DREHTUER,                    HINGED_DOOR) \
    X(22000009, C_FI_KLAPPE,                      NONE) \
    X(22000010, C_FI_SCHUBKASTEN,                 DRAWER_FRONT) \
    X(22000011, C_RV_GRIFF,                       NONE) \
    X(22000012, C_RV_MITTELBODEN,                 MIDDLE_BOTTOM) \
    X(22000013, C_FI_INNENSCHUBLADE,              NONE) \
    X(22000014, C_FI_AUSZUGSTABLAR,               NONE) \
    X(22000015, C_PO_REGAL,                       NONE) \
    X(22000016, C_PO_BEISTELLTISCH,               NONE) \
    X(22000017, C_PO_SIDEBOARD,                   SIDEBOARD) \
    X(22000018, C_PO_WANDBOARD,                   NONE) \
    X(22000019, C_FI_KABELDURCHLASS,              NONE) \
    X(22000020, C_RV_FACHBEREICH,                 NONE) \
    X(22000021, C_PO_DREHTUERENSCHRANK,           HINGED_DOOR_WARDROBE) \
    X(22000022, C_RV_AUSSENSEITE,                 NONE) \
    X(22000023, C_RV_MITTELSEITE,                 NONE) \
    X(22000024, C_FI_EINLEGEBODEN_TELSAN,         NONE) \
    X(22000025, C_FI_INNENSCHUBLADE_TELSAN,       SNAPPING_PULLOUT) \
    X(22000026, C_FI_AUSZUGSTABLAR_TELSAN,        SNAPPING_PULLOUT) \
    X(22000027, C_RV_BODEN_TELSAN,                NONE) \
    X(22000028, C_FI_TEINTEILUNG_TELSAN,          NONE) \
    X(22000029, C_FI_KLEIDERLIFT,                 NONE) \
    X(22000030, C_FI_INNENKORPUS,                 NONE) \
    X(22000031, C_FI_SEITLICHER_AUSZUG,           NONE) \
    X(22000032, C_RV_ZWISCHENBODEN_TELSAN,        NONE) \
    X(22000033, C_RV_GRIFF_TELSAN,                NONE) \
    X(22000034, C_RV_DREHTUER_TELSAN,             NONE) \
    X(22000035, C_GL_BLENDE_OBEN_TELSAN,          NONE) \
    X(22000036, C_PO_SCHIEBETUERENSCHRANK,        SLIDING_DOOR_WARDROBE) \
    X(22000037, C_RV_SOCKEL,                      NONE) \
    X(22000038, C_RV_FRONTBEREICH_SCHIEBETUEREN,  NONE) \
    X(22000039, C_RV_GRIFF_TELSAN_SCHIEBETUER,    NONE) \
    X(22000040, C_PO_VAZ_REGALBODEN,              SHELF_BOARD) \
    X(22000041, C_PO_VAZ_REGALSEITE,              SHELF_SUPPORT) \
    X(22000042, C_PO_VAZ_REGALFRONT_DREHTUER,     SHELF_BACK_BY_FINISH) \
    X(22000043, C_PO_VAZ_REGALFRONT_KLAPPE,       SHELF_BACK) \
    X(22000044, C_PO_VAZ_REGALFRONT_SCHUBKASTEN,  SHELF_BACK) \
    X(22000045, C_PO_VAZ_REGAL_RUECKWAND,         SHELF_BACK) \
    X(22000046, C_FI_SK_RAHMEN_EINTEILUNG,        NONE) \
    X(22000047, C_GL_RUECKWAND,                   NONE) \
    X(22000048, C_FI_EINLEGEBODEN_VAZ,            NONE) \
    X(22000049, C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, SHELF_SUPPORT) \
    X(22000050, C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, SLIM_SHELF_BOARD) \
    X(22000051, C_PO_VAZ_REGAL_TEILER_SLIM_SET,   SHELF_BACK) \
    X(22000052, C_PO_VAZ_REGALFRONT_SCHIEBETUER,  NONE) \
    X(22000053, C_FI_SCHIEBETUER_VAZ,             NONE) \
    X(22000054, C_PO_KORPUS_DREN,                 NONE) \
    X(22000055, C_PO_ORVANEL,                     NONE) \
    X(22000056, C_PO_WANDSPIEGEL,                 NONE) \
    X(22000057, C_PO_REGAL_KASTELIN,              NONE) \
    X(22000058, C_PO_SIDEBOARD_DREN,              SIDEBOARD) \
    X(22000059, C_RV_FRONT_SCHIEBETUER_SIDEBOARD, NONE) \
    X(22000060, C_RV_FACHBEREICH_DREN,            NONE) \
    X(22000061, C_FI_EINLEGEBODEN_DREN,           NONE) \
    X(22000062, C_FI_DREHTUER_DREN,               HINGED_DOOR) \
    X(22000063, C_FI_KLAPPE_DREN,                 NONE) \
    X(22000064, C_FI_SCHUBKASTEN_DREN,            DRAWER_FRONT | STACKING_DRAWER_FRONT) \
    X(22000065, C_RV_DREHTUER_DREN,               NONE) \
    X(22000066, C_RV_SCHUBKASTEN_TELSAN,          NONE) \
    X(22000067, C_RV_SCHUBKASTEN_ZARGE_TELSAN,    NONE) \
    X(22000068, C_FI_HOSENAUSZUG_TELSAN,          NONE) \
    X(22000069, C_FI_SCHUHAUSZUG_TELSAN,          NONE) \
    X(22000070, C_RV_DREHTUER_FILK,               NONE) \
    X(22000071, C_PO_BETT,                        OWN_SIZE_PRICES) \
    X(22000072, C_PO_NACHTTISCH,                  NONE) \
    X(22000073, C_RV_BETT_SEITENABLAGE,           NONE) \
    X(22000074, C_PO_BETT_BERLO,                  NONE) \
    X(22000075, C_PO_KORPUS_MOXA,                 NONE) \
    X(22000076, C_PO_METALLSTRUKTUR_MOXA,         NONE) \
    X(22000077, C_FI_EINLEGEBODEN_MOXA,           NONE) \
    X(22000078, C_RV_SCHUBKASTEN_ZARGE_FILK,      NONE) \
    X(22000079, C_PO_TISCHSYSTEM_NUA,             OWN_SIZE_PRICES) \
    X(22000080, C_RV_SCHUBKASTEN_ZARGE_VAZ,       NONE) \
    X(22000081, C_RV_SCHUBKASTEN_ZARGE_DREN,      NONE) \
    X(22000082, C_RV_GRIFF_TELSAN_SCHUBKASTEN,    NONE) \
    X(22000083, C_PO_DREHTUERENSCHRANK_ECK,       CORNER_WARDROBE)

namespace pelvok {

// What kind of piece a class makes, where shared code treats kinds apart.
enum class Trait : unsigned {
    NONE = 0,
    // The sliding-door wardrobe: its doors run in front of the body, its
    // construction type ends in the number of doors.
    SLIDING_DOOR_WARDROBE = 1u << 0,
    // The L-shaped corner wardrobe of the hinged-door range.
    CORNER_WARDROBE = 1u << 1,
    // Prices its own sizes; the base run adds no shortening surcharge.
    OWN_SIZE_PRICES = 1u << 2,
    // A drawer front fitting: searches further for its compartment.
    DRAWER_FRONT = 1u << 3,
    // A drawer front of a stack: meets the drawers above and below it, and
    // keeps its box frame's height free in the interior. A front area filled
    // with these alone is a drawers-only area.
    STACKING_DRAWER_FRONT = 1u << 4,
    // A construction bottom: options on it start on its top face.
    MIDDLE_BOTTOM = 1u << 5,
    // A pull-out whose insert snaps onto a neighbouring insert.
    SNAPPING_PULLOUT = 1u << 6,
    // Shelving parts below a board: a side carries it, a back closes a span,
    // a hinged front closes it only when it has a back wall.
    SHELF_SUPPORT = 1u << 7,
    SHELF_BACK = 1u << 8,
    SHELF_BACK_BY_FINISH = 1u << 9,
    // Shelving boards that report a span without support below.
    SHELF_BOARD = 1u << 10,
    SLIM_SHELF_BOARD = 1u << 11,
    // The straight wardrobe of the hinged-door range (the corner one has its
    // own trait): its hinges stand in front of the pull-outs, and a piece
    // dropped on its right keeps clear of its middle side.
    HINGED_DOOR_WARDROBE = 1u << 12,
    // A sideboard: the boards in it are ordered the sideboard's way.
    SIDEBOARD = 1u << 13,
    // A hinged door fitting: a board behind it may carry the carcase.
    HINGED_DOOR = 1u << 14,
};

constexpr Trait operator|(Trait a, Trait b) {
    return static_cast<Trait>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Class ids of the module's catalogue; the constant is named after its class.
namespace cls {
inline constexpr long FIRST = 22000000;
inline constexpr long LAST = 22000083;
inline constexpr long COUNT = LAST - FIRST + 1;
#define PELVOK_CLASS_ID(id, Name, traits) inline constexpr long Name = id;
PELVOK_CLASSES(PELVOK_CLASS_ID)
#undef PELVOK_CLASS_ID
}  // namespace cls

struct ClassRow {
    long id;
    const char* name;
    Trait traits;
};

// The list as data, in list order.
inline constexpr auto kClassRows = [] {
    using enum Trait;
    return std::array{
#define PELVOK_CLASS_ROW(id, Name, traits) ClassRow{id, #Name, traits},
        PELVOK_CLASSES(PELVOK_CLASS_ROW)
#undef PELVOK_CLASS_ROW
    };
}();

namespace detail {
constexpr bool RowsAscendInRange() {
    long previous = cls::FIRST - 1;
    for (const ClassRow& row : kClassRows) {
        if (row.id <= previous || row.id > cls::LAST) return false;
        previous = row.id;
    }
    return true;
}
static_assert(RowsAscendInRange(), "class ids ascend, once each, within the catalogue's range");

inline constexpr auto kRowOfId = [] {
    std::array<int, cls::COUNT> rows{};
    rows.fill(-1);
    for (std::size_t i = 0; i < kClassRows.size(); ++i) rows[kClassRows[i].id - cls::FIRST] = static_cast<int>(i);
    return rows;
}();
}  // namespace detail

// Position of a class id in the list; -1 when the id has no class.
constexpr int RowOf(long classId) {
    if (classId < cls::FIRST || classId > cls::LAST) return -1;
    return detail::kRowOfId[static_cast<std::size_t>(classId - cls::FIRST)];
}

// Whether the class of this id has the trait; an id without a class has none.
constexpr bool HasTrait(long classId, Trait trait) {
    const int row = RowOf(classId);
    return row >= 0 && (static_cast<unsigned>(kClassRows[static_cast<std::size_t>(row)].traits) &
                        static_cast<unsigned>(trait)) != 0;
}

namespace detail {
constexpr std::size_t CountWith(Trait trait) {
    std::size_t n = 0;
    for (const ClassRow& row : kClassRows) n += HasTrait(row.id, trait) ? 1 : 0;
    return n;
}
}  // namespace detail

// The ids of the classes with the trait, in list order: for a search that
// takes one class at a time.
template <Trait trait>
inline constexpr auto kClassesWith = [] {
    std::array<long, detail::CountWith(trait)> ids{};
    std::size_t i = 0;
    for (const ClassRow& row : kClassRows)
        if (HasTrait(row.id, trait)) ids[i++] = row.id;
    return ids;
}();

}  // namespace pelvok
