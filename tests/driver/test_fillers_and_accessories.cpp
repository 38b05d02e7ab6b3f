// Through tessvard: fillers of a wardrobe that stands free in the room, and
// the accessory entries of an order with several shelf groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillArticle;
using driver_test::Child;
using driver_test::HasKey;
using driver_test::Piece;
using driver_test::Result;
using driver_test::SceneDir;

constexpr long kLeftFiller = 22003014;
constexpr long kRightFiller = 22003015;
constexpr long kTopFiller = 22003016;
constexpr long kTopFillerPart = 22000035;

json Scene(const json& pieces, const json& rangeIn = json::array()) {
    json s = {{"version", 1}, {"room", {{"height", 2600}}}, {"pieces", pieces}};
    if (!rangeIn.empty()) s["range_in"] = rangeIn;
    return s;
}

json Shelf(const std::string& guid, long main, double x) {
    return {{"class", 22000015},
            {"pair", {main, 0}},
            {"guid", guid},
            {"position", {x, 0, 0}},
            {"size", {800, 350, 1800}},
            {"values", {{"text", {{"10500", "M1"}}}}}};
}

class FreeStandingAndOrder : public ::testing::Test {
protected:
    json RunScene(const json& scene) {
        Result r = driver_test::RunDriver(m_dir.Args(m_dir.Write("scene.json", scene.dump(2))) + " --json");
        EXPECT_EQ(r.code, 0) << r.err;
        json doc = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << r.out;
        return doc;
    }
    static std::vector<std::string> Accessories(const json& doc) {
        std::vector<std::string> out;
        for (const json& a : doc["bill"]["accessories"])
            out.push_back(a["model"].get<std::string>() + " " + a["name"].get<std::string>() + " " +
                          std::to_string(a["quantity"].get<double>()));
        return out;
    }
    SceneDir m_dir;
};

// No wall and no ceiling within reach: the searches yield their whole length,
// so the chosen fillers are 80 wide and the top filler 80 high.
TEST_F(FreeStandingAndOrder, FreeStandingWardrobeGetsItsChosenFillersAtFullWidth) {
    const std::string guid = "{F1000000-0000-4000-8000-000000000001}";
    json wardrobe = {{"class", 22000021},
                     {"pair", {1, 0}},
                     {"guid", guid},
                     {"position", {0, 0, 30}},
                     {"size", {600, 580, 2000}},
                     {"values", {{"text", {{"10500", "M1"}, {"10501", "DTS60"}}}}},
                     {"options",
                      {{std::to_string(kLeftFiller), "Passblende"},
                       {std::to_string(kRightFiller), "Passblende"},
                       {std::to_string(kTopFiller), "BLENDEOBEN"}}}};
    json doc = RunScene(Scene(json::array({wardrobe})));
    const json* w = Piece(doc, guid);
    ASSERT_NE(w, nullptr);
    for (long key : {kLeftFiller, kRightFiller, kTopFiller}) EXPECT_TRUE(HasKey(*w, key)) << key;

    const json* left = Child(*w, {8465, 187});
    const json* right = Child(*w, {8466, 188});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ((*left)["size"], json::array({80, 83, 2000}));
    EXPECT_EQ((*left)["position"], json::array({-91, -20, 0}));
    EXPECT_EQ((*right)["size"], json::array({80, 83, 2000}));
    EXPECT_EQ((*right)["position"], json::array({611, -20, 0}));
    EXPECT_EQ(BillArticle(doc, "1:0/46865:123"), "PB-M1");
    EXPECT_EQ(BillArticle(doc, "1:0/46866:124"), "PB-M1");
    // The plinth runs out to both fillers.
    EXPECT_EQ((*w)["features"]["PELVOK_SOCKEL_EINSTAND_LINKS_D"], -91);
    EXPECT_EQ((*w)["features"]["PELVOK_SOCKEL_EINSTAND_RECHTS_D"], -91);

    // The top filler spans the wardrobe and both side fillers, 80 high.
    const json* top = nullptr;
    for (const json& n : doc["tree"])
        if (n["class"] == kTopFillerPart) top = &n;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ((*top)["size"], json::array({600 + 2 * 91, 580, 80}));
    EXPECT_EQ((*top)["position"], json::array({-91, 0, 2030}));
}

// Two shelf groups of one model without a back panel are two lines of the
// order; a group with one is none.
TEST_F(FreeStandingAndOrder, EveryShelfGroupWithoutBackPanelIsAnAccessoryEntry) {
    const std::string a = "{F1000000-0000-4000-8000-00000000000A}";
    const std::string b = "{F1000000-0000-4000-8000-00000000000B}";
    const std::string c = "{F1000000-0000-4000-8000-00000000000C}";
    json doc = RunScene(Scene(json::array({Shelf(a, 1, 0), Shelf(b, 2, 1000), Shelf(c, 3, 2000)}),
                              json::array({{{"guid", a}, {"group", 1}},
                                           {{"guid", b}, {"group", 2}},
                                           {{"guid", c}, {"group", 2}}})));
    EXPECT_EQ(Accessories(doc), (std::vector<std::string>{"M1 REDBOXNORW 1.000000", "M1 REDBOXNORW 1.000000", "M1 RALNCS 0.000000"}));

    // One shelf group only: one entry.
    doc = RunScene(Scene(json::array({Shelf(a, 1, 0), Shelf(b, 2, 1000)}),
                         json::array({{{"guid", a}, {"group", 4}}, {{"guid", b}, {"group", 4}}})));
    EXPECT_EQ(Accessories(doc), (std::vector<std::string>{"M1 REDBOXNORW 1.000000", "M1 RALNCS 0.000000"}));
}

}  // namespace
