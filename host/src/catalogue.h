#pragma once
// The manufacturer catalogue: one directory of semicolon-separated files,
// one per table kind. Lookups follow the matching rules of the host:
// a "*" key cell matches anything, rows are tried in file order and the first
// match wins, except that a row naming the model beats a "*" model row.
// Each file is parsed once at load into typed rows indexed by their key
// columns, so a lookup reads only the rows sharing its keys.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One child row of an assembly definition.
struct QzAssemblyRow {
    long main = 0, sub = 0;
    long classId = 0;               // module class id or host kind
    std::string manufacturer;       // empty: "_global" for host kinds, else the assembly's own
    std::string place[6];           // x, y, z, dx, dy, dz: number or a*W+b / a*D+b / a*H+b; empty = full size
    double rot[3] = {0, 0, 0};
    std::vector<long> keys;
    std::vector<std::string> values;  // "index:type=value", type L, D or S
    std::map<long, std::string> data;  // assembly data (index=text)
    std::string fittingKind;          // for 100030 rows
};

struct QzAssemblyDef {
    std::string name;
    std::string label;
    std::vector<QzAssemblyRow> rows;
};

struct QzGenlinePattern {
    std::string pattern;    // trailing * = prefix
    long classId = 0;
    std::string placement;  // below, top, ontop, back
    double thickness = 0.0;
};

struct QzAlignRow {
    double x = 0, y = 0, z = 0;
};

// A placement cell of an assembly row: w*W + d*D + h*H + b, where W, D and H
// are the assembly's size. Accepts "19", "W", "0.5*W", "0.5*W+3", "W-19",
// "-19+W", "W*0.5", blanks anywhere.
struct QzLinearForm {
    double w = 0, d = 0, h = 0, b = 0;
    double Eval(double W, double D, double H) const { return w * W + d * D + h * H + b; }
};
// False when the text is not such a form (the empty text is not one either).
bool QzParseLinearForm(const std::string& text, QzLinearForm& out);

// "*" matches any run of characters, everything else itself. Takes at most
// text length times pattern length steps, however many stars there are.
bool QzWildcardMatch(std::string_view pattern, std::string_view text);

class Catalogue {
public:
    // Loads every known file of the directory; a missing file is an empty
    // table, a malformed one throws QzCatalogueError(file, line, what).
    void Load(const std::string& dir);
    void Clear();
    bool Loaded() const { return m_loaded; }
    const std::string& Directory() const { return m_dir; }

    // ctp.csv
    std::optional<std::string> Ctp(const std::string& manufacturer, const std::string& model,
                                    const std::string& entry, const std::string& part,
                                    const std::string& column) const;
    // articles.csv; t has 11 texts (t1..t5, t6, t7..t11), l2 the long key
    std::string Article(const std::string& manufacturer, const std::string& model, double w, double d, double h,
                        long classOr0, const std::vector<std::string>& t, long l2) const;
    // prog_table.csv
    std::optional<double> ProgTable(const std::string& manufacturer, const std::string& model,
                                    const std::string& article, const std::string& text, long column) const;
    // price_groups.csv: colour or "n-m"; nullopt when unknown
    std::optional<long> PriceGroup(const std::string& manufacturer, const std::string& model,
                                   const std::string& key) const;
    // prog_info.csv
    std::optional<long> ProgInfo(const std::string& manufacturer, const std::string& model,
                                 const std::string& key) const;
    // property_keys.csv: finish numbers F (not value indexes)
    std::vector<long> PropertyFinishes(const std::string& manufacturer, const std::string& model,
                                       const std::string& article) const;
    // query_tables.csv
    std::optional<std::string> Query(const std::string& manufacturer, const std::string& model,
                                     const std::string& table, const std::vector<std::string>& keys) const;
    // two_range.csv
    std::optional<std::string> TwoRange(const std::string& manufacturer, const std::string& model,
                                        const std::string& table, const std::string& entry, double v1,
                                        double v2) const;
    // assemblies.csv
    const QzAssemblyDef* Assembly(const std::string& name) const;
    const QzAssemblyRow* AssemblyRow(const std::string& name, long main, long sub) const;
    // textures.csv
    std::vector<std::string> Textures(const std::string& manufacturer, const std::string& model,
                                      const std::string& key) const;
    // families.csv
    std::optional<std::string> Family(const std::string& manufacturer, const std::string& model, long finish,
                                      const std::string& finishText) const;
    // colour_picker.csv (prefixes; RAL_ and NCS_ when the file is absent)
    const std::vector<std::string>& ColourPickerPrefixes() const { return m_pickerPrefixes; }
    // directory.csv
    std::optional<std::string> DirectoryText(const std::string& manufacturer, const std::string& directory,
                                             const std::string& key) const;
    // article_info.csv
    std::optional<std::string> ArticleInfo(const std::string& manufacturer, const std::string& model,
                                           const std::string& article, long column) const;
    // ap_values.csv: "index:type=value" items
    std::vector<std::string> ApValues(const std::string& manufacturer, const std::string& model,
                                      const std::string& articleOrType) const;
    // align.csv
    std::optional<QzAlignRow> Align(const std::string& table, const std::string& own, const std::string& hit,
                                    long side) const;
    // grids.csv
    std::optional<double> Grid(const std::string& name) const;
    // genlines.csv: longest matching pattern
    const QzGenlinePattern* Genline(const std::string& key) const;
    // dim_limits.csv: max X, Y, Z (nullopt per axis for "*")
    std::optional<double> DimLimit(const std::string& manufacturer, const std::string& model,
                                   const std::string& type, int axis) const;
    // line_styles.csv
    long LineStyle(const std::string& name) const;

    // Whole-number cells lie within this range, so the sum of two of them
    // (model number plus finish number, say) fits even a 32-bit long.
    static constexpr long kMaxWhole = 999999999;
    // Numbers beyond this magnitude are refused at load.
    static constexpr double kMaxNumber = 1e15;

    struct Tables;  // typed, indexed rows (catalogue.cpp)

private:
    bool m_loaded = false;
    std::string m_dir;
    // Immutable once loaded, so copies of the catalogue share it.
    std::shared_ptr<const Tables> m_tables;
    std::vector<std::string> m_pickerPrefixes{"RAL_", "NCS_"};
};
