// Every sample scene through tessvard against its committed output: the scene
// settles, a second run prints the same, and what it prints is what
// examples/expected/ holds. A new sample needs only its expected file
// (scripts/update-expected.sh writes it); a change of output shows as a diff
// of that file in the commit that makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScenes = fs::path(PELVOK_EXAMPLES_DIR) / "scenes";
const fs::path kExpected = fs::path(PELVOK_EXAMPLES_DIR) / "expected";

// The driver options the expected files were written with.
const std::string kReportOptions = "--json --front-view";

std::string Args(const std::string& scene) {
    return "--catalogue " + (fs::path(PELVOK_EXAMPLES_DIR) / "catalogue").string() + " --scene " +
           (kScenes / scene).string() + " " + kReportOptions;
}

class GoldenCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCorpus, SettlesRepeatsItselfAndPrintsTheCommittedOutput) {
    const std::string scene = GetParam();
    const fs::path expected = kExpected / scene;
    ASSERT_TRUE(fs::is_regular_file(expected)) << "no expected output " << expected
                                               << "; write it with scripts/update-expected.sh";

    const driver_test::Result first = driver_test::RunDriver(Args(scene));
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const driver_test::Result second = driver_test::RunDriver(Args(scene));
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out) << "a second run of " << scene << " prints something else";

    // Compared as text, so the first differing line is easy to find.
    const std::string want = driver_test::Read(expected);
    if (first.out != want) {
        size_t line = 1, at = 0;
        while (at < first.out.size() && at < want.size() && first.out[at] == want[at]) {
            if (first.out[at] == '\n') ++line;
            ++at;
        }
        ADD_FAILURE() << scene << " differs from " << expected << " from line " << line
                      << "; if the change is meant, run scripts/update-expected.sh and commit the diff";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GoldenCorpus, ::testing::ValuesIn(driver_test::JsonNames(kScenes)),
                         driver_test::SceneTestName);

// The corpus itself: an empty one would check nothing, and an expected file
// without its scene is a sample that was renamed or lost.
TEST(GoldenCorpusFiles, EverySceneHasItsOutputAndEveryOutputItsScene) {
    const std::vector<std::string> scenes = driver_test::JsonNames(kScenes);
    ASSERT_FALSE(scenes.empty()) << "no sample scenes in " << kScenes;
    EXPECT_EQ(driver_test::JsonNames(kExpected), scenes);
}

}  // namespace
