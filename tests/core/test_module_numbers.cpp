// core/module_numbers.h gives every number one name within its store: two
// names for one value slot, finish, option key or role code would let two
// classes share a number without the reader seeing it. The header is read as
// text, so a constant added later is checked without a change here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/module_numbers.h"

namespace fs = std::filesystem;

namespace {

struct Constant {
    std::string ns;
    std::string name;
    long number = 0;
};

std::string HeaderText() {
    std::ifstream in(fs::path(PELVOK_EXAMPLES_DIR).parent_path() / "core" / "module_numbers.h", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The numbered constants of every namespace inside pelvok, comments dropped.
// A namespace ends at the first line that starts with "}".
std::vector<Constant> NumberedConstants(const std::string& header) {
    const std::regex opening(R"(^namespace (\w+) \{)");
    const std::regex constant(R"(inline constexpr long (\w+) = (-?\d+);)");
    std::vector<Constant> out;
    std::string ns;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find("//"));
        std::smatch m;
        if (std::regex_search(line, m, opening)) {
            ns = m[1].str() == "pelvok" ? "" : m[1].str();
        } else if (line.rfind("}", 0) == 0) {
            ns.clear();
        } else if (!ns.empty() && std::regex_search(line, m, constant)) {
            out.push_back({ns, m[1].str(), std::stol(m[2].str())});
        }
    }
    return out;
}

// The store a constant's number lives in. Mostly its namespace; where one
// namespace names numbers of two stores they are told apart, and where two
// namespaces name numbers of one store they are put together.
std::string StoreOf(const Constant& c) {
    if (c.ns == "val") {
        // The object's temporaries and the host's global temporaries are
        // stores of their own beside its values.
        if (c.name.rfind("TMP_", 0) == 0) return "val temporaries";
        if (c.name == "DROP_SIDE") return "global temporaries";
        return "val";
    }
    // Option and marker keys are both keys of the object; the room's and a
    // neighbour's contact-box ids are not keys.
    if (c.ns == "mark" && (c.name == "WALL" || c.name == "SIDE_UNIT")) return "contact boxes";
    if (c.ns == "opt" || c.ns == "mark") return "keys";
    return c.ns;
}

// "store: A = B (number)" for every number a store names twice.
std::vector<std::string> NamedTwice(const std::vector<Constant>& constants) {
    std::map<std::pair<std::string, long>, std::string> first;
    std::vector<std::string> out;
    for (const Constant& c : constants) {
        const std::string qualified = c.ns + "::" + c.name;
        auto [it, added] = first.emplace(std::make_pair(StoreOf(c), c.number), qualified);
        if (!added)
            out.push_back(StoreOf(c) + ": " + it->second + " = " + qualified + " (" + std::to_string(c.number) + ")");
    }
    return out;
}

std::string Lines(const std::vector<std::string>& found) {
    std::string out;
    for (const std::string& f : found) out += "\n  " + f;
    return out;
}

TEST(ModuleNumbers, EveryStoreNamesEachNumberOnce) {
    const std::vector<Constant> constants = NumberedConstants(HeaderText());
    // A read that found nothing, or other numbers than the compiler sees,
    // would pass anything.
    std::map<std::string, int> perNamespace;
    for (const Constant& c : constants) ++perNamespace[c.ns];
    for (const char* ns : {"val", "fitting_role", "drop_side", "pick", "opt", "mark", "finish"})
        EXPECT_GT(perNamespace[ns], 0) << ns;
    const std::map<std::string, long> compiled = {
        {"val::MODEL", pelvok::val::MODEL},
        {"val::TMP_FRONT_WIDTH", pelvok::val::TMP_FRONT_WIDTH},
        {"opt::TROUSER_PULLOUT_INSERT", pelvok::opt::TROUSER_PULLOUT_INSERT},
        {"mark::FRONT_FITTING", pelvok::mark::FRONT_FITTING},
        {"finish::RUECKWANDVARIANTE", pelvok::finish::RUECKWANDVARIANTE},
        {"drop_side::RIGHT", pelvok::drop_side::RIGHT}};
    for (const auto& [name, number] : compiled) {
        long read = -1;
        for (const Constant& c : constants) read = c.ns + "::" + c.name == name ? c.number : read;
        EXPECT_EQ(read, number) << name;
    }

    const std::vector<std::string> twice = NamedTwice(constants);
    EXPECT_TRUE(twice.empty()) << "core/module_numbers.h names a number twice:" << Lines(twice);
}

// The check finds a number named twice in one store, and only there.
TEST(ModuleNumbers, ANumberNamedTwiceInOneStoreIsFound) {
    struct Case {
        const char* what;
        std::string header;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"two finish names",
         "namespace finish {\ninline constexpr long RUECKWANDVARIANTE = 501;\n"
         "inline constexpr long RUECKWANDFARBE = 501;  // = 514\n}  // namespace finish\n",
         {"finish: finish::RUECKWANDVARIANTE = finish::RUECKWANDFARBE (501)"}},
        {"an option key and a marker key",
         "namespace opt {\ninline constexpr long MIRROR = 22003029;\n}  // namespace opt\n"
         "namespace mark {\ninline constexpr long DOOR_LEAF = 22003029;\n}  // namespace mark\n",
         {"keys: opt::MIRROR = mark::DOOR_LEAF (22003029)"}},
        {"a value and a temporary",
         "namespace val {\ninline constexpr long DRAWN_ADDITION_X = 10560;\n"
         "inline constexpr long TMP_FRONT_WIDTH = 10560;\n}  // namespace val\n",
         {}},
        {"two namespaces of their own",
         "namespace fitting_role {\ninline constexpr long FITTING = 4;\n}  // namespace fitting_role\n"
         "namespace drop_side {\ninline constexpr long LEFT = 4;\n}  // namespace drop_side\n",
         {}},
        {"a number in a comment",
         "namespace finish {\ninline constexpr long KORPUSFARBE = 505;\n"
         "// inline constexpr long KORPUSFARBE_ALT = 505;\n}  // namespace finish\n",
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NamedTwice(NumberedConstants(c.header)), c.found) << c.what;
}

}  // namespace
