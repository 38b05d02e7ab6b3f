// The registration table: every class of the class list with its maker. It
// sits above core/ and objects/ because it names every class.
#include <array>
#include <new>

#include "core/class_table.h"
#include "objects/components/C_GL_ABDECKBLATT.h"
#include "objects/components/C_GL_BLENDE_OBEN_TELSAN.h"
#include "objects/components/C_GL_RUECKWAND.h"
#include "objects/components/C_GL_SOCKEL.h"
#include "objects/components/C_RV_AUSSENSEITE.h"
#include "objects/components/C_RV_BETT_SEITENABLAGE.h"
#include "objects/components/C_RV_BODEN_TELSAN.h"
#include "objects/components/C_RV_DREHTUER_DREN.h"
#include "objects/components/C_RV_DREHTUER_FILK.h"
#include "objects/components/C_RV_DREHTUER_TELSAN.h"
#include "objects/components/C_RV_FACHBEREICH.h"
#include "objects/components/C_RV_FACHBEREICH_DREN.h"
#include "objects/components/C_RV_FRONTBEREICH.h"
#include "objects/components/C_RV_FRONTBEREICH_SCHIEBETUEREN.h"
#include "objects/components/C_RV_FRONT_SCHIEBETUER_SIDEBOARD.h"
#include "objects/components/C_RV_FRONT_VORDANE.h"
#include "objects/components/C_RV_GRIFF.h"
#include "objects/components/C_RV_GRIFF_TELSAN.h"
#include "objects/components/C_RV_GRIFF_TELSAN_SCHIEBETUER.h"
#include "objects/components/C_RV_GRIFF_TELSAN_SCHUBKASTEN.h"
#include "objects/components/C_RV_INNENBEREICH.h"
#include "objects/components/C_RV_MITTELBODEN.h"
#include "objects/components/C_RV_MITTELSEITE.h"
#include "objects/components/C_RV_SCHUBKASTEN_TELSAN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_DREN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_FILK.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_TELSAN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_VAZ.h"
#include "objects/components/C_RV_SOCKEL.h"
#include "objects/components/C_RV_ZWISCHENBODEN_TELSAN.h"
#include "objects/fittings/C_FI_AUSZUGSTABLAR.h"
#include "objects/fittings/C_FI_AUSZUGSTABLAR_TELSAN.h"
#include "objects/fittings/C_FI_DREHTUER.h"
#include "objects/fittings/C_FI_DREHTUER_DREN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_DREN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_MOXA.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_TELSAN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_VAZ.h"
#include "objects/fittings/C_FI_HOSENAUSZUG_TELSAN.h"
#include "objects/fittings/C_FI_INNENKORPUS.h"
#include "objects/fittings/C_FI_INNENSCHUBLADE.h"
#include "objects/fittings/C_FI_INNENSCHUBLADE_TELSAN.h"
#include "objects/fittings/C_FI_KABELDURCHLASS.h"
#include "objects/fittings/C_FI_KLAPPE.h"
#include "objects/fittings/C_FI_KLAPPE_DREN.h"
#include "objects/fittings/C_FI_KLEIDERLIFT.h"
#include "objects/fittings/C_FI_MITTELSEITE.h"
#include "objects/fittings/C_FI_SCHIEBETUER_VAZ.h"
#include "objects/fittings/C_FI_SCHUBKASTEN.h"
#include "objects/fittings/C_FI_SCHUBKASTEN_DREN.h"
#include "objects/fittings/C_FI_SCHUHAUSZUG_TELSAN.h"
#include "objects/fittings/C_FI_SEITLICHER_AUSZUG.h"
#include "objects/fittings/C_FI_SK_RAHMEN_EINTEILUNG.h"
#include "objects/fittings/C_FI_TEINTEILUNG_TELSAN.h"
#include "objects/planning/C_PO_BEISTELLTISCH.h"
#include "objects/planning/C_PO_BETT.h"
#include "objects/planning/C_PO_BETT_BERLO.h"
#include "objects/planning/C_PO_DREHTUERENSCHRANK.h"
#include "objects/planning/C_PO_DREHTUERENSCHRANK_ECK.h"
#include "objects/planning/C_PO_KORPUS_DREN.h"
#include "objects/planning/C_PO_KORPUS_FILK.h"
#include "objects/planning/C_PO_KORPUS_MOXA.h"
#include "objects/planning/C_PO_METALLSTRUKTUR_MOXA.h"
#include "objects/planning/C_PO_NACHTTISCH.h"
#include "objects/planning/C_PO_ORVANEL.h"
#include "objects/planning/C_PO_REGAL.h"
#include "objects/planning/C_PO_REGAL_KASTELIN.h"
#include "objects/planning/C_PO_SCHIEBETUERENSCHRANK.h"
#include "objects/planning/C_PO_SIDEBOARD.h"
#include "objects/planning/C_PO_SIDEBOARD_DREN.h"
#include "objects/planning/C_PO_TISCHSYSTEM_NUA.h"
#include "objects/planning/C_PO_WANDBOARD.h"
#include "objects/planning/C_PO_WANDSPIEGEL.h"
#include "objects/shelving/C_PO_VAZ_REGALBODEN.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_DREHTUER.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_KLAPPE.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHIEBETUER.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"
#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"
#include "objects/shelving/C_PO_VAZ_REGAL_RUECKWAND.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_BODEN.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SEITE.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SET.h"

namespace pelvok {
namespace {

// One maker per registered class, so every entry can hold a plain function pointer returning the
// base type.
template <class T>
CPO_QZ* Make() {
    // With std::nothrow a failed allocation yields nullptr instead of throwing, so whoever calls a
    // maker must test the result.
    return new (std::nothrow) T;
}

// Expanding the class list once with PELVOK_REGISTER yields one ClassEntry per class, in list
// order, with its id, its name spelled by the preprocessor and its maker; std::array deduces
// element type and count from these initialisers. A class added to the list gets its entry here,
// but Make<Name> only compiles when that class's header is included above.
constexpr std::array kRegistry = {
#define PELVOK_REGISTER(id, Name, traits) ClassEntry{id, #Name, &Make<Name>},
    PELVOK_CLASSES(PELVOK_REGISTER)
#undef PELVOK_REGISTER
};

// FindClass reaches an entry by the row of its id in the class list.
constexpr bool RegistryFollowsTheList() {
    // Sizes are compared first so the loop may index both arrays by the same i.
    if (kRegistry.size() != kClassRows.size()) return false;
    // At each index the ids must agree and RowOf must lead the id back to that index; e.g. the
    // entry at index 3 must carry kClassRows[3].id, and RowOf of that id must be 3.
    for (std::size_t i = 0; i < kRegistry.size(); ++i)
        if (kRegistry[i].id != kClassRows[i].id || RowOf(kRegistry[i].id) != static_cast<int>(i)) return false;
    return true;
}
// Evaluated at compile time, so a registry out of step with the class list stops the build instead
// of sending a lookup to the wrong maker at run time.
static_assert(RegistryFollowsTheList(), "each entry stands at the row of its class id");

}  // namespace

// The span views a table with static storage, so it stays valid for the whole program.
std::span<const ClassEntry> RegisteredClasses() { return kRegistry; }

}  // namespace pelvok
