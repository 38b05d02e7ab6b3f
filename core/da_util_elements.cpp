// Child elements (assemblies, surcharges, graphics, developer information,
// placeholders) and the finishes of an object.
#include <algorithm>
#include <optional>
#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/whole_number.h"

using namespace pelvok;

namespace {

// A developer-information child that stands for a missing element sits this
// far above the element's sub index, so it never collides with the element.
constexpr long DEV_INFO_SUB_OFFSET = 987654;
// Pair of the developer-information child about a finish number >= 1000.
constexpr long DEV_INFO_FINISH_MAIN = 98765;
constexpr long DEV_INFO_FINISH_SUB = 98765;
// Finish numbers from here on do not fit the host's value-index scheme.
constexpr long FINISH_NUMBER_LIMIT = 1000;
// Kinds from here on are made by a manufacturer module, not by the host.
constexpr long FIRST_MODULE_KIND = 99999;

// Feet under a plinth plate: inset from every edge and spacing of the pairs.
constexpr double FOOT_INSET = 35.0;
constexpr double FOOT_PAIR_SPACING = 490.0;
constexpr long MIN_FOOT_PAIRS = 2;
constexpr long FOOT_ASSEMBLY_MAIN = 2335;
constexpr long FOOT_ASSEMBLY_SUB = 643;
const std::string FOOT_ASSEMBLY_PREFIX = "SockelfussPaare_";

// Texture names of a graphic child are temporaries from 2000 up to the
// graphic name at 2120.
constexpr long TEXTURE_SLOTS = val::TMP_GRAPHIC_NAME - val::TMP_ARTICLE;

const char* const DEV_MSG_SURCHARGE =
    "DEV INFO: Aufpreis Element ohne Artikelnummer!~ - Parent: [%s], MainIndex: [%d], SubIndex: [%d]";
const char* const DEV_MSG_ASSEMBLY =
    "DEV INFO: Baugruppe ohne Bg-Name!~ - Parent: [%s], MainIndex: [%d], SubIndex: [%d]";
const char* const DEV_MSG_NESTED_ASSEMBLY =
    "DEV INFO: Baugruppe liegt schon ueber dem Element!~ - Parent: [%s], MainIndex: [%d], SubIndex: [%d]";
const char* const DEV_MSG_GRAPHIC =
    "DEV INFO: Graphic Element without graphic name!~ - Parent: [%s], MainIndex: [%d], SubIndex: [%d]";
const char* const DEV_MSG_FINISH =
    "DEV INFO: Angefragte AusfuehrungsVi groesser 999 sind fehleranfaellig!~ - Parent: [%s], Property: [%d]";

bool DeveloperMode() { return GetQzMc()->IsDeveloperMode(); }

// Last resort when the host cannot give a child at all: a detached object
// that takes the caller's writes and is never priced, drawn or saved. It is
// made once and lives as long as the library.
CPO_QZ* DetachedSink() {
    static CPO_QZ* sink = new CPO_QZ();
    return sink;
}

// The plain placeholder at (main, sub). Whatever an earlier run left at the
// pair (a surcharge still carrying its article, an assembly with its name) is
// replaced by a fresh kind-0 object, so a missing article never leaves an old
// article priced. The result is never null.
CPO_QZ* Placeholder(CPO_QZ* parent, long mainIndex, long subIndex, const char* function) {
    CPO_QZ* child = parent->CreateAndGetLo(0, mainIndex, subIndex, 0);
    if (child != nullptr && child->GetClassId() == kind::PLACEHOLDER) return child;
    child = GetQzMc()->CreateOrGetChildLO(mainIndex, subIndex, parent, kind::PLACEHOLDER, names::GLOBAL, nullptr);
    if (child != nullptr) return child;
    Trakon_File2(function, "FEHLER/Error kein Platzhalter fuer Kind %ld|%ld unter %s", mainIndex, subIndex,
                 parent->I(true).c_str());
    return DetachedSink();
}

// Developer information about a missing element at (main, sub); it sits at
// (main, sub + offset) and names the requested pair.
CPO_QZ* DeveloperInfo(CPO_QZ* parent, const char* format, long mainIndex, long subIndex, const char* function) {
    CPO_QZ* info = GetDaUtil()->ErstelleElement(parent, kind::DEV_INFO, mainIndex, subIndex + DEV_INFO_SUB_OFFSET);
    if (info == nullptr) return Placeholder(parent, mainIndex, subIndex + DEV_INFO_SUB_OFFSET, function);
    info->AddString(val::DEV_INFO_TEXT,
                    Qz2StringFormat(format, parent->I(false).c_str(), static_cast<int>(mainIndex),
                                    static_cast<int>(subIndex)),
                    true);
    return info;
}

void TakeParentBox(CPO_QZ* child, const CPO_QZ* parent) {
    child->SetDim(parent->GetDimX(), parent->GetDimY(), parent->GetDimZ());
}

}  // namespace

CDaUtil* GetDaUtil() {
    static CDaUtil* instance = new CDaUtil();
    return instance;
}

CPO_QZ* CDaUtil::ErstelleElement(CPO_QZ* parent, long kind, long mainIndex, long subIndex) {
    const std::string manufacturer =
        kind >= FIRST_MODULE_KIND ? parent->GetStringGlobal(val::MANUFACTURER, "", 0) : names::GLOBAL;
    CPO_QZ* child = GetQzMc()->CreateOrGetChildLO(mainIndex, subIndex, parent, kind, manufacturer, nullptr);
    // The factory may refuse the kind; the callers below fall back to a placeholder.
    if (child == nullptr) return nullptr;
    TakeParentBox(child, parent);
    child->SetPos(0.0, 0.0, 0.0);
    child->SetRot(0.0, 0.0, 0.0);
    return child;
}

CPO_QZ* CDaUtil::ErstelleAufpreis(CPO_QZ* parent, const std::string& artikelNr, long mainIndex, long subIndex,
                                  long anzahl, ESollIstType sollIstTyp) {
    static const char* const function = "CDaUtil::ErstelleAufpreis";
    if (!artikelNr.empty()) {
        CPO_QZ* child = ErstelleElement(parent, kind::SURCHARGE, mainIndex, subIndex);
        if (child == nullptr) return Placeholder(parent, mainIndex, subIndex, function);
        child->AddStringTemp(val::TMP_ARTICLE, artikelNr);
        child->AddLongTemp(val::TMP_COUNT, anzahl);
        child->AddLongTemp(val::TMP_SURCHARGE_TYPE, sollIstTyp);
        child->DelDoubleTemp(val::TMP_QUANTITY);
        return child;
    }
    if (DeveloperMode()) return DeveloperInfo(parent, DEV_MSG_SURCHARGE, mainIndex, subIndex, function);
    parent->RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
    return Placeholder(parent, mainIndex, subIndex, function);
}

CPO_QZ* CDaUtil::ErstelleAufpreis(CPO_QZ* parent, const std::string& artikelNr, long mainIndex, long subIndex,
                                  double menge) {
    CPO_QZ* child = ErstelleAufpreis(parent, artikelNr, mainIndex, subIndex, da_util::SINGLE, da_util::PLAIN_SURCHARGE);
    child->DelLongTemp(val::TMP_COUNT);
    child->AddDoubleTemp(val::TMP_QUANTITY, menge);
    return child;
}

CPO_QZ* CDaUtil::ErstelleBaugruppe(CPO_QZ* parent, const std::string& bgName, long mainIndex, long subIndex) {
    static const char* const function = "CDaUtil::ErstelleBaugruppe";
    // An assembly the parent already sits in would hold the same parts, which
    // would build it again beneath themselves: such a name counts as none.
    const bool nested = !bgName.empty() && da_util::SitsInAssembly(*parent, bgName);
    if (!bgName.empty() && !nested) {
        CPO_QZ* child = ErstelleElement(parent, kind::ASSEMBLY, mainIndex, subIndex);
        if (child == nullptr) return Placeholder(parent, mainIndex, subIndex, function);
        child->AddString(val::ASSEMBLY_NAME, bgName, true);
        child->SetPos(0.0, 0.0, 0.0);
        TakeParentBox(child, parent);
        return child;
    }
    if (DeveloperMode())
        return DeveloperInfo(parent, nested ? DEV_MSG_NESTED_ASSEMBLY : DEV_MSG_ASSEMBLY, mainIndex, subIndex,
                             function);
    return Placeholder(parent, mainIndex, subIndex, function);
}

CPO_QZ* CDaUtil::ErstelleGrafik(CPO_QZ* parent, const std::string& grafikName, long mainIndex, long subIndex,
                                const std::string& texturKey) {
    static const char* const function = "CDaUtil::ErstelleGrafik";
    if (grafikName.empty()) {
        if (DeveloperMode()) return DeveloperInfo(parent, DEV_MSG_GRAPHIC, mainIndex, subIndex, function);
        return Placeholder(parent, mainIndex, subIndex, function);
    }
    CPO_QZ* child = GetRvTools()->CreateOrGetGraphicChildLO(mainIndex, subIndex, parent, grafikName, nullptr);
    if (child == nullptr) return Placeholder(parent, mainIndex, subIndex, function);
    TakeParentBox(child, parent);
    child->SetPos(0.0, 0.0, 0.0);
    child->SetRot(0.0, 0.0, 0.0);
    child->AddStringTemp(val::TMP_GRAPHIC_NAME, grafikName);

    CQzVectorString textures;
    if (!texturKey.empty()) {
        const std::string manufacturer = parent->GetStringGlobal(val::MANUFACTURER, "", 0);
        const std::string model = parent->GetStringGlobal(val::MODEL, "", 0);
        GetQzInfoCenter()->BgTexturesTableGetTexturesList(child, manufacturer, model, texturKey, true, textures);
    }
    // Texture names of an earlier run that this one does not write any more
    // would otherwise stay on the child.
    for (long i = 0; i < TEXTURE_SLOTS; ++i) {
        if (i < textures.GetSize() && !textures.GetAt(i).empty())
            child->AddStringTemp(val::TMP_ARTICLE + i, textures.GetAt(i));
        else
            child->DelStringTemp(val::TMP_ARTICLE + i);
    }
    return child;
}

void CDaUtil::ErstelleFuesseUnterSockelplatteInAbstand(CPO_QZ* sockelplatte, double hoehe) {
    const double innerLength = sockelplatte->GetDimX() - 2.0 * FOOT_INSET;
    // A length whose pairs no long can count (an overflowing size) gets the
    // least, as every length that gives no more does.
    const std::optional<long> pairs = da_util::WholeNumber<long>(innerLength / FOOT_PAIR_SPACING + 1.0);
    const long n = std::max(MIN_FOOT_PAIRS, pairs.value_or(MIN_FOOT_PAIRS));
    CPO_QZ* feet =
        ErstelleBaugruppe(sockelplatte, FOOT_ASSEMBLY_PREFIX + Qz2String(n), FOOT_ASSEMBLY_MAIN, FOOT_ASSEMBLY_SUB);
    feet->SetDim(innerLength, sockelplatte->GetDimY() - 2.0 * FOOT_INSET, hoehe);
    feet->SetPos(FOOT_INSET, FOOT_INSET, 0.0);
}

long CDaUtil::GetAusfuehrungKey(CPO_QZ* object, long ausfuehrung) {
    if (ausfuehrung >= FINISH_NUMBER_LIMIT && DeveloperMode()) {
        CPO_QZ* info = ErstelleElement(object, kind::DEV_INFO, DEV_INFO_FINISH_MAIN, DEV_INFO_FINISH_SUB);
        if (info != nullptr)
            info->AddString(val::DEV_INFO_TEXT,
                            Qz2StringFormat(DEV_MSG_FINISH, object->I(false).c_str(), static_cast<int>(ausfuehrung)),
                            true);
    }
    return GetRvTools()->GetAusfKey_With_DaModellNr(object, ausfuehrung);
}

std::string CDaUtil::GetAusfuehrung(CPO_QZ* object, long ausfuehrung, bool lokal) {
    const long index = GetAusfuehrungKey(object, ausfuehrung);
    return lokal ? object->GetStringLocal(index, "") : object->GetStringGlobal(index, "", 0);
}

void CDaUtil::SetAusfuehrung(CPO_QZ* object, long ausfuehrung, const std::string& text) {
    object->AddString(GetAusfuehrungKey(object, ausfuehrung), text, true);
}
