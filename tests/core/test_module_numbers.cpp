// core/module_numbers.h gives every number one name within its store: two
// names for one value slot, finish, option key or role code would let two
// classes share a number without the reader seeing it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/module_numbers.h"
#include "module_numbers_table.h"

namespace {

using pelvok_test::NamedTwice;
using pelvok_test::NumberedConstant;
using pelvok_test::NumberedConstants;

// Joins the findings one per indented line, so a failing check lists every name pair on its own
// line; an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& found) {
    std::string out;
    for (const std::string& f : found) out += "\n  " + f;
    return out;
}

TEST(ModuleNumbers, EveryStoreNamesEachNumberOnce) {
    // The header is parsed as text by the shared table reader. The two checks below prove that
    // parse matches the compiler before NamedTwice is trusted.
    const std::vector<NumberedConstant> constants = NumberedConstants(pelvok_test::ModuleNumbersText());
    // A read that found nothing, or other numbers than the compiler sees,
    // would pass anything.
    std::map<std::string, int> perNamespace;
    // operator[] starts an unseen namespace at 0, so any store missing from the parse fails the
    // EXPECT_GT below.
    for (const NumberedConstant& c : constants) ++perNamespace[c.ns];
    for (const char* ns : {"val", "fitting_role", "drop_side", "pick", "opt", "mark", "finish"})
        EXPECT_GT(perNamespace[ns], 0) << ns;
    // A sample from several stores, with each number taken from the compiler. A parse that
    // misreads a number disagrees here.
    const std::map<std::string, long> compiled = {
        {"val::MODEL", pelvok::val::MODEL},
        {"val::TMP_FRONT_WIDTH", pelvok::val::TMP_FRONT_WIDTH},
        {"opt::TROUSER_PULLOUT_INSERT", pelvok::opt::TROUSER_PULLOUT_INSERT},
        {"mark::FRONT_FITTING", pelvok::mark::FRONT_FITTING},
        {"finish::RUECKWANDVARIANTE", pelvok::finish::RUECKWANDVARIANTE},
        {"drop_side::RIGHT", pelvok::drop_side::RIGHT}};
    for (const auto& [name, number] : compiled) {
        // The loop keeps the last constant whose qualified name matches. A name the parse never
        // found leaves -1 and fails the comparison.
        long read = -1;
        for (const NumberedConstant& c : constants) read = c.ns + "::" + c.name == name ? c.number : read;
        EXPECT_EQ(read, number) << name;
    }

    // Each finding reads "store: first = second (number)", as in the cases of the next test.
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
    // The expected findings give the rules. A trailing comment such as "// = 514" is not read as
    // the number. opt and mark share one store named "keys". Of three names for 10560, only the
    // first two are reported, because a TMP_ name does not clash with a val name. fitting_role and
    // drop_side keep separate stores. A declaration inside a comment is ignored.
    const std::vector<Case> cases = {
        {"two finish names",
         "namespace finish {\ninline constexpr long RUECKWANDVARIANTE = 501;\n"
         "inline constexpr long RUECKWANDFARBE = 501;  // = 514\n}  // namespace finish\n",
         {"finish: finish::RUECKWANDVARIANTE = finish::RUECKWANDFARBE (501)"}},
        {"an option key and a marker key",
         "namespace opt {\ninline constexpr long MIRROR = 22003029;\n}  // namespace opt\n"
         "namespace mark {\ninline constexpr long DOOR_LEAF = 22003029;\n}  // namespace mark\n",
         {"keys: opt::MIRROR = mark::DOOR_LEAF (22003029)"}},
        {"two names of one value slot",
         "namespace val {\ninline constexpr long DRAWN_ADDITION_X = 10560;  // double\n"
         "inline constexpr long SIDE_THICKNESS = 10560;\n"
         "inline constexpr long TMP_FRONT_WIDTH = 10560;\n}  // namespace val\n",
         {"val: val::DRAWN_ADDITION_X = val::SIDE_THICKNESS (10560)"}},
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
    // The whole vector is compared, so the text and order of each finding must match exactly.
    for (const Case& c : cases) EXPECT_EQ(NamedTwice(NumberedConstants(c.header)), c.found) << c.what;
}

}  // namespace
