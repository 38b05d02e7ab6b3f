// The example bed scene through tessvard: a bed sized from its lying surface
// with two side shelves, its article, surcharges and price group, and two
// bedside tables dropped beside it (one by the align table, one beside it as
// any piece), with the bed's outline and its height in the front view. The suite runs only
// when the driver settled, so a second pass over the scene changed nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::Piece;

const std::string kBed = "{BED00000-0000-4000-8000-000000000001}";
const std::string kLeftTable = "{BED00000-0000-4000-8000-000000000002}";
const std::string kRightTable = "{BED00000-0000-4000-8000-000000000003}";

// The bed's size from its options: 2 x 30 + 1600 wide, 40 + 2200 + 100 - 20
// deep, 450 high; placed 1600 x 2000 at (2000, 500) it keeps its centre
// across and its head end.
constexpr double kW = 1660, kD = 2320, kH = 450;
constexpr double kX = 2000 - (kW - 1600) / 2, kY = 500 - (kD - 2000);

std::vector<double> Triple(const json& j) { return j.get<std::vector<double>>(); }

std::string Text(const json& node, long index) {
    const json& t = node["values"]["text"];
    const std::string k = std::to_string(index);
    return t.contains(k) ? t[k].get<std::string>() : std::string("<none>");
}

std::string BillArticle(const json& doc, const json* child) {
    if (!child) return "<no child>";
    for (const json& s : doc["bill"]["surcharges"])
        if (s["path"] == (*child)["path"]) return s["temporaries"].value("2000", json::object()).value("text", "");
    return "<not billed>";
}

class ExampleBeds : public driver_test::OneDriverRun<ExampleBeds> {
public:
    static std::string RunArgs() { return driver_test::ExampleArgs("beds.json") + " --json --front-view"; }

protected:
    const json& Bed() {
        const json* bed = Piece(s_doc, kBed);
        EXPECT_NE(bed, nullptr);
        return bed ? *bed : s_empty;
    }
    static inline const json s_empty = json::object();
};

}  // namespace

TEST_F(ExampleBeds, TheBedTakesItsSizeFromTheLyingSurfaceAndKeepsItsCentreAndHeadEnd) {
    const json& bed = Bed();
    EXPECT_EQ(Triple(bed["size"]), (std::vector<double>{kW, kD, kH}));
    EXPECT_EQ(Triple(bed["position"]), (std::vector<double>{kX, kY, 0}));
    EXPECT_EQ(bed["values"]["double"].value("10491", 0.0), kW);
    EXPECT_EQ(bed["values"]["double"].value("10493", 0.0), kD);
    EXPECT_EQ(bed["features"].value("PELVOK_GRAFIKNAME_BETTKOPFTEIL_S", ""), "Bettkopfteil_Kopf_Polster_160");
    // The outline reaches up to the head part: 900 high on the 250 frame.
    ASSERT_TRUE(bed.contains("outline"));
    ASSERT_EQ(bed["outline"].size(), 2u);
    EXPECT_EQ(Triple(bed["outline"][0]), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Triple(bed["outline"][1]), (std::vector<double>{kW, kD, kH + 900 - 250}));
}

TEST_F(ExampleBeds, TheBedBuildsItsPartsAndBothSideShelves) {
    const json& bed = Bed();
    struct Case {
        std::vector<long> pair;
        long cls;
    };
    const std::vector<Case> cases = {
        {{1, 0}, 30000},      {{2, 1}, 30000},      {{87455, 21321}, 30016}, {{654, 35425}, 30017},
        {{3, 2}, 30000},      {{4, 3}, 30000},      {{45, 13}, 30000},       {{46, 14}, 30000},
        {{723, 13}, 22000073}, {{724, 14}, 22000073},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pair[0]) + ":" + std::to_string(c.pair[1]));
        const json* child = Child(bed, c.pair);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ((*child)["class"], c.cls);
    }
    // 1600 inner width: one lying-surface body.
    EXPECT_EQ(Child(bed, {655, 35426}), nullptr);
    const json* left = Child(bed, {723, 13});
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Triple((*left)["size"]), (std::vector<double>{400, 350, 300}));
    EXPECT_EQ((*left)["features"].value("PELVOK_BETT_SEITENABLAGE_POSITION_S", ""), "Links");
    EXPECT_EQ((*left)["features"].value("PELVOK_BETT_SEITENABLAGE_VARIANTE_S", ""), "Ablage_Eiche");
}

TEST_F(ExampleBeds, TheBedsArticleSurchargesAndPriceGroup) {
    const json& bed = Bed();
    EXPECT_EQ(Text(bed, 10542), "BT-Kopf_Polster-1622RE-Fuss_Eiche");
    EXPECT_EQ(BillArticle(s_doc, Child(bed, {45546, 21})), "BSL-2200");
    EXPECT_EQ(BillArticle(s_doc, Child(bed, {65846, 1121})), "BWP-1");
    EXPECT_EQ(bed["values"]["long"].value("10790", 0L), 3);
    EXPECT_TRUE(bed["conflicts"].empty()) << bed["conflicts"].dump();
}

TEST_F(ExampleBeds, TheBedsideTablesLandByTheAlignTableOrBesideTheBed) {
    ASSERT_TRUE(s_doc.contains("events"));
    const json& events = s_doc["events"];
    ASSERT_EQ(events.size(), 2u);
    struct Case {
        std::string table;
        double x;
    };
    const std::vector<Case> cases = {{kLeftTable, kX - 450}, {kRightTable, kX + kW}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].table);
        EXPECT_EQ(events[i]["kind"], "drop");
        EXPECT_EQ(events[i]["object"], cases[i].table);
        EXPECT_EQ(events[i]["hit"], kBed);
        EXPECT_EQ(events[i]["placed"], true);
        EXPECT_EQ(Triple(events[i]["position"]), (std::vector<double>{cases[i].x, kY, 0}));
    }
    const json* table = Piece(s_doc, kLeftTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)["features"].value("PELVOK_BG_TEXTURES_ZUSATZ_S", ""), "_Holz");
    EXPECT_EQ((*table)["features"].value("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", ""), "_Lack");
    const json* main = Child(*table, {2, 1});
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Text(*main, 1001), "Nachttisch mit Schublade");
}

TEST_F(ExampleBeds, TheFrontViewShowsTheBedsHeightInCentimetres) {
    std::vector<json> dims;
    for (const json& v : s_doc["front_view"])
        if (v["guid"] == kBed)
            for (const json& g : v["graphic"]) dims.push_back(g);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]["kind"], "dim");
    EXPECT_EQ(dims[0]["text"], "45.0");
    // From the bed's front left foot corner up to its height, in world terms.
    EXPECT_EQ(Triple(dims[0]["points"][0]), (std::vector<double>{kX, kY, 0}));
    EXPECT_EQ(Triple(dims[0]["points"][1]), (std::vector<double>{kX, kY, kH}));
}
