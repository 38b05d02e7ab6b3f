// The example sliding-door wardrobes through tessvard: the drop beside a
// hinged-door wardrobe, the ceiling, the forward side, the filler a unit of
// the room switches off, the front area, the full-width front variant and the
// shortening surcharge counted by doors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::HasKey;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("sliding.json");

const std::string kHinged = "{3B5D7F10-2C4E-4A6B-8D0F-000000000001}";
const std::string kThreeDoors = "{3B5D7F10-2C4E-4A6B-8D0F-000000000002}";
const std::string kTwoDoors = "{3B5D7F10-2C4E-4A6B-8D0F-000000000003}";

const std::string kCeiling = "SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE_SCHWEBER";
constexpr long kFillerLeft = 22003014, kFillerRight = 22003015;

// The bill's shortening surcharge of the piece at `path`, or null.
const json* Shortening(const json& doc, const std::string& path) {
    return driver_test::BillSurcharge(doc, path + "/57435:421241");
}

class ExampleSliding : public driver_test::OneDriverRun<ExampleSliding> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        for (const std::string& g : {kHinged, kThreeDoors, kTwoDoors}) ASSERT_NE(Piece(s_doc, g), nullptr) << g;
        three = Piece(s_doc, kThreeDoors);
        two = Piece(s_doc, kTwoDoors);
    }
    const json* three = nullptr;
    const json* two = nullptr;
};

TEST_F(ExampleSliding, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

// Dropped right of the hinged-door wardrobe (600 wide), it keeps the
// neighbour's middle side of 19 clear.
TEST_F(ExampleSliding, DropKeepsTheNeighboursMiddleSideClear) {
    ASSERT_EQ(s_doc["events"].size(), 1u);
    const json& drop = s_doc["events"][0];
    EXPECT_EQ(drop["object"], kThreeDoors);
    EXPECT_EQ(drop["hit"], kHinged);
    EXPECT_TRUE(drop["placed"].get<bool>());
    EXPECT_EQ(drop["position"][0], 619);
    EXPECT_EQ((*three)["position"][0], 619);
}

TEST_F(ExampleSliding, CeilingSideExtensionAndFillers) {
    // 2360 high on the hinged wardrobe's level leaves less than 60 below the ceiling.
    EXPECT_EQ((*three)["conflicts"], json::array({kCeiling}));
    EXPECT_TRUE((*two)["conflicts"].empty());
    const json& f = (*three)["features"];
    EXPECT_EQ(f.value("PELVOK_AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D", 0.0), 30);
    EXPECT_FALSE(f.contains("PELVOK_AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D"));
    EXPECT_EQ(f.value("PELVOK_SOCKEL_VERSATZ_DY_D", 0.0), 40);
    EXPECT_EQ((*three)["outline"], json::parse("[[0, 25, 0], [2000, 650, 2360]]"));
    // The unit 10 beside the right side switches that filler off.
    EXPECT_TRUE(HasKey(*three, kFillerLeft));
    EXPECT_FALSE(HasKey(*three, kFillerRight));
    EXPECT_TRUE(HasKey(*two, kFillerLeft));
    EXPECT_TRUE(HasKey(*two, kFillerRight));
}

TEST_F(ExampleSliding, FrontAreaTakesTheWardrobesSize) {
    for (const json* w : {three, two}) {
        const json* area = Child(*w, {84636, 850});
        ASSERT_NE(area, nullptr);
        EXPECT_EQ((*area)["class"], 22000038);
        EXPECT_EQ((*area)["size"], (*w)["size"]);
    }
}

// The construction type's own front variant STB1 replaces the user's STB2 and
// takes the model's largest width; both are charged for their shortened
// doors, counted by the construction type's last character.
TEST_F(ExampleSliding, FullWidthVariantAndShorteningByDoors) {
    EXPECT_EQ((*two)["values"]["text"].value("1521", ""), "STB1");
    EXPECT_EQ((*two)["size"][0], 3000);
    EXPECT_EQ((*two)["values"]["double"].value("10490", 0.0), 3000);
    EXPECT_FALSE((*three)["values"]["double"].contains("10490"));
    const json* s3 = Shortening(s_doc, "2:0");
    const json* s2 = Shortening(s_doc, "3:0");
    ASSERT_NE(s3, nullptr);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ((*s3)["temporaries"]["2010"]["long"], 3);
    EXPECT_EQ((*s2)["temporaries"]["2010"]["long"], 2);
    EXPECT_EQ((*s2)["temporaries"]["2000"]["text"], "KA-1");
}

}  // namespace
