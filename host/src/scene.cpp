// Scene files: a human-editable JSON description of the room and the planned
// tree. Loading goes through the host's own operations, so a loaded scene is
// the same as one the user planned by hand.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "host_internal.h"
#include "text_util.h"
#include "json_release.h"
#include "utf8.h"
#include "whole_number.h"

using nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Id that marks a wall or ceiling box. Box refuses any other id in the "walls" list. SaveText puts
// each fixed box with this id under "walls" and every other fixed box under "furniture".
constexpr long kWallBoxId = 20;
// Id a furniture box gets when its entry gives no "id".
constexpr long kDefaultFurnitureBoxId = 10;
// Value index of the room's text. Room stores "text" here with AddString. SaveText reads it from
// the root's texts and keeps it out of room.values, so it is written only once.
constexpr long kRoomText = 10782;
// Value index in the root's doubles that SaveText writes as the room's "height". It is skipped in
// room.values, so the height is not written a second time.
constexpr long kRoomHeight = -10020;
// Long on a fitting's insert: 1 it may snap to its neighbours, 0 it is fixed.
constexpr long kInsertMovable = 2002;

// Limits of a scene file. The tree's depth is bounded where the file comes
// in (and where runs build, see qzi::kMaxTreeDepth). The JSON bound leaves
// room for an object's own members (values, tables, pairs) at the deepest
// level.
using qzi::kMaxTreeDepth;
// In a scene each tree level costs two JSON levels: a piece is an object inside the "pieces"
// array, and each child is an object inside its parent's "children" array. The extra 8 levels
// leave room for the value, table and pair members of an object at the deepest level.
constexpr int kMaxJsonDepth = 2 * kMaxTreeDepth + 8;
// Counter GUIDs of a file must leave the counter room to count on; the
// counter's GUIDs never carry more than four digits in the first group.
constexpr unsigned long long kCounterHighMax = 0xFFFF;
// A counter value at or above 2^63 is refused. Since CounterOf puts the first group at bit 48, the
// first group 0x8000 gives exactly 0x8000 << 48 = 2^63. So the largest first group a file may
// carry is 0x7FFF.
constexpr unsigned long long kCounterLimit = 1ull << 63;
// SetGuid refuses this GUID for any object other than the scene root.
const std::string kRootGuid = "{00000000-0000-0000-0000-000000000000}";

// The cast to unsigned char keeps bytes above 0x7F from reaching std::isxdigit as negative values,
// which the C library does not accept.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "{8-4-4-4-12}" in hex digits.
bool IsGuidForm(const std::string& g) {
    // Digits in each of the five groups of a GUID.
    static const size_t kGroups[] = {8, 4, 4, 4, 12};
    // The length 38 is 32 hex digits (8+4+4+4+12), plus 4 dashes and 2 braces.
    if (g.size() != 38 || g.front() != '{' || g.back() != '}') return false;
    // Index 0 is the opening brace, so the digits start at 1.
    size_t at = 1;
    for (size_t n = 0; n < 5; ++n) {
        for (size_t i = 0; i < kGroups[n]; ++i, ++at)
            if (!IsHex(g[at])) return false;
        // A dash must follow each of the first four groups, and `at` steps past it. After the
        // fifth group, `at` rests on the closing brace, which was already checked.
        if (n < 4 && g[at++] != '-') return false;
    }
    return true;
}

// Hex digits already checked, at most 16 of them.
unsigned long long Hex(std::string_view digits) {
    unsigned long long v = 0;
    // The error result is ignored. The callers pass 8 or 12 digits that IsGuidForm has already
    // checked, so the value always fits in 64 bits.
    std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    return v;
}

// The number behind a GUID of the host's counter form
// "{XXXXXXXX-0000-4000-8000-XXXXXXXXXXXX}", or nothing. A first group beyond
// what the counter ever writes cannot meet one of its GUIDs: nothing as well.
std::optional<unsigned long long> CounterOf(const std::string& g) {
    // Offsets 9 to 24 hold the dash after the first group, the three fixed middle groups and the
    // dash before the last group. So a GUID whose middle is anything else is not one of the
    // counter's GUIDs.
    if (!IsGuidForm(g) || g.compare(9, 16, "-0000-4000-8000-") != 0) return std::nullopt;
    // The first group is at offsets 1 to 8.
    const unsigned long long high = Hex(std::string_view(g).substr(1, 8));
    // A first group above 0xFFFF would need more than 64 bits once it is shifted by 48.
    if (high > kCounterHighMax) return std::nullopt;
    // The 12-digit last group fills the low 48 bits, and the first group goes above them. For
    // example, {00000002-0000-4000-8000-00000000000A} gives (2 << 48) | 10.
    return (high << 48) | Hex(std::string_view(g).substr(25, 12));
}

using qzi::Upper;

// "line L, column C (byte B)" of a byte offset (0-based) into the text.
std::string Place(const std::string& text, size_t offset) {
    // An offset past the end, such as a parser position at end of text, is placed at the end.
    offset = std::min(offset, text.size());
    long line = 1, col = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    // The byte number is 1-based, like the line and column.
    return "line " + std::to_string(line) + ", column " + std::to_string(col) + " (byte " +
           std::to_string(offset + 1) + ")";
}

// Checks what the JSON parser itself would let through or fail on badly: the
// text is UTF-8, and arrays and objects nest at most kMaxJsonDepth deep.
void CheckText(const std::string& text, const std::string& file) {
    // The count is taken only outside strings, so brackets inside texts do not count.
    int depth = 0;
    // `escaped` is set by a backslash inside a string, so the next character, an escaped quote
    // among them, does not end the string.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size();) {
        // A length of 0 means the byte at i does not start a valid UTF-8 sequence. The loop steps
        // over whole sequences, so continuation bytes are never read as brackets or quotes.
        const size_t n = qzi::Utf8SequenceLength(text, i);
        if (n == 0) {
            char byte[8];
            // The buffer of 8 bytes holds "0xFF" and its terminating zero.
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[i]));
            throw QzSceneError(file + ": " + Place(text, i) + ": the scene is not UTF-8 text (byte " + byte + ")");
        }
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The check is made at the opening bracket. The error names the first bracket past the
            // limit before the parser recurses into it.
            if (++depth > kMaxJsonDepth)
                throw QzSceneError(file + ": " + Place(text, i) + ": arrays and objects nest deeper than " +
                                   std::to_string(kMaxJsonDepth) + " levels");
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can make this negative. The parser then reports the syntax
            // error itself.
            --depth;
        }
        // Advancing by the sequence length keeps i on the start of a character.
        i += n;
    }
}

// Hands the text to the parser and keeps where it has read to, so a member
// can be placed when the parser hands it over.
class TrackedText {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // A default-made iterator points nowhere and has no position to report. Only the two-argument
    // constructor gives one that can be advanced.
    TrackedText() = default;
    // `at` is where reading starts. `readTo` is shared by the begin and end iterators, and
    // SceneSax reads it.
    TrackedText(const char* at, const char** readTo) : m_at(at), m_readTo(readTo) {}
    reference operator*() const { return *m_at; }
    // Each step stores the new position through m_readTo before returning. So while a SAX callback
    // runs, the shared pointer is one past the last byte the parser consumed.
    TrackedText& operator++() {
        *m_readTo = ++m_at;
        return *this;
    }
    // The post-increment form goes through the pre-increment form, so it also updates the shared
    // position.
    TrackedText operator++(int) {
        TrackedText before = *this;
        ++*this;
        return before;
    }
    // Only the position is compared. This is how the parser sees that it has reached the end
    // iterator made at text end.
    bool operator==(const TrackedText& o) const { return m_at == o.m_at; }

private:
    // Points at the byte the iterator reads.
    const char* m_at = nullptr;
    // Shared with the other iterators of the same parse and with SceneSax::m_readTo.
    const char** m_readTo = nullptr;
};

// The DOM parser, with every error of the parser (syntax, a number out of
// range) handed back with its place instead of thrown without one. A member
// given twice in one object is refused: the parser would keep the last value
// and lose the first without a word.
class SceneSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    // Passing false makes the base parser record errors instead of throwing them. ParseScene then
    // checks is_errored and raises QzSceneError with the place. m_readTo binds to ParseScene's
    // pointer, so each read sees where TrackedText has moved it.
    SceneSax(json& root, const std::string& text, const std::string& file, const char* const& readTo)
        : json_sax_dom_parser(root, false), m_text(text), m_file(file), m_readTo(readTo) {}

    // Each scalar first counts itself as an element of an enclosing array, then the base builds
    // the value.
    bool null() { return Value() && Base::null(); }
    bool boolean(bool v) { return Value() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && Base::number_float(v, s); }
    bool string(string_t& v) { return Value() && Base::string(v); }
    bool binary(binary_t& v) { return Value() && Base::binary(v); }
    // An object counts as an element of the enclosing array before its own frame is pushed. The
    // count therefore belongs to the parent's frame.
    bool start_object(std::size_t n) {
        Value();
        // A fresh frame has no names yet and a count of 0.
        m_open.push_back({true, {}, {}, 0});
        return Base::start_object(n);
    }
    bool start_array(std::size_t n) {
        Value();
        m_open.push_back({false, {}, {}, 0});
        return Base::start_array(n);
    }
    // The frame for each object or array is popped at its end. So m_open always mirrors the
    // nesting currently being read.
    bool end_object() {
        m_open.pop_back();
        return Base::end_object();
    }
    bool end_array() {
        m_open.pop_back();
        return Base::end_array();
    }
    // The name is checked against every earlier name of the same object before the base stores it.
    // A duplicate throws with the frame still open, so TwiceGiven can build the path.
    bool key(string_t& name) {
        Open& o = m_open.back();
        if (!o.names.insert(name).second) TwiceGiven(name);
        // The last name is kept so that the path of a nested value can name the member it sits in.
        o.name = name;
        return Base::key(name);
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        // A syntax error is placed where the parser stopped; a number out of
        // range at its first digit.
        m_position = position;
        // For errors other than parse_error, such as a number out of range, the place moves back
        // to the token's first byte. For a token "1e999" read up to position 20, this gives 20 - 5
        // + 1 = 16, and Offset() turns that into byte 15, the '1'.
        if constexpr (!std::is_same_v<Exception, json::parse_error>)
            if (!token.empty() && token.size() <= position) m_position = position - token.size() + 1;
        // Stored for Reason. The base call then marks the parse as failed.
        m_reason = ex.what();
        return Base::parse_error(position, token, ex);
    }

    // The reason without the parser's own tag and place.
    std::string Reason() const {
        std::string why = m_reason;
        if (why.rfind("[json.exception.", 0) == 0) {
            size_t end = why.find("] ");
            if (end != std::string::npos) why = why.substr(end + 2);
        }
        if (why.rfind("parse error", 0) == 0) {
            size_t colon = why.find(": ");
            if (colon != std::string::npos) why = why.substr(colon + 2);
        }
        return why;
    }
    // Offset of the byte the parser stopped at (0-based).
    size_t Offset() const { return m_position == 0 ? 0 : m_position - 1; }

private:
    // An object or array being read: the members named so far and the last
    // one, or the number of elements.
    struct Open {
        // Whether the frame is an object, which uses names and name, or an array, which uses
        // count.
        bool object;
        std::set<std::string> names;
        std::string name;
        // Elements read so far. While an element is open, count - 1 is its index.
        size_t count;
    };

    // Counts an element of the array being read.
    bool Value() {
        // Only arrays count their elements. Object members are named by key instead.
        if (!m_open.empty() && !m_open.back().object) ++m_open.back().count;
        return true;
    }

    // Names the member where its second naming starts: the parser has just
    // read its closing quote.
    [[noreturn]] void TwiceGiven(const std::string& name) const {
        // m_readTo is one past the closing quote of the repeated name, so stepping back one lands
        // on that quote.
        size_t at = static_cast<size_t>(m_readTo - m_text.data());
        at = at > 0 ? at - 1 : 0;  // the closing quote
        // The walk goes back to the nearest quote that is not escaped. A quote is escaped when an
        // odd number of backslashes comes right before it. For the name "a\"b", the inner quote
        // has one backslash and is passed over, so `at` ends on the opening quote.
        while (at > 0) {
            --at;
            size_t slashes = 0;
            while (slashes < at && m_text[at - 1 - slashes] == '\\') ++slashes;
            if (m_text[at] == '"' && slashes % 2 == 0) break;
        }
        std::string path;
        // The innermost frame is the object holding the duplicate, so it adds nothing. For a
        // duplicate in the first child of the third piece, the frames give "pieces", "[2]",
        // ".children" and "[0]", which join to "pieces[2].children[0]".
        for (size_t i = 0; i + 1 < m_open.size(); ++i) {
            const Open& o = m_open[i];
            if (o.object)
                path += (path.empty() ? "" : ".") + o.name;
            else
                path += "[" + std::to_string(o.count - 1) + "]";
        }
        throw QzSceneError(m_file + ": " + Place(m_text, at) + ": " + (path.empty() ? "top level" : path) +
                           ": member '" + name + "' is given twice");
    }

    // The text and file name are held by reference and must outlive the parser. ParseScene keeps
    // both alive for the whole parse.
    const std::string& m_text;
    const std::string& m_file;
    // A reference to ParseScene's pointer, not a copy, so it follows every advance of TrackedText.
    const char* const& m_readTo;
    std::vector<Open> m_open;
    // The parser's position at its error. It stays 0 until an error is reported.
    size_t m_position = 0;
    std::string m_reason;
};

json ParseScene(const std::string& text, const std::string& file) {
    // Encoding and nesting are checked first. Invalid UTF-8 and too deep nesting are then reported
    // with their place, before the parser sees them.
    CheckText(text, file);
    json doc;
    // Starts at the first byte. Each advance of either TrackedText moves it forward.
    const char* readTo = text.data();
    SceneSax sax(doc, text, file, readTo);
    const char* end = text.data() + text.size();
    // The parse fails either when sax_parse returns false or when the handler recorded an error.
    // Both cases report the stopping place and the reason with the parser's tag removed.
    if (!json::sax_parse(TrackedText(text.data(), &readTo), TrackedText(end, &readTo), &sax) || sax.is_errored())
        throw QzSceneError(file + ": " + Place(text, sax.Offset()) + ": " + sax.Reason());
    return doc;
}

// ---------------------------------------------------------------- loading

class Loader {
public:
    explicit Loader(std::string file) : m_file(std::move(file)) {}

    // Every load error has the form "file: path: what". An empty path reads "top level".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw QzSceneError(m_file + ": " + (path.empty() ? std::string("top level") : path) + ": " + what);
    }

    // The steps run in a fixed order. GUIDs are reserved before any object is made. The room and
    // pieces come next, then the range-in list, and drops and moves come last, since those find
    // their objects by GUIDs given in the pieces.
    void Load(const json& doc) {
        // Allowed and contains below expect an object, so a top-level array or scalar is refused
        // first.
        if (!doc.is_object()) Fail("", "the scene must be a JSON object");
        Allowed(doc, "", {"version", "comment", "developer", "room", "pieces", "range_in", "drop", "drops", "moves"});
        if (doc.contains("version")) {
            long v = Long(doc["version"], "version");
            // A missing "version" is taken as version 1.
            if (v != 1) Fail("version", "unknown scene version " + std::to_string(v) + " (1 is supported)");
        }
        // This must run before Room and the pieces create objects. Otherwise the counter could
        // hand a new object a GUID that the file gives to a later entry, and SetGuid would then
        // refuse that GUID as used twice.
        ReserveGuids(doc);
        if (doc.contains("room")) Room(doc["room"], "room");
        if (doc.contains("developer")) QzHost::Instance().SetDeveloperMode(Bool(doc["developer"], "developer"));
        if (doc.contains("pieces")) {
            const json& pieces = Array(doc["pieces"], "pieces");
            // Pieces start at depth 1. Each "children" level adds one, and ReadClass checks the
            // result against kMaxTreeDepth.
            for (size_t i = 0; i < pieces.size(); ++i) Object(pieces[i], Index("pieces", i), nullptr, 1);
        }
        if (doc.contains("range_in")) RangeIn(doc["range_in"], "range_in");
        // The two forms are exclusive. With both given, the load stops before any drop runs.
        if (doc.contains("drop") && doc.contains("drops")) Fail("drop", "give either 'drop' or 'drops'");
        if (doc.contains("drop")) Drop(doc["drop"], "drop");
        if (doc.contains("drops")) {
            const json& drops = Array(doc["drops"], "drops");
            for (size_t i = 0; i < drops.size(); ++i) Drop(drops[i], Index("drops", i));
        }
        if (doc.contains("moves")) {
            const json& moves = Array(doc["moves"], "moves");
            for (size_t i = 0; i < moves.size(); ++i) Move(moves[i], Index("moves", i));
        }
    }

private:
    std::string m_file;

    // Index("room.walls", 0) gives "room.walls[0]".
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
    // Member("", "room") gives "room", and Member("room", "walls") gives "room.walls". Fail
    // reports an empty path as "top level".
    static std::string Member(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

    // Every member of j must be one of the names. The first unknown member stops the load with its
    // full path.
    void Allowed(const json& j, const std::string& path, std::initializer_list<const char*> names) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            // Once a name matches, `ok` stays true.
            for (const char* n : names) ok = ok || it.key() == n;
            if (!ok) Fail(Member(path, it.key()), "unknown field");
        }
    }

    const json& Obj(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected an object");
        return j;
    }
    const json& Array(const json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected an array");
        return j;
    }
    double Number(const json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        // Whole numbers are read as doubles here too. So "size": [600, 720, 560] is accepted as
        // well as 600.0.
        double v = j.get<double>();
        if (!std::isfinite(v)) Fail(path, "expected a finite number");
        return v;
    }
    long Long(const json& j, const std::string& path) const {
        // An unsigned number above LONG_MAX is refused before the conversion below could wrap it.
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LONG_MAX))
            Fail(path, "a whole number lies between " + std::to_string(LONG_MIN) + " and " + std::to_string(LONG_MAX));
        // The JSON library counts unsigned numbers as integers too. The check above has already
        // limited them to LONG_MAX.
        if (j.is_number_integer()) return j.get<long>();
        if (j.is_number_float()) {
            double v = j.get<double>();
            // A float counts only when it is whole and below 9e15 in size. 3.0 gives 3, while 3.5,
            // 1e300 and NaN fall through to the error.
            if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
                if (const std::optional<long> whole = qzi::WholeNumber<long>(v)) return *whole;
        }
        // Fail never returns, so this ends every path that does not return earlier.
        Fail(path, "expected a whole number");
    }
    std::string Text(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a text");
        return j.get<std::string>();
    }
    bool Bool(const json& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        return j.get<bool>();
    }
    // The array must have exactly n members, each of them finite. For example, a "box" of five
    // numbers is refused before any of them is read.
    std::vector<double> Numbers(const json& j, const std::string& path, size_t n) const {
        Array(j, path);
        if (j.size() != n) Fail(path, "expected " + std::to_string(n) + " numbers");
        std::vector<double> out;
        for (size_t i = 0; i < n; ++i) out.push_back(Number(j[i], Index(path, i)));
        return out;
    }
    long IndexKey(const std::string& key, const std::string& path) const {
        // The key is an optional leading minus followed by 1 to 18 decimal digits. 18 digits
        // always fit in a long long. "-10020" gives -10020, while "", "+5", "1.0" and "-" are
        // refused.
        size_t start = !key.empty() && key[0] == '-' ? 1 : 0;
        bool ok = key.size() > start && key.size() - start <= 18;
        for (size_t i = start; ok && i < key.size(); ++i) ok = std::isdigit(static_cast<unsigned char>(key[i])) != 0;
        long long index = 0;
        if (!ok || !qzi::ParseWhole(key, index)) Fail(path, "'" + key + "' is not a value index");
        return static_cast<long>(index);
    }

    std::string Guid(const json& j, const std::string& path) const {
        // Hex digits are upper-cased before the check, so lower-case GUIDs are accepted and always
        // stored in upper case.
        std::string g = Upper(Text(j, path));
        // The message quotes the text as the file gave it, not the upper-cased copy.
        if (!IsGuidForm(g)) Fail(path, "'" + j.get<std::string>() + "' is not a GUID {8-4-4-4-12}");
        return g;
    }

    // GUIDs of the file that look like the host's counter GUIDs move the
    // counter past them, so an object made later never takes one of them. One
    // that leaves the counter no room to count on is refused. The walk keeps
    // its own stack: it runs before the tree's depth is checked.
    void ReserveGuids(const json& doc) {
        // Each stack entry holds a value and its path. The explicit stack keeps the walk's depth
        // free of the C++ stack, because the tree's depth is checked only later, in ReadClass.
        std::vector<std::pair<const json*, std::string>> todo{{&doc, std::string()}};
        while (!todo.empty()) {
            auto [j, path] = std::move(todo.back());
            todo.pop_back();
            if (j->is_object()) {
                for (auto it = j->begin(); it != j->end(); ++it) {
                    std::string p = Member(path, it.key());
                    const std::string& k = it.key();
                    // Only string members named guid, creator, object or hit are looked at, at any
                    // level. This covers room.guid, piece and child GUIDs, creators, range_in
                    // GUIDs, and the objects a drop or move names.
                    if ((k == "guid" || k == "creator" || k == "object" || k == "hit") && it->is_string()) {
                        // Upper-casing matches CounterOf's comparison of the fixed middle groups.
                        // Lower-case GUIDs of counter form are reserved too.
                        if (auto n = CounterOf(Upper(it->get<std::string>()))) {
                            if (*n >= kCounterLimit)
                                Fail(p, "GUID " + Upper(it->get<std::string>()) +
                                            " is of the host's counter form and leaves the counter no room "
                                            "(the first group is at most 00007FFF)");
                            // The counter only rises, to the largest counter GUID in the file,
                            // whatever order the GUIDs come in.
                            Scene().guidCounter = std::max(Scene().guidCounter, *n);
                        }
                    }
                    // Arrays and objects go on the stack. p is moved here because this iteration
                    // no longer uses it.
                    if (it->is_structured()) todo.emplace_back(&*it, std::move(p));
                }
            } else if (j->is_array()) {
                for (size_t i = 0; i < j->size(); ++i)
                    if ((*j)[i].is_structured()) todo.emplace_back(&(*j)[i], Index(path, i));
            }
        }
    }

    QzContactBox Box(const json& j, const std::string& path, long defaultId, bool wall) const {
        Obj(j, path);
        Allowed(j, path, {"id", "box", "comment"});
        QzContactBox b;
        // A missing "id" takes the default: 20 in "walls", 10 in "furniture".
        b.id = j.contains("id") ? Long(j["id"], Member(path, "id")) : defaultId;
        // A wall whose id is anything but 20 is refused, so SaveText's split by id puts it back in
        // "walls".
        if (wall && b.id != kWallBoxId) Fail(Member(path, "id"), "walls and ceilings carry the id 20");
        if (!j.contains("box")) Fail(path, "missing 'box' [x, y, z, dx, dy, dz]");
        std::vector<double> v = Numbers(j["box"], Member(path, "box"), 6);
        // The order is position, then extent: [x, y, z, dx, dy, dz]. SaveText writes the same
        // order.
        b.x = v[0], b.y = v[1], b.z = v[2], b.dx = v[3], b.dy = v[4], b.dz = v[5];
        // Every box from the file is fixed. SaveText writes only fixed boxes, so all of them are
        // saved again.
        b.fixed = true;
        return b;
    }

    void Room(const json& j, const std::string& path) {
        Obj(j, path);
        Allowed(j, path,
                {"guid", "height", "text", "walls", "furniture", "values", "features", "keys", "tables", "comment"});
        // The room's values, features, keys and tables go onto the scene root.
        CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
        // The room's GUID goes through the same duplicate check as any object.
        if (j.contains("guid")) SetGuid(root, j["guid"], Member(path, "guid"));
        if (j.contains("values")) Values(root, j["values"], Member(path, "values"));
        if (j.contains("features")) Features(root, j["features"], Member(path, "features"));
        if (j.contains("keys")) Keys(root, j["keys"], Member(path, "keys"));
        if (j.contains("tables")) Tables(root, j["tables"], Member(path, "tables"));
        if (j.contains("height")) {
            double h = Number(j["height"], Member(path, "height"));
            // A height of 0 is allowed. Only negative heights are refused.
            if (h < 0) Fail(Member(path, "height"), "a room height cannot be negative");
            QzHost::Instance().SetRoomHeight(h);
        }
        if (j.contains("text")) root->AddString(kRoomText, Text(j["text"], Member(path, "text")), true);
        // Walls are read before furniture. Both are added to the root through AddFixedBox, each
        // with its own path for errors.
        for (const char* list : {"walls", "furniture"}) {
            if (!j.contains(list)) continue;
            const std::string lp = Member(path, list);
            const json& a = Array(j[list], lp);
            bool wall = std::string(list) == "walls";
            for (size_t i = 0; i < a.size(); ++i)
                QzHost::Instance().AddFixedBox(root, Box(a[i], Index(lp, i), wall ? kWallBoxId : kDefaultFurnitureBoxId, wall));
        }
    }

    // The member names in "long", "double" and "text" are value indices, read by IndexKey. The
    // values must fit the group: {"long": {"5": 2.5}} is refused as not a whole number.
    void Values(CPO_QZ* obj, const json& j, const std::string& path) const {
        Obj(j, path);
        Allowed(j, path, {"long", "double", "text"});
        if (j.contains("long"))
            for (auto it = Obj(j["long"], Member(path, "long")).begin(); it != j["long"].end(); ++it) {
                std::string p = Member(Member(path, "long"), it.key());
                obj->AddLong(IndexKey(it.key(), p), Long(*it, p), true);
            }
        if (j.contains("double"))
            for (auto it = Obj(j["double"], Member(path, "double")).begin(); it != j["double"].end(); ++it) {
                std::string p = Member(Member(path, "double"), it.key());
                obj->AddDouble(IndexKey(it.key(), p), Number(*it, p), true);
            }
        if (j.contains("text"))
            for (auto it = Obj(j["text"], Member(path, "text")).begin(); it != j["text"].end(); ++it) {
                std::string p = Member(Member(path, "text"), it.key());
                obj->AddString(IndexKey(it.key(), p), Text(*it, p), true);
            }
    }

    // Options are values at the option key: a text, a whole number or a number.
    void Options(CPO_QZ* obj, const json& j, const std::string& path) const {
        // The type of each option follows its JSON type. {"7": 2} stores a long, {"7": 2.0} a
        // double and {"7": "A"} a text. true, null, arrays and objects are refused.
        Obj(j, path);
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = Member(path, it.key());
            long index = IndexKey(it.key(), p);
            if (it->is_string())
                obj->AddString(index, it->get<std::string>(), true);
            else if (it->is_number_integer())
                obj->AddLong(index, Long(*it, p), true);
            else if (it->is_number_float())
                obj->AddDouble(index, Number(*it, p), true);
            else
                Fail(p, "an option is a text or a number");
        }
    }

    // Finishes by finish number; the value index comes from the model.
    void Finishes(CPO_QZ* obj, const json& j, const std::string& path) const {
        // Each member name is a finish number and its value is a text.
        Obj(j, path);
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = Member(path, it.key());
            long finish = IndexKey(it.key(), p);
            // The range is checked before the number is passed on to look up the value index.
            if (finish < 0 || finish >= 1000) Fail(p, "a finish number lies between 0 and 999");
            // The index depends on both the object and the finish number, so the same finish
            // number can land on different indices in different objects.
            long index = GetRvTools()->GetAusfKey_With_DaModellNr(obj, finish);
            obj->AddString(index, Text(*it, p), true);
        }
    }

    // A feature's type comes from its form. {"long": v}, {"double": v} and {"text": v} name it
    // outright. A plain text is a text feature. A plain number takes its type from the name's
    // suffix, then from its JSON type.
    void Features(CPO_QZ* obj, const json& j, const std::string& path) const {
        Obj(j, path);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            std::string p = Member(path, name);
            const json* v = &*it;
            std::string type;
            if (v->is_object()) {
                // The typed form has exactly one member, its type. {"long": 1, "text": "a"} is
                // refused.
                if (v->size() != 1) Fail(p, "a typed feature is {\"long\": v}, {\"double\": v} or {\"text\": v}");
                type = v->begin().key();
                if (type != "long" && type != "double" && type != "text")
                    Fail(p, "unknown feature type '" + type + "'");
                p = Member(p, type);
                // From here on, p and v point at the typed value, so errors name for example
                // "features.W.long".
                v = &*v->begin();
            } else if (v->is_string()) {
                type = "text";
            } else if (v->is_number()) {
                // A plain number under a name ending in "_S" is refused rather than turned into
                // text.
                if (name.ends_with("_S")) Fail(p, "a text feature (_S) needs a text");
                // "WIDTH_D": 600 is stored as a double, and "COUNT_L": 2.5 fails as not a whole
                // number. With no suffix, "COUNT": 3 is a long and "W": 3.5 a double. SaveFeature
                // writes types back in this same scheme.
                if (name.ends_with("_D"))
                    type = "double";
                else if (name.ends_with("_L"))
                    type = "long";
                else
                    type = v->is_number_integer() ? "long" : "double";
            } else {
                Fail(p, "a feature is a text or a number");
            }
            if (type == "text")
                obj->F_SS(name, Text(*v, p));
            else if (type == "long")
                obj->F_SL(name, Long(*v, p));
            else
                obj->F_SD(name, Number(*v, p));
        }
    }

    void Keys(CPO_QZ* obj, const json& j, const std::string& path) const {
        Array(j, path);
        // Each key must be a whole number. Any other entry stops the load at its index.
        for (size_t i = 0; i < j.size(); ++i) obj->AddKey(Long(j[i], Index(path, i)));
    }

    // A table that already exists under the name is emptied first, so the file's rows replace its
    // contents rather than add to them.
    void Tables(CPO_QZ* obj, const json& j, const std::string& path) const {
        Obj(j, path);
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = Member(path, it.key());
            const json& rows = Array(*it, p);
            CTableContainerString* tc = obj->GetTableContainer();
            CJxStringDataTable* t = tc->GetTablePointer(it.key());
            if (!t) t = tc->CreateTable(it.key());
            t->Reset();
            for (size_t r = 0; r < rows.size(); ++r) {
                std::string rp = Index(p, r);
                std::vector<std::string> cells;
                // A row given as a text is a row of one cell. Otherwise the row must be an array
                // of texts. An empty array adds a row with no cells.
                if (rows[r].is_string()) {
                    cells.push_back(rows[r].get<std::string>());
                } else {
                    const json& row = Array(rows[r], rp);
                    for (size_t c = 0; c < row.size(); ++c) cells.push_back(Text(row[c], Index(rp, c)));
                }
                t->AddRow(cells);
            }
        }
    }

    std::pair<long, long> Pair(const json& j, const std::string& path) const {
        Array(j, path);
        // Exactly two whole numbers, main first, then sub.
        if (j.size() != 2) Fail(path, "a pair is [main, sub]");
        return {Long(j[0], Index(path, 0)), Long(j[1], Index(path, 1))};
    }

    void SetGuid(CPO_QZ* obj, const json& j, const std::string& path) const {
        std::string g = Guid(j, path);
        CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
        // Only the root may carry the root's GUID, whether that is the reserved GUID or the root's
        // current one.
        if (obj != root && (g == kRootGuid || g == root->GetGUID()))
            Fail(path, "GUID " + g + " is the scene root's own GUID; a piece or child needs a GUID of its own");
        // Finding the object itself is not a clash, so giving an object the GUID it already has
        // passes.
        if (CPO_QZ* other = GetQzMc()->SearchLObyGuid(g, -1); other && other != obj)
            Fail(path, "GUID " + g + " is used twice");
        obj->SetGUID(g);
    }

    // The members an object and a fitting element share.
    void Contents(CPO_QZ* obj, const json& j, const std::string& path) const {
        if (j.contains("values")) Values(obj, j["values"], Member(path, "values"));
        if (j.contains("options")) Options(obj, j["options"], Member(path, "options"));
        if (j.contains("finishes")) Finishes(obj, j["finishes"], Member(path, "finishes"));
        if (j.contains("features")) Features(obj, j["features"], Member(path, "features"));
        if (j.contains("keys")) Keys(obj, j["keys"], Member(path, "keys"));
        if (j.contains("tables")) Tables(obj, j["tables"], Member(path, "tables"));
        if (j.contains("locked")) obj->SetLocked(Bool(j["locked"], Member(path, "locked")));
    }

    // A module that makes no object for a class is only warned about, and loading goes on without
    // that entry.
    void Skipped(const std::string& path, long classId, const std::string& manufacturer) const {
        GetQzDaInfo()->InfoAddWarning(0, "QzScene::Load", "%s: %s: no object of class %ld from '%s'; skipped",
                                      m_file.c_str(), path.c_str(), classId, manufacturer.c_str());
    }

    // One object of the file while it loads: its entry, where it goes in the
    // tree, and what the host made of it.
    struct Entry {
        // j and path are references to the caller's JSON and path string. An Entry lives only for
        // one Object call.
        const json& j;
        const std::string& path;
        CPO_QZ* parent;  // null for a piece
        // 1 for a piece. Each level of "children" adds one.
        int depth;
        // Filled in by ReadClass.
        long classId = 0;
        std::string manufacturer;
        // Set by Make. It stays null when no module makes the class.
        CPO_QZ* obj = nullptr;
    };

    // The steps run in order. Make needs the class from ReadClass, and the later steps need the
    // object from Make. Children come last, so they are placed under an object that already
    // carries its GUID, size, position and values.
    void Object(const json& j, const std::string& path, CPO_QZ* parent, int depth) {
        Entry e{j, path, parent, depth, 0, {}, nullptr};
        ReadClass(e);
        // An object that is not made is skipped together with everything below it, since Below
        // never runs for it.
        if (!Make(e)) {
            Skipped(path, e.classId, e.manufacturer);
            return;
        }
        Locate(e);
        Contents(e.obj, j, path);
        Origin(e);
        SavedState(e);
        Below(e);
    }

    // The entry's members, its class and the module that makes it.
    void ReadClass(Entry& e) const {
        const json& j = e.j;
        Obj(j, e.path);
        // The depth is checked before anything else of the entry, so a file nested too deep stops
        // at the first entry past kMaxTreeDepth.
        if (e.depth > kMaxTreeDepth)
            Fail(e.path, "objects nest deeper than " + std::to_string(kMaxTreeDepth) + " levels");
        Allowed(j, e.path,
                {"class", "manufacturer", "pair", "guid", "position", "size", "rotation", "fitting", "values",
                 "options", "finishes", "features", "keys", "tables", "children", "fittings", "origin", "creator",
                 "locked", "genline", "expanded", "row", "comment"});
        if (!j.contains("class")) Fail(e.path, "missing 'class'");
        e.classId = Long(j["class"], Member(e.path, "class"));
        // With no "manufacturer" given, a host kind class goes to "_global" and any other class to
        // the host's default manufacturer.
        e.manufacturer = j.contains("manufacturer") ? Text(j["manufacturer"], Member(e.path, "manufacturer"))
                         : qzi::IsHostKindId(e.classId) ? "_global"
                                                        : QzHost::Instance().DefaultManufacturer();
    }

    // At the entry's pair, else a piece at the next free pair, else a child
    // after its parent's last main index. False when no module makes it.
    bool Make(Entry& e) const {
        QzHost& host = QzHost::Instance();
        // A piece is placed under the scene root.
        CPO_QZ* under = e.parent ? e.parent : GetQzMc()->PointerGetScenePointer();
        if (e.j.contains("pair")) {
            auto [main, sub] = Pair(e.j["pair"], Member(e.path, "pair"));
            // A pair already taken under the same parent is refused. The object is not created at
            // all.
            if (under->CheckIfChildIsBorn(main, sub))
                Fail(Member(e.path, "pair"),
                     "pair (" + std::to_string(main) + "," + std::to_string(sub) + ") is taken twice");
            e.obj = host.PlaceObject(under, main, sub, e.classId, e.manufacturer);
        } else if (!e.parent) {
            e.obj = host.PlacePiece(e.classId, e.manufacturer);
        } else {
            // Without a pair, a child goes one past the largest main index among its parent's
            // children, and 1 when there are none. With children at mains 1 and 3, the new child
            // gets pair (4, 0).
            long main = 1;
            for (CPO_QZ* c : under->GetChildren()) main = std::max(main, c->GetMainIndex() + 1);
            e.obj = host.PlaceObject(under, main, 0, e.classId, e.manufacturer);
        }
        // False only when the host made nothing, and Object then skips the entry with a warning.
        return e.obj != nullptr;
    }

    // GUID, size, position, rotation, and a root fitting object's kind.
    void Locate(const Entry& e) const {
        const json& j = e.j;
        CPO_QZ* obj = e.obj;
        if (j.contains("guid")) SetGuid(obj, j["guid"], Member(e.path, "guid"));
        if (j.contains("size")) {
            auto v = Numbers(j["size"], Member(e.path, "size"), 3);
            obj->SetDim(v[0], v[1], v[2]);
        }
        if (j.contains("position")) {
            auto v = Numbers(j["position"], Member(e.path, "position"), 3);
            obj->SetPos(v[0], v[1], v[2]);
        }
        if (j.contains("rotation")) {
            auto v = Numbers(j["rotation"], Member(e.path, "rotation"), 3);
            obj->SetRot(v[0], v[1], v[2]);
        }
        if (j.contains("fitting")) {
            // A root fitting object, as an assembly's fitting row makes it.
            const std::string p = Member(e.path, "fitting");
            // A "fitting" member on any other class is refused.
            if (e.classId != QzKind::Fitting) Fail(p, "only a fitting object (class 100030) has a fitting kind");
            obj->AddString(1000, Text(j["fitting"], p), true);
            obj->AddLong(2700, 1000, true);
        }
    }

    void Origin(const Entry& e) const {
        // The host's own record of the object, where origin and creator are kept.
        QzObjectData& d = HostData(e.obj);
        if (e.j.contains("origin")) {
            std::string o = Text(e.j["origin"], Member(e.path, "origin"));
            // Only these two words are accepted. Any other text stops the load.
            if (o == "generated")
                d.origin = QzOrigin::Generated;
            else if (o == "planned")
                d.origin = QzOrigin::Planned;
            else
                Fail(Member(e.path, "origin"), "origin is \"planned\" or \"generated\"");
        }
        if (e.j.contains("creator")) {
            // The check reads the origin after this entry's "origin" has been applied. So a
            // creator needs "origin": "generated" in the same entry, unless the host already
            // marked the object as generated.
            if (d.origin != QzOrigin::Generated)
                Fail(Member(e.path, "creator"), "only a generated object has a creator");
            d.creatorGuid = Guid(e.j["creator"], Member(e.path, "creator"));
        }
    }

    // The host's bookkeeping a save wrote: a genline part's key, what an
    // assembly expanded, and the row an expanded child came from.
    void SavedState(const Entry& e) const {
        const json& j = e.j;
        QzObjectData& d = HostData(e.obj);
        if (j.contains("genline")) {
            // A "genline" member on a child is refused. It is allowed only on a piece.
            if (e.parent) Fail(Member(e.path, "genline"), "genline parts sit directly under the scene root");
            d.isGenlinePart = true;
            d.genlineKey = Text(j["genline"], Member(e.path, "genline"));
        }
        if (j.contains("expanded")) {
            const std::string p = Member(e.path, "expanded");
            const json& x = Obj(j["expanded"], p);
            Allowed(x, p, {"name", "pairs"});
            d.expandedOnce = true;
            // An "expanded" without "name" stores an empty name, and marks the object as expanded
            // all the same.
            d.expandedName = x.contains("name") ? Text(x["name"], Member(p, "name")) : std::string();
            // The pairs are cleared first, so the file's list replaces any the host already holds.
            d.expandedPairs.clear();
            if (x.contains("pairs")) {
                const json& a = Array(x["pairs"], Member(p, "pairs"));
                for (size_t i = 0; i < a.size(); ++i) d.expandedPairs.push_back(Pair(a[i], Index(Member(p, "pairs"), i)));
            }
        }
        if (j.contains("row")) {
            const std::string p = Member(e.path, "row");
            const json& r = Obj(j["row"], p);
            Allowed(r, p, {"assembly", "pair"});
            // Both members are required. A row with only one of them is refused.
            if (!r.contains("assembly") || !r.contains("pair")) Fail(p, "a row names its assembly and pair");
            d.hasRow = true;
            d.rowAssembly = Text(r["assembly"], Member(p, "assembly"));
            std::tie(d.rowMain, d.rowSub) = Pair(r["pair"], Member(p, "pair"));
        }
    }

    // The children, then a fitting object's elements.
    void Below(const Entry& e) {
        if (e.j.contains("children")) {
            const std::string p = Member(e.path, "children");
            const json& a = Array(e.j["children"], p);
            for (size_t i = 0; i < a.size(); ++i) Object(a[i], Index(p, i), e.obj, e.depth + 1);
        }
        if (e.j.contains("fittings")) {
            const std::string p = Member(e.path, "fittings");
            // The class is taken from the object the host made, not from the entry.
            if (e.obj->GetClassId() != QzKind::Fitting)
                Fail(p, "elements are inserted into a fitting object (class 100030)");
            const json& a = Array(e.j["fittings"], p);
            for (size_t i = 0; i < a.size(); ++i) Fitting(e.obj, a[i], Index(p, i));
        }
    }

    // Class, x, z, w and h are required. Type, hinge and manufacturer default to empty text and to
    // the host's default manufacturer. The module places the element through InsertFittingElement,
    // and only then are its GUID and contents applied.
    void Fitting(CPO_QZ* fitting, const json& j, const std::string& path) {
        Obj(j, path);
        Allowed(j, path,
                {"class", "manufacturer", "x", "z", "w", "h", "type", "hinge", "fixed", "guid", "values", "options",
                 "finishes", "features", "keys", "tables", "locked", "comment"});
        for (const char* m : {"class", "x", "z", "w", "h"})
            if (!j.contains(m)) Fail(path, std::string("missing '") + m + "'");
        long classId = Long(j["class"], Member(path, "class"));
        double x = Number(j["x"], Member(path, "x"));
        double z = Number(j["z"], Member(path, "z"));
        double w = Number(j["w"], Member(path, "w"));
        double h = Number(j["h"], Member(path, "h"));
        std::string type = j.contains("type") ? Text(j["type"], Member(path, "type")) : std::string();
        std::string hinge = j.contains("hinge") ? Text(j["hinge"], Member(path, "hinge")) : std::string();
        const std::string manufacturer =
            j.contains("manufacturer") ? Text(j["manufacturer"], Member(path, "manufacturer"))
                                       : QzHost::Instance().DefaultManufacturer();
        // A missing "fixed" means false, so the insert keeps its default and may snap.
        const bool fixed = j.contains("fixed") && Bool(j["fixed"], Member(path, "fixed"));
        CPO_QZ* element =
            QzHost::Instance().InsertFittingElement(fitting, classId, x, z, w, h, type, hinge, manufacturer);
        // As with objects, an element that no module makes is only warned about and skipped.
        if (!element) {
            Skipped(path, classId, manufacturer);
            return;
        }
        // A fixed insert stays where it is planned: pull-outs do not snap it.
        if (fixed) element->GetParent()->AddLong(kInsertMovable, 0);
        if (j.contains("guid")) SetGuid(element, j["guid"], Member(path, "guid"));
        Contents(element, j, path);
    }

    void RangeIn(const json& j, const std::string& path) {
        const json& a = Array(j, path);
        for (size_t i = 0; i < a.size(); ++i) {
            std::string p = Index(path, i);
            Obj(a[i], p);
            Allowed(a[i], p, {"guid", "group", "comment"});
            if (!a[i].contains("guid") || !a[i].contains("group")) Fail(p, "a range-in entry has 'guid' and 'group'");
            // Each entry needs both a GUID and a group. The GUID goes through the same form check
            // as any other GUID.
            QzHost::Instance().RangeInList().Add(Guid(a[i]["guid"], Member(p, "guid")),
                                                 Long(a[i]["group"], Member(p, "group")));
        }
    }

    CPO_QZ* Find(const json& j, const std::string& path) const {
        std::string g = Guid(j, path);
        // The GUID must belong to an object that exists at this point. That is why Load runs drops
        // and moves after the pieces.
        CPO_QZ* obj = GetQzMc()->SearchLObyGuid(g, -1);
        if (!obj) Fail(path, "no object with GUID " + g);
        return obj;
    }

    // A drop finds its object, and optionally the object it hits, by GUID. It builds a placement
    // matrix and sets the pick point and mouse offset in the drop context, then lets the host drop
    // the object. The result is recorded as a scene event.
    void Drop(const json& j, const std::string& path) {
        Obj(j, path);
        Allowed(j, path, {"object", "hit", "matrix", "position", "rotation", "pick", "mouse", "comment"});
        if (!j.contains("object")) Fail(path, "missing 'object' (the GUID of the dropped object)");
        CPO_QZ* obj = Find(j["object"], Member(path, "object"));
        CPO_QZ* hit = j.contains("hit") ? Find(j["hit"], Member(path, "hit")) : nullptr;
        double m[4][4];
        if (j.contains("matrix")) {
            // A matrix cannot be combined with position or rotation, so the placement has a single
            // source.
            if (j.contains("position") || j.contains("rotation"))
                Fail(path, "give either 'matrix' or 'position'/'rotation'");
            auto v = Numbers(j["matrix"], Member(path, "matrix"), 16);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) m[r][c] = v[static_cast<size_t>(r * 4 + c)];
        } else {
            // A missing position or rotation is zero, so a drop with neither uses the product of
            // two identity transforms.
            std::vector<double> pos{0, 0, 0}, rot{0, 0, 0};
            if (j.contains("position")) pos = Numbers(j["position"], Member(path, "position"), 3);
            if (j.contains("rotation")) rot = Numbers(j["rotation"], Member(path, "rotation"), 3);
            double t[4][4], r[4][4];
            CQzMath3D::Translation(pos[0], pos[1], pos[2], t);
            CQzMath3D::Rotation(rot[0], rot[1], rot[2], r);
            // m is the product of the translation and the rotation, taken in that order by
            // CQzMath3D::Multiply.
            CQzMath3D::Multiply(t, r, m);
        }
        QzDropContext& ctx = QzHost::Instance().DropContext();
        // The pick point and mouse offset are set in the drop context before DropObject runs. They
        // are changed only when the drop gives them.
        if (j.contains("pick")) {
            auto v = Numbers(j["pick"], Member(path, "pick"), 3);
            ctx.pickLocal = CQzPoint3D(v[0], v[1], v[2]);
        }
        if (j.contains("mouse")) {
            auto v = Numbers(j["mouse"], Member(path, "mouse"), 2);
            ctx.mouseDx = v[0];
            ctx.mouseDz = v[1];
        }
        QzSceneEvent event;
        event.kind = "drop";
        event.object = obj->GetGUID();
        event.hit = hit ? hit->GetGUID() : std::string();
        // `placed` holds what DropObject returns.
        event.placed = QzHost::Instance().DropObject(obj, hit, m);
        Record(event);
    }

    // A whole drag of one object by `delta`, then the scene settles.
    void Move(const json& j, const std::string& path) {
        Obj(j, path);
        Allowed(j, path, {"object", "delta", "comment"});
        if (!j.contains("object")) Fail(path, "missing 'object' (the GUID of the moved object)");
        if (!j.contains("delta")) Fail(path, "missing 'delta' ([dx, dy, dz])");
        CPO_QZ* obj = Find(j["object"], Member(path, "object"));
        // An object whose parent is not the scene root is refused, so children cannot be moved
        // this way.
        if (obj->GetParent() != GetQzMc()->PointerGetScenePointer())
            Fail(Member(path, "object"), "only a piece (an object under the room) can be moved");
        auto v = Numbers(j["delta"], Member(path, "delta"), 3);
        QzHost& host = QzHost::Instance();
        // The scene settles first, so the move starts from a scene in the state a user's drag
        // would meet.
        host.RunUntilSettled();  // a move meets a planned scene, as a drop does
        // The object is looked up again by its GUID after settling, so the move uses whatever
        // object holds that GUID now, not the pointer taken before.
        obj = Find(j["object"], Member(path, "object"));
        QzSceneEvent event;
        event.kind = "move";
        event.object = obj->GetGUID();
        // The delta is kept in the event together with its result.
        for (int a = 0; a < 3; ++a) event.delta[a] = v[static_cast<size_t>(a)];
        event.placed = host.MoveObject(obj, CQzPoint3D(v[0], v[1], v[2]));
        // The drag ends before the second settle, which brings the scene to rest after the move.
        host.EndMove();
        host.RunUntilSettled();
        Record(event);
    }

    // Where the object stands after its drop or move, as the report shows it.
    static void Record(QzSceneEvent event) {
        if (CPO_QZ* obj = GetQzMc()->SearchLObyGuid(event.object, -1)) {
            event.position[0] = obj->GetPosX();
            event.position[1] = obj->GetPosY();
            event.position[2] = obj->GetPosZ();
            event.rotation[0] = obj->GetRotX();
            event.rotation[1] = obj->GetRotY();
            event.rotation[2] = obj->GetRotZ();
        }
        QzHost::Instance().SceneEvents().push_back(event);
    }
};

// ---------------------------------------------------------------- saving

ojson SaveValues(const QzObjectData& d, const std::set<long>& skipDoubles, const std::set<long>& skipTexts) {
    // Longs are written in full. Doubles and texts leave out the skipped indices. Each group that
    // ends up empty is left out, and so is "values" when all are empty. The indices are written as
    // decimal strings, which IndexKey reads back.
    ojson v = ojson::object();
    if (!d.longs.empty()) {
        ojson m = ojson::object();
        for (const auto& [i, x] : d.longs) m[std::to_string(i)] = x;
        v["long"] = m;
    }
    ojson dm = ojson::object();
    for (const auto& [i, x] : d.doubles)
        if (!skipDoubles.count(i)) dm[std::to_string(i)] = x;
    if (!dm.empty()) v["double"] = dm;
    ojson tm = ojson::object();
    for (const auto& [i, x] : d.strings)
        if (!skipTexts.count(i)) tm[std::to_string(i)] = x;
    if (!tm.empty()) v["text"] = tm;
    return v;
}

// A feature is written plainly when reading it back gives the same type.
// Doubles are written with a decimal point, so they come back as doubles.
ojson SaveFeature(const std::string& name, const QzFeatureValue& v) {
    // A text is always written plainly, since Features reads any plain string as text.
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto l = std::get_if<long>(&v)) {
        // A long under a name ending in "_D" or "_S" is written as {"long": v}. Written plainly,
        // it would come back as a double or be refused.
        if (name.ends_with("_D") || name.ends_with("_S")) return ojson{{"long", *l}};
        return *l;
    }
    double x = std::get<double>(v);
    // Likewise, a double under "_L" or "_S" is written as {"double": x}. Plainly, it would be read
    // as a long or be refused.
    if (name.ends_with("_L") || name.ends_with("_S")) return ojson{{"double", x}};
    return x;
}

// Writes the members that objects and the room share: values without the skipped indices,
// features, keys and tables. Each is left out when it is empty.
void SaveCommon(ojson& o, const QzObjectData& d, const std::set<long>& skipDoubles = {},
                const std::set<long>& skipTexts = {}) {
    ojson v = SaveValues(d, skipDoubles, skipTexts);
    if (!v.empty()) o["values"] = v;
    if (!d.features.empty()) {
        ojson f = ojson::object();
        for (const auto& [k, x] : d.features) f[k] = SaveFeature(k, x);
        o["features"] = f;
    }
    // Keys are written in the order the key container holds them.
    if (!d.keys.empty()) o["keys"] = ojson(std::vector<long>(d.keys.begin(), d.keys.end()));
    std::vector<std::string> names = d.tables.GetNames();
    if (!names.empty()) {
        ojson t = ojson::object();
        for (const std::string& n : names) {
            ojson rows = ojson::array();
            // Each row is written as an array of texts, the form that Tables reads.
            for (const auto& row : d.tables.GetTablePointer(n)->Rows()) rows.push_back(row);
            t[n] = rows;
        }
        o["tables"] = t;
    }
}

ojson Triple(const double v[3]) { return ojson::array({v[0], v[1], v[2]}); }

// Writes one object and, recursively, its children. Class, manufacturer, pair, GUID, position and
// size are always present. Everything else is written only when set, so that Object reads it back
// to the same state.
ojson SaveObject(const CPO_QZ* obj) {
    const QzObjectData& d = HostData(obj);
    ojson o = ojson::object();
    o["class"] = d.classId;
    o["manufacturer"] = d.manufacturerName;
    o["pair"] = ojson::array({d.main, d.sub});
    o["guid"] = d.guid.str();
    // Origin is written only for generated objects. A missing "origin" leaves the host's default
    // when loading.
    if (d.origin == QzOrigin::Generated) {
        o["origin"] = "generated";
        if (!d.creatorGuid.empty()) o["creator"] = d.creatorGuid.str();
    }
    if (d.isGenlinePart) o["genline"] = d.genlineKey;
    o["position"] = Triple(d.pos);
    o["size"] = Triple(d.dim);
    // A rotation of all zeros is left out.
    if (d.rot[0] != 0 || d.rot[1] != 0 || d.rot[2] != 0) o["rotation"] = Triple(d.rot);
    if (d.locked) o["locked"] = true;
    SaveCommon(o, d);
    if (d.expandedOnce) {
        ojson e = ojson::object();
        e["name"] = d.expandedName;
        ojson pairs = ojson::array();
        for (const auto& [m, s] : d.expandedPairs) pairs.push_back(ojson::array({m, s}));
        e["pairs"] = pairs;
        o["expanded"] = e;
    }
    if (d.hasRow) o["row"] = ojson{{"assembly", d.rowAssembly}, {"pair", ojson::array({d.rowMain, d.rowSub})}};
    if (!d.childPtrs.empty()) {
        ojson children = ojson::array();
        // Each child is written in full, in the order the parent holds its children.
        for (const CPO_QZ* c : d.childPtrs) children.push_back(SaveObject(c));
        o["children"] = children;
    }
    return o;
}

}  // namespace

namespace QzScene {

// The text is parsed before the current scene is closed. A file that does not parse therefore
// leaves the open scene as it was.
void LoadText(const std::string& text, const std::string& name) {
    json doc = ParseScene(text, name);
    QzHost& host = QzHost::Instance();
    // Loading starts from an empty scene, so objects from the file cannot meet those of the scene
    // before.
    host.CloseScene();
    try {
        // The parsed document is released only after a load that succeeds.
        Loader(name).Load(doc);
        qzi::ReleaseJson(doc);
    } catch (const QzSceneError&) {
        // No half-loaded scene stays behind.
        host.CloseScene();
        // The scene error goes on unchanged, with its file and path.
        throw;
    } catch (const std::bad_alloc&) {
        // Not the file's fault: the caller sees what it is.
        host.CloseScene();
        throw;
    } catch (const std::exception& e) {
        host.CloseScene();
        // Any other standard exception becomes a scene error naming the file.
        throw QzSceneError(name + ": " + e.what());
    } catch (...) {
        // A module's drop may throw anything; the caller still gets a scene error.
        host.CloseScene();
        throw QzSceneError(name + ": loading failed with an unknown error");
    }
}

void LoadFile(const std::string& path) {
    // A directory opens as a file and reads as nothing, which the parser would
    // call a syntax error.
    std::error_code ec;
    // The error code form keeps a path that cannot be checked from throwing here. fopen then
    // reports that path.
    if (std::filesystem::is_directory(path, ec)) throw QzSceneError(path + ": is a directory, not a scene file");
    // The file is closed by the unique_ptr on every path out, the throws below included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) throw QzSceneError(path + ": cannot be opened: " + std::strerror(errno));
    std::string text;
    // The file is read in 64 KiB pieces until fread returns 0, at end of file or on error.
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, n);
    // A short read is told apart from end of file by ferror, so a read error is not taken as a
    // truncated scene.
    if (std::ferror(f.get())) throw QzSceneError(path + ": cannot be read: " + std::strerror(errno));
    LoadText(text, path);
}

// Writes the scene in the form LoadText reads: version 1, the developer flag, the room, the pieces
// and, when there are entries, the range-in list. Members keep their insertion order because
// ordered_json is used.
std::string SaveText() {
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    const QzObjectData& rd = HostData(root);
    ojson doc = ojson::object();
    doc["version"] = 1;
    doc["developer"] = GetQzMc()->IsDeveloperMode();

    ojson room = ojson::object();
    room["guid"] = rd.guid.str();
    // Height and text are written only when the root holds them.
    if (rd.doubles.count(kRoomHeight)) room["height"] = rd.doubles.at(kRoomHeight);
    if (rd.strings.count(kRoomText)) room["text"] = rd.strings.at(kRoomText);
    ojson walls = ojson::array(), furniture = ojson::array();
    for (const QzContactBox& b : rd.contactBoxes) {
        // Only fixed boxes are written. Boxes that are not fixed are left out of the file.
        if (!b.fixed) continue;
        ojson e = ojson::object();
        e["id"] = b.id;
        e["box"] = ojson::array({b.x, b.y, b.z, b.dx, b.dy, b.dz});
        (b.id == kWallBoxId ? walls : furniture).push_back(e);
    }
    if (!walls.empty()) room["walls"] = walls;
    if (!furniture.empty()) room["furniture"] = furniture;
    // The height and text indices are skipped, since they were already written as "height" and
    // "text".
    SaveCommon(room, rd, {kRoomHeight}, {kRoomText});
    doc["room"] = room;

    ojson pieces = ojson::array();
    // Pieces are always written, even as an empty array, each through SaveObject with its subtree.
    for (const CPO_QZ* c : rd.childPtrs) pieces.push_back(SaveObject(c));
    doc["pieces"] = pieces;

    CQzRangeInList& range = QzHost::Instance().RangeInList();
    // The "range_in" member is written only when the list has entries.
    if (range.GetCount() > 0) {
        ojson r = ojson::array();
        for (long i = 0; i < range.GetCount(); ++i) {
            const CQzRangeInEntry* e = range.GetEntry(i);
            r.push_back(ojson{{"guid", e->GetLOGuid()}, {"group", e->GetMainGroupID()}});
        }
        doc["range_in"] = r;
    }
    // Texts from a catalogue that is not UTF-8 come out replaced, not thrown.
    return doc.dump(2, ' ', false, ojson::error_handler_t::replace) + "\n";
}

}  // namespace QzScene
