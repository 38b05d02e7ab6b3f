// Every key text of core/keys.h is spelt once: a class that writes one of them
// as a literal of its own would go on compiling after the table's spelling
// changed, and the host would no longer find its conflict, column or table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(PELVOK_EXAMPLES_DIR).parent_path();

using pelvok_test::ReadFile;

// The key texts of the table: constant name by text.
std::map<std::string, std::string> KeyTexts() {
    const std::string table = ReadFile(kRoot / "core" / "keys.h");
    const std::regex constant(R"re(inline const std::string ([A-Za-z_0-9]+) = "([^"]*)";)re");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), constant); it != std::sregex_iterator(); ++it)
        out[(*it)[2].str()] = (*it)[1].str();
    return out;
}

// The line without its comment: a comment may quote a key to explain it.
std::string Code(const std::string& line, bool& inBlock) {
    std::string out;
    bool inText = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (inBlock) {
            if (c == '*' && next == '/') inBlock = false, ++i;
            continue;
        }
        if (inText) {
            out += c;
            if (c == '\\' && next != '\0') out += line[++i];
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '/' && next == '/') break;
        if (c == '/' && next == '*') {
            inBlock = true;
            ++i;
            continue;
        }
        if (c == '"') inText = true;
        out += c;
    }
    return out;
}

// Calls visit(place, text) for every string literal in the module's sources
// outside comments and includes; place is "file:line".
template <class Visit>
void ForEachLiteral(Visit visit) {
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const char* dir : {"core", "objects", "module", "init"}) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const fs::path& p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            if (p == kRoot / "core" / "keys.h") continue;
            std::istringstream lines(ReadFile(p));
            std::string raw;
            bool inBlock = false;
            for (int n = 1; std::getline(lines, raw); ++n) {
                const std::string line = Code(raw, inBlock);
                if (line.find("#include") != std::string::npos) continue;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator();
                     ++it)
                    visit(fs::relative(p, kRoot).string() + ":" + std::to_string(n), (*it)[1].str());
            }
        }
    }
}

// The places, "file:line: literal (constant)", where a source spells a key text.
std::vector<std::string> LiteralsOf(const std::map<std::string, std::string>& keys) {
    std::vector<std::string> found;
    ForEachLiteral([&](const std::string& place, const std::string& text) {
        auto key = keys.find(text);
        if (key != keys.end()) found.push_back(place + ": \"" + key->first + "\" (keys::" + key->second + ")");
    });
    return found;
}

TEST(KeyLiterals, NoSourceSpellsAKeyTextOfTheTable) {
    const std::map<std::string, std::string> keys = KeyTexts();
    // The table is read by its own pattern: an empty read would pass anything.
    ASSERT_GT(keys.size(), 100u);
    ASSERT_EQ(keys.count("ARTIKELNICHTGEFUNDEN"), 1u);

    std::string report;
    for (const std::string& place : LiteralsOf(keys)) report += "\n  " + place;
    EXPECT_TRUE(report.empty()) << "use the constant of core/keys.h instead of the literal:" << report;
}

// A feature text of the module ("PELVOK_..."), like a key, has one constant:
// two spellings could drift apart, and one object would write what another
// no longer reads.
TEST(KeyLiterals, EachFeatureTextIsSpeltOnce) {
    const std::regex feature(R"(PELVOK_[A-Z0-9_]+)");
    std::map<std::string, std::vector<std::string>> places;
    ForEachLiteral([&](const std::string& place, const std::string& text) {
        if (std::regex_match(text, feature)) places[text].push_back(place);
    });
    // Read by its own pattern: finding nothing would pass anything.
    ASSERT_GT(places.size(), 100u);
    ASSERT_EQ(places.count("PELVOK_GRAFIKNAME_S"), 1u);

    std::string report;
    for (const auto& [text, at] : places) {
        if (at.size() < 2) continue;
        report += "\n  \"" + text + "\":";
        for (const std::string& place : at) report += " " + place;
    }
    EXPECT_TRUE(report.empty()) << "give each feature text one constant and use it:" << report;
}

}  // namespace
