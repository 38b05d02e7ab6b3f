#include "core/class_table.h"

#include <new>

#include "core/module_numbers.h"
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

template <class T>
CPO_QZ* Make() {
    return new (std::nothrow) T;
}

template <class T>
constexpr ClassEntry Entry(long id, const char* name) {
    return ClassEntry{id, name, &Make<T>};
}

// In class-id order, without gaps: the id is the index plus cls::FIRST.
const std::array<ClassEntry, cls::COUNT> kClassTable = {{
    Entry<C_PO_KORPUS_FILK>(cls::C_PO_KORPUS_FILK, "C_PO_KORPUS_FILK"),
    Entry<C_RV_FRONT_VORDANE>(cls::C_RV_FRONT_VORDANE, "C_RV_FRONT_VORDANE"),
    Entry<C_FI_EINLEGEBODEN>(cls::C_FI_EINLEGEBODEN, "C_FI_EINLEGEBODEN"),
    Entry<C_GL_ABDECKBLATT>(cls::C_GL_ABDECKBLATT, "C_GL_ABDECKBLATT"),
    Entry<C_GL_SOCKEL>(cls::C_GL_SOCKEL, "C_GL_SOCKEL"),
    Entry<C_RV_INNENBEREICH>(cls::C_RV_INNENBEREICH, "C_RV_INNENBEREICH"),
    Entry<C_RV_FRONTBEREICH>(cls::C_RV_FRONTBEREICH, "C_RV_FRONTBEREICH"),
    Entry<C_FI_MITTELSEITE>(cls::C_FI_MITTELSEITE, "C_FI_MITTELSEITE"),
    Entry<C_FI_DREHTUER>(cls::C_FI_DREHTUER, "C_FI_DREHTUER"),
    Entry<C_FI_KLAPPE>(cls::C_FI_KLAPPE, "C_FI_KLAPPE"),
    Entry<C_FI_SCHUBKASTEN>(cls::C_FI_SCHUBKASTEN, "C_FI_SCHUBKASTEN"),
    Entry<C_RV_GRIFF>(cls::C_RV_GRIFF, "C_RV_GRIFF"),
    Entry<C_RV_MITTELBODEN>(cls::C_RV_MITTELBODEN, "C_RV_MITTELBODEN"),
    Entry<C_FI_INNENSCHUBLADE>(cls::C_FI_INNENSCHUBLADE, "C_FI_INNENSCHUBLADE"),
    Entry<C_FI_AUSZUGSTABLAR>(cls::C_FI_AUSZUGSTABLAR, "C_FI_AUSZUGSTABLAR"),
    Entry<C_PO_REGAL>(cls::C_PO_REGAL, "C_PO_REGAL"),
    Entry<C_PO_BEISTELLTISCH>(cls::C_PO_BEISTELLTISCH, "C_PO_BEISTELLTISCH"),
    Entry<C_PO_SIDEBOARD>(cls::C_PO_SIDEBOARD, "C_PO_SIDEBOARD"),
    Entry<C_PO_WANDBOARD>(cls::C_PO_WANDBOARD, "C_PO_WANDBOARD"),
    Entry<C_FI_KABELDURCHLASS>(cls::C_FI_KABELDURCHLASS, "C_FI_KABELDURCHLASS"),
    Entry<C_RV_FACHBEREICH>(cls::C_RV_FACHBEREICH, "C_RV_FACHBEREICH"),
    Entry<C_PO_DREHTUERENSCHRANK>(cls::C_PO_DREHTUERENSCHRANK, "C_PO_DREHTUERENSCHRANK"),
    Entry<C_RV_AUSSENSEITE>(cls::C_RV_AUSSENSEITE, "C_RV_AUSSENSEITE"),
    Entry<C_RV_MITTELSEITE>(cls::C_RV_MITTELSEITE, "C_RV_MITTELSEITE"),
    Entry<C_FI_EINLEGEBODEN_TELSAN>(cls::C_FI_EINLEGEBODEN_TELSAN, "C_FI_EINLEGEBODEN_TELSAN"),
    Entry<C_FI_INNENSCHUBLADE_TELSAN>(cls::C_FI_INNENSCHUBLADE_TELSAN, "C_FI_INNENSCHUBLADE_TELSAN"),
    Entry<C_FI_AUSZUGSTABLAR_TELSAN>(cls::C_FI_AUSZUGSTABLAR_TELSAN, "C_FI_AUSZUGSTABLAR_TELSAN"),
    Entry<C_RV_BODEN_TELSAN>(cls::C_RV_BODEN_TELSAN, "C_RV_BODEN_TELSAN"),
    Entry<C_FI_TEINTEILUNG_TELSAN>(cls::C_FI_TEINTEILUNG_TELSAN, "C_FI_TEINTEILUNG_TELSAN"),
    Entry<C_FI_KLEIDERLIFT>(cls::C_FI_KLEIDERLIFT, "C_FI_KLEIDERLIFT"),
    Entry<C_FI_INNENKORPUS>(cls::C_FI_INNENKORPUS, "C_FI_INNENKORPUS"),
    Entry<C_FI_SEITLICHER_AUSZUG>(cls::C_FI_SEITLICHER_AUSZUG, "C_FI_SEITLICHER_AUSZUG"),
    Entry<C_RV_ZWISCHENBODEN_TELSAN>(cls::C_RV_ZWISCHENBODEN_TELSAN, "C_RV_ZWISCHENBODEN_TELSAN"),
    Entry<C_RV_GRIFF_TELSAN>(cls::C_RV_GRIFF_TELSAN, "C_RV_GRIFF_TELSAN"),
    Entry<C_RV_DREHTUER_TELSAN>(cls::C_RV_DREHTUER_TELSAN, "C_RV_DREHTUER_TELSAN"),
    Entry<C_GL_BLENDE_OBEN_TELSAN>(cls::C_GL_BLENDE_OBEN_TELSAN, "C_GL_BLENDE_OBEN_TELSAN"),
    Entry<C_PO_SCHIEBETUERENSCHRANK>(cls::C_PO_SCHIEBETUERENSCHRANK, "C_PO_SCHIEBETUERENSCHRANK"),
    Entry<C_RV_SOCKEL>(cls::C_RV_SOCKEL, "C_RV_SOCKEL"),
    Entry<C_RV_FRONTBEREICH_SCHIEBETUEREN>(cls::C_RV_FRONTBEREICH_SCHIEBETUEREN, "C_RV_FRONTBEREICH_SCHIEBETUEREN"),
    Entry<C_RV_GRIFF_TELSAN_SCHIEBETUER>(cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "C_RV_GRIFF_TELSAN_SCHIEBETUER"),
    Entry<C_PO_VAZ_REGALBODEN>(cls::C_PO_VAZ_REGALBODEN, "C_PO_VAZ_REGALBODEN"),
    Entry<C_PO_VAZ_REGALSEITE>(cls::C_PO_VAZ_REGALSEITE, "C_PO_VAZ_REGALSEITE"),
    Entry<C_PO_VAZ_REGALFRONT_DREHTUER>(cls::C_PO_VAZ_REGALFRONT_DREHTUER, "C_PO_VAZ_REGALFRONT_DREHTUER"),
    Entry<C_PO_VAZ_REGALFRONT_KLAPPE>(cls::C_PO_VAZ_REGALFRONT_KLAPPE, "C_PO_VAZ_REGALFRONT_KLAPPE"),
    Entry<C_PO_VAZ_REGALFRONT_SCHUBKASTEN>(cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN"),
    Entry<C_PO_VAZ_REGAL_RUECKWAND>(cls::C_PO_VAZ_REGAL_RUECKWAND, "C_PO_VAZ_REGAL_RUECKWAND"),
    Entry<C_FI_SK_RAHMEN_EINTEILUNG>(cls::C_FI_SK_RAHMEN_EINTEILUNG, "C_FI_SK_RAHMEN_EINTEILUNG"),
    Entry<C_GL_RUECKWAND>(cls::C_GL_RUECKWAND, "C_GL_RUECKWAND"),
    Entry<C_FI_EINLEGEBODEN_VAZ>(cls::C_FI_EINLEGEBODEN_VAZ, "C_FI_EINLEGEBODEN_VAZ"),
    Entry<C_PO_VAZ_REGAL_TEILER_SLIM_SEITE>(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, "C_PO_VAZ_REGAL_TEILER_SLIM_SEITE"),
    Entry<C_PO_VAZ_REGAL_TEILER_SLIM_BODEN>(cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, "C_PO_VAZ_REGAL_TEILER_SLIM_BODEN"),
    Entry<C_PO_VAZ_REGAL_TEILER_SLIM_SET>(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, "C_PO_VAZ_REGAL_TEILER_SLIM_SET"),
    Entry<C_PO_VAZ_REGALFRONT_SCHIEBETUER>(cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER, "C_PO_VAZ_REGALFRONT_SCHIEBETUER"),
    Entry<C_FI_SCHIEBETUER_VAZ>(cls::C_FI_SCHIEBETUER_VAZ, "C_FI_SCHIEBETUER_VAZ"),
    Entry<C_PO_KORPUS_DREN>(cls::C_PO_KORPUS_DREN, "C_PO_KORPUS_DREN"),
    Entry<C_PO_ORVANEL>(cls::C_PO_ORVANEL, "C_PO_ORVANEL"),
    Entry<C_PO_WANDSPIEGEL>(cls::C_PO_WANDSPIEGEL, "C_PO_WANDSPIEGEL"),
    Entry<C_PO_REGAL_KASTELIN>(cls::C_PO_REGAL_KASTELIN, "C_PO_REGAL_KASTELIN"),
    Entry<C_PO_SIDEBOARD_DREN>(cls::C_PO_SIDEBOARD_DREN, "C_PO_SIDEBOARD_DREN"),
    Entry<C_RV_FRONT_SCHIEBETUER_SIDEBOARD>(cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD, "C_RV_FRONT_SCHIEBETUER_SIDEBOARD"),
    Entry<C_RV_FACHBEREICH_DREN>(cls::C_RV_FACHBEREICH_DREN, "C_RV_FACHBEREICH_DREN"),
    Entry<C_FI_EINLEGEBODEN_DREN>(cls::C_FI_EINLEGEBODEN_DREN, "C_FI_EINLEGEBODEN_DREN"),
    Entry<C_FI_DREHTUER_DREN>(cls::C_FI_DREHTUER_DREN, "C_FI_DREHTUER_DREN"),
    Entry<C_FI_KLAPPE_DREN>(cls::C_FI_KLAPPE_DREN, "C_FI_KLAPPE_DREN"),
    Entry<C_FI_SCHUBKASTEN_DREN>(cls::C_FI_SCHUBKASTEN_DREN, "C_FI_SCHUBKASTEN_DREN"),
    Entry<C_RV_DREHTUER_DREN>(cls::C_RV_DREHTUER_DREN, "C_RV_DREHTUER_DREN"),
    Entry<C_RV_SCHUBKASTEN_TELSAN>(cls::C_RV_SCHUBKASTEN_TELSAN, "C_RV_SCHUBKASTEN_TELSAN"),
    Entry<C_RV_SCHUBKASTEN_ZARGE_TELSAN>(cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN, "C_RV_SCHUBKASTEN_ZARGE_TELSAN"),
    Entry<C_FI_HOSENAUSZUG_TELSAN>(cls::C_FI_HOSENAUSZUG_TELSAN, "C_FI_HOSENAUSZUG_TELSAN"),
    Entry<C_FI_SCHUHAUSZUG_TELSAN>(cls::C_FI_SCHUHAUSZUG_TELSAN, "C_FI_SCHUHAUSZUG_TELSAN"),
    Entry<C_RV_DREHTUER_FILK>(cls::C_RV_DREHTUER_FILK, "C_RV_DREHTUER_FILK"),
    Entry<C_PO_BETT>(cls::C_PO_BETT, "C_PO_BETT"),
    Entry<C_PO_NACHTTISCH>(cls::C_PO_NACHTTISCH, "C_PO_NACHTTISCH"),
    Entry<C_RV_BETT_SEITENABLAGE>(cls::C_RV_BETT_SEITENABLAGE, "C_RV_BETT_SEITENABLAGE"),
    Entry<C_PO_BETT_BERLO>(cls::C_PO_BETT_BERLO, "C_PO_BETT_BERLO"),
    Entry<C_PO_KORPUS_MOXA>(cls::C_PO_KORPUS_MOXA, "C_PO_KORPUS_MOXA"),
    Entry<C_PO_METALLSTRUKTUR_MOXA>(cls::C_PO_METALLSTRUKTUR_MOXA, "C_PO_METALLSTRUKTUR_MOXA"),
    Entry<C_FI_EINLEGEBODEN_MOXA>(cls::C_FI_EINLEGEBODEN_MOXA, "C_FI_EINLEGEBODEN_MOXA"),
    Entry<C_RV_SCHUBKASTEN_ZARGE_FILK>(cls::C_RV_SCHUBKASTEN_ZARGE_FILK, "C_RV_SCHUBKASTEN_ZARGE_FILK"),
    Entry<C_PO_TISCHSYSTEM_NUA>(cls::C_PO_TISCHSYSTEM_NUA, "C_PO_TISCHSYSTEM_NUA"),
    Entry<C_RV_SCHUBKASTEN_ZARGE_VAZ>(cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, "C_RV_SCHUBKASTEN_ZARGE_VAZ"),
    Entry<C_RV_SCHUBKASTEN_ZARGE_DREN>(cls::C_RV_SCHUBKASTEN_ZARGE_DREN, "C_RV_SCHUBKASTEN_ZARGE_DREN"),
    Entry<C_RV_GRIFF_TELSAN_SCHUBKASTEN>(cls::C_RV_GRIFF_TELSAN_SCHUBKASTEN, "C_RV_GRIFF_TELSAN_SCHUBKASTEN"),
    Entry<C_PO_DREHTUERENSCHRANK_ECK>(cls::C_PO_DREHTUERENSCHRANK_ECK, "C_PO_DREHTUERENSCHRANK_ECK"),
}};

}  // namespace

const std::array<ClassEntry, cls::COUNT>& ClassTable() { return kClassTable; }

const ClassEntry* FindClass(long classId) {
    if (classId < cls::FIRST || classId > cls::LAST) return nullptr;
    return &kClassTable[static_cast<size_t>(classId - cls::FIRST)];
}

}  // namespace pelvok
