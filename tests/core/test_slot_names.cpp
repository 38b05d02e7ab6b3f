// Each host value slot and each finish number has one name, in
// core/module_numbers.h. A class that names a slot again under a name of its
// own hides from the reader that two classes share it, so the sources are read
// for private names used as a value index or a finish number. That the table
// itself names each number once is checked in test_module_numbers.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/module_numbers.h"
#include "module_numbers_table.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(PELVOK_EXAMPLES_DIR).parent_path();

using pelvok_test::ReadFile;

// The text without comments and string literals, lines kept: a comment may
// quote a number or a call to explain it.
std::string Code(const std::string& text) {
    std::string out;
    enum { PLAIN, LINE, BLOCK, TEXT, CHAR } state = PLAIN;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case PLAIN:
                if (c == '/' && next == '/') state = LINE, ++i;
                else if (c == '/' && next == '*') state = BLOCK, ++i;
                else if (c == '"') state = TEXT, out += "\"\"";
                else if (c == '\'') state = CHAR, out += "' '";
                else out += c;
                break;
            case LINE:
                if (c == '\n') state = PLAIN, out += c;
                break;
            case BLOCK:
                if (c == '*' && next == '/') state = PLAIN, ++i;
                else if (c == '\n') out += c;
                break;
            case TEXT:
            case CHAR:
                if (c == '\\') ++i;
                else if (c == (state == TEXT ? '"' : '\'')) state = PLAIN;
                break;
        }
    }
    return out;
}

// A source file of the module, by its path below the root.
struct Source {
    std::string path;
    std::string code;
};

std::vector<Source> ModuleSources() {
    std::vector<Source> out;
    for (const char* dir : {"core", "objects", "init", "module"}) {
        if (!fs::exists(kRoot / dir)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const fs::path& p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            if (p == kRoot / "core" / "module_numbers.h") continue;
            out.push_back({fs::relative(p, kRoot).string(), Code(ReadFile(p))});
        }
    }
    return out;
}

int LineOf(const std::string& code, size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(pos), '\n'));
}

// Every numbered long or int constant the sources define: name to numbers.
std::map<std::string, std::set<long>> PrivateConstants(const std::vector<Source>& sources) {
    // A declaration may name several: "constexpr long A = 1, B = 2;".
    const std::regex declaration(R"(constexpr (?:long|int) ([^;]*);)");
    const std::regex item(R"((?:^|,)\s*(\w+)\s*(?:=\s*|\{\s*)(-?\d+)\s*\}?\s*(?=,|$))");
    std::map<std::string, std::set<long>> out;
    for (const Source& s : sources) {
        for (auto d = std::sregex_iterator(s.code.begin(), s.code.end(), declaration); d != std::sregex_iterator();
             ++d) {
            const std::string list = (*d)[1].str();
            for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
                out[(*it)[1].str()].insert(std::stol((*it)[2].str()));
        }
    }
    return out;
}

// The top-level arguments of the call whose opening parenthesis is at `open`.
std::vector<std::string> Arguments(const std::string& code, size_t open) {
    std::vector<std::string> out(1);
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ > 0) out.back() += c;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) break;
            out.back() += c;
        } else if (c == ',' && depth == 1) {
            out.emplace_back();
        } else if (depth > 0) {
            out.back() += c;
        }
    }
    for (std::string& a : out) {
        const size_t b = a.find_first_not_of(" \t\n");
        const size_t e = a.find_last_not_of(" \t\n");
        a = b == std::string::npos ? "" : a.substr(b, e - b + 1);
    }
    return out;
}

bool QualifiedBy(const std::string& name, const std::string& ns) {
    return name.rfind(ns + "::", 0) == 0 || name.rfind("pelvok::" + ns + "::", 0) == 0;
}

std::string LastPart(const std::string& name) {
    const size_t p = name.rfind("::");
    return p == std::string::npos ? name : name.substr(p + 2);
}

// The places where a value index or a finish number is given by a name the
// table does not own (a private constant) or by a bare number, and the
// private constants defined as one of the table's.
std::vector<std::string> SecondNames(const std::vector<Source>& sources, const std::set<long>& finishes) {
    const std::map<std::string, std::set<long>> privates = PrivateConstants(sources);
    const std::regex identifier(R"([A-Za-z_][\w:]*)");
    const std::regex number(R"(-?\d+)");
    // The index is the first argument of the host's value calls (a data
    // table's GetString(column, row, ...) is none).
    const std::regex valueCall(
        R"(\b(?:(?:Add|Del)(?:String|Long|Double)(?:Temp)?|(?:Get|Exists)(?:String|Long|Double)(?:Local|Global|Temp)|GetVarGlobalTemp\(\)->(?:Get|Set)Long)\s*\()");
    // The finish number is an argument of the calls that read, write or offer
    // a finish (GetAusfuehrung, GetAusfuehrungKey, SetAusfuehrung, Finish, ...).
    const std::regex finishCall(R"(\b\w*(?:Ausf\w*|Finish\w*)\s*\()");
    const std::regex alias(R"(constexpr (?:long|int) (\w+)\s*=\s*(?:pelvok::)?(?:val|finish)::\w+\s*;)");

    std::vector<std::string> out;
    auto report = [&](const Source& s, size_t pos, const std::string& what) {
        out.push_back(s.path + ":" + std::to_string(LineOf(s.code, pos)) + ": " + what);
    };
    for (const Source& s : sources) {
        for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), valueCall); it != std::sregex_iterator();
             ++it) {
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            const std::string index = Arguments(s.code, open).front();
            if (std::regex_match(index, number))
                report(s, open, "value index " + index + " as a bare number");
            else if (std::regex_match(index, identifier) && !QualifiedBy(index, "val") &&
                     privates.count(LastPart(index)))
                report(s, open, "value index by the private name " + index);
        }
        for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), finishCall); it != std::sregex_iterator();
             ++it) {
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            for (const std::string& a : Arguments(s.code, open)) {
                if (std::regex_match(a, number) && finishes.count(std::stol(a)))
                    report(s, open, "finish " + a + " as a bare number");
                if (!std::regex_match(a, identifier) || QualifiedBy(a, "finish")) continue;
                auto p = privates.find(LastPart(a));
                if (p == privates.end()) continue;
                for (long n : p->second)
                    if (finishes.count(n)) report(s, open, "finish " + std::to_string(n) + " by the private name " + a);
            }
        }
        for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), alias); it != std::sregex_iterator(); ++it)
            report(s, static_cast<size_t>(it->position()), "second name " + (*it)[1].str() + " for a constant of the table");
    }
    return out;
}

std::string Lines(const std::vector<std::string>& places) {
    std::string out;
    for (const std::string& p : places) out += "\n  " + p;
    return out;
}

class SlotNames : public ::testing::Test {
protected:
    void SetUp() override {
        for (const pelvok_test::NumberedConstant& c :
             pelvok_test::NumberedConstants(pelvok_test::ModuleNumbersText())) {
            if (c.ns == "val") values.push_back(c);
            if (c.ns == "finish") finishes.push_back(c), finishNumbers.insert(c.number);
        }
    }
    std::vector<pelvok_test::NumberedConstant> values;
    std::vector<pelvok_test::NumberedConstant> finishes;
    std::set<long> finishNumbers;
};

// The header is read by its own pattern: a read that found nothing, or other
// numbers than the compiler sees, would pass anything.
TEST_F(SlotNames, TheTableIsReadAsCompiled) {
    ASSERT_GT(values.size(), 80u);
    ASSERT_GT(finishes.size(), 60u);
    const std::map<std::string, long> compiled = {
        {"MODEL", pelvok::val::MODEL},
        {"DRAWN_ADDITION_Z", pelvok::val::DRAWN_ADDITION_Z},
        {"ROOM_HEIGHT", pelvok::val::ROOM_HEIGHT},
        {"HANDLE_GROOVE_POSITION", pelvok::val::HANDLE_GROOVE_POSITION},
        {"KORPUSFARBE", pelvok::finish::KORPUSFARBE},
        {"SCHUBKASTEN_RUECKENTEIL", pelvok::finish::SCHUBKASTEN_RUECKENTEIL}};
    for (const auto& [name, number] : compiled) {
        long read = 0;
        for (const pelvok_test::NumberedConstant& c : values) read = c.name == name ? c.number : read;
        for (const pelvok_test::NumberedConstant& c : finishes) read = c.name == name ? c.number : read;
        EXPECT_EQ(read, number) << name;
    }
}

TEST_F(SlotNames, NoSourceNamesASlotOrFinishOfItsOwn) {
    const std::vector<Source> sources = ModuleSources();
    ASSERT_GT(sources.size(), 100u);
    const std::vector<std::string> found = SecondNames(sources, finishNumbers);
    EXPECT_TRUE(found.empty()) << "use the constant of core/module_numbers.h:" << Lines(found);
}

// The check catches what it is for: sources that name a slot or a finish of
// their own.
TEST_F(SlotNames, TheChecksCatchASecondName) {
    struct Case {
        std::string code;
        size_t found;
    };
    const Case cases[] = {
        {"constexpr long DRAWN_X = 10560;\nvoid F(CPO_QZ& p) { p.AddDouble(DRAWN_X, 1.0, true); }", 1},
        {"constexpr long A = 1, TOP = 10562;\nvoid F(CPO_QZ* p) { p->DelDouble(TOP); }", 1},
        {"void F(CPO_QZ* p) { p->GetLongLocal(10779, 0); }", 1},
        {"constexpr long SIDE = 10900;\nlong F() { return GetVarGlobalTemp()->GetLong(SIDE, 0); }", 1},
        {"std::string F(const CJxStringDataTable* t) { return t->GetString(0, 0, \"\"); }", 0},
        {"constexpr long COLOUR = 557;\nvoid F(CPO_QZ* p) { GetDaUtil()->GetAusfuehrung(p, COLOUR, false); }", 1},
        {"void F(CPO_QZ* p) { fitting::Finish(*p, 521); }", 1},
        {"constexpr long CABINET_VARIANT = finish::RUECKWANDVARIANTE;", 1},
        {"void F(CPO_QZ* p) { p->AddDouble(val::DRAWN_ADDITION_X, 1.0, true); }", 0},
        {"constexpr long MAIN = 545, SUB = 351;\nvoid F() { Make(MAIN, SUB); }", 0},
        {"void F(CPO_QZ* p) { GetDaUtil()->GetAusfuehrung(p, finish::KORPUSFARBE, false); }  // AddLong(3, 1)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondNames({{"planted.cpp", Code(c.code)}}, finishNumbers).size(), c.found) << c.code;
}

}  // namespace
