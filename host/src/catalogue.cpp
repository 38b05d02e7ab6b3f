// The manufacturer catalogue: reading the directory and answering lookups.
#include "catalogue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "qzhost/qz_host.h"

// QzCatalogueError's constructor lives with QzHost (host.cpp).

namespace {

constexpr double kRangeTol = 0.001;
constexpr double kEps = 1e-9;

enum class Col {
    Text,     // any text
    Int,      // whole number
    Num,      // number
    IntStar,  // whole number or "*"
    NumStar,  // number or "*"
    Place,    // number or a linear form of W, D, H
};

struct ColumnDef {
    const char* name;
    Col type;
    bool emptyOk;
};

struct FileLayout {
    const char* file;
    std::vector<ColumnDef> cols;
    bool queryKeys = false;  // k1..kN between "table" and "value"
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool IsInt(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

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

double ToNum(const std::string& s) { return std::strtod(s.c_str(), nullptr); }
long ToInt(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

bool Star(const std::string& cell) { return cell == "*"; }
bool KeyMatch(const std::string& cell, const std::string& q) { return cell == "*" || cell == q; }
bool ManufacturerMatch(const std::string& cell, const std::string& q) {
    return cell == "*" || Lower(cell) == Lower(q);
}

// [min; max] with "*" as an open bound; -1 stands for "any size" where asked.
bool RangeMatch(const std::string& lo, const std::string& hi, double v, bool minusOneAny) {
    if (minusOneAny && std::fabs(v + 1.0) < kEps) return true;
    if (!Star(lo) && v < ToNum(lo) - kRangeTol - kEps) return false;
    if (!Star(hi) && v > ToNum(hi) + kRangeTol + kEps) return false;
    return true;
}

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
    if (Trim(s).empty()) return out;
    for (auto& item : SplitList(s, '|')) {
        std::string t = Trim(item);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

// "index:type=value" with type L, D or S; empty text when fine, else the reason.
std::string CheckValueItem(const std::string& item) {
    size_t colon = item.find(':');
    size_t eq = item.find('=');
    if (colon == std::string::npos || eq == std::string::npos || eq < colon)
        return "value item '" + item + "' is not index:type=value";
    std::string index = Trim(item.substr(0, colon));
    std::string type = Trim(item.substr(colon + 1, eq - colon - 1));
    std::string value = Trim(item.substr(eq + 1));
    if (!IsInt(index)) return "value item '" + item + "' has a bad index";
    if (type == "L") {
        if (!IsInt(value)) return "value item '" + item + "' needs a whole number";
    } else if (type == "D") {
        if (!IsNum(value)) return "value item '" + item + "' needs a number";
    } else if (type != "S") {
        return "value item '" + item + "' has type '" + type + "' (L, D or S expected)";
    }
    return {};
}

// A checked value item with the blanks around its parts removed, so the
// writer of values reads exactly what the check accepted.
std::string CanonicalValueItem(const std::string& item) {
    size_t colon = item.find(':');
    size_t eq = item.find('=');
    return Trim(item.substr(0, colon)) + ":" + Trim(item.substr(colon + 1, eq - colon - 1)) + "=" +
           Trim(item.substr(eq + 1));
}

const std::vector<FileLayout>& Layouts() {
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

// Splits one line at ";" outside double quotes. A cell wrapped in quotes loses
// them, so `""` is the empty text and `"a;b"` keeps its semicolon.
bool SplitCells(const std::string& line, std::vector<std::string>& cells) {
    cells.clear();
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            cur += c;
        } else if (c == ';' && !quoted) {
            cells.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (quoted) return false;
    cells.push_back(cur);
    for (auto& cell : cells) {
        cell = Trim(cell);
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    }
    return true;
}

std::string ColTypeText(Col t) {
    switch (t) {
        case Col::Int: return "a whole number";
        case Col::Num: return "a number";
        case Col::IntStar: return "a whole number or *";
        case Col::NumStar: return "a number or *";
        case Col::Place: return "a number or a form like 0.5*W+3";
        default: return "a text";
    }
}

bool CellFits(const std::string& cell, Col t) {
    switch (t) {
        case Col::Text: return true;
        case Col::Int: return IsInt(cell);
        case Col::Num: return IsNum(cell);
        case Col::IntStar: return Star(cell) || IsInt(cell);
        case Col::NumStar: return Star(cell) || IsNum(cell);
        case Col::Place: {
            QzLinearForm f;
            return QzParseLinearForm(cell, f);
        }
    }
    return false;
}

}  // namespace

bool QzParseLinearForm(const std::string& text, QzLinearForm& out) {
    // Blanks may stand around operators only: "3 4" is not 34.
    std::string s;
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
            return true;
        };
        auto isLetter = [&](size_t k) { return k < s.size() && (s[k] == 'W' || s[k] == 'D' || s[k] == 'H'); };
        double coef = 1.0;
        char letter = 0;
        if (isLetter(i)) {
            letter = s[i++];
            if (i < s.size() && s[i] == '*') {
                ++i;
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
                f.b += sign * v;
                continue;
            }
        }
        double c = sign * coef;
        if (letter == 'W') f.w += c;
        if (letter == 'D') f.d += c;
        if (letter == 'H') f.h += c;
    }
    out = f;
    return true;
}

// Reading and matching helpers with access to the catalogue's tables.
struct CatalogueLoader {
    using Table = Catalogue::Table;

    static Table ReadTable(const std::filesystem::path& path, const FileLayout& layout) {
        Table t;
        t.file = layout.file;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw QzCatalogueError(layout.file, 0, "cannot be opened");
        std::string line;
        long lineNo = 0;
        bool haveHeader = false;
        std::vector<int> order;  // canonical column -> index in the file
        std::vector<ColumnDef> cols;
        std::vector<std::string> cells;
        while (std::getline(in, line)) {
            ++lineNo;
            if (lineNo == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string trimmed = Trim(line);
            if (trimmed.empty() || trimmed[0] == '#') continue;
            if (!SplitCells(line, cells)) throw QzCatalogueError(layout.file, lineNo, "unbalanced quote");
            if (!haveHeader) {
                ReadHeader(layout, cells, lineNo, order, cols);
                for (auto& c : cols) t.header.push_back(c.name);
                haveHeader = true;
                continue;
            }
            if (cells.size() != order.size())
                throw QzCatalogueError(layout.file, lineNo,
                                       "expected " + std::to_string(order.size()) + " columns, found " +
                                           std::to_string(cells.size()));
            std::vector<std::string> row;
            row.reserve(order.size());
            for (size_t c = 0; c < order.size(); ++c) {
                const std::string& cell = cells[static_cast<size_t>(order[c])];
                if (cell.empty()) {
                    if (!cols[c].emptyOk && cols[c].type != Col::Text)
                        throw QzCatalogueError(layout.file, lineNo,
                                               std::string("column ") + cols[c].name + " needs " +
                                                   ColTypeText(cols[c].type));
                } else if (!CellFits(cell, cols[c].type)) {
                    throw QzCatalogueError(layout.file, lineNo,
                                           std::string("column ") + cols[c].name + ": '" + cell + "' is not " +
                                               ColTypeText(cols[c].type));
                }
                row.push_back(cell);
            }
            t.rows.push_back(std::move(row));
            t.lines.push_back(lineNo);
        }
        return t;
    }

    static void ReadHeader(const FileLayout& layout, const std::vector<std::string>& cells, long lineNo,
                           std::vector<int>& order, std::vector<ColumnDef>& cols) {
        std::map<std::string, int> pos;
        for (size_t i = 0; i < cells.size(); ++i) {
            std::string name = Lower(cells[i]);
            if (name.empty()) throw QzCatalogueError(layout.file, lineNo, "empty column name in the header");
            if (!pos.emplace(name, static_cast<int>(i)).second)
                throw QzCatalogueError(layout.file, lineNo, "column '" + cells[i] + "' named twice");
        }
        // Names of the query key columns, kept alive for the ColumnDef pointers.
        static const std::vector<std::string> keyNames = [] {
            std::vector<std::string> v;
            for (int k = 1; k <= 30; ++k) v.push_back("k" + std::to_string(k));
            return v;
        }();
        cols.clear();
        size_t nKeys = 0;
        for (const auto& c : layout.cols) {
            if (layout.queryKeys && std::string(c.name) == "value") {
                while (nKeys < keyNames.size() && pos.count(keyNames[nKeys])) {
                    cols.push_back({keyNames[nKeys].c_str(), Col::Text, true});
                    ++nKeys;
                }
                if (nKeys == 0)
                    throw QzCatalogueError(layout.file, lineNo, "the header needs the key columns k1, k2, ...");
            }
            cols.push_back(c);
        }
        order.clear();
        for (const auto& c : cols) {
            auto it = pos.find(c.name);
            if (it == pos.end())
                throw QzCatalogueError(layout.file, lineNo, std::string("the header lacks column '") + c.name + "'");
            order.push_back(it->second);
            pos.erase(it);
        }
        if (!pos.empty())
            throw QzCatalogueError(layout.file, lineNo, "unknown column '" + cells[static_cast<size_t>(
                                                                             pos.begin()->second)] +
                                                          "' in the header");
    }

    static const Table* Find(const std::map<std::string, Table>& tables, const char* file) {
        auto it = tables.find(file);
        return it == tables.end() ? nullptr : &it->second;
    }

    // The row to use: the first match naming the model, else the first match
    // with a "*" model. -1 when nothing matches.
    template <class Pred>
    static long BestRow(const Table* t, int modelCol, const std::string& model, Pred matches) {
        if (!t) return -1;
        long star = -1;
        for (size_t r = 0; r < t->rows.size(); ++r) {
            const auto& row = t->rows[r];
            const std::string& m = row[static_cast<size_t>(modelCol)];
            if (!KeyMatch(m, model) || !matches(row)) continue;
            if (!Star(m)) return static_cast<long>(r);
            if (star < 0) star = static_cast<long>(r);
        }
        return star;
    }

    // Every matching row of the best kind (rows naming the model if any, else "*" rows).
    template <class Pred>
    static std::vector<long> AllRows(const Table* t, int modelCol, const std::string& model, Pred matches) {
        std::vector<long> named, starred;
        if (!t) return named;
        for (size_t r = 0; r < t->rows.size(); ++r) {
            const auto& row = t->rows[r];
            const std::string& m = row[static_cast<size_t>(modelCol)];
            if (!KeyMatch(m, model) || !matches(row)) continue;
            (Star(m) ? starred : named).push_back(static_cast<long>(r));
        }
        return named.empty() ? starred : named;
    }

    static void BuildAssemblies(Catalogue& c) {
        auto it = c.m_tables.find("assemblies.csv");
        if (it == c.m_tables.end()) return;
        const Table& t = it->second;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const auto& row = t.rows[r];
            long line = t.lines[r];
            auto fail = [&](const std::string& what) { throw QzCatalogueError(t.file, line, what); };
            const std::string& name = row[0];
            if (name.empty()) fail("the assembly name is empty");
            QzAssemblyDef& def = c.m_assemblies[name];
            def.name = name;
            if (!row[3].empty() && def.label.empty()) def.label = row[3];
            if (row[4].empty()) {
                // A row without a class only names the label.
                for (size_t k = 5; k < row.size(); ++k)
                    if (!row[k].empty()) fail("a row without a class may only carry a label");
                continue;
            }
            if (row[1].empty() || row[2].empty()) fail("a child row needs main and sub");
            QzAssemblyRow a;
            a.main = ToInt(row[1]);
            a.sub = ToInt(row[2]);
            for (const auto& other : def.rows)
                if (other.main == a.main && other.sub == a.sub)
                    fail("pair " + row[1] + "/" + row[2] + " appears twice in assembly '" + name + "'");
            a.classId = ToInt(row[4]);
            a.manufacturer = row[5];
            for (int k = 0; k < 6; ++k) a.place[k] = row[6 + static_cast<size_t>(k)];
            for (int k = 0; k < 3; ++k) {
                const std::string& cell = row[12 + static_cast<size_t>(k)];
                a.rot[k] = cell.empty() ? 0.0 : ToNum(cell);
            }
            for (const auto& key : ListItems(row[15])) {
                if (!IsInt(key)) fail("key '" + key + "' is not a whole number");
                a.keys.push_back(ToInt(key));
            }
            for (const auto& item : ListItems(row[16])) {
                std::string why = CheckValueItem(item);
                if (!why.empty()) fail(why);
                a.values.push_back(CanonicalValueItem(item));
            }
            for (const auto& item : ListItems(row[17])) {
                size_t eq = item.find('=');
                std::string index = eq == std::string::npos ? "" : Trim(item.substr(0, eq));
                if (!IsInt(index)) fail("data item '" + item + "' is not index=text");
                a.data[ToInt(index)] = Trim(item.substr(eq + 1));
            }
            a.fittingKind = row[18];
            def.rows.push_back(std::move(a));
        }
        for (auto& [name, def] : c.m_assemblies)
            if (def.label.empty()) def.label = name;
    }

    static void BuildOthers(Catalogue& c) {
        if (auto it = c.m_tables.find("colour_picker.csv"); it != c.m_tables.end()) {
            c.m_pickerPrefixes.clear();
            for (const auto& row : it->second.rows) c.m_pickerPrefixes.push_back(row[0]);
        }
        if (auto it = c.m_tables.find("genlines.csv"); it != c.m_tables.end()) {
            const Table& t = it->second;
            for (size_t r = 0; r < t.rows.size(); ++r) {
                const auto& row = t.rows[r];
                QzGenlinePattern g;
                g.pattern = row[0];
                g.classId = ToInt(row[1]);
                g.placement = Lower(row[2]);
                if (g.placement != "below" && g.placement != "top" && g.placement != "ontop" &&
                    g.placement != "back")
                    throw QzCatalogueError(t.file, t.lines[r],
                                           "placement '" + row[2] + "' is not below, top, ontop or back");
                g.thickness = row[3].empty() ? 0.0 : ToNum(row[3]);
                c.m_genlines.push_back(g);
            }
        }
        if (auto it = c.m_tables.find("ap_values.csv"); it != c.m_tables.end()) {
            const Table& t = it->second;
            for (size_t r = 0; r < t.rows.size(); ++r)
                for (const auto& item : ListItems(t.rows[r][3])) {
                    std::string why = CheckValueItem(item);
                    if (!why.empty()) throw QzCatalogueError(t.file, t.lines[r], why);
                }
        }
    }
};


void Catalogue::Load(const std::string& dir) {
    // Build into a fresh catalogue so a bad file leaves the loaded one intact.
    Catalogue next;
    next.m_dir = dir;
    std::filesystem::path base(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) throw QzCatalogueError(dir, 0, "is not a directory");
    for (const auto& layout : Layouts()) {
        std::filesystem::path p = base / layout.file;
        if (!std::filesystem::exists(p, ec)) continue;
        next.m_tables[layout.file] = CatalogueLoader::ReadTable(p, layout);
    }
    CatalogueLoader::BuildAssemblies(next);
    CatalogueLoader::BuildOthers(next);
    next.m_loaded = true;
    *this = std::move(next);
}

void Catalogue::Clear() { *this = Catalogue(); }

std::optional<std::string> Catalogue::Ctp(const std::string& manufacturer, const std::string& model,
                                          const std::string& entry, const std::string& part,
                                          const std::string& column) const {
    const Table* t = CatalogueLoader::Find(m_tables, "ctp.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], entry) && KeyMatch(row[3], part) &&
               KeyMatch(row[4], column);
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][5].empty()) return std::nullopt;
    return t->rows[static_cast<size_t>(r)][5];
}

std::string Catalogue::Article(const std::string& manufacturer, const std::string& model, double w, double d,
                               double h, long classOr0, const std::vector<std::string>& t, long l2) const {
    const Table* tab = CatalogueLoader::Find(m_tables, "articles.csv");
    // File columns of t1..t5, t6, t7..t11 in the order of the query vector.
    static const int textCols[11] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
    long r = CatalogueLoader::BestRow(tab, 1, model, [&](const std::vector<std::string>& row) {
        if (!ManufacturerMatch(row[0], manufacturer)) return false;
        if (!Star(row[2]) && ToInt(row[2]) != classOr0) return false;
        if (!Star(row[8]) && ToInt(row[8]) != l2) return false;
        for (size_t i = 0; i < 11; ++i) {
            const std::string q = i < t.size() ? t[i] : std::string();
            if (!KeyMatch(row[static_cast<size_t>(textCols[i])], q)) return false;
        }
        return RangeMatch(row[15], row[16], w, true) && RangeMatch(row[17], row[18], d, true) &&
               RangeMatch(row[19], row[20], h, true);
    });
    return r < 0 ? std::string() : tab->rows[static_cast<size_t>(r)][21];
}

std::optional<double> Catalogue::ProgTable(const std::string& manufacturer, const std::string& model,
                                           const std::string& article, const std::string& text,
                                           long column) const {
    const Table* t = CatalogueLoader::Find(m_tables, "prog_table.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], article) && KeyMatch(row[3], text) &&
               ToInt(row[4]) == column;
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][5].empty()) return std::nullopt;
    return ToNum(t->rows[static_cast<size_t>(r)][5]);
}

std::optional<long> Catalogue::PriceGroup(const std::string& manufacturer, const std::string& model,
                                          const std::string& key) const {
    const Table* t = CatalogueLoader::Find(m_tables, "price_groups.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], key);
    });
    if (r < 0) return std::nullopt;
    return ToInt(t->rows[static_cast<size_t>(r)][3]);
}

std::optional<long> Catalogue::ProgInfo(const std::string& manufacturer, const std::string& model,
                                        const std::string& key) const {
    const Table* t = CatalogueLoader::Find(m_tables, "prog_info.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], key);
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][3].empty()) return std::nullopt;
    return ToInt(t->rows[static_cast<size_t>(r)][3]);
}

std::vector<long> Catalogue::PropertyFinishes(const std::string& manufacturer, const std::string& model,
                                              const std::string& article) const {
    const Table* t = CatalogueLoader::Find(m_tables, "property_keys.csv");
    std::vector<long> out;
    for (long r : CatalogueLoader::AllRows(t, 1, model, [&](const std::vector<std::string>& row) {
             return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], article);
         })) {
        long f = ToInt(t->rows[static_cast<size_t>(r)][3]);
        bool seen = false;
        for (long o : out) seen = seen || o == f;
        if (!seen) out.push_back(f);
    }
    return out;
}

std::optional<std::string> Catalogue::Query(const std::string& manufacturer, const std::string& model,
                                            const std::string& table, const std::vector<std::string>& keys) const {
    const Table* t = CatalogueLoader::Find(m_tables, "query_tables.csv");
    if (!t) return std::nullopt;
    const size_t nKeys = t->header.size() - 4;
    // Keys the file has no column for count as empty cells.
    for (size_t i = nKeys; i < keys.size(); ++i)
        if (!keys[i].empty()) return std::nullopt;
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        if (!ManufacturerMatch(row[0], manufacturer) || !KeyMatch(row[2], table)) return false;
        for (size_t i = 0; i < nKeys; ++i)
            if (!KeyMatch(row[3 + i], i < keys.size() ? keys[i] : std::string())) return false;
        return true;
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)].back().empty()) return std::nullopt;
    return t->rows[static_cast<size_t>(r)].back();
}

std::optional<std::string> Catalogue::TwoRange(const std::string& manufacturer, const std::string& model,
                                               const std::string& table, const std::string& entry, double v1,
                                               double v2) const {
    const Table* t = CatalogueLoader::Find(m_tables, "two_range.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], table) && KeyMatch(row[3], entry) &&
               RangeMatch(row[4], row[5], v1, false) && RangeMatch(row[6], row[7], v2, false);
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][8].empty()) return std::nullopt;
    return t->rows[static_cast<size_t>(r)][8];
}

const QzAssemblyDef* Catalogue::Assembly(const std::string& name) const {
    auto it = m_assemblies.find(name);
    return it == m_assemblies.end() ? nullptr : &it->second;
}

const QzAssemblyRow* Catalogue::AssemblyRow(const std::string& name, long main, long sub) const {
    const QzAssemblyDef* def = Assembly(name);
    if (!def) return nullptr;
    for (const auto& row : def->rows)
        if (row.main == main && row.sub == sub) return &row;
    return nullptr;
}

std::vector<std::string> Catalogue::Textures(const std::string& manufacturer, const std::string& model,
                                             const std::string& key) const {
    const Table* t = CatalogueLoader::Find(m_tables, "textures.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], key);
    });
    if (r < 0) return {};
    const std::string& cell = t->rows[static_cast<size_t>(r)][3];
    if (cell.empty()) return {};
    std::vector<std::string> out;
    for (auto& name : SplitList(cell, '|')) out.push_back(Trim(name));
    return out;
}

std::optional<std::string> Catalogue::Family(const std::string& manufacturer, const std::string& model, long finish,
                                             const std::string& finishText) const {
    const Table* t = CatalogueLoader::Find(m_tables, "families.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && (Star(row[2]) || ToInt(row[2]) == finish) &&
               KeyMatch(row[3], finishText);
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][4].empty()) return std::nullopt;
    return t->rows[static_cast<size_t>(r)][4];
}

std::optional<std::string> Catalogue::DirectoryText(const std::string& manufacturer, const std::string& directory,
                                                    const std::string& key) const {
    const Table* t = CatalogueLoader::Find(m_tables, "directory.csv");
    if (!t) return std::nullopt;
    for (const auto& row : t->rows)
        if (ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[1], directory) && KeyMatch(row[2], key))
            return row[3].empty() ? std::nullopt : std::optional<std::string>(row[3]);
    return std::nullopt;
}

std::optional<std::string> Catalogue::ArticleInfo(const std::string& manufacturer, const std::string& model,
                                                  const std::string& article, long column) const {
    const Table* t = CatalogueLoader::Find(m_tables, "article_info.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], article) && ToInt(row[3]) == column;
    });
    if (r < 0 || t->rows[static_cast<size_t>(r)][4].empty()) return std::nullopt;
    return t->rows[static_cast<size_t>(r)][4];
}

std::vector<std::string> Catalogue::ApValues(const std::string& manufacturer, const std::string& model,
                                             const std::string& articleOrType) const {
    const Table* t = CatalogueLoader::Find(m_tables, "ap_values.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], articleOrType);
    });
    if (r < 0) return {};
    std::vector<std::string> items;
    for (const auto& item : ListItems(t->rows[static_cast<size_t>(r)][3])) items.push_back(CanonicalValueItem(item));
    return items;
}

std::optional<QzAlignRow> Catalogue::Align(const std::string& table, const std::string& own, const std::string& hit,
                                           long side) const {
    const Table* t = CatalogueLoader::Find(m_tables, "align.csv");
    if (!t) return std::nullopt;
    for (const auto& row : t->rows) {
        if (!KeyMatch(row[0], table) || !KeyMatch(row[1], own) || !KeyMatch(row[2], hit)) continue;
        if (!Star(row[3]) && ToInt(row[3]) != side) continue;
        return QzAlignRow{ToNum(row[4]), ToNum(row[5]), ToNum(row[6])};
    }
    return std::nullopt;
}

std::optional<double> Catalogue::Grid(const std::string& name) const {
    const Table* t = CatalogueLoader::Find(m_tables, "grids.csv");
    if (!t) return std::nullopt;
    for (const auto& row : t->rows)
        if (KeyMatch(row[0], name)) return row[1].empty() ? std::nullopt : std::optional<double>(ToNum(row[1]));
    return std::nullopt;
}

namespace {
// "*" matches any run of characters; everything else literally.
bool Glob(const char* p, const char* s) {
    if (*p == 0) return *s == 0;
    if (*p == '*') return Glob(p + 1, s) || (*s != 0 && Glob(p, s + 1));
    return *s == *p && Glob(p + 1, s + 1);
}
}  // namespace

const QzGenlinePattern* Catalogue::Genline(const std::string& key) const {
    const QzGenlinePattern* best = nullptr;
    for (const auto& g : m_genlines)
        if (Glob(g.pattern.c_str(), key.c_str()) && (!best || g.pattern.size() > best->pattern.size())) best = &g;
    return best;
}

std::optional<double> Catalogue::DimLimit(const std::string& manufacturer, const std::string& model,
                                          const std::string& type, int axis) const {
    if (axis < 0 || axis > 2) return std::nullopt;
    const Table* t = CatalogueLoader::Find(m_tables, "dim_limits.csv");
    long r = CatalogueLoader::BestRow(t, 1, model, [&](const std::vector<std::string>& row) {
        return ManufacturerMatch(row[0], manufacturer) && KeyMatch(row[2], type);
    });
    if (r < 0) return std::nullopt;
    const std::string& cell = t->rows[static_cast<size_t>(r)][3 + static_cast<size_t>(axis)];
    if (Star(cell)) return std::nullopt;
    return ToNum(cell);
}

long Catalogue::LineStyle(const std::string& name) const {
    const Table* t = CatalogueLoader::Find(m_tables, "line_styles.csv");
    if (!t) return 0;
    for (const auto& row : t->rows)
        if (KeyMatch(row[0], name)) return ToInt(row[1]);
    return 0;
}
