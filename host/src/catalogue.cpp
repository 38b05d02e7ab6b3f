// The manufacturer catalogue: reading the directory and answering lookups.
#include "catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "qzhost/qz_host.h"
#include "text_util.h"
#include "utf8.h"

// QzCatalogueError's constructor lives with QzHost (host.cpp).

using qzi::Lower;

namespace {

// Slack added to both bounds of a size range in RangeMatch, so that rounding in catalogue values
// does not reject a size that sits on a bound; a row with max 600 still accepts 600.0008 but
// rejects 600.002.
constexpr double kRangeTol = 0.001;
// Margin for floating-point comparisons: RangeMatch uses it to treat any value within 1e-9 of -1
// as the "any size" marker, and it widens each range bound a little beyond kRangeTol.
constexpr double kEps = 1e-9;
constexpr size_t kShownCell = 60;  // longest cell text echoed in a message

// Column kinds a layout may declare. CellProblem checks a non-empty cell against its kind, and
// ColTypeText gives the phrase used for that kind in messages.
enum class Col {
    Text,     // any text
    Int,      // whole number
    Num,      // number
    IntStar,  // whole number or "*"
    NumStar,  // number or "*"
    Place,    // number or a linear form of W, D, H
};

// One expected column: its header name, matched against the lowered header cells, its kind, and
// whether an empty cell is accepted. ReadTable only applies emptyOk to non-Text kinds, so a Text
// column takes an empty cell even when emptyOk is false.
struct ColumnDef {
    const char* name;
    Col type;
    bool emptyOk;
};

// The columns are listed in the order the builders read them. The file may order its columns
// differently; ReadHeader maps one order to the other.
struct FileLayout {
    const char* file;
    std::vector<ColumnDef> cols;
    bool queryKeys = false;  // k1..kN between "table" and "value"
};

// The cast to unsigned char matters because bytes of UTF-8 sequences are negative as plain char,
// and std::isspace is undefined for negative values other than EOF.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Returns a copy without leading and trailing blanks. An all-blank input leaves a equal to b, so
// the result is empty.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// A cell as a message shows it: long cells are cut at a character boundary.
std::string Shown(std::string_view s) {
    if (s.size() <= kShownCell) return std::string(s);
    // Steps back from the cut while the byte at n is a UTF-8 continuation byte (10xxxxxx), so the
    // kept prefix ends before a whole character. For example, if a two-byte character starts at
    // byte 59, s[60] is a continuation byte, n becomes 59, and 59 bytes plus "..." are shown.
    size_t n = kShownCell;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n)) + "...";
}

// Optional sign, then one or more ASCII digits and nothing else. "", "+" and "-" fail and "007"
// passes. Blanks are not allowed, so callers trim cells first.
bool IsInt(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Accepts a sign, digits with at most one dot, and an optional exponent. At least one digit must
// appear on either side of the dot, so ".5" and "5." pass and "." fails. An exponent must carry
// digits, so "1e" fails and "1e-3" passes. No text may follow, and "inf", "nan" and hex forms are
// refused.
bool IsNum(const std::string& s) {
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// For cells already checked (IsNum, WholeProblem): the value as the checks saw it.
double ToNum(const std::string& s) {
    // The result of ParseDecimal is not checked, and v starts at 0.0. Callers pass only text that
    // IsNum and the range checks have already accepted.
    double v = 0.0;
    qzi::ParseDecimal(s, v);
    return v;
}
long ToInt(const std::string& s) {
    // Same pattern for whole numbers. The long long from ParseWhole is narrowed to long;
    // WholeProblem has already bounded the text by kMaxWhole.
    long long v = 0;
    qzi::ParseWhole(s, v);
    return static_cast<long>(v);
}

bool Star(const std::string& cell) { return cell == "*"; }
// A row cell of exactly "*" matches any query; otherwise matching is exact and case-sensitive. A
// query of "*" therefore matches only rows whose cell is "*".
bool KeyMatch(const std::string& cell, const std::string& q) { return cell == "*" || cell == q; }

const std::string& WholeRangeText() {
    // Built once on first use from kMaxWhole, so the message always states the limit the checks
    // use.
    static const std::string text = "whole numbers lie within -" + std::to_string(Catalogue::kMaxWhole) + ".." +
                                    std::to_string(Catalogue::kMaxWhole);
    return text;
}

// Why a text is not a whole number of the catalogue's range; empty when it is one.
std::string WholeProblem(const std::string& s) {
    if (!IsInt(s)) return "is not a whole number";
    std::string_view v(s);
    // A leading "+" is dropped because std::from_chars does not accept one. IsInt has already
    // ensured at least one digit follows.
    if (v.front() == '+') v.remove_prefix(1);
    long long n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars reports result_out_of_range for values beyond long long, and the bound test
    // covers the catalogue limit. "+12" gives 12 and passes, while a thirty-digit number fails
    // through ec.
    if (ec != std::errc() || end != v.data() + v.size() || n < -Catalogue::kMaxWhole || n > Catalogue::kMaxWhole)
        return "is out of range (" + WholeRangeText() + ")";
    return {};
}

// Rejects NaN and infinities as well as magnitudes above kMaxNumber.
bool NumberInRange(double v) { return std::isfinite(v) && std::fabs(v) <= Catalogue::kMaxNumber; }

// Why a text is not a number of the catalogue's range; empty when it is one.
std::string NumberProblem(const std::string& s) {
    if (!IsNum(s)) return "is not a number";
    // Checks syntax before range, so "12x" reports "is not a number" rather than a range message.
    if (!NumberInRange(ToNum(s))) return "is out of range (numbers lie within -1e15..1e15)";
    return {};
}

// Byte offset of the first byte that is NUL or breaks UTF-8 (overlong forms,
// surrogates and code points beyond U+10FFFF included); npos when the text is fine.
size_t BadTextAt(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        // A NUL byte is reported at once, without asking the decoder. Any other byte starts a
        // sequence whose length advances i; a length of 0 marks the offending offset.
        const size_t n = s[i] == 0 ? 0 : qzi::Utf8SequenceLength(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

// Splits at every sep, with no quoting and no trimming. n separators give n+1 items and empty
// items are kept: "a||b" gives {"a", "", "b"}, and "" gives {""}.
std::vector<std::string> SplitList(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Items of a "|" list, blanks trimmed and empty items dropped.
std::vector<std::string> ListItems(const std::string& s) {
    std::vector<std::string> out;
    // The early return makes a blank cell yield no items rather than one empty item.
    if (Trim(s).empty()) return out;
    for (auto& item : SplitList(s, '|')) {
        std::string t = Trim(item);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

// "index:type=value" with type L, D or S; empty text when fine, else the reason.
std::string CheckValueItem(const std::string& item) {
    const std::string shown = "value item '" + Shown(item) + "'";
    size_t colon = item.find(':');
    size_t eq = item.find('=');
    // find returns the first ':' and the first '=', so "1:S=a:b" splits as index 1, type S, value
    // "a:b", while "1=x:S" fails because its '=' comes first.
    if (colon == std::string::npos || eq == std::string::npos || eq < colon) return shown + " is not index:type=value";
    std::string index = Trim(item.substr(0, colon));
    std::string type = Trim(item.substr(colon + 1, eq - colon - 1));
    std::string value = Trim(item.substr(eq + 1));
    if (!IsInt(index)) return shown + " has a bad index";
    // The index must be a whole number within the catalogue range, whatever the item's type.
    if (std::string why = WholeProblem(index); !why.empty()) return shown + ": the index " + why;
    if (type == "L") {
        if (!IsInt(value)) return shown + " needs a whole number";
        if (std::string why = WholeProblem(value); !why.empty()) return shown + ": the value " + why;
    } else if (type == "D") {
        if (!IsNum(value)) return shown + " needs a number";
        if (std::string why = NumberProblem(value); !why.empty()) return shown + ": the value " + why;
    } else if (type != "S") {
        return shown + " has type '" + Shown(type) + "' (L, D or S expected)";
    }
    return {};
}

// A checked value item with the blanks around its parts removed, so the
// writer of values reads exactly what the check accepted.
std::string CanonicalValueItem(const std::string& item) {
    // Assumes CheckValueItem accepted the item, so both separators exist and ':' comes first. It
    // uses the same first-':' and first-'=' split, so " 3 : D = 2.5 " becomes "3:D=2.5".
    size_t colon = item.find(':');
    size_t eq = item.find('=');
    return Trim(item.substr(0, colon)) + ":" + Trim(item.substr(colon + 1, eq - colon - 1)) + "=" +
           Trim(item.substr(eq + 1));
}

const std::vector<FileLayout>& Layouts() {
    // Built once. Load visits these files in this order, skips any that are absent, and reads each
    // present one against its columns. The query_tables.csv entry sets queryKeys, so ReadHeader
    // inserts its k columns before "value".
    static const std::vector<FileLayout> layouts = {
        {"ctp.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"entry", Col::Text, true},
          {"part", Col::Text, true},
          {"column", Col::Text, false},
          {"value", Col::Text, true}}},
        {"articles.csv",
         {{"manufacturer", Col::Text, false}, {"model", Col::Text, false},  {"class", Col::IntStar, false},
          {"t1", Col::Text, true},            {"t2", Col::Text, true},      {"t3", Col::Text, true},
          {"t4", Col::Text, true},            {"t5", Col::Text, true},      {"l2", Col::IntStar, false},
          {"t6", Col::Text, true},            {"t7", Col::Text, true},      {"t8", Col::Text, true},
          {"t9", Col::Text, true},            {"t10", Col::Text, true},     {"t11", Col::Text, true},
          {"wmin", Col::NumStar, false},      {"wmax", Col::NumStar, false}, {"dmin", Col::NumStar, false},
          {"dmax", Col::NumStar, false},      {"hmin", Col::NumStar, false}, {"hmax", Col::NumStar, false},
          {"article", Col::Text, false}}},
        {"prog_table.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"article", Col::Text, false},
          {"text", Col::Text, true},
          {"column", Col::Int, false},
          {"value", Col::Num, true}}},
        {"price_groups.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"colour", Col::Text, false},
          {"group", Col::Int, false}}},
        {"prog_info.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"key", Col::Text, false},
          {"value", Col::Int, true}}},
        {"property_keys.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"article", Col::Text, true},
          {"finish", Col::Int, false}}},
        {"query_tables.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"table", Col::Text, false},
          {"value", Col::Text, true}},
         true},
        {"two_range.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"table", Col::Text, false},
          {"entry", Col::Text, false},
          {"min1", Col::NumStar, false},
          {"max1", Col::NumStar, false},
          {"min2", Col::NumStar, false},
          {"max2", Col::NumStar, false},
          {"value", Col::Text, true}}},
        {"assemblies.csv",
         {{"assembly", Col::Text, false},
          {"main", Col::Int, true},
          {"sub", Col::Int, true},
          {"label", Col::Text, true},
          {"class", Col::Int, true},
          {"manufacturer", Col::Text, true},
          {"x", Col::Place, true},
          {"y", Col::Place, true},
          {"z", Col::Place, true},
          {"dx", Col::Place, true},
          {"dy", Col::Place, true},
          {"dz", Col::Place, true},
          {"rx", Col::Num, true},
          {"ry", Col::Num, true},
          {"rz", Col::Num, true},
          {"keys", Col::Text, true},
          {"values", Col::Text, true},
          {"data", Col::Text, true},
          {"fitting", Col::Text, true}}},
        {"textures.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"key", Col::Text, false},
          {"textures", Col::Text, true}}},
        {"families.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"finish", Col::IntStar, false},
          {"text", Col::Text, false},
          {"family", Col::Text, true}}},
        {"colour_picker.csv", {{"prefix", Col::Text, false}}},
        {"directory.csv",
         {{"manufacturer", Col::Text, false},
          {"directory", Col::Text, false},
          {"key", Col::Text, false},
          {"text", Col::Text, true}}},
        {"article_info.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"article", Col::Text, false},
          {"column", Col::Int, false},
          {"value", Col::Text, true}}},
        {"ap_values.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"article", Col::Text, false},
          {"values", Col::Text, true}}},
        {"align.csv",
         {{"table", Col::Text, false},
          {"own", Col::Text, false},
          {"hit", Col::Text, false},
          {"side", Col::IntStar, false},
          {"x", Col::Num, false},
          {"y", Col::Num, false},
          {"z", Col::Num, false}}},
        {"grids.csv", {{"name", Col::Text, false}, {"step", Col::Num, true}}},
        {"genlines.csv",
         {{"pattern", Col::Text, false},
          {"class", Col::Int, false},
          {"placement", Col::Text, false},
          {"thickness", Col::Num, true}}},
        {"dim_limits.csv",
         {{"manufacturer", Col::Text, false},
          {"model", Col::Text, false},
          {"type", Col::Text, false},
          {"maxx", Col::NumStar, false},
          {"maxy", Col::NumStar, false},
          {"maxz", Col::NumStar, false}}},
        {"line_styles.csv", {{"name", Col::Text, false}, {"handle", Col::Int, false}}},
    };
    return layouts;
}

// Splits one line at ";" by the usual quoting rules: a cell wrapped in double
// quotes may hold ";", and a doubled quote inside it stands for one quote.
// Blanks around a cell are dropped; blanks inside quotes stay. A cell cannot
// span lines. Empty text when fine, else the reason.
std::string SplitCells(std::string_view line, std::vector<std::string>& cells) {
    // Scans the line once. After each cell it expects ";" or the end of the line, and every ";"
    // starts one more cell, so "a;b;" yields {"a", "b", ""}.
    cells.clear();
    size_t i = 0;
    for (;;) {
        while (i < line.size() && line[i] != ';' && IsBlank(line[i])) ++i;
        std::string cell;
        if (i < line.size() && line[i] == '"') {
            const size_t open = i++;
            for (;;) {
                // Reaching the end of the line inside quotes is an error, because a cell never
                // continues on the next line. Column numbers in messages are 1-based byte offsets.
                if (i >= line.size())
                    return "the quote opened at column " + std::to_string(open + 1) + " is not closed on this line";
                if (line[i] == '"') {
                    // Two quotes in a row inside a quoted cell stand for one quote character and
                    // do not close the cell: "a""b" reads as a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
            while (i < line.size() && line[i] != ';' && IsBlank(line[i])) ++i;
            // Only blanks may follow the closing quote before the next ";" or the end of the line,
            // so "ab"c is refused.
            if (i < line.size() && line[i] != ';')
                return "text after the closing quote at column " + std::to_string(i + 1);
        } else {
            const size_t start = i;
            // A quote inside an unquoted cell is refused, not copied, so every quote in a file is
            // unambiguous.
            for (; i < line.size() && line[i] != ';'; ++i)
                if (line[i] == '"')
                    return "a quote at column " + std::to_string(i + 1) +
                           " inside an unquoted cell (wrap the cell in quotes and double the quote)";
            cell = Trim(line.substr(start, i - start));
        }
        cells.push_back(std::move(cell));
        // The loop ends only after a cell has been read at the end of the line; a trailing ";"
        // therefore adds one empty cell.
        if (i >= line.size()) break;
        ++i;  // the ";"
    }
    return {};
}

std::string ColTypeText(Col t) {
    // Text falls to the default case, which gives "a text".
    switch (t) {
        case Col::Int: return "a whole number";
        case Col::Num: return "a number";
        case Col::IntStar: return "a whole number or *";
        case Col::NumStar: return "a number or *";
        case Col::Place: return "a number or a form like 0.5*W+3";
        default: return "a text";
    }
}

// Why a non-empty cell does not fit its column; empty when it fits.
std::string CellProblem(const std::string& cell, Col t) {
    // Called only for non-empty cells. The message prefix is built before the switch, so every
    // failing kind shares the wording "is not ...".
    const std::string notType = "is not " + ColTypeText(t);
    switch (t) {
        case Col::Text: return {};
        case Col::Int:
        case Col::IntStar:
            // "*" is accepted only by the Star kinds. A well-formed integer then goes through
            // WholeProblem, so "12x" reports its kind while a twenty-digit integer reports the
            // range.
            if (t == Col::IntStar && Star(cell)) return {};
            return IsInt(cell) ? WholeProblem(cell) : notType;
        case Col::Num:
        case Col::NumStar:
            if (t == Col::NumStar && Star(cell)) return {};
            return IsNum(cell) ? NumberProblem(cell) : notType;
        case Col::Place: {
            // The parsed form is thrown away and only validity counts; the cell text itself is
            // stored, as BuildAssemblies does for the x..dz columns.
            QzLinearForm f;
            return QzParseLinearForm(cell, f) ? std::string() : notType + " (numbers within -1e15..1e15)";
        }
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return notType;
}

// A size range of two columns; no bound is open.
struct Range {
    // A bound is nullopt when its cell was empty or "*" (see NumberOrNone).
    std::optional<double> lo, hi;
};

// [min; max] with a tolerance; -1 stands for "any size" where asked.
bool RangeMatch(const Range& r, double v, bool minusOneAny) {
    // When minusOneAny is set, a query value of -1 matches any range. Article sets it for w, d and
    // h; TwoRange does not.
    if (minusOneAny && std::fabs(v + 1.0) < kEps) return true;
    // Bounds are widened by kRangeTol plus kEps. A range of 400..600 accepts 399.9995 and 600.0005
    // but rejects 600.002.
    if (r.lo && v < *r.lo - kRangeTol - kEps) return false;
    if (r.hi && v > *r.hi + kRangeTol + kEps) return false;
    return true;
}

// Rows of one table in file order with a hash index on K key columns. A key
// cell "*" matches any query; manufacturer keys are stored lowered, so they
// compare without regard to case. With a model key, a row naming the model
// beats every "*" model row. A lookup probes the 2^K buckets of its keys (each
// key as asked or "*") and reads only the rows in them.
template <class Row, size_t K>
class Indexed {
public:
    using Keys = std::array<std::string_view, K>;

    // modelKey: position of the model among the keys, -1 when there is none.
    Indexed() = default;
    // Every Catalogue::Tables index that has a model key passes 1, the model's position after the
    // manufacturer.
    explicit Indexed(int modelKey) : m_modelKey(modelKey) {}

    void Add(Row row, const Keys& keys) {
        // The keys are copied into a single length-prefixed bucket key, so the views need to stay
        // valid only for this call.
        std::string key;
        for (auto k : keys) Append(key, k);
        // Rows are added in file order, so the ids within each bucket ascend. Best relies on this
        // to stop scanning a bucket early.
        m_buckets[key].push_back(static_cast<uint32_t>(m_rows.size()));
        m_rows.push_back(std::move(row));
    }

    size_t Size() const { return m_rows.size(); }

    // The best row passing pred (which checks the columns besides the keys):
    // the first in file order among rows naming the model, else the first
    // among "*" model rows. nullptr when none passes.
    template <class Pred>
    const Row* Best(const Keys& query, Pred&& pred) const {
        constexpr uint32_t kNone = UINT32_MAX;
        // best[0] holds the earliest passing row from buckets with the model as asked, and best[1]
        // the earliest from buckets where the model is "*".
        uint32_t best[2] = {kNone, kNone};
        ForEachBucket(query, [&](const std::vector<uint32_t>& ids, int kind) {
            for (uint32_t id : ids) {
                // Later ids in this bucket are higher still and cannot beat a row of the same kind
                // already found in another bucket. For buckets {3, 9} and {5} where pred passes 9
                // and 5, the first bucket sets 9 and the second replaces it with 5.
                if (id >= best[kind]) break;
                if (pred(m_rows[id])) {
                    best[kind] = id;
                    break;
                }
            }
        });
        // A row naming the model wins even when a "*" model row comes earlier in the file.
        const uint32_t id = best[0] != kNone ? best[0] : best[1];
        return id == kNone ? nullptr : &m_rows[id];
    }

    // Every row passing pred of the best kind (rows naming the model when any
    // pass, else "*" model rows), in file order.
    template <class Pred>
    std::vector<const Row*> All(const Keys& query, Pred&& pred) const {
        std::vector<uint32_t> ids[2];
        // Collects every passing row from each probed bucket under its kind. Each row sits in
        // exactly one bucket and each bucket is visited at most once, so no id is collected twice.
        ForEachBucket(query, [&](const std::vector<uint32_t>& bucket, int kind) {
            for (uint32_t id : bucket)
                if (pred(m_rows[id])) ids[kind].push_back(id);
        });
        // Kind 0 is used when it has any row. Sorting restores file order, because buckets are
        // visited in mask order rather than row order.
        std::vector<uint32_t>& use = ids[0].empty() ? ids[1] : ids[0];
        std::sort(use.begin(), use.end());
        std::vector<const Row*> out;
        out.reserve(use.size());
        for (uint32_t id : use) out.push_back(&m_rows[id]);
        return out;
    }

private:
    // Calls fn(row ids, kind) for every bucket the query can match; kind 1
    // holds "*" model rows.
    template <class Fn>
    void ForEachBucket(const Keys& query, Fn&& fn) const {
        // With no rows at all, building the 2^K probe keys is skipped.
        if (m_buckets.empty()) return;
        std::string key;
        // Bit i of mask set means key i is probed as "*". For K = 3 and the query (m, x, t), the
        // masks give (m,x,t), (*,x,t), (m,*,t) and so on up to (*,*,*), so "*" manufacturer rows
        // match as well.
        for (unsigned mask = 0; mask < (1u << K); ++mask) {
            key.clear();
            bool same = false;
            // The loop stops as soon as same is set; the partly built key is then discarded by the
            // continue below.
            for (size_t i = 0; i < K && !same; ++i) {
                const bool star = ((mask >> i) & 1u) != 0;
                // A query "*" as asked is the "*" bucket, probed by its own mask.
                same = !star && query[i] == "*";
                Append(key, star ? std::string_view("*") : query[i]);
            }
            // When a query key is itself "*", the bit-clear mask would build the same key as the
            // bit-set mask, so it is skipped and that bucket is read only once.
            if (same) continue;
            auto it = m_buckets.find(key);
            if (it == m_buckets.end()) continue;
            // Kind is 1 when the model bit is set. With no model key every bucket is kind 0, so
            // Best returns the first passing row in file order and All returns every passing row.
            const int kind = m_modelKey >= 0 && ((mask >> m_modelKey) & 1u) != 0 ? 1 : 0;
            fn(it->second, kind);
        }
    }

    // Length-prefixed, so no text of a cell can imitate a cell boundary.
    static void Append(std::string& key, std::string_view cell) {
        // The length is written in native byte order. That is enough here because Add and the
        // lookups build keys the same way within one process. Without the prefix, ("ab", "c") and
        // ("a", "bc") would both pack to "abc".
        const auto n = static_cast<uint32_t>(cell.size());
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(cell);
    }

    // -1 when the table has no model key.
    int m_modelKey = -1;
    std::vector<Row> m_rows;
    std::unordered_map<std::string, std::vector<uint32_t>> m_buckets;
};

// Typed rows; their key columns live in the index of their table.
struct CtpRow {
    // The part column is not part of the key; Ctp matches it in the predicate with KeyMatch, so a
    // "*" part matches any part.
    std::string part, value;
};
struct ArticleRow {
    std::optional<long> classId, l2;  // nullopt for "*"
    std::array<std::string, 10> texts;  // t2..t11 (t1 is a key)
    // Size ranges matched by RangeMatch, with -1 as "any size".
    Range w, d, h;
    std::string article;
};
struct ProgTableRow {
    // Compared for exact equality with the asked column.
    long column = 0;
    // nullopt when the value cell is empty.
    std::optional<double> value;
};
struct PriceGroupRow {
    long group = 0;
};
struct ProgInfoRow {
    // The value column takes whole numbers only, so nullopt here means an empty cell.
    std::optional<long> value;
};
struct PropertyKeyRow {
    long finish = 0;
};
struct QueryRow {
    std::vector<std::string> keys;  // k1..kN
    std::string value;
};
struct TwoRangeRow {
    // Matched by RangeMatch without the -1 wildcard.
    Range first, second;
    std::string value;
};
struct TexturesRow {
    // Split at "|" with each name trimmed; empty names are kept.
    std::vector<std::string> names;
};
struct FamilyRow {
    std::optional<long> finish;  // nullopt for "*"
    std::string family;
};
struct DirectoryRow {
    std::string text;
};
struct ArticleInfoRow {
    long column = 0;
    std::string value;
};
struct ApValuesRow {
    std::vector<std::string> items;  // checked, canonical
};
struct AlignTableRow {
    std::optional<long> side;  // nullopt for "*"
    // The x, y and z columns may not be empty, so each offset comes from a checked number.
    QzAlignRow offset;
};
struct GridRow {
    // nullopt when the step cell is empty, which Grid cannot tell apart from an unknown name.
    std::optional<double> step;
};
struct DimLimitRow {
    std::array<std::optional<double>, 3> max;  // nullopt for "*"
};
struct LineStyleRow {
    long handle = 0;
};

// One file's rows as checked cells in the layout's column order.
struct RawTable {
    std::string file;
    std::vector<ColumnDef> cols;
    std::vector<std::vector<std::string>> rows;
    std::vector<long> lines;  // source line of each row
};

// One row of a raw table, its cells read by column name.
class Cells {
public:
    // Holds a reference to the table, so it must not outlive it. EachRow makes one per row for the
    // duration of a callback.
    Cells(const RawTable& t, size_t r) : m_t(t), m_r(r) {}

    // Index searches the columns by name on each call. A name not in the layout throws
    // std::logic_error, which is not a QzCatalogueError.
    const std::string& Text(const char* name) const { return m_t.rows[m_r][Index(name)]; }
    // Lowered, so manufacturer keys compare without regard to case; every lookup lowers its
    // manufacturer in the same way.
    std::string ManufacturerKey(const char* name = "manufacturer") const { return Lower(Text(name)); }
    long Whole(const char* name) const { return ToInt(Text(name)); }
    // nullopt for an empty or "*" cell
    std::optional<long> WholeOrNone(const char* name) const {
        const std::string& c = Text(name);
        // nullopt for an empty cell, or for "*" in a Star column; any other cell has already
        // passed the whole-number checks.
        return c.empty() || Star(c) ? std::nullopt : std::optional<long>(ToInt(c));
    }
    double Number(const char* name) const {
        const std::string& c = Text(name);
        // An empty cell reads as 0.0, so an empty rotation column gives no rotation.
        return c.empty() ? 0.0 : ToNum(c);
    }
    std::optional<double> NumberOrNone(const char* name) const {
        const std::string& c = Text(name);
        return c.empty() || Star(c) ? std::nullopt : std::optional<double>(ToNum(c));
    }
    Range RangeOf(const char* lo, const char* hi) const { return Range{NumberOrNone(lo), NumberOrNone(hi)}; }
    long Line() const { return m_t.lines[m_r]; }
    // Reports the file and the source line of this row.
    [[noreturn]] void Fail(const std::string& what) const { throw QzCatalogueError(m_t.file, Line(), what); }

private:
    size_t Index(const char* name) const {
        for (size_t i = 0; i < m_t.cols.size(); ++i)
            if (std::strcmp(m_t.cols[i].name, name) == 0) return i;
        throw std::logic_error(m_t.file + " has no column " + name);
    }
    const RawTable& m_t;
    size_t m_r;
};

// Names of the query key columns, kept alive for the ColumnDef pointers.
const std::vector<std::string>& QueryKeyNames() {
    // Names "k1".."k30", built once and never changed afterwards. ReadHeader takes c_str pointers
    // into these strings for ColumnDef, so they stay valid for the life of the process. A header
    // with "k31", or with k1 and k3 but no k2, leaves that column unrecognised, and it is refused
    // as unknown.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int k = 1; k <= 30; ++k) v.push_back("k" + std::to_string(k));
        return v;
    }();
    return names;
}

}  // namespace

bool QzParseLinearForm(const std::string& text, QzLinearForm& out) {
    // Blanks may stand around operators only: "3 4" is not 34.
    std::string s;
    // gap becomes true only after a blank that follows kept text, so leading blanks are ignored. A
    // blank is refused when it separates two operand characters: "0.5 * W" passes and "3 4" fails.
    bool gap = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            gap = !s.empty();
            continue;
        }
        bool op = c == '+' || c == '-' || c == '*';
        if (gap && !op && s.back() != '+' && s.back() != '-' && s.back() != '*') return false;
        gap = false;
        s += c;
    }
    if (s.empty()) return false;
    QzLinearForm f;
    size_t i = 0;
    bool first = true;
    // Each pass reads one term: a sign (required after the first term), then a number, a letter,
    // number*letter or letter*number. Constants add to b and letter terms to w, d or h.
    // "0.5*W+3-D" gives w 0.5, b 3, d -1.
    while (i < s.size()) {
        double sign = 1.0;
        if (s[i] == '+' || s[i] == '-') {
            sign = s[i] == '-' ? -1.0 : 1.0;
            ++i;
        } else if (!first) {
            return false;
        }
        first = false;
        // A term: number, letter, number*letter or letter*number.
        auto readNumber = [&](double& v) {
            // Scans digits, dots and an exponent greedily, then lets IsNum judge the whole text,
            // so "1.2.3" is read in one go and refused. A sign right after "*" leaves the scan
            // empty, so "W*-2" fails.
            size_t start = i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                ++i;
                if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            std::string num = s.substr(start, i - start);
            if (!IsNum(num)) return false;
            v = ToNum(num);
            if (!NumberInRange(v)) return false;
            return true;
        };
        // Only upper-case W, D and H are letters; "w" fails as a number.
        auto isLetter = [&](size_t k) { return k < s.size() && (s[k] == 'W' || s[k] == 'D' || s[k] == 'H'); };
        double coef = 1.0;
        char letter = 0;
        if (isLetter(i)) {
            letter = s[i++];
            if (i < s.size() && s[i] == '*') {
                ++i;
                // letter*number, as in W*0.5.
                if (!readNumber(coef)) return false;
            }
        } else {
            double v = 0;
            if (!readNumber(v)) return false;
            if (i < s.size() && s[i] == '*') {
                ++i;
                if (!isLetter(i)) return false;
                letter = s[i++];
                coef = v;
            } else {
                // A plain constant; continue skips adding to a letter.
                f.b += sign * v;
                continue;
            }
        }
        // The sign applies to the coefficient, and repeated letters add up: "W+W-0.5*W" gives w
        // 1.5.
        double c = sign * coef;
        if (letter == 'W') f.w += c;
        if (letter == 'D') f.d += c;
        if (letter == 'H') f.h += c;
    }
    // On any failure the function has already returned, and out was left untouched because f is
    // local.
    out = f;
    return true;
}

// Greedy: a star first takes nothing and, on a mismatch, one more character;
// only the latest star is ever resumed, since an earlier one cannot match more
// than the latest already may. Time is at most pattern times text length.
bool QzWildcardMatch(std::string_view pattern, std::string_view text) {
    // Only "*" is special; every other character, "?" included, must match itself. Tracing "a*c"
    // on "abcbc": the first "c" match leaves text, so the star resumes one character later and the
    // final "c" completes the match. An empty pattern matches only empty text.
    size_t p = 0, t = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// All loaded lookup data. {1} marks the model as key 1. directory, align, grids and lineStyles
// have no model key, so their lookups take the first or all passing rows in file order. Load
// builds an instance and does not change it afterwards.
struct Catalogue::Tables {
    Indexed<CtpRow, 4> ctp{1};               // manufacturer, model, entry, column
    Indexed<ArticleRow, 3> articles{1};      // manufacturer, model, t1
    Indexed<ProgTableRow, 4> progTable{1};   // manufacturer, model, article, text
    Indexed<PriceGroupRow, 3> priceGroups{1};  // manufacturer, model, colour
    Indexed<ProgInfoRow, 3> progInfo{1};     // manufacturer, model, key
    Indexed<PropertyKeyRow, 3> propertyKeys{1};  // manufacturer, model, article
    Indexed<QueryRow, 3> query{1};           // manufacturer, model, table
    // Number of k columns, computed in BuildLookups as the header width minus the four fixed
    // columns.
    size_t queryKeys = 0;                    // key columns of query_tables.csv
    Indexed<TwoRangeRow, 4> twoRange{1};     // manufacturer, model, table, entry
    Indexed<TexturesRow, 3> textures{1};     // manufacturer, model, key
    Indexed<FamilyRow, 3> families{1};       // manufacturer, model, text
    Indexed<DirectoryRow, 3> directory;      // manufacturer, directory, key
    Indexed<ArticleInfoRow, 3> articleInfo{1};  // manufacturer, model, article
    Indexed<ApValuesRow, 3> apValues{1};     // manufacturer, model, article
    Indexed<AlignTableRow, 3> align;         // table, own, hit
    Indexed<GridRow, 1> grids;               // name
    Indexed<DimLimitRow, 3> dimLimits{1};    // manufacturer, model, type
    Indexed<LineStyleRow, 1> lineStyles;     // name
    std::map<std::string, QzAssemblyDef> assemblies;
    std::vector<QzGenlinePattern> genlines;
    // Genline patterns by their text before the first "*" (the whole pattern without one).
    std::unordered_map<std::string, std::vector<uint32_t>> genlinesByPrefix;
    // nullopt when colour_picker.csv is absent, and an empty vector when it is present but has no
    // rows. Load copies it out only when set.
    std::optional<std::vector<std::string>> pickerPrefixes;
};

namespace {

using Tables = Catalogue::Tables;

[[noreturn]] void FailFile(const std::string& file, const std::string& what) { throw QzCatalogueError(file, 0, what); }

// The whole file; errors name the reason the system gives.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& file) {
    // Opened in binary mode so "\r\n" endings reach ReadTable unchanged; ReadTable strips the "\r"
    // itself.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // errno is read directly after fopen so the message gives the system's reason.
    if (!f) FailFile(file, std::string("cannot be opened: ") + std::strerror(errno));
    std::string data;
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    // errno is saved before fclose, which may change it.
    const int err = errno;
    std::fclose(f);
    if (failed) FailFile(file, std::string("cannot be read: ") + std::strerror(err));
    return data;
}

// Header names are lowered, so "Manufacturer" matches "manufacturer", while "Model" next to
// "model" counts as a duplicate. For query_tables.csv, the k columns present in unbroken order
// from k1 are inserted just before "value". Each expected column is then found and removed from
// pos; any name left over is unknown. order[c] is the file index of layout column c.
void ReadHeader(const FileLayout& layout, const std::vector<std::string>& cells, long lineNo, RawTable& t,
                std::vector<size_t>& order) {
    auto fail = [&](const std::string& what) { throw QzCatalogueError(layout.file, lineNo, what); };
    std::map<std::string, size_t> pos;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string name = Lower(cells[i]);
        if (name.empty()) fail("empty column name in the header");
        if (!pos.emplace(name, i).second) fail("column '" + Shown(cells[i]) + "' named twice");
    }
    const auto& keyNames = QueryKeyNames();
    t.cols.clear();
    size_t nKeys = 0;
    for (const auto& c : layout.cols) {
        if (layout.queryKeys && std::string(c.name) == "value") {
            while (nKeys < keyNames.size() && pos.count(keyNames[nKeys])) {
                t.cols.push_back({keyNames[nKeys].c_str(), Col::Text, true});
                ++nKeys;
            }
            // At least k1 must exist, so every query row carries one key.
            if (nKeys == 0) fail("the header needs the key columns k1, k2, ...");
        }
        t.cols.push_back(c);
    }
    order.clear();
    for (const auto& c : t.cols) {
        auto it = pos.find(c.name);
        if (it == pos.end()) fail(std::string("the header lacks column '") + c.name + "'");
        order.push_back(it->second);
        pos.erase(it);
    }
    // pos is ordered by name, so the reported unknown column is the alphabetically first one.
    if (!pos.empty()) fail("unknown column '" + Shown(cells[pos.begin()->second]) + "' in the header");
}

// Reads the whole file, then walks it line by line. Blank lines and comment lines are skipped, the
// first remaining line is the header, and every later line is split, counted, reordered into
// layout order and type-checked.
RawTable ReadTable(const std::filesystem::path& path, const FileLayout& layout) {
    RawTable t;
    t.file = layout.file;
    const std::string data = ReadWholeFile(path, t.file);
    std::string_view rest(data);
    long lineNo = 0;
    bool haveHeader = false;
    std::vector<size_t> order;  // layout column -> index in the file
    std::vector<std::string> cells;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // A missing final newline still yields the last line, and a final "\n" adds no empty line
        // because rest becomes empty. lineNo counts every physical line, including skipped ones,
        // so messages point into the file.
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        ++lineNo;
        auto fail = [&](const std::string& what) { throw QzCatalogueError(t.file, lineNo, what); };
        // A UTF-8 byte order mark is dropped, but only from the first line.
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Checked before splitting so that a NUL or a broken byte is reported by its 1-based
        // column, with the byte shown in hex.
        if (size_t bad = BadTextAt(line); bad != std::string_view::npos) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(line[bad])));
            fail(line[bad] == 0 ? "a NUL byte at column " + std::to_string(bad + 1)
                                : std::string("the line is not UTF-8 text (byte ") + hex + " at column " +
                                      std::to_string(bad + 1) + ")");
        }
        const std::string trimmed = Trim(line);
        // A line whose first non-blank character is "#" is a comment, even before the header. A
        // data row whose first cell starts with "#" must quote that cell, since the line then
        // starts with a quote.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (std::string why = SplitCells(line, cells); !why.empty()) fail(why);
        if (!haveHeader) {
            ReadHeader(layout, cells, lineNo, t, order);
            haveHeader = true;
            continue;
        }
        // Unknown header columns are refused, so order has exactly one entry per header cell and
        // every row must match the header width.
        if (cells.size() != order.size())
            fail("expected " + std::to_string(order.size()) + " columns, found " + std::to_string(cells.size()));
        std::vector<std::string> row;
        row.reserve(order.size());
        for (size_t c = 0; c < order.size(); ++c) {
            // SplitCells clears and refills cells on the next line, so its strings can be moved
            // out here.
            std::string& cell = cells[order[c]];
            const ColumnDef& col = t.cols[c];
            // An empty cell is kept as empty text. It is refused only for a non-Text column
            // without emptyOk.
            if (cell.empty()) {
                if (!col.emptyOk && col.type != Col::Text)
                    fail(std::string("column ") + col.name + " needs " + ColTypeText(col.type));
            } else if (std::string why = CellProblem(cell, col.type); !why.empty()) {
                fail(std::string("column ") + col.name + ": '" + Shown(cell) + "' " + why);
            }
            row.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
        t.lines.push_back(lineNo);
    }
    return t;
}

// Calls fn(cells) for each row of a raw table.
template <class Fn>
void EachRow(const RawTable* t, Fn&& fn) {
    // A null table (an absent file) produces no calls.
    if (!t) return;
    for (size_t r = 0; r < t->rows.size(); ++r) fn(Cells(*t, r));
}

// Groups rows by assembly name. A row without a class only names the label, and the first
// non-empty label in file order wins. Child rows need a main/sub pair unique within their
// assembly; their place columns stay text, rotations are numbers, keys are a list of whole
// numbers, values are checked items kept in canonical form, and data items are index=text.
// Assemblies left without a label take their name.
void BuildAssemblies(const RawTable* t, Tables& out) {
    EachRow(t, [&](const Cells& row) {
        const std::string& name = row.Text("assembly");
        if (name.empty()) row.Fail("the assembly name is empty");
        // operator[] creates the definition on first sight, so a name's rows may be spread across
        // the file.
        QzAssemblyDef& def = out.assemblies[name];
        def.name = name;
        if (!row.Text("label").empty() && def.label.empty()) def.label = row.Text("label");
        if (row.Text("class").empty()) {
            // A row without a class only names the label.
            for (const char* col : {"manufacturer", "x", "y", "z", "dx", "dy", "dz", "rx", "ry", "rz", "keys",
                                    "values", "data", "fitting"})
                if (!row.Text(col).empty()) row.Fail("a row without a class may only carry a label");
            return;
        }
        if (row.Text("main").empty() || row.Text("sub").empty()) row.Fail("a child row needs main and sub");
        QzAssemblyRow a;
        a.main = row.Whole("main");
        a.sub = row.Whole("sub");
        // A linear scan over the rows gathered so far for the assembly.
        for (const auto& other : def.rows)
            if (other.main == a.main && other.sub == a.sub)
                row.Fail("pair " + row.Text("main") + "/" + row.Text("sub") + " appears twice in assembly '" +
                         Shown(name) + "'");
        a.classId = row.Whole("class");
        a.manufacturer = row.Text("manufacturer");
        const char* place[6] = {"x", "y", "z", "dx", "dy", "dz"};
        // The place cells passed QzParseLinearForm when the file was read and are kept as text.
        for (int k = 0; k < 6; ++k) a.place[k] = row.Text(place[k]);
        const char* rot[3] = {"rx", "ry", "rz"};
        for (int k = 0; k < 3; ++k) a.rot[k] = row.Number(rot[k]);
        for (const auto& key : ListItems(row.Text("keys"))) {
            if (std::string why = WholeProblem(key); !why.empty()) row.Fail("key '" + Shown(key) + "' " + why);
            a.keys.push_back(ToInt(key));
        }
        for (const auto& item : ListItems(row.Text("values"))) {
            if (std::string why = CheckValueItem(item); !why.empty()) row.Fail(why);
            a.values.push_back(CanonicalValueItem(item));
        }
        for (const auto& item : ListItems(row.Text("data"))) {
            size_t eq = item.find('=');
            std::string index = eq == std::string::npos ? "" : Trim(item.substr(0, eq));
            // An item without "=" gets an empty index, which IsInt refuses.
            if (!IsInt(index)) row.Fail("data item '" + Shown(item) + "' is not index=text");
            if (std::string why = WholeProblem(index); !why.empty())
                row.Fail("data item '" + Shown(item) + "': the index " + why);
            // Stored under its index; the text after the first "=" is kept trimmed and may contain
            // further "=" signs.
            a.data[ToInt(index)] = Trim(item.substr(eq + 1));
        }
        a.fittingKind = row.Text("fitting");
        def.rows.push_back(std::move(a));
    });
    // Runs after every row is read, so a label row may come after the child rows.
    for (auto& [name, def] : out.assemblies)
        if (def.label.empty()) def.label = name;
}

// Builds the genline patterns in file order. The placement is lowered before the check, so "Below"
// is accepted and stored as "below".
void BuildGenlines(const RawTable* t, Tables& out) {
    EachRow(t, [&](const Cells& row) {
        QzGenlinePattern g;
        g.pattern = row.Text("pattern");
        g.classId = row.Whole("class");
        g.placement = Lower(row.Text("placement"));
        if (g.placement != "below" && g.placement != "top" && g.placement != "ontop" && g.placement != "back")
            row.Fail("placement '" + Shown(row.Text("placement")) + "' is not below, top, ontop or back");
        g.thickness = row.Number("thickness");
        // Indexed by the text before the first "*": "AB*C" goes under "AB", and "ABC" (substr with
        // npos) under itself. Genline probes every prefix of its key against these texts.
        out.genlinesByPrefix[g.pattern.substr(0, g.pattern.find('*'))].push_back(
            static_cast<uint32_t>(out.genlines.size()));
        out.genlines.push_back(std::move(g));
    });
}

// Every table but assemblies and genlines into typed, indexed rows.
void BuildLookups(const std::map<std::string, RawTable>& raw, Tables& out) {
    auto table = [&](const char* file) -> const RawTable* {
        auto it = raw.find(file);
        return it == raw.end() ? nullptr : &it->second;
    };
    EachRow(table("ctp.csv"), [&](const Cells& r) {
        out.ctp.Add({r.Text("part"), r.Text("value")},
                    {r.ManufacturerKey(), r.Text("model"), r.Text("entry"), r.Text("column")});
    });
    EachRow(table("articles.csv"), [&](const Cells& r) {
        ArticleRow a;
        a.classId = r.WholeOrNone("class");
        a.l2 = r.WholeOrNone("l2");
        static const char* const texts[10] = {"t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11"};
        for (size_t i = 0; i < 10; ++i) a.texts[i] = r.Text(texts[i]);
        a.w = r.RangeOf("wmin", "wmax");
        a.d = r.RangeOf("dmin", "dmax");
        a.h = r.RangeOf("hmin", "hmax");
        a.article = r.Text("article");
        const std::string mfr = r.ManufacturerKey();
        out.articles.Add(std::move(a), {mfr, r.Text("model"), r.Text("t1")});
    });
    EachRow(table("prog_table.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.progTable.Add({r.Whole("column"), r.NumberOrNone("value")},
                          {mfr, r.Text("model"), r.Text("article"), r.Text("text")});
    });
    EachRow(table("price_groups.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.priceGroups.Add({r.Whole("group")}, {mfr, r.Text("model"), r.Text("colour")});
    });
    EachRow(table("prog_info.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.progInfo.Add({r.WholeOrNone("value")}, {mfr, r.Text("model"), r.Text("key")});
    });
    EachRow(table("property_keys.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.propertyKeys.Add({r.Whole("finish")}, {mfr, r.Text("model"), r.Text("article")});
    });
    // Set before the query rows are built, because the loop below and Catalogue::Query both use
    // it.
    if (const RawTable* t = table("query_tables.csv")) out.queryKeys = t->cols.size() - 4;
    EachRow(table("query_tables.csv"), [&](const Cells& r) {
        QueryRow q;
        // Keys are stored in k1..kN order; Query compares them with the asked keys by position.
        for (size_t i = 0; i < out.queryKeys; ++i) q.keys.push_back(r.Text(QueryKeyNames()[i].c_str()));
        q.value = r.Text("value");
        const std::string mfr = r.ManufacturerKey();
        out.query.Add(std::move(q), {mfr, r.Text("model"), r.Text("table")});
    });
    EachRow(table("two_range.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.twoRange.Add({r.RangeOf("min1", "max1"), r.RangeOf("min2", "max2"), r.Text("value")},
                         {mfr, r.Text("model"), r.Text("table"), r.Text("entry")});
    });
    EachRow(table("textures.csv"), [&](const Cells& r) {
        TexturesRow row;
        // An empty cell gives no names. Otherwise SplitList keeps empty items, so "a||b" gives
        // three names with an empty middle one.
        if (!r.Text("textures").empty())
            for (auto& name : SplitList(r.Text("textures"), '|')) row.names.push_back(Trim(name));
        const std::string mfr = r.ManufacturerKey();
        out.textures.Add(std::move(row), {mfr, r.Text("model"), r.Text("key")});
    });
    EachRow(table("families.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.families.Add({r.WholeOrNone("finish"), r.Text("family")}, {mfr, r.Text("model"), r.Text("text")});
    });
    EachRow(table("directory.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.directory.Add({r.Text("text")}, {mfr, r.Text("directory"), r.Text("key")});
    });
    EachRow(table("article_info.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.articleInfo.Add({r.Whole("column"), r.Text("value")}, {mfr, r.Text("model"), r.Text("article")});
    });
    EachRow(table("ap_values.csv"), [&](const Cells& r) {
        ApValuesRow row;
        for (const auto& item : ListItems(r.Text("values"))) {
            if (std::string why = CheckValueItem(item); !why.empty()) r.Fail(why);
            row.items.push_back(CanonicalValueItem(item));
        }
        const std::string mfr = r.ManufacturerKey();
        out.apValues.Add(std::move(row), {mfr, r.Text("model"), r.Text("article")});
    });
    EachRow(table("align.csv"), [&](const Cells& r) {
        // A "*" side becomes nullopt and matches any side in Align.
        out.align.Add({r.WholeOrNone("side"), QzAlignRow{r.Number("x"), r.Number("y"), r.Number("z")}},
                      {r.Text("table"), r.Text("own"), r.Text("hit")});
    });
    EachRow(table("grids.csv"),
            [&](const Cells& r) { out.grids.Add({r.NumberOrNone("step")}, {r.Text("name")}); });
    EachRow(table("dim_limits.csv"), [&](const Cells& r) {
        const std::string mfr = r.ManufacturerKey();
        out.dimLimits.Add({{r.NumberOrNone("maxx"), r.NumberOrNone("maxy"), r.NumberOrNone("maxz")}},
                          {mfr, r.Text("model"), r.Text("type")});
    });
    EachRow(table("line_styles.csv"),
            [&](const Cells& r) { out.lineStyles.Add({r.Whole("handle")}, {r.Text("name")}); });
    // The optional is set only when the file exists, so an absent file and an empty file remain
    // distinct.
    if (const RawTable* t = table("colour_picker.csv")) {
        out.pickerPrefixes.emplace();
        EachRow(t, [&](const Cells& r) { out.pickerPrefixes->push_back(r.Text("prefix")); });
    }
}

}  // namespace

// Reads and builds everything before touching *this, so any QzCatalogueError thrown while reading
// or building leaves the loaded catalogue as it was. Each layout file that exists is read; an
// absent file is simply an empty table.
void Catalogue::Load(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path base(dir);
    std::error_code ec;
    const fs::file_status st = fs::status(base, ec);
    // Tested before ec, so a missing directory gets its own message rather than the generic read
    // error.
    if (st.type() == fs::file_type::not_found) FailFile(dir, "no such catalogue directory");
    if (ec) FailFile(dir, "cannot be read: " + ec.message());
    if (!fs::is_directory(st)) FailFile(dir, "is not a directory");
    std::map<std::string, RawTable> raw;
    for (const auto& layout : Layouts()) {
        const fs::path p = base / layout.file;
        const fs::file_status fst = fs::status(p, ec);
        if (fst.type() == fs::file_type::not_found) continue;  // an empty table
        // ec is reused across iterations, and status sets it on each call, so it reflects this
        // file only.
        if (ec) FailFile(layout.file, "cannot be read: " + ec.message());
        if (fs::is_directory(fst)) FailFile(layout.file, "is a directory, not a file");
        raw[layout.file] = ReadTable(p, layout);
    }
    // Assemblies and genlines are built first and then the other tables, all from the raw tables
    // read above.
    auto tables = std::make_shared<Tables>();
    auto find = [&](const char* file) -> const RawTable* {
        auto it = raw.find(file);
        return it == raw.end() ? nullptr : &it->second;
    };
    BuildAssemblies(find("assemblies.csv"), *tables);
    BuildGenlines(find("genlines.csv"), *tables);
    BuildLookups(raw, *tables);
    // Build into a fresh catalogue so a bad file leaves the loaded one intact.
    Catalogue next;
    next.m_dir = dir;
    if (tables->pickerPrefixes) next.m_pickerPrefixes = *tables->pickerPrefixes;
    next.m_tables = std::move(tables);
    next.m_loaded = true;
    *this = std::move(next);
}

// Resets every member to the default state, including m_tables, so lookups then fall back to
// NoTables.
void Catalogue::Clear() { *this = Catalogue(); }

namespace {

// An empty Tables shared by every lookup on an unloaded catalogue. Its indexes are empty, so each
// lookup returns nothing without a null check of its own.
const Tables& NoTables() {
    static const Tables empty{};
    return empty;
}

// Query text i of an article lookup; missing texts are empty.
const std::string& QueryText(const std::vector<std::string>& t, size_t i) {
    // A position beyond the given list reads as empty text, which then matches only rows whose
    // cell is empty or "*".
    static const std::string empty;
    return i < t.size() ? t[i] : empty;
}

template <class Row>
std::optional<std::string> NonEmpty(const Row* row, std::string Row::*field) {
    // Treats an empty value like no row, so nullopt comes back both when nothing passes and when
    // the winning row's value is empty. The winner still hides later rows, so an empty value does
    // not fall through to them.
    if (!row || (row->*field).empty()) return std::nullopt;
    return row->*field;
}

}  // namespace

std::optional<std::string> Catalogue::Ctp(const std::string& manufacturer, const std::string& model,
                                          const std::string& entry, const std::string& part,
                                          const std::string& column) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // part is not in the key, so it is tested per row, and a "*" part row matches any part.
    const CtpRow* row = t.ctp.Best({mfr, model, entry, column}, [&](const CtpRow& r) { return KeyMatch(r.part, part); });
    return NonEmpty(row, &CtpRow::value);
}

std::string Catalogue::Article(const std::string& manufacturer, const std::string& model, double w, double d,
                               double h, long classOr0, const std::vector<std::string>& t, long l2) const {
    const Tables& tab = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // t[0] is the t1 key; t[1]..t[10] are compared with t2..t11 by KeyMatch. Class and l2 must be
    // equal unless the row has "*". A query w, d or h of -1 skips that range.
    const ArticleRow* row = tab.articles.Best({mfr, model, QueryText(t, 0)}, [&](const ArticleRow& r) {
        if (r.classId && *r.classId != classOr0) return false;
        if (r.l2 && *r.l2 != l2) return false;
        for (size_t i = 0; i < r.texts.size(); ++i)
            if (!KeyMatch(r.texts[i], QueryText(t, i + 1))) return false;
        return RangeMatch(r.w, w, true) && RangeMatch(r.d, d, true) && RangeMatch(r.h, h, true);
    });
    // An empty text means no row matched.
    return row ? row->article : std::string();
}

std::optional<double> Catalogue::ProgTable(const std::string& manufacturer, const std::string& model,
                                           const std::string& article, const std::string& text,
                                           long column) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    const ProgTableRow* row =
        t.progTable.Best({mfr, model, article, text}, [&](const ProgTableRow& r) { return r.column == column; });
    return row ? row->value : std::nullopt;
}

std::optional<long> Catalogue::PriceGroup(const std::string& manufacturer, const std::string& model,
                                          const std::string& key) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // Every row passes, so the result is the first row by model precedence in file order.
    const PriceGroupRow* row = t.priceGroups.Best({mfr, model, key}, [](const PriceGroupRow&) { return true; });
    return row ? std::optional<long>(row->group) : std::nullopt;
}

std::optional<long> Catalogue::ProgInfo(const std::string& manufacturer, const std::string& model,
                                        const std::string& key) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    const ProgInfoRow* row = t.progInfo.Best({mfr, model, key}, [](const ProgInfoRow&) { return true; });
    return row ? row->value : std::nullopt;
}

std::vector<long> Catalogue::PropertyFinishes(const std::string& manufacturer, const std::string& model,
                                              const std::string& article) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    std::vector<long> out;
    // Takes the rows of the best kind in file order; a repeated finish keeps its first position.
    for (const PropertyKeyRow* r : t.propertyKeys.All({mfr, model, article}, [](const PropertyKeyRow&) { return true; }))
        if (std::find(out.begin(), out.end(), r->finish) == out.end()) out.push_back(r->finish);
    return out;
}

std::optional<std::string> Catalogue::Query(const std::string& manufacturer, const std::string& model,
                                            const std::string& table, const std::vector<std::string>& keys) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    // A catalogue without query rows answers nothing, even for an all-empty key list.
    if (t.query.Size() == 0) return std::nullopt;
    // Keys the file has no column for count as empty cells.
    for (size_t i = t.queryKeys; i < keys.size(); ++i)
        if (!keys[i].empty()) return std::nullopt;
    const std::string mfr = Lower(manufacturer);
    const QueryRow* row = t.query.Best({mfr, model, table}, [&](const QueryRow& r) {
        for (size_t i = 0; i < r.keys.size(); ++i)
            if (!KeyMatch(r.keys[i], QueryText(keys, i))) return false;
        return true;
    });
    return NonEmpty(row, &QueryRow::value);
}

std::optional<std::string> Catalogue::TwoRange(const std::string& manufacturer, const std::string& model,
                                               const std::string& table, const std::string& entry, double v1,
                                               double v2) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    const TwoRangeRow* row = t.twoRange.Best({mfr, model, table, entry}, [&](const TwoRangeRow& r) {
        // The -1 wildcard is off here, so every value must fall within its range.
        return RangeMatch(r.first, v1, false) && RangeMatch(r.second, v2, false);
    });
    return NonEmpty(row, &TwoRangeRow::value);
}

// Names are compared exactly; unlike manufacturers, they are not lowered.
const QzAssemblyDef* Catalogue::Assembly(const std::string& name) const {
    if (!m_tables) return nullptr;
    auto it = m_tables->assemblies.find(name);
    return it == m_tables->assemblies.end() ? nullptr : &it->second;
}

const QzAssemblyRow* Catalogue::AssemblyRow(const std::string& name, long main, long sub) const {
    const QzAssemblyDef* def = Assembly(name);
    if (!def) return nullptr;
    // BuildAssemblies refuses duplicate pairs, so the first hit is the only one.
    for (const auto& row : def->rows)
        if (row.main == main && row.sub == sub) return &row;
    return nullptr;
}

std::vector<std::string> Catalogue::Textures(const std::string& manufacturer, const std::string& model,
                                             const std::string& key) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // Returns the names of the best row, empty entries included, or an empty list when no row
    // matches.
    const TexturesRow* row = t.textures.Best({mfr, model, key}, [](const TexturesRow&) { return true; });
    return row ? row->names : std::vector<std::string>();
}

std::optional<std::string> Catalogue::Family(const std::string& manufacturer, const std::string& model, long finish,
                                             const std::string& finishText) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // finishText is the key, and the row's finish must equal finish unless the row has "*".
    const FamilyRow* row = t.families.Best(
        {mfr, model, finishText}, [&](const FamilyRow& r) { return !r.finish || *r.finish == finish; });
    return NonEmpty(row, &FamilyRow::family);
}

std::optional<std::string> Catalogue::DirectoryText(const std::string& manufacturer, const std::string& directory,
                                                    const std::string& key) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // No model key, so the earliest passing row in the file wins across all matching buckets.
    const DirectoryRow* row = t.directory.Best({mfr, directory, key}, [](const DirectoryRow&) { return true; });
    return NonEmpty(row, &DirectoryRow::text);
}

std::optional<std::string> Catalogue::ArticleInfo(const std::string& manufacturer, const std::string& model,
                                                  const std::string& article, long column) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    const ArticleInfoRow* row =
        t.articleInfo.Best({mfr, model, article}, [&](const ArticleInfoRow& r) { return r.column == column; });
    // column is compared exactly, and an empty value cell reads as no answer.
    return NonEmpty(row, &ArticleInfoRow::value);
}

std::vector<std::string> Catalogue::ApValues(const std::string& manufacturer, const std::string& model,
                                             const std::string& articleOrType) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    // Items come back in canonical index:type=value form, as checked at load.
    const ApValuesRow* row = t.apValues.Best({mfr, model, articleOrType}, [](const ApValuesRow&) { return true; });
    return row ? row->items : std::vector<std::string>();
}

std::optional<QzAlignRow> Catalogue::Align(const std::string& table, const std::string& own, const std::string& hit,
                                           long side) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    // table, own and hit are not lowered, so they match case-sensitively. A "*" side matches any
    // side.
    const AlignTableRow* row =
        t.align.Best({table, own, hit}, [&](const AlignTableRow& r) { return !r.side || *r.side == side; });
    return row ? std::optional<QzAlignRow>(row->offset) : std::nullopt;
}

std::optional<double> Catalogue::Grid(const std::string& name) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    // nullopt both for an unknown name and for a row with an empty step.
    const GridRow* row = t.grids.Best({name}, [](const GridRow&) { return true; });
    return row ? row->step : std::nullopt;
}

const QzGenlinePattern* Catalogue::Genline(const std::string& key) const {
    if (!m_tables) return nullptr;
    const Tables& t = *m_tables;
    // Only patterns whose text before the first "*" starts the key can match.
    const QzGenlinePattern* best = nullptr;
    uint32_t bestId = 0;
    // n runs from 0 to the key's full length, so the empty prefix (patterns starting with "*") and
    // the whole key (patterns without a star) are both probed, each bucket once.
    for (size_t n = 0; n <= key.size(); ++n) {
        auto it = t.genlinesByPrefix.find(key.substr(0, n));
        if (it == t.genlinesByPrefix.end()) continue;
        for (uint32_t id : it->second) {
            const QzGenlinePattern& g = t.genlines[id];
            if (!QzWildcardMatch(g.pattern, key)) continue;
            // The longest pattern wins; among equals the first in the file.
            if (!best || g.pattern.size() > best->pattern.size() ||
                (g.pattern.size() == best->pattern.size() && id < bestId)) {
                best = &g;
                bestId = id;
            }
        }
    }
    return best;
}

std::optional<double> Catalogue::DimLimit(const std::string& manufacturer, const std::string& model,
                                          const std::string& type, int axis) const {
    // Axes 0, 1 and 2 stand for maxx, maxy and maxz; any other axis gives nullopt.
    if (axis < 0 || axis > 2) return std::nullopt;
    const Tables& t = m_tables ? *m_tables : NoTables();
    const std::string mfr = Lower(manufacturer);
    const DimLimitRow* row = t.dimLimits.Best({mfr, model, type}, [](const DimLimitRow&) { return true; });
    // A "*" cell is nullopt, which reads the same as no row.
    return row ? row->max[static_cast<size_t>(axis)] : std::nullopt;
}

long Catalogue::LineStyle(const std::string& name) const {
    const Tables& t = m_tables ? *m_tables : NoTables();
    const LineStyleRow* row = t.lineStyles.Best({name}, [](const LineStyleRow&) { return true; });
    // 0 when no row names the style.
    return row ? row->handle : 0;
}
