// Reports of a run scene: the tree, the order view (bill), the conflicts and
// the front view, as text and as JSON. Output depends only on the scene, never on addresses
// or the clock, so two runs of one scene print the same.
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host_internal.h"
#include "json_release.h"
#include "qzhost/qz_graphics.h"

using nlohmann::json;

namespace {

constexpr long kFrontViewKind = 50;

std::string Num(double v) { return Qz2String(v); }

// JSON numbers at the precision of the text form; -0 prints as 0.
double JsonNum(double v) {
    // JSON has no NaN or infinity, so a non-finite value is written as 0. Rounding to six places
    // turns 1.23456789 into 1.234568. A tiny negative such as -0.0000001 rounds to -0, which
    // compares equal to 0.0 and so comes back as +0.
    if (!std::isfinite(v)) return 0.0;
    double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

// Only double quote and backslash get a backslash in front, and a newline becomes the two
// characters \n. Any other byte, including \r, is copied as is. For example, a"b\c becomes
// "a\"b\\c".
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Used only by the text tree. The JSON form writes the same two indices as a "pair" array.
std::string PairText(const CPO_QZ* o) {
    return "(" + std::to_string(o->GetMainIndex()) + "," + std::to_string(o->GetSubIndex()) + ")";
}

// The pairs from the scene root down to o: stable for a scene, unlike addresses.
std::string PathOf(const CPO_QZ* o) {
    // The path is built from o upward, and each step's pair is prepended. The root adds nothing
    // because it has no parent. A child of the root with pair (3,1) gives "3:1", and its child
    // (7,0) gives "3:1/7:0". The root itself gives an empty string.
    std::string path;
    for (const CPO_QZ* p = o; p && p->GetParent(); p = p->GetParent())
        path = std::to_string(p->GetMainIndex()) + ":" + std::to_string(p->GetSubIndex()) +
               (path.empty() ? "" : "/" + path);
    return path;
}

std::string TypeOf(const CPO_QZ* o) {
    // When the object has no type text, its manufacturer name stands in, so two different objects
    // can print the same type.
    std::string t = o->GetTypeText();
    return t.empty() ? o->GetManufacturerName() : t;
}

// A piece is any object whose dynamic type is, or derives from, CPO_MASTERPO, whatever its class
// id.
bool IsPiece(const CPO_QZ* o) { return dynamic_cast<const CPO_MASTERPO*>(o) != nullptr; }

// A text report's stream. A string stream that cannot grow sets its bad bit
// and writes nothing more, which would print a report cut in the middle of a
// line as if it were whole; this one throws what stopped it instead.
class ReportStream : public std::ostringstream {
public:
    // The mask is set at construction, before any write. From then on, every write that would set
    // the bad or fail bit throws std::ios_base::failure out of the report function.
    ReportStream() { exceptions(std::ios::badbit | std::ios::failbit); }
};

// Pre-order walk: f sees each child before that child's own subtree. o itself is never passed to
// f, so callers that start at the scene root never report the root.
template <class F>
void Walk(const CPO_QZ* o, int depth, F&& f) {
    for (const CPO_QZ* c : HostData(o).childPtrs) {
        f(c, depth);
        Walk(c, depth + 1, f);
    }
}

// ---------------------------------------------------------------- text

std::string PointText(const CQzPoint3D& p) { return "(" + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + ")"; }

// Uses the same rounding as every other JSON number, so a point and a size print with equal
// precision.
json JsonPoint(const CQzPoint3D& p) { return json::array({JsonNum(p.x), JsonNum(p.y), JsonNum(p.z)}); }


// Strings are quoted and longs are printed as integers. Any other alternative is read as a double
// and printed through Num.
std::string FeatureText(const QzFeatureValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return Quote(*s);
    if (auto l = std::get_if<long>(&v)) return std::to_string(*l);
    return Num(std::get<double>(v));
}

// One animation step: the move, then the host's three further arguments.
std::string AnimationText(const QzAnimationStep& a) {
    // A step (1, 0, 0) with further arguments (0, 0, 90) prints as [move 1 0 0; 0 0 90], with each
    // number formatted by Num.
    return "[move " + Num(a.dx) + " " + Num(a.dy) + " " + Num(a.dz) + "; " + Num(a.a) + " " + Num(a.b) + " " +
           Num(a.c) + "]";
}

// One header line per object is indented two spaces per depth level. Detail lines sit four spaces
// deeper still and appear only when their data is non-empty. Children follow after all of their
// parent's details, so the output is in pre-order.
void TreeLines(std::ostringstream& out, const CPO_QZ* o, int depth) {
    const QzObjectData& d = HostData(o);
    const std::string ind(static_cast<size_t>(depth) * 2, ' ');
    const std::string det = ind + "    ";
    out << ind << d.classId << " " << TypeOf(o) << " " << PairText(o) << " size " << Num(d.dim[0]) << " "
        << Num(d.dim[1]) << " " << Num(d.dim[2]) << " pos " << Num(d.pos[0]) << " " << Num(d.pos[1]) << " "
        << Num(d.pos[2]);
    // Rotation is printed only when some angle is non-zero. An unrotated object therefore shows no
    // rot part at all.
    if (d.rot[0] != 0 || d.rot[1] != 0 || d.rot[2] != 0)
        out << " rot " << Num(d.rot[0]) << " " << Num(d.rot[1]) << " " << Num(d.rot[2]);
    out << "\n";
    if (!d.longs.empty()) {
        out << det << "long:";
        for (const auto& [i, v] : d.longs) out << " " << i << "=" << v;
        out << "\n";
    }
    if (!d.doubles.empty()) {
        out << det << "double:";
        for (const auto& [i, v] : d.doubles) out << " " << i << "=" << Num(v);
        out << "\n";
    }
    if (!d.strings.empty()) {
        out << det << "text:";
        for (const auto& [i, v] : d.strings) out << " " << i << "=" << Quote(v);
        out << "\n";
    }
    if (!d.keys.empty()) {
        out << det << "keys:";
        for (long k : d.keys) out << " " << k;
        out << "\n";
    }
    if (!d.features.empty()) {
        out << det << "features:";
        for (const auto& [k, v] : d.features) out << " " << k << "=" << FeatureText(v);
        out << "\n";
    }
    if (!d.outline.Vertices().empty()) {
        out << det << "outline:";
        for (const CQzPoint3D& p : d.outline.Vertices()) out << " " << PointText(p);
        out << "\n";
    }
    // Tables come in the order GetNames gives. A table with no rows is skipped here, but the JSON
    // form still lists it. Cells within a row are joined by "; ".
    for (const std::string& n : d.tables.GetNames()) {
        const auto& rows = d.tables.GetTablePointer(n)->Rows();
        if (rows.empty()) continue;
        out << det << "table " << n << ":";
        for (const auto& row : rows) {
            out << " [";
            for (size_t c = 0; c < row.size(); ++c) out << (c ? "; " : "") << row[c];
            out << "]";
        }
        out << "\n";
    }
    // Each order text gets its own line and, unlike the value texts, is not quoted.
    for (const std::string& t : d.orderTexts) out << det << "order text: " << t << "\n";
    if (!d.animation.empty()) {
        out << det << "animation:";
        for (const QzAnimationStep& a : d.animation) out << " " << AnimationText(a);
        out << "\n";
    }
    if (!d.redBox.empty()) {
        out << det << "conflicts:";
        for (const auto& r : d.redBox) out << " " << r;
        out << "\n";
    }
    for (const CPO_QZ* c : d.childPtrs) TreeLines(out, c, depth + 1);
}

// An index counts as a temporary bill value only if it is one of the four listed values or lies in
// the closed range 2030 to 2050. So 2035 counts and 2025 does not.
bool BillTemporary(long i) { return i == 2000 || i == 2010 || i == 2011 || i == 2020 || (i >= 2030 && i <= 2050); }
// The surcharge values are printed in the order of this array, not in ascending order.
constexpr long kBillValues[] = {10790, 10658, 10659, 10668};
constexpr long kPieceValue = 10542;

// Every local value at index i, whatever its type, in the order long, double, text.
std::vector<std::string> ValueTexts(const QzObjectData& d, long i, bool temporary) {
    // One index can hold a long, a double and a text at the same time. Each one found adds an
    // entry, in that order, so the result has between zero and three strings. The temporary flag
    // selects the Temp maps instead of the stored ones.
    std::vector<std::string> out;
    const auto& longs = temporary ? d.longsTemp : d.longs;
    const auto& doubles = temporary ? d.doublesTemp : d.doubles;
    const auto& strings = temporary ? d.stringsTemp : d.strings;
    if (auto it = longs.find(i); it != longs.end()) out.push_back(std::to_string(it->second));
    if (auto it = doubles.find(i); it != doubles.end()) out.push_back(Num(it->second));
    if (auto it = strings.find(i); it != strings.end()) out.push_back(Quote(it->second));
    return out;
}

std::vector<long> BillTemporaryIndexes(const QzObjectData& d) {
    // The set merges an index found in several maps into one entry and sorts the result ascending.
    // If index 2010 exists as both a long and a double, it appears once here, and ValueTexts then
    // prints both values.
    std::set<long> idx;
    for (const auto& [i, v] : d.longsTemp)
        if (BillTemporary(i)) idx.insert(i);
    for (const auto& [i, v] : d.doublesTemp)
        if (BillTemporary(i)) idx.insert(i);
    for (const auto& [i, v] : d.stringsTemp)
        if (BillTemporary(i)) idx.insert(i);
    return {idx.begin(), idx.end()};
}

// ---------------------------------------------------------------- JSON

json JsonValues(const QzFlatMap<long, long>& longs, const QzFlatMap<long, double>& doubles,
                const QzFlatMap<long, std::string>& strings) {
    // JSON object keys are strings, and nlohmann::json keeps its objects in a std::map by default.
    // Keys are therefore sorted as text, so "10658" comes before "9" even though 9 < 10658.
    json v = json::object();
    json l = json::object(), dd = json::object(), t = json::object();
    for (const auto& [i, x] : longs) l[std::to_string(i)] = x;
    for (const auto& [i, x] : doubles) dd[std::to_string(i)] = JsonNum(x);
    for (const auto& [i, x] : strings) t[std::to_string(i)] = x;
    v["long"] = std::move(l);
    v["double"] = std::move(dd);
    v["text"] = std::move(t);
    return v;
}

json JsonTriple(const double v[3]) { return json::array({JsonNum(v[0]), JsonNum(v[1]), JsonNum(v[2])}); }

// Builds the whole subtree recursively, calling itself for each child. The fields creator, outline
// and animation are present only when they hold data, while every other field is always written.
json JsonObject(const CPO_QZ* o) {
    const QzObjectData& d = HostData(o);
    json j = json::object();
    j["path"] = PathOf(o);
    j["class"] = d.classId;
    j["type"] = TypeOf(o);
    j["manufacturer"] = d.manufacturerName;
    j["guid"] = d.guid.str();
    j["pair"] = json::array({d.main, d.sub});
    // Any origin other than Generated is reported as "planned".
    j["origin"] = d.origin == QzOrigin::Generated ? "generated" : "planned";
    if (!d.creatorGuid.empty()) j["creator"] = d.creatorGuid.str();
    j["size"] = JsonTriple(d.dim);
    j["position"] = JsonTriple(d.pos);
    j["rotation"] = JsonTriple(d.rot);
    j["values"] = JsonValues(d.longs, d.doubles, d.strings);
    // The keys are copied into a vector so that they serialise as a plain JSON array in their
    // stored order.
    j["keys"] = json(std::vector<long>(d.keys.begin(), d.keys.end()));
    json f = json::object();
    for (const auto& [k, v] : d.features) {
        if (auto s = std::get_if<std::string>(&v))
            f[k] = *s;
        else if (auto l = std::get_if<long>(&v))
            f[k] = *l;
        else
            f[k] = JsonNum(std::get<double>(v));
    }
    j["features"] = std::move(f);
    if (!d.outline.Vertices().empty()) {
        json outline = json::array();
        for (const CQzPoint3D& p : d.outline.Vertices()) outline.push_back(JsonPoint(p));
        j["outline"] = std::move(outline);
    }
    json tables = json::object();
    // Unlike the text tree, tables with no rows are listed here too, as empty arrays.
    for (const std::string& n : d.tables.GetNames()) tables[n] = d.tables.GetTablePointer(n)->Rows();
    j["tables"] = std::move(tables);
    j["conflicts"] = d.redBox;
    j["order_texts"] = d.orderTexts;
    if (!d.animation.empty()) {
        json steps = json::array();
        for (const QzAnimationStep& a : d.animation)
            steps.push_back(json::array({JsonNum(a.dx), JsonNum(a.dy), JsonNum(a.dz), JsonNum(a.a), JsonNum(a.b),
                                         JsonNum(a.c)}));
        j["animation"] = std::move(steps);
    }
    json children = json::array();
    for (const CPO_QZ* c : d.childPtrs) children.push_back(JsonObject(c));
    j["children"] = std::move(children);
    return j;
}

// Returns an object with up to three members, named by type. When nothing exists at index i it
// returns an empty object. Surcharge values drop such an empty object, but a piece keeps it.
json JsonValueAt(const QzObjectData& d, long i, bool temporary) {
    const auto& longs = temporary ? d.longsTemp : d.longs;
    const auto& doubles = temporary ? d.doublesTemp : d.doubles;
    const auto& strings = temporary ? d.stringsTemp : d.strings;
    json v = json::object();
    if (auto it = longs.find(i); it != longs.end()) v["long"] = it->second;
    if (auto it = doubles.find(i); it != doubles.end()) v["double"] = JsonNum(it->second);
    if (auto it = strings.find(i); it != strings.end()) v["text"] = it->second;
    return v;
}

// ---------------------------------------------------------------- front view

// What one object draws into a front view.
struct FrontViewEntry {
    const CPO_QZ* object;
    std::vector<QzGraphicEntry> graphic;
};

// Asks every object, in tree order, to add itself to a fresh front view with
// its own world matrix, as the application does when it prints a front view.
std::vector<FrontViewEntry> CollectFrontView() {
    // The order is collected fully before any object is asked to print. A print that adds or
    // removes objects then cannot disturb a walk over childPtrs that is still running.
    std::vector<FrontViewEntry> out;
    std::vector<CPO_QZ*> order;
    // The lambda takes itself as its first argument so that it can recurse. It visits objects in
    // the same pre-order as Walk and likewise skips the root.
    auto collect = [&order](auto&& self, CPO_QZ* o) -> void {
        for (CPO_QZ* c : HostData(o).childPtrs) {
            order.push_back(c);
            self(self, c);
        }
    };
    collect(collect, SceneRoot());
    for (CPO_QZ* o : order) {
        // An object the print of an earlier one deleted is not asked.
        if (GetQzMc()->SearchLObyGuid(HostData(o).guid, -1) != o) continue;
        // Each object gets a fresh view, so the entries read back from it belong to that object
        // alone.
        CQzExportViewData view(kFrontViewKind);
        double m[4][4];
        o->GetWorldMatrix(m);
        o->EvaluateData4Print(&view, m);
        const auto& entries = view.GetGraphicObject()->Entries();
        // An object that draws nothing leaves no entry, so it appears in neither the text nor the
        // JSON front view.
        if (!entries.empty()) out.push_back({o, entries});
    }
    return out;
}

// A recorded point in world coordinates: the recorded matrix applied to it.
CQzPoint3D WorldPoint(const QzGraphicEntry& e, const CQzPoint3D& p) {
    // The 16 values are read row-major: value r*4+c goes to m[r][c], so value 6 lands in row 1,
    // column 2. Any other size leaves the point exactly as it was recorded.
    if (e.matrix.size() != 16) return p;
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = e.matrix[static_cast<size_t>(r * 4 + c)];
    return CQzMath3D::MatMulPunkt(m, p);
}

// Mirrors FrontViewText field for field. The text member appears only when it is non-empty, and
// text_size only when it is non-zero.
json JsonFrontView(const std::vector<FrontViewEntry>& view) {
    json out = json::array();
    for (const FrontViewEntry& v : view) {
        json entries = json::array();
        for (const QzGraphicEntry& e : v.graphic) {
            json g = json::object();
            g["kind"] = e.kind;
            json points = json::array();
            for (const CQzPoint3D& p : e.points) points.push_back(JsonPoint(WorldPoint(e, p)));
            g["points"] = std::move(points);
            if (!e.text.empty()) g["text"] = e.text;
            g["style"] = e.style;
            json numbers = json::array();
            for (double n : e.numbers) numbers.push_back(JsonNum(n));
            g["numbers"] = std::move(numbers);
            if (e.textSize != 0.0) g["text_size"] = JsonNum(e.textSize);
            entries.push_back(std::move(g));
        }
        json o = json::object();
        o["path"] = PathOf(v.object);
        o["type"] = TypeOf(v.object);
        o["guid"] = HostData(v.object).guid.str();
        o["graphic"] = std::move(entries);
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace

namespace QzReport {

// Each child of the root starts at depth 0. The root itself never gets a line.
std::string TreeText() {
    ReportStream out;
    for (const CPO_QZ* c : HostData(SceneRoot()).childPtrs) TreeLines(out, c, 0);
    return out.str();
}

// Produces three sections, each printing "none" when it is empty. A surcharge line lists its
// temporary values first, by ascending index, and then the stored values in kBillValues order.
std::string BillText() {
    ReportStream out;
    out << "surcharges:\n";
    bool any = false;
    Walk(SceneRoot(), 0, [&](const CPO_QZ* o, int) {
        const QzObjectData& d = HostData(o);
        if (d.classId != QzKind::Surcharge) return;
        any = true;
        out << "  " << PathOf(o) << " under " << TypeOf(o->GetParent()) << ":";
        for (long i : BillTemporaryIndexes(d))
            for (const std::string& v : ValueTexts(d, i, true)) out << " " << i << "=" << v;
        for (long i : kBillValues)
            for (const std::string& v : ValueTexts(d, i, false)) out << " " << i << "=" << v;
        out << "\n";
        for (const std::string& t : d.orderTexts) out << "    order text: " << t << "\n";
    });
    if (!any) out << "  none\n";

    out << "pieces:\n";
    any = false;
    Walk(SceneRoot(), 0, [&](const CPO_QZ* o, int) {
        if (!IsPiece(o)) return;
        any = true;
        // A piece with no value at kPieceValue prints "-". A piece with several values at that
        // index prints them separated by spaces.
        out << "  " << PathOf(o) << " " << TypeOf(o) << ": " << kPieceValue << "=";
        std::vector<std::string> v = ValueTexts(HostData(o), kPieceValue, false);
        if (v.empty()) out << "-";
        for (size_t i = 0; i < v.size(); ++i) out << (i ? " " : "") << v[i];
        out << "\n";
    });
    if (!any) out << "  none\n";

    out << "accessories:\n";
    // Accessories are printed in the host's stored order, and their quantity goes through Num like
    // any other number.
    const auto& acc = QzHost::Instance().Accessories();
    for (const QzAccessoryEntry& a : acc)
        out << "  " << a.manufacturer << " " << a.model << " " << a.tag << " " << a.name << ": " << Num(a.quantity)
            << "\n";
    if (acc.empty()) out << "  none\n";
    return out.str();
}

// Objects without conflicts print nothing, so a conflict-free scene yields an empty string rather
// than "none".
std::string ConflictsText() {
    ReportStream out;
    Walk(SceneRoot(), 0, [&](const CPO_QZ* o, int) {
        const auto& red = HostData(o).redBox;
        if (red.empty()) return;
        out << PathOf(o) << " " << TypeOf(o) << ":";
        for (const auto& r : red) out << " " << r;
        out << "\n";
    });
    return out.str();
}

// The hit is printed only for drop events, with "nothing" when it is empty, and the delta only for
// move events. Of the rotation, only its third angle appears in the text.
std::string EventsText() {
    ReportStream out;
    for (const QzSceneEvent& e : QzHost::Instance().SceneEvents()) {
        out << e.kind << " " << e.object;
        if (e.kind == "drop") out << " on " << (e.hit.empty() ? std::string("nothing") : e.hit);
        if (e.kind == "move") out << " by " << Num(e.delta[0]) << " " << Num(e.delta[1]) << " " << Num(e.delta[2]);
        out << ": " << (e.placed ? "placed" : "refused") << " at " << Num(e.position[0]) << " " << Num(e.position[1])
            << " " << Num(e.position[2]) << " turned " << Num(e.rotation[2]) << "\n";
    }
    return out.str();
}

std::string FailuresText() {
    ReportStream out;
    for (const QzFailure& f : QzHost::Instance().Failures()) {
        out << f.operation;
        // The object part and its class id are printed only when the failure names an object.
        if (!f.object.empty()) out << " of " << f.object << " (class " << f.classId << ")";
        out << " failed: ";
        // One line per failure, whatever the message holds.
        for (char c : f.message) out << (c == '\n' || c == '\r' ? ' ' : c);
        out << "\n";
    }
    return out.str();
}

// CollectFrontView runs again on every call, so each call asks every object to print anew.
std::string FrontViewText() {
    ReportStream out;
    for (const FrontViewEntry& v : CollectFrontView()) {
        out << PathOf(v.object) << " " << TypeOf(v.object) << ":\n";
        for (const QzGraphicEntry& e : v.graphic) {
            out << "  " << e.kind;
            for (const CQzPoint3D& p : e.points) out << " " << PointText(WorldPoint(e, p));
            if (!e.text.empty()) out << " " << Quote(e.text);
            out << " style " << e.style;
            for (double n : e.numbers) out << " " << Num(n);
            if (e.textSize != 0.0) out << " size " << Num(e.textSize);
            out << "\n";
        }
    }
    return out.str();
}

namespace {

// Every temporary index found is listed, and each is non-empty because the index came from those
// maps. A stored bill value is listed only when some value exists at its index.
json JsonSurcharge(const CPO_QZ* o, const QzObjectData& d) {
    json s = json::object();
    s["path"] = PathOf(o);
    s["owner"] = TypeOf(o->GetParent());
    json temps = json::object();
    for (long i : BillTemporaryIndexes(d)) temps[std::to_string(i)] = JsonValueAt(d, i, true);
    s["temporaries"] = std::move(temps);
    json values = json::object();
    for (long i : kBillValues) {
        json v = JsonValueAt(d, i, false);
        if (!v.empty()) values[std::to_string(i)] = std::move(v);
    }
    s["values"] = std::move(values);
    s["order_texts"] = d.orderTexts;
    return s;
}

json JsonAccessories() {
    json accessories = json::array();
    for (const QzAccessoryEntry& a : QzHost::Instance().Accessories()) {
        json j = json::object();
        j["manufacturer"] = a.manufacturer;
        j["model"] = a.model;
        j["tag"] = a.tag;
        j["name"] = a.name;
        j["quantity"] = JsonNum(a.quantity);
        accessories.push_back(std::move(j));
    }
    return accessories;
}

// The bill and the conflicts, in one walk of the tree.
void JsonBillAndConflicts(json& doc) {
    // A single walk fills all three arrays. An object that is both a surcharge and a piece and
    // also has conflicts appears in each of them.
    json surcharges = json::array(), pieces = json::array(), conflicts = json::array();
    Walk(SceneRoot(), 0, [&](const CPO_QZ* o, int) {
        const QzObjectData& d = HostData(o);
        if (d.classId == QzKind::Surcharge) surcharges.push_back(JsonSurcharge(o, d));
        if (IsPiece(o)) {
            json p = json::object();
            p["path"] = PathOf(o);
            p["type"] = TypeOf(o);
            p[std::to_string(kPieceValue)] = JsonValueAt(d, kPieceValue, false);
            pieces.push_back(std::move(p));
        }
        if (!d.redBox.empty()) {
            json c = json::object();
            c["path"] = PathOf(o);
            c["type"] = TypeOf(o);
            c["guid"] = d.guid.str();
            c["keys"] = d.redBox;
            conflicts.push_back(std::move(c));
        }
    });
    json bill = json::object();
    bill["surcharges"] = std::move(surcharges);
    bill["pieces"] = std::move(pieces);
    bill["accessories"] = JsonAccessories();
    doc["bill"] = std::move(bill);
    doc["conflicts"] = std::move(conflicts);
}

// Unlike the text form, rotation and position keep all three components here.
json JsonEvents() {
    json events = json::array();
    for (const QzSceneEvent& e : QzHost::Instance().SceneEvents()) {
        json j = json::object();
        j["kind"] = e.kind;
        j["object"] = e.object;
        j["placed"] = e.placed;
        j["position"] = JsonTriple(e.position);
        j["rotation"] = JsonTriple(e.rotation);
        if (e.kind == "drop") j["hit"] = e.hit;
        if (e.kind == "move") j["delta"] = JsonTriple(e.delta);
        events.push_back(std::move(j));
    }
    return events;
}

json JsonFailures() {
    json failures = json::array();
    for (const QzFailure& f : QzHost::Instance().Failures()) {
        json j = json::object();
        j["object"] = f.object;
        j["class"] = f.classId;
        j["operation"] = f.operation;
        j["message"] = f.message;
        failures.push_back(std::move(j));
    }
    return failures;
}

}  // namespace

// Because json objects keep their keys sorted, the dumped member order is alphabetical, whatever
// the order of insertion. The events member is left out when there are no events, while failures
// is always present, even when empty.
std::string Json(bool withFrontView) {
    json doc = json::object();
    json tree = json::array();
    for (const CPO_QZ* c : HostData(SceneRoot()).childPtrs) tree.push_back(JsonObject(c));
    doc["tree"] = std::move(tree);
    JsonBillAndConflicts(doc);
    json events = JsonEvents();
    if (!events.empty()) doc["events"] = std::move(events);
    doc["failures"] = JsonFailures();
    if (withFrontView) doc["front_view"] = JsonFrontView(CollectFrontView());
    // A catalogue text that is not UTF-8 is printed with U+FFFD in its place
    // rather than failing the whole report.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The document is handed over only after its text has been built, so the returned string no
    // longer depends on doc.
    qzi::ReleaseJson(doc);
    return text;
}

}  // namespace QzReport
