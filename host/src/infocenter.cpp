// Catalogue queries the module reaches through the host's services.
#include <cmath>
#include <cstdio>
#include <optional>

#include "host_internal.h"

namespace {

// Every lookup in this file reads the workspace's current catalogue through this, so a catalogue
// that is loaded again changes later answers.
const Catalogue& Cat() { return Workspace().catalogue; }

// A null object gives an empty string instead of a call through null, and the lookup then runs
// with an empty manufacturer or model.
std::string ManufacturerOf(const CPO_QZ* obj) { return obj ? obj->GetStringGlobal(10499, "", 0) : std::string(); }
std::string ModelOf(const CPO_QZ* obj) { return obj ? obj->GetStringGlobal(10500, "", 0) : std::string(); }

// Lookups answer the default rather than pass an exception into a module run.
template <class T, class F>
T Guard(const T& def, F&& f) {
    // Catches every exception type, including ones thrown by the lambda's own code, and answers a
    // copy of def instead.
    try {
        return f();
    } catch (...) {
        return def;
    }
}

// N of the finish keys: the model number (a multiple of 1000, 0 when absent).
long ModelNumber(const std::string& manufacturer, const std::string& model) {
    // value_or(0) turns an absent key into 0, which FinishKey then adds without effect: N = 0 and
    // F = 12 give key 12.
    return Cat().ProgInfo(manufacturer, model, "DA_MODELL_NR_L").value_or(0);
}

// The value index N + F of a finish. A model number so large that the sum
// leaves the range of long matches no value index: nothing.
std::optional<long> FinishKey(long modelNumber, long finish) {
    long key;
    // The builtin returns true when the exact sum does not fit in long: N = LONG_MAX - 5 with F =
    // 10 gives nothing, while N = 3000 with F = 12 gives 3012.
    if (__builtin_add_overflow(modelNumber, finish, &key)) return std::nullopt;
    return key;
}

// The finish number F of a value index N + F.
long FinishOfValueIndex(long valueIndex, long modelNumber) {
    // Only a positive model number at or below the index is subtracted: with N = 3000, index 3012
    // gives 12 and index 12 stays 12, and with N = 0 every index comes back unchanged.
    return modelNumber > 0 && valueIndex >= modelNumber ? valueIndex - modelNumber : valueIndex;
}

}  // namespace

// ---------------------------------------------------------------------------
// CQzInfoCenter

double CQzInfoCenter::CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, double def,
                                           const std::string& entry, const std::string& part, bool) {
    // The cell is keyed by manufacturer, model, entry, part and column, in that order. Text that
    // is present is converted with atof_QZ, a miss or an exception gives def, and the trailing
    // bool is not read.
    return Guard(def, [&] {
        auto v = Cat().Ctp(ManufacturerOf(obj), ModelOf(obj), entry, part, column);
        return v ? atof_QZ(*v) : def;
    });
}

// Same lookup as the double overload, with the text converted by atol_QZ.
long CQzInfoCenter::CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, long def, const std::string& entry,
                                         const std::string& part, bool) {
    return Guard(def, [&] {
        auto v = Cat().Ctp(ManufacturerOf(obj), ModelOf(obj), entry, part, column);
        return v ? atol_QZ(*v) : def;
    });
}

// Same lookup again, returning the stored text unconverted.
std::string CQzInfoCenter::CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, const std::string& def,
                                                const std::string& entry, const std::string& part, bool) {
    return Guard(def, [&] { return Cat().Ctp(ManufacturerOf(obj), ModelOf(obj), entry, part, column).value_or(def); });
}

// Only the name and keys reach the catalogue, besides the object's manufacturer and model. The
// bools and the long are not read, and a miss gives an empty string.
std::string CQzInfoCenter::QueryTableGetInfoValueList(CPO_QZ* obj, const std::string& name, bool, bool, long,
                                                      const std::vector<std::string>& keys) {
    return Guard(std::string(), [&] {
        return Cat().Query(ManufacturerOf(obj), ModelOf(obj), name, keys).value_or(std::string());
    });
}

std::string CQzInfoCenter::ZweiBereicheTableGetInfoValue(CPO_QZ* obj, const std::string& table,
                                                         const std::string& entry, double v1, double v2) {
    return Guard(std::string(), [&] {
        return Cat().TwoRange(ManufacturerOf(obj), ModelOf(obj), table, entry, v1, v2).value_or(std::string());
    });
}

// The trailing pointer is not read; a missing value or an exception gives fallback.
double CQzInfoCenter::ProgTableGetInfoValue(const std::string& manufacturer, const std::string& model,
                                            const std::string& article, const std::string& text, double fallback,
                                            long column, void*) {
    return Guard(fallback,
                 [&] { return Cat().ProgTable(manufacturer, model, article, text, column).value_or(fallback); });
}

long CQzInfoCenter::ProgInfoGetPriceGroup(const std::string& manufacturer, const std::string& model,
                                          const std::string& colour) {
    // 99 answers both an exception and a colour that is neither found nor shaped like "n-m".
    return Guard(99L, [&] {
        // A colour found in the catalogue wins even when it also has the "n-m" shape.
        if (auto g = Cat().PriceGroup(manufacturer, model, colour)) return *g;
        // "n-m" asks for a colour combination: unknown gives no contrast surcharge.
        size_t dash = colour.find('-');
        // True only for a non-empty run of ASCII digits, so signs, spaces and empty halves fail.
        auto digits = [](const std::string& s) {
            if (s.empty()) return false;
            for (char c : s)
                if (c < '0' || c > '9') return false;
            return true;
        };
        // The split is at the first dash: "12-7" gives 0, while "12-", "a-3" and "12-7-3" give 99,
        // the last because "7-3" is not all digits.
        if (dash != std::string::npos && digits(colour.substr(0, dash)) && digits(colour.substr(dash + 1)))
            return 0L;
        return 99L;
    });
}

long CQzInfoCenter::ProgInfoGetInfoValue(const std::string& manufacturer, const std::string& model,
                                         const std::string& key, long def, long) {
    return Guard(def, [&] { return Cat().ProgInfo(manufacturer, model, key).value_or(def); });
}

// ProgInfoGetPlannedPrograms lives with the accessory entries (accessories.cpp).

void CQzInfoCenter::ProgInfoGetPropertyKeys(const std::string& manufacturer, const std::string& model,
                                            CQzVectorLong& keys, long, long) {
    // Cleared first; an exception part way keeps the keys added before it.
    keys.Clear();
    try {
        // The model number is looked up once and added to each finish, and a finish whose sum
        // overflows is skipped. PropertyFinishes gets an empty article here, while
        // SetPropertyKeysViaAusfBit passes one.
        long n = ModelNumber(manufacturer, model);
        for (long f : Cat().PropertyFinishes(manufacturer, model, ""))
            if (auto key = FinishKey(n, f)) keys.Add(*key, false);
    } catch (...) {
    }
}

std::string CQzInfoCenter::BgApDataTableGetInfoValue(CPO_QZ* obj, long index, const std::string& def, long) {
    return Guard(def, [&] {
        // The row that expanded the object, else the nearest ancestor's row.
        for (const CPO_QZ* o = obj; o; o = o->GetParent()) {
            const QzObjectData& d = HostData(o);
            if (!d.hasRow) continue;
            const QzAssemblyRow* row = Cat().AssemblyRow(d.rowAssembly, d.rowMain, d.rowSub);
            if (!row) continue;
            auto it = row->data.find(index);
            if (it != row->data.end() && !it->second.empty()) return it->second;
        }
        return def;
    });
}

void CQzInfoCenter::BgTexturesTableGetTexturesList(CPO_QZ*, const std::string& manufacturer,
                                                   const std::string& model, const std::string& key, bool,
                                                   CQzVectorString& out) {
    // Emptied before filling; an exception keeps the names added so far.
    out.Clear();
    try {
        for (const auto& name : Cat().Textures(manufacturer, model, key)) out.Add(name, true);
    } catch (...) {
    }
}

void CQzInfoCenter::ApTable_WriteInfoValuesToVariableIndex(CPO_QZ* obj, long, long, long) {
    if (!obj) return;
    try {
        // A local string 10542 on the object takes precedence over its global string 10501; the
        // three longs are not read.
        std::string article = obj->ExistsStringLocal(10542) ? obj->GetStringLocal(10542, "")
                                                            : obj->GetStringGlobal(10501, "", 0);
        // WriteValueItem parses each item as "index:type=value". An exception stops the loop, and
        // items already written stay written.
        for (const auto& item : Cat().ApValues(ManufacturerOf(obj), ModelOf(obj), article)) qzi::WriteValueItem(obj, item);
    } catch (...) {
    }
}

std::string CQzInfoCenter::ArtikelInfoBaseTabelGetString(long column, const std::string& def,
                                                         const std::string& manufacturer, const std::string& model,
                                                         const std::string& article) {
    return Guard(def, [&] { return Cat().ArticleInfo(manufacturer, model, article, column).value_or(def); });
}

std::string CQzInfoCenter::GetFinishTextFromManufacturerDirectory(const std::string& manufacturer,
                                                                  const std::string& finish, const std::string&) {
    // The third argument is not read; the key goes to the "finish" directory, and a miss gives an
    // empty string.
    return Guard(std::string(),
                 [&] { return Cat().DirectoryText(manufacturer, "finish", finish).value_or(std::string()); });
}

std::string CQzInfoCenter::GetFinishGroupsTextFromManufacturerDirectory(const std::string& manufacturer,
                                                                        const std::string& valueIndex,
                                                                        const std::string&) {
    return Guard(std::string(), [&] {
        return Cat().DirectoryText(manufacturer, "finish-groups", valueIndex).value_or(std::string());
    });
}

std::string CQzInfoCenter::GetTextFromManufacturerDirectory(const std::string&, const std::string& key,
                                                            const std::string& directory,
                                                            const std::string& manufacturer) {
    // The parameters arrive as key, directory, manufacturer, but DirectoryText takes manufacturer,
    // directory, key. The first parameter is not read.
    return Guard(std::string(),
                 [&] { return Cat().DirectoryText(manufacturer, directory, key).value_or(std::string()); });
}

// ---------------------------------------------------------------------------
// Articles, sizes, line styles, grids

std::string CQZArtikelTools::GetArtikelNrFromProgTable(const std::string& manufacturer, const std::string& model,
                                                       double w, double d, double h, long classOr0,
                                                       const std::string& t1, const std::string& t2,
                                                       const std::string& t3, const std::string& t4,
                                                       const std::string& t5, long l2, const std::string& t6, void*,
                                                       const std::string& t7, const std::string& t8,
                                                       const std::string& t9, const std::string& t10,
                                                       const std::string& t11) {
    return Guard(std::string(), [&] {
        // t6 follows l2 in the parameter list but still goes sixth into the list, and l2 is passed
        // last. The pointer is not read, and an exception gives an empty string.
        return Cat().Article(manufacturer, model, w, d, h, classOr0, {t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11},
                             l2);
    });
}

double CPO_QZ::GetDimMax(long axis) {
    // The present size on the axis is the default; an axis other than 0, 1 or 2 gives 0.0.
    double current = axis == 0 ? GetDimX() : axis == 1 ? GetDimY() : axis == 2 ? GetDimZ() : 0.0;
    return Guard(current, [&] {
        // The limit is keyed by manufacturer, model and global string 10501. No limit or an
        // exception answers the present size.
        auto v = Cat().DimLimit(ManufacturerOf(this), ModelOf(this), GetStringGlobal(10501, "", 0),
                                static_cast<int>(axis));
        return v.value_or(current);
    });
}

long CQzMc::LineStyleGetLineStyleByName(const std::string& name, const std::string&) {
    return Guard(0L, [&] { return Cat().LineStyle(name); });
}

CQzRaster* CQzRasterVerwaltung::GetRaster(const std::string& name, bool) {
    return Guard(static_cast<CQzRaster*>(nullptr), [&]() -> CQzRaster* {
        auto step = Cat().Grid(name);
        // A missing step, zero, a negative step or NaN (which fails > 0.0) gives nullptr.
        if (!step || !(*step > 0.0)) return nullptr;
        // One raster per name and step, kept until the catalogue is loaded
        // again or cleared: a pointer handed out lives as long as its catalogue.
        char buf[64];
        // %.17g keeps enough digits to tell any two doubles apart. Name "A" with step 2.5 uses
        // slot "A#2.5", and steps that differ only in their last bits get separate slots.
        std::snprintf(buf, sizeof buf, "#%.17g", *step);
        auto& slot = Workspace().rasters[name + buf];
        // A repeat call with the same name and step finds the slot filled and returns the same
        // pointer.
        if (!slot) slot = std::make_unique<CQzRaster>(*step);
        return slot.get();
    });
}

// ---------------------------------------------------------------------------
// Finish keys, families, colour picker, grid records

long RvTools::GetAusfKey_With_DaModellNr(CPO_QZ* obj, long finish) {
    // A sum out of range is treated as no model number, as a failed lookup is.
    return Guard(finish,
                 [&] { return FinishKey(ModelNumber(ManufacturerOf(obj), ModelOf(obj)), finish).value_or(finish); });
}

long RvTools::GetAusfKey_Von_VI_Mit_DaModellNr(CPO_QZ* obj, long finish, bool, bool) {
    // Both bools are ignored; the key is built exactly as in GetAusfKey_With_DaModellNr.
    return GetAusfKey_With_DaModellNr(obj, finish);
}

std::string RvTools::GetAusfFamilie_VonProgproperties(CPO_QZ* obj, long valueIndex, long, bool) {
    if (!obj) return {};
    // The finish text is the object's global string at the value index itself.
    return GetAusfFamilie_VonProgproperties(ManufacturerOf(obj), ModelOf(obj), valueIndex,
                                            obj->GetStringGlobal(valueIndex, "", 0), false, 0);
}

std::string RvTools::GetAusfFamilie_VonProgproperties(const std::string& manufacturer, const std::string& model,
                                                      long valueIndex, const std::string& finishText, bool, long) {
    return Guard(std::string(), [&] {
        // With model number 3000 and value index 3012, the family is looked up for finish 12
        // together with finishText.
        long finish = FinishOfValueIndex(valueIndex, ModelNumber(manufacturer, model));
        return Cat().Family(manufacturer, model, finish, finishText).value_or(std::string());
    });
}

bool RvTools::CheckIfIsColorPickerValue(const std::string& text) {
    // A prefix counts only if it is non-empty and strictly shorter than the text, so a text equal
    // to a prefix is not a picker value.
    return Guard(false, [&] {
        for (const auto& prefix : Cat().ColourPickerPrefixes())
            if (!prefix.empty() && text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    });
}

void RvTools::GetColorPickerPropertys(CQzVectorString& out, const std::string& text, bool) {
    out.Clear();
    if (!CheckIfIsColorPickerValue(text)) return;
    std::string cur;
    // Splits on every underscore and keeps empty fields. "P_1__2" gives P, 1, an empty field and
    // 2; a trailing underscore adds an empty last field, and the final Add always yields at least
    // one field.
    for (char c : text) {
        if (c == '_') {
            out.Add(cur, true);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.Add(cur, true);
}

std::string RvTools::GetGridRecordFromGridLevel(const std::string& t1, const std::string& t2,
                                                const std::string& t3) {
    // Levels 2 and 3 pick t2 and t3; any other level, including 0 and negative ones, picks t1.
    switch (Workspace().gridLevel) {
        case 2: return t2;
        case 3: return t3;
        default: return t1;
    }
}

void CQZBasicTools::SetPropertyKeysViaAusfBit(CPO_QZ* obj, const std::string& article, bool, bool) {
    // Nothing is cleared first: keys are added to the object, sums that overflow are skipped, and
    // an exception keeps the keys already added.
    if (!obj) return;
    try {
        std::string m = ManufacturerOf(obj), model = ModelOf(obj);
        long n = ModelNumber(m, model);
        for (long f : Cat().PropertyFinishes(m, model, article))
            if (auto key = FinishKey(n, f)) obj->AddKey(*key);
    } catch (...) {
    }
}
