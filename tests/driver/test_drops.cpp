// Wardrobes dropped beside other pieces, through tessvard: the scene file's
// drop is the host's drop, so the dropped wardrobe ends where it would stand
// had it been planned there, and the scene is settled around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::Piece;
using driver_test::Result;
using driver_test::SceneDir;

const std::string kStanding = "{D20B0000-0000-4000-8000-000000000001}";
const std::string kDropped = "{D20B0000-0000-4000-8000-000000000002}";

const std::vector<long> kMiddleSidePair = {84634, 848};
const std::vector<long> kLeftSidePair = {84635, 849};
const std::vector<long> kRightSidePair = {84636, 850};
const std::vector<long> kSideArticlePair = {846465, 555};

constexpr double kMiddleSide = 19;  // the example catalogue's middle side of M1

json Wardrobe(const std::string& guid, long main, double x, const std::vector<double>& size, long classId = 22000021) {
    return {{"class", classId},
            {"pair", {main, 0}},
            {"guid", guid},
            {"position", {x, 0, 30}},
            {"size", size},
            {"values", {{"text", {{"10500", "M1"}, {"10501", "DTS"}}}}}};
}

// The standing piece at x 0; the dropped wardrobe starts far off and is let go
// with its position at x, which puts its centre left or right of the hit's.
json DropScene(const json& standing, const std::vector<double>& droppedSize, double x) {
    return {{"version", 1},
            {"room", {{"height", 2600}}},
            {"pieces", {standing, Wardrobe(kDropped, 2, 5000, droppedSize)}},
            {"drop", {{"object", kDropped}, {"hit", kStanding}, {"position", {x, 0, 30}}}}};
}

double PosX(const json& piece) { return piece["position"][0].get<double>(); }

// The plinth parts of the scene as [x from, x to], in tree order.
std::vector<std::vector<double>> Plinths(const json& doc) {
    std::vector<std::vector<double>> out;
    for (const json& n : doc["tree"])
        if (n["class"] == 22000004) {
            const double x = n["position"][0].get<double>();
            out.push_back({x, x + n["size"][0].get<double>()});
        }
    return out;
}

bool HasFeature(const json& piece, const std::string& name) {
    return piece.contains("features") && piece["features"].contains(name);
}

class WardrobeDrops : public ::testing::Test {
protected:
    // Runs the scene; the run must settle without a word on stderr.
    json RunScene(const json& scene) {
        Result r = driver_test::RunDriver(m_dir.Args(m_dir.Write("drop.json", scene.dump(2))) + " --json");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        json doc = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << r.out;
        return doc;
    }
    SceneDir m_dir;
};

// Beside a wardrobe of the same size the dropped one stands one middle side
// away and the two share that middle side: the right one of the pair carries
// it, neither has an outer side towards the other, and nothing extra is sold.
TEST_F(WardrobeDrops, BesideTheSameSizeTheyShareOneMiddleSide) {
    struct Case {
        const char* what;
        double releasedAt;
        double expectedX;
        bool droppedIsRight;
    };
    const Case cases[] = {
        {"dropped on the right", 700, 600 + kMiddleSide, true},
        {"dropped on the left", -650, -600 - kMiddleSide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = RunScene(DropScene(Wardrobe(kStanding, 1, 0, {600, 580, 2000}), {600, 580, 2000}, c.releasedAt));
        const json* standing = Piece(doc, kStanding);
        const json* dropped = Piece(doc, kDropped);
        ASSERT_NE(standing, nullptr);
        ASSERT_NE(dropped, nullptr);
        EXPECT_DOUBLE_EQ(PosX(*dropped), c.expectedX);
        EXPECT_EQ((*dropped)["position"][1], 0);
        EXPECT_EQ((*dropped)["position"][2], 30);

        const json* left = c.droppedIsRight ? standing : dropped;
        const json* right = c.droppedIsRight ? dropped : standing;
        EXPECT_NE(Child(*right, kMiddleSidePair), nullptr);
        EXPECT_EQ(Child(*right, kLeftSidePair), nullptr);
        EXPECT_EQ(Child(*left, kRightSidePair), nullptr);
        EXPECT_EQ(Child(*left, kMiddleSidePair), nullptr);
        EXPECT_NE(Child(*left, kLeftSidePair), nullptr);
        EXPECT_NE(Child(*right, kRightSidePair), nullptr);
        for (const json* p : {left, right}) {
            EXPECT_FALSE(HasFeature(*p, "PELVOK_SOCKEL_EINSTAND_LINKS_D"));
            EXPECT_FALSE(HasFeature(*p, "PELVOK_SOCKEL_EINSTAND_RECHTS_D"));
        }
        // Only the row's right end sells its outer side as an extra article.
        long soldSides = 0;
        for (const json& s : doc["bill"]["surcharges"])
            if (s["temporaries"].value("2000", json::object()).value("text", "") == "AS-M1") ++soldSides;
        EXPECT_EQ(soldSides, 1);
        EXPECT_NE(Child(*Child(*right, kRightSidePair), kSideArticlePair), nullptr);
        // One plinth under the pair, flush with both outer sides.
        const double from = PosX(*left) - kMiddleSide;
        EXPECT_EQ(Plinths(doc), (std::vector<std::vector<double>>{{from, from + 1200 + 3 * kMiddleSide}}));
    }
}

// Beside a wardrobe of another depth or height the dropped one moves one more
// middle side away: both keep their outer sides, which meet, and the plinths
// keep clear of each other as they would in a planned row.
TEST_F(WardrobeDrops, BesideAnotherSizeBothKeepOuterSidesAndThePlinthInsets) {
    struct Case {
        const char* what;
        std::vector<double> droppedSize;
        double releasedAt;
        double expectedX;
        const char* standingInset;  // the standing wardrobe's inset towards the dropped one
        double standingValue;
        const char* droppedInset;   // the dropped one's towards the standing one, or null
        double droppedValue;
    };
    const double t = kMiddleSide;
    const Case cases[] = {
        // Same depth, another height: both plinths end half-way, one side in.
        {"taller, right", {600, 580, 2200}, 700, 600 + 2 * t, "PELVOK_SOCKEL_EINSTAND_RECHTS_D", -t,
         "PELVOK_SOCKEL_EINSTAND_LINKS_D", -t},
        {"taller, left", {500, 580, 2200}, -600, -500 - 2 * t, "PELVOK_SOCKEL_EINSTAND_LINKS_D", -t,
         "PELVOK_SOCKEL_EINSTAND_RECHTS_D", -t},
        // Deeper: the standing wardrobe's plinth keeps clear of both sides.
        {"deeper, right", {600, 650, 2000}, 700, 600 + 2 * t, "PELVOK_SOCKEL_EINSTAND_RECHTS_D", -2 * t, nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = RunScene(DropScene(Wardrobe(kStanding, 1, 0, {600, 580, 2000}), c.droppedSize, c.releasedAt));
        const json* standing = Piece(doc, kStanding);
        const json* dropped = Piece(doc, kDropped);
        ASSERT_NE(standing, nullptr);
        ASSERT_NE(dropped, nullptr);
        EXPECT_DOUBLE_EQ(PosX(*dropped), c.expectedX);
        for (const json* p : {standing, dropped}) {
            EXPECT_EQ(Child(*p, kMiddleSidePair), nullptr);
            EXPECT_NE(Child(*p, kLeftSidePair), nullptr);
            EXPECT_NE(Child(*p, kRightSidePair), nullptr);
        }
        ASSERT_TRUE(HasFeature(*standing, c.standingInset)) << (*standing)["features"];
        EXPECT_DOUBLE_EQ((*standing)["features"][c.standingInset].get<double>(), c.standingValue);
        if (c.droppedInset) {
            ASSERT_TRUE(HasFeature(*dropped, c.droppedInset)) << (*dropped)["features"];
            EXPECT_DOUBLE_EQ((*dropped)["features"][c.droppedInset].get<double>(), c.droppedValue);
        }
        // Each wardrobe has a plinth of its own; beside one of the same depth
        // the two meet half-way between the bodies.
        const std::vector<std::vector<double>> plinths = Plinths(doc);
        ASSERT_EQ(plinths.size(), 2u);
        if (c.droppedInset) {
            const json* left = PosX(*standing) < PosX(*dropped) ? standing : dropped;
            const double halfWay = PosX(*left) + (*left)["size"][0].get<double>() + t;
            EXPECT_DOUBLE_EQ(std::min(plinths[0][1], plinths[1][1]), halfWay);
            EXPECT_DOUBLE_EQ(std::max(plinths[0][0], plinths[1][0]), halfWay);
        }
    }
}

// A wardrobe dropped beside a corner wardrobe or beside a piece of another
// kind: the corner wardrobe adds on like a wardrobe of the same size, the
// shelf shares no add-on gap, so the wardrobe keeps one middle side from it.
TEST_F(WardrobeDrops, BesideACornerWardrobeOrAShelf) {
    struct Case {
        const char* what;
        json standing;
        double releasedAt;
        double expectedX;
    };
    json corner = Wardrobe(kStanding, 1, 0, {1100, 1100, 2000}, 22000083);
    corner["features"] = {{"QZ_CFT_RV", {{"double", 580}}}, {"QZ_CFT_CR", {{"double", 580}}}};
    json shelf = {{"class", 22000015},
                  {"pair", {1, 0}},
                  {"guid", kStanding},
                  {"position", {0, 0, 0}},
                  {"size", {800, 350, 1800}},
                  {"values", {{"text", {{"10500", "M1"}}}}}};
    const Case cases[] = {
        {"left of a corner wardrobe", corner, -650, -600 - kMiddleSide},
        {"right of a shelf", shelf, 900, 800 + kMiddleSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = RunScene(DropScene(c.standing, {600, 580, 2000}, c.releasedAt));
        const json* dropped = Piece(doc, kDropped);
        ASSERT_NE(dropped, nullptr);
        EXPECT_DOUBLE_EQ(PosX(*dropped), c.expectedX);
    }
}

TEST_F(WardrobeDrops, DropSceneRepeatsItself) {
    const json scene = DropScene(Wardrobe(kStanding, 1, 0, {600, 580, 2000}), {600, 580, 2200}, 700);
    const std::string file = m_dir.Write("again.json", scene.dump(2));
    Result a = driver_test::RunDriver(m_dir.Args(file) + " --json");
    Result b = driver_test::RunDriver(m_dir.Args(file) + " --json");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

}  // namespace
