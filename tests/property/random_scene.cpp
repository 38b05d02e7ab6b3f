/*
 * Produces repeatable input for property tests: a JSON scene drawn from a seed, a catalogue copied
 * from a directory with some data lines cut, and a deeply nested scene built as text. A Generator
 * uses one Random for all draws, so the same seed and config give the same scene only while the
 * order of draws stays fixed. Scene draws the room and pieces first, recording every GUID it
 * issues, and only then draws range and drop entries that refer back to them.
 */
#include "random_scene.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace property_test {

using nlohmann::json;

namespace {

// Host kinds, drawn by ClassId for picks 70 to 92 of its Below(100).
const std::vector<long> kHostKinds = {0, 30000, 30001, 30010, 30013, 30016, 30017, 91000, 100030, 100031};
const std::vector<long> kUnknownIds = {22999999, 22000000, -1, 5, 123456789, LONG_MAX};

// The largest doubles stand where values were that no kept seed picks (the
// usual draws give the ordinary ones anyway; far positions stay with -1e15 and
// 1e300), so every seed draws as before; a size and a position at the edge add
// up beyond the doubles.
const std::vector<double> kSizes = {0,       -1,   -600, 1,    19,       300,  350,  580,  600,
                                    DBL_MAX, 1000, 1800, 2000, -DBL_MAX, 3000, 4.5,  1e6,  1e9,
                                    1e15, 1e300, -1e300};
const std::vector<double> kPositions = {0, 19, 100, -500, DBL_MAX, 2000, -DBL_MAX, -1e15, 1e300};
// Turns include multiples of a full circle and values far past where doubles hold every integer.
const std::vector<double> kTurns = {0, 90, 180, 270, -90, 45, 360, 720, 30.5, 1e21, -1e21, 1e300, 4.5e15};

const std::vector<long> kLongs = {0, 1, -1, 2, 3, 4, 100, 1000, 1LL << 53, LONG_MAX, LONG_MIN};
const std::vector<double> kDoubles = {0, 1.5, -1, 19, 600, 1e300, -1e300, 1e-300};
// Texts include the empty one, number-like texts beyond any double or long range, one with
// non-ASCII bytes and one of 600 characters.
const std::vector<std::string> kTexts = {"",      "M1",         "M2",  "X",      "Weiss", "Eiche",
                                         "Alu_metallic", "RAL_9010_x", "RAL_", "L",      "R",     "1",
                                         "-1",    "1e400", "99999999999999999999999", "\xC3\xA4\xE2\x82\xAC",
                                         std::string(600, 'w')};
// Value indexes the host and the module read, and a few nobody reads.
const std::vector<long> kValueIndexes = {1500, 1505, 1508, 1517, 1000, 1001, 1003, 2002, 2700, 4003, 4312, 10491, 10493, 10499, 10500, 10501,
                                         10542, 10560, 10580, 10640, 10646, 10700, 10754, 10756, 10757, 10758,
                                         10781, 10782, 10790, 13270, 14099, 21209, 22001000, 22001005, 22001010,
                                         22001020, 22001030, 22002000, -10020, -6012, 7, -7};
const std::vector<long> kFinishes = {0, 1, 500, 508, 511, 512, 535, 999};
const std::vector<std::string> kFeatures = {"PELVOK_ANSCHLAG_S",          "PELVOK_ANZAHL_MITTELSEITEN_L",
                                            "PELVOK_SOCKEL_EINSTAND_LINKS_D", "PELVOK_ZARGE_DZ_D",
                                            "PELVOK_FITTINGBREITE_S",     "PELVOK_AUSSENSEITE_RICHTUNG_S",
                                            "PELVOK_INNENBEREICH_KUERZUNG_D", "PLAIN"};
const std::vector<long> kKeys = {1508, 1511, 1512, 22003494, 100030, 0, -1};
const std::vector<std::string> kFittingKinds = {"FITTING_KORPUS_INNEN", "FITTING_KORPUS_FRONT", "X"};
const std::vector<std::string> kElementTypes = {"EB", "", "SK", "DT", "KL"};
// Articles of the example catalogue's programme and a few it does not know.
const std::vector<std::string> kArticles = {"DTS50", "DTS100", "DTS60-235", "DTSECK", "WR60", "AS-M1", "KA-ART", "X", ""};
const std::vector<std::string> kRoomTexts = {"", "Schlafzimmer", "600", "19;600", "ABC_DEF"};

// Most option keys come from a block starting at 22003000, the rest from a second block starting
// at 22003490.
long OptionKey(Random& r) {
    return r.Chance(80) ? 22003000 + static_cast<long>(r.Below(33)) : 22003490 + static_cast<long>(r.Below(10));
}

json Triple(Random& r, const std::vector<double>& from) { return json::array({r.Pick(from), r.Pick(from), r.Pick(from)}); }

// Mostly ordinary numbers, now and then a hostile one.
double Size(Random& r) { return r.Chance(85) ? static_cast<double>(r.Below(3000)) : r.Pick(kSizes); }
double Position(Random& r) {
    return r.Chance(85) ? static_cast<double>(r.Below(4000)) - 1000.0 : r.Pick(kPositions);
}

// Builds a GUID-shaped text from random parts: the third and fourth groups start with a fixed 4
// and 8, and the last group takes the low 48 bits of Next. The result is 38 characters, so it fits
// g with its terminator.
std::string FixedGuid(Random& r) {
    char g[40];
    std::snprintf(g, sizeof g, "{%08X-%04X-4%03X-8%03X-%012llX}", static_cast<unsigned>(r.Below(0xFFFFFFFFu)),
                  static_cast<unsigned>(r.Below(0xFFFF)), static_cast<unsigned>(r.Below(0xFFF)),
                  static_cast<unsigned>(r.Below(0xFFF)), static_cast<unsigned long long>(r.Next() & 0xFFFFFFFFFFFFull));
    return g;
}

// A GUID of the host's own counter form, now and then at the top of its range.
std::string CounterGuid(Random& r) {
    static const std::vector<unsigned long long> kHigh = {0, 0, 0, 0, 0, 0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                                          0xFFFFFFFF};
    const unsigned long long high = r.Pick(kHigh);
    const unsigned long long low = r.Chance(50) ? r.Below(64) : 0xFFFFFFFFFFFFull;
    char g[40];
    std::snprintf(g, sizeof g, "{%08llX-0000-4000-8000-%012llX}", high, low);
    return g;
}

// Holds the config by reference, so the config must outlive the generator, as it does in
// RandomScene. m_guids records every GUID that Guid returns, duplicates included, so later draws
// can refer back to them.
class Generator {
public:
    Generator(uint64_t seed, const GeneratorConfig& config) : m_r(seed), m_config(config) {}

    json Scene() {
        json doc = json::object();
        if (m_r.Chance(50)) doc["version"] = 1;
        if (m_r.Chance(30)) doc["developer"] = m_r.Chance(50);
        if (m_r.Chance(90)) doc["room"] = Room();
        json pieces = json::array();
        const size_t n = m_r.Below(static_cast<size_t>(m_config.maxPieces) + 1);
        for (size_t i = 0; i < n; ++i) pieces.push_back(Object(1, true));
        doc["pieces"] = pieces;
        // range_in and drop pick from m_guids, so they appear only once some object or fitting has
        // drawn a GUID.
        if (!m_guids.empty() && m_r.Chance(20)) {
            json range = json::array();
            range.push_back({{"guid", m_r.Pick(m_guids)}, {"group", static_cast<long>(m_r.Below(4))}});
            doc["range_in"] = range;
        }
        if (!m_guids.empty() && m_r.Chance(15)) {
            json drop = {{"object", m_r.Pick(m_guids)}};
            if (m_r.Chance(40)) drop["hit"] = m_r.Pick(m_guids);
            drop["position"] = json::array({Position(m_r), Position(m_r), Position(m_r)});
            drop["rotation"] = json::array({0, 0, m_r.Pick(kTurns)});
            doc["drop"] = drop;
        }
        return doc;
    }

private:
    Random m_r;
    const GeneratorConfig& m_config;
    std::vector<std::string> m_guids;

    json Box(bool wall) {
        json b = json::object();
        // Wall boxes never carry an id; other boxes mostly take 10 plus a draw below 5.
        if (!wall && m_r.Chance(50)) b["id"] = m_r.Chance(80) ? 10 + static_cast<long>(m_r.Below(5)) : m_r.Pick(kLongs);
        b["box"] = json::array({Position(m_r), Position(m_r), Position(m_r), Size(m_r), Size(m_r), Size(m_r)});
        return b;
    }

    json Room() {
        json room = json::object();
        if (m_r.Chance(70)) room["height"] = m_r.Chance(90) ? 2000.0 + static_cast<double>(m_r.Below(1000)) : m_r.Pick(kSizes);
        if (m_r.Chance(40)) room["text"] = m_r.Pick(kRoomTexts);
        for (const char* list : {"walls", "furniture"}) {
            if (!m_r.Chance(50)) continue;
            json a = json::array();
            for (size_t i = m_r.Below(3) + 1; i > 0; --i) a.push_back(Box(std::string(list) == "walls"));
            room[list] = a;
        }
        if (m_r.Chance(20)) room["values"] = Values();
        return room;
    }

    json Values() {
        json v = json::object();
        for (const char* type : {"long", "double", "text"}) {
            if (!m_r.Chance(50)) continue;
            json m = json::object();
            // A key can be drawn twice, and the second value then overwrites the first, so a map
            // may hold fewer entries than draws.
            for (size_t i = m_r.Below(4) + 1; i > 0; --i) {
                std::string key = std::to_string(m_r.Pick(kValueIndexes));
                if (std::string(type) == "long")
                    m[key] = m_r.Pick(kLongs);
                else if (std::string(type) == "double")
                    m[key] = m_r.Pick(kDoubles);
                else
                    m[key] = m_r.Pick(kTexts);
            }
            v[type] = m;
        }
        return v;
    }

    json Options() {
        json o = json::object();
        for (size_t i = m_r.Below(4) + 1; i > 0; --i) {
            std::string key = std::to_string(OptionKey(m_r));
            switch (m_r.Below(3)) {
                case 0: o[key] = m_r.Pick(kTexts); break;
                case 1: o[key] = m_r.Pick(kLongs); break;
                default: o[key] = m_r.Pick(kDoubles); break;
            }
        }
        return o;
    }

    json Finishes() {
        json f = json::object();
        for (size_t i = m_r.Below(3) + 1; i > 0; --i) f[std::to_string(m_r.Pick(kFinishes))] = m_r.Pick(kTexts);
        return f;
    }

    json Features() {
        json f = json::object();
        for (size_t i = m_r.Below(3) + 1; i > 0; --i) {
            const std::string& name = m_r.Pick(kFeatures);
            // Names ending in _S get texts and all others numbers, long or double by a Chance(50)
            // draw, so PLAIN always gets a number.
            if (name.size() > 2 && name.compare(name.size() - 2, 2, "_S") == 0)
                f[name] = m_r.Pick(kTexts);
            else if (m_r.Chance(50))
                f[name] = m_r.Pick(kLongs);
            else
                f[name] = m_r.Pick(kDoubles);
        }
        return f;
    }

    // The members an object and a fitting element share.
    void Contents(json& o) {
        if (m_r.Chance(60)) {
            json v = Values();
            // Most objects name a model of the catalogue.
            if (m_r.Chance(80)) v["text"]["10500"] = m_r.Chance(85) ? "M1" : m_r.Pick(kTexts);
            if (m_r.Chance(50)) v["text"]["10501"] = m_r.Pick(kArticles);
            o["values"] = v;
        }
        if (m_r.Chance(30)) o["options"] = Options();
        if (m_r.Chance(30)) o["finishes"] = Finishes();
        if (m_r.Chance(20)) o["features"] = Features();
        if (m_r.Chance(20)) {
            json k = json::array();
            for (size_t i = m_r.Below(3) + 1; i > 0; --i) k.push_back(m_r.Pick(kKeys));
            o["keys"] = k;
        }
        // The row's GUID comes straight from FixedGuid and is not recorded in m_guids, so range
        // and drop never pick it.
        if (m_r.Chance(10)) o["tables"] = {{"Nachbarn_Links", json::array({json::array({FixedGuid(m_r)}), "single"})}};
        if (m_r.Chance(5)) o["locked"] = true;
    }

    // Below(40) chooses the kind. Case 0 gives the root's GUID half the time and otherwise falls
    // through to a counter GUID, and case 1 always gives a counter GUID. Case 2 reuses an issued
    // GUID, or falls through to a fixed one while none exists yet, and every other value gives a
    // fixed one.
    std::string Guid() {
        std::string g;
        switch (m_r.Below(40)) {
            case 0:
                if (m_r.Chance(50)) {
                    g = "{00000000-0000-0000-0000-000000000000}";  // the root's own
                    break;
                }
                [[fallthrough]];
            case 1: g = CounterGuid(m_r); break;
            case 2:
                if (!m_guids.empty()) {
                    g = m_r.Pick(m_guids);  // used twice
                    break;
                }
                [[fallthrough]];
            default: g = FixedGuid(m_r); break;
        }
        // Every result is recorded, a reused one again, so GUIDs already used grow likelier to be
        // picked.
        m_guids.push_back(g);
        return g;
    }

    long ClassId() {
        const size_t pick = m_r.Below(100);
        if (pick < 70) return m_r.Pick(m_config.moduleClasses);
        if (pick < 93) return m_r.Pick(kHostKinds);
        return m_r.Pick(kUnknownIds);
    }

    json Fitting() {
        json e = json::object();
        e["class"] = m_r.Chance(90) ? m_r.Pick(m_config.moduleClasses) : m_r.Pick(kUnknownIds);
        e["x"] = Position(m_r);
        e["z"] = Position(m_r);
        e["w"] = Size(m_r);
        e["h"] = Size(m_r);
        if (m_r.Chance(70)) e["type"] = m_r.Pick(kElementTypes);
        if (m_r.Chance(30)) e["hinge"] = m_r.Chance(50) ? "L" : "R";
        if (m_r.Chance(20)) e["guid"] = Guid();
        Contents(e);
        return e;
    }

    json Object(int depth, bool piece) {
        json o = json::object();
        const long classId =
            piece && !m_config.planningClasses.empty() && m_r.Chance(50) ? m_r.Pick(m_config.planningClasses) : ClassId();
        o["class"] = classId;
        if (m_r.Chance(3)) o["manufacturer"] = m_r.Chance(50) ? "nobody" : "_global";
        if (m_r.Chance(20))
            o["pair"] = json::array({static_cast<long>(m_r.Below(piece ? 20 : 120)), static_cast<long>(m_r.Below(3))});
        if (m_r.Chance(25)) o["guid"] = Guid();
        if (m_r.Chance(80)) o["size"] = json::array({Size(m_r), Size(m_r), Size(m_r)});
        if (m_r.Chance(60)) o["position"] = json::array({Position(m_r), Position(m_r), Position(m_r)});
        if (m_r.Chance(25)) o["rotation"] = Triple(m_r, kTurns);
        Contents(o);
        // Only class 100030 gets fitting elements, and a count of Below(4) equal to 0 gives an
        // empty fittings array.
        if (classId == 100030 && m_r.Chance(70)) {
            o["fitting"] = m_r.Pick(kFittingKinds);
            json a = json::array();
            for (size_t i = m_r.Below(4); i > 0; --i) a.push_back(Fitting());
            o["fittings"] = a;
        }
        if (piece && m_r.Chance(5)) o["genline"] = "Sockelplatte_" + std::to_string(m_r.Below(3));
        if (m_r.Chance(5)) {
            o["origin"] = "generated";
            if (m_r.Chance(50)) o["creator"] = FixedGuid(m_r);
        }
        // Pieces start at depth 1, and children are added while depth is at most maxDepth, so the
        // deepest objects sit at depth maxDepth + 1.
        if (depth <= m_config.maxDepth && m_r.Chance(45)) {
            json children = json::array();
            for (size_t i = m_r.Below(3) + 1; i > 0; --i) children.push_back(Object(depth + 1, false));
            o["children"] = children;
        }
        return o;
    }
};

}  // namespace

json RandomScene(uint64_t seed, const GeneratorConfig& config) { return Generator(seed, config).Scene(); }

std::map<std::string, std::string> RandomCatalogue(uint64_t seed, const std::filesystem::path& dir) {
    // The seed is mixed with a constant so the catalogue's draws differ from the scene's for the
    // same seed.
    Random r(seed ^ 0xC0FFEEull);
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string out, line;
        bool header = true;
        const bool touch = r.Chance(50);
        while (std::getline(in, line)) {
            const bool comment = !line.empty() && line[0] == '#';
            // Comment lines are always kept, as are blank and comment lines before the first other
            // line, which is kept as the header. Once that header passes, header stays false.
            // Files not chosen by touch are copied line for line.
            if (comment || header || !touch) {
                header = header && (comment || line.empty());
                out += line + "\n";
                continue;
            }
            // Below 20 a line is dropped, 20 to 34 cuts it back to its last semicolon, and 30 to
            // 34 then adds an edge value. So pelvok;M1;RG60;;9;600 becomes pelvok;M1;RG60;;9; or,
            // say, pelvok;M1;RG60;;9;1e308, and a line with no semicolon becomes empty.
            const size_t what = r.Below(100);
            if (what < 20) continue;  // removed
            if (what < 35) {
                // emptied, or now and then a number at the edge of the range: the last cell
                static const std::vector<std::string> kEdges = {"9223372036854775807", "-9223372036854775808",
                                                                "9223372036854775000", "1e308", "-1", "0"};
                const size_t semi = line.rfind(';');
                line = semi == std::string::npos ? std::string() : line.substr(0, semi + 1);
                if (what >= 30) line += r.Pick(kEdges);
            }
            out += line + "\n";
        }
        files[entry.path().filename().string()] = out;
    }
    return files;
}

// For depth 2 the text is {"pieces": [{"class": N, "children": [{"class": N}]}]}. Depth 1 gives
// one piece without children, and depth 0 gives an empty pieces list.
std::string NestedSceneText(int depth, long classId) {
    // Built as text: a JSON value this deep would be copied recursively.
    const std::string open = "{\"class\": " + std::to_string(classId);
    std::string text = "{\"pieces\": [";
    for (int level = 1; level <= depth; ++level) text += open + (level < depth ? ", \"children\": [" : "}");
    for (int level = 1; level < depth; ++level) text += "]}";
    return text + "]}";
}

}  // namespace property_test
