// One-line scenes whose piece is a door leaf: each leaf builds a door
// assembly, and a leaf that took its assembly's name from too far up would
// build the same assembly under itself again and again. The scene settles,
// and whatever a class does, the host's depth bound keeps the driver from
// running out of stack.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

}  // namespace
