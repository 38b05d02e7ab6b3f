// Scenes in which a part could build the assembly it sits in, again and
// again: one-line scenes whose piece is a door leaf, and every sample scene
// against a catalogue whose TELSAN door handle row gives no assembly name of
// its own. Each settles without a failure; whatever a class does, the host's
// depth bound keeps the driver from running out of stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

namespace {

struct LeafScene {
    long classId;
    const char* assembly;
};

void PrintTo(const LeafScene& s, std::ostream* out) { *out << s.classId << " " << s.assembly; }

class SelfBuildingScene : public ::testing::TestWithParam<LeafScene> {};

TEST_P(SelfBuildingScene, SettlesWithoutRunningOutOfStack) {
    const LeafScene& c = GetParam();
    driver_test::SceneDir dir;
    const std::string scene =
        dir.Write("leaf.json", "{\"pieces\":[{\"class\":" + std::to_string(c.classId) +
                                   ",\"values\":{\"text\":{\"14099\":\"" + c.assembly + "\"}}}]}");
    const driver_test::Result r = driver_test::RunDriver(driver_test::SceneDir::Args(scene) + " --json");
    ASSERT_NE(r.code, -1) << "the driver did not exit (a crash)\n" << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out.substr(0, 2000);
    EXPECT_EQ(doc["tree"].size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DoorLeaves, SelfBuildingScene,
                         ::testing::Values(LeafScene{22000034, "DREHTUER_L"}, LeafScene{22000070, "DREHTUER_L"},
                                           LeafScene{22000065, "DREHTUER_L"}, LeafScene{22000059, "DREHTUER_L"}),
                         [](const ::testing::TestParamInfo<LeafScene>& info) {
                             return std::to_string(info.param.classId);
                         });

// The sample catalogue with the values cell of the handle row in the TELSAN
// door assembly emptied (the cell is optional): the handle then inherits the
// name of the door assembly it sits in.
class CatalogueWithoutHandleName : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        s_dir = std::make_unique<driver_test::SceneDir>();
        const fs::path catalogue = s_dir->Path() / "catalogue";
        fs::copy(fs::path(PELVOK_EXAMPLES_DIR) / "catalogue", catalogue, fs::copy_options::recursive);

        const fs::path assemblies = catalogue / "assemblies.csv";
        std::istringstream in(driver_test::Read(assemblies));
        std::string text, line;
        int emptied = 0;
        while (std::getline(in, line)) {
            if (line.rfind("Tuer_TELSAN_L;", 0) == 0) {
                std::vector<std::string> cells;
                std::istringstream row(line);
                for (std::string cell; std::getline(row, cell, ';');) cells.push_back(cell);
                constexpr size_t kValues = 16;  // the row's values cell
                ASSERT_GT(cells.size(), kValues) << line;
                ASSERT_NE(cells[kValues].find("14099:S="), std::string::npos) << line;
                cells[kValues].clear();
                line.clear();
                for (const std::string& cell : cells) line += cell + ";";
                ++emptied;
            }
            text += line + "\n";
        }
        ASSERT_EQ(emptied, 1);
        std::ofstream(assemblies, std::ios::binary) << text;
        s_catalogue = catalogue.string();
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static inline std::unique_ptr<driver_test::SceneDir> s_dir;
    static inline std::string s_catalogue;
};

TEST_P(CatalogueWithoutHandleName, EverySampleSceneSettlesWithoutAFailure) {
    ASSERT_FALSE(s_catalogue.empty());
    const std::string scene = std::string(PELVOK_EXAMPLES_DIR) + "/scenes/" + GetParam();
    const driver_test::Result r =
        driver_test::RunDriver("--catalogue " + s_catalogue + " --scene " + scene + " --json");
    ASSERT_NE(r.code, -1) << "the driver did not exit (a crash)\n" << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("deeper than"), std::string::npos) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out.substr(0, 2000);
    EXPECT_TRUE(doc["failures"].empty()) << doc["failures"].dump(2);
}

INSTANTIATE_TEST_SUITE_P(Samples, CatalogueWithoutHandleName,
                         ::testing::ValuesIn(driver_test::JsonNames(std::filesystem::path(PELVOK_EXAMPLES_DIR) /
                                                                    "scenes")),
                         driver_test::SceneTestName);

}  // namespace
