// The example scene of carcases and sideboards through tessvard: a FILK
// carcase on its plinth divided into two compartments with a cover plate and
// a visible rear wall, its neighbour screwed to it, a wall-hung FILK carcase
// with its bracket, a DREN carcase and a wall-hung DREN sideboard, a standing
// sideboard with its price group and a DREN carcase dropped beside a
// hinged-door wardrobe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::Field;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("carcases.json");

std::string Guid(int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{6B1D4C20-7E2F-4A3B-9C5D-%012d}", n);
    return buf;
}
constexpr int kFilk = 1, kFilkRight = 2, kFilkHanging = 3, kDren = 4, kDrenSideboard = 5, kSideboard = 6,
              kWardrobe = 7, kDroppedDren = 8;

class CarcaseScene : public driver_test::OneDriverRun<CarcaseScene> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        for (int n = kFilk; n <= kDroppedDren; ++n) ASSERT_NE(Piece(s_doc, Guid(n)), nullptr) << n;
    }
    static const json& P(int n) { return driver_test::PieceOrFail(s_doc, Guid(n)); }
    // The bill line of the surcharge at `pair` below piece n, or null.
    static const json* Surcharge(int n, const std::vector<long>& pair) {
        return driver_test::BillSurcharge(
            s_doc, P(n)["path"].get<std::string>() + "/" + std::to_string(pair[0]) + ":" + std::to_string(pair[1]));
    }
    // The genline part whose first owner is piece n and whose class is given.
    static const json* Part(int n, long classId) {
        for (const json& node : s_doc["tree"])
            if (node["class"] == classId && node["values"]["text"].value("-6012", "") == Guid(n)) return &node;
        return nullptr;
    }
    static std::string Article(int n) {
        for (const json& p : s_doc["bill"]["pieces"])
            if (p["path"] == P(n)["path"])
                return p["10542"].contains("text") ? p["10542"]["text"].get<std::string>() : "-";
        return "<none>";
    }
};

}  // namespace

TEST_F(CarcaseScene, SettlesWithoutConflictsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    EXPECT_EQ(s_doc["conflicts"], json::array());
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(CarcaseScene, FilkCarcaseStandsOnItsPlinthDividedIntoTwoCompartments) {
    const json& k = P(kFilk);
    EXPECT_EQ(k["position"], json({0.0, 0.0, 80.0}));
    EXPECT_EQ(k["values"]["double"]["10700"], 80.0);
    const json* left = Child(k, {8400, 2000});
    const json* right = Child(k, {8410, 2010});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // 500 # 738 on 1238: 471.5 and 709.5 with a middle side of 19 between;
    // the visible rear wall's correction of 10 deepens them.
    EXPECT_EQ((*left)["position"], json({19.0, 20.0, 19.0}));
    EXPECT_EQ((*left)["size"], json({471.5, 390.0, 662.0}));
    EXPECT_EQ((*right)["position"], json({509.5, 20.0, 19.0}));
    EXPECT_EQ((*right)["size"], json({709.5, 390.0, 662.0}));
    EXPECT_EQ(k["features"]["PELVOK_POS_MITTELSEITE_1_D"], 471.5);
    EXPECT_EQ(k["features"]["PELVOK_ANZAHL_MITTELSEITEN_L"], 1);
    EXPECT_EQ(k["features"]["PELVOK_MITTELSEITEN_ZUSATZ_FD_S"], "_M1");
    EXPECT_EQ(k["features"]["PELVOK_MITTELSEITEN_DEFAULT_ANZAHL_S"], "_M1");
    EXPECT_EQ(Article(kFilk), "FK1-KORPUS");
}

TEST_F(CarcaseScene, PlinthAndCoverPlateRunAlongBothFilkCarcases) {
    const json* plinth = Part(kFilk, 22000004);
    const json* cover = Part(kFilk, 22000003);
    ASSERT_NE(plinth, nullptr);
    ASSERT_NE(cover, nullptr);
    const json owners = json::array({json::array({Guid(kFilk)}), json::array({Guid(kFilkRight)})});
    EXPECT_EQ((*plinth)["tables"]["QZ_GENLINE_PART_OWNER"], owners);
    EXPECT_EQ((*cover)["tables"]["QZ_GENLINE_PART_OWNER"], owners);
    // Each part keeps its own height: the plinth 80 below, the plate 16 on top.
    EXPECT_EQ((*plinth)["size"], json({1838.0, 420.0, 80.0}));
    EXPECT_EQ((*plinth)["position"], json({0.0, 0.0, 0.0}));
    EXPECT_EQ((*cover)["size"], json({1838.0, 420.0, 16.0}));
    EXPECT_EQ((*cover)["position"], json({0.0, 0.0, 780.0}));
    EXPECT_EQ(P(kFilk)["features"]["PELVOK_ABDECKPLATTE_DZ_D"], 16.0);
}

TEST_F(CarcaseScene, VisibleRearWallAndScrewsAreSurcharged) {
    const json* wall = Surcharge(kFilk, {454, 455});
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(Field(*wall, "temporaries", "2000"), "FK1-SRW");
    EXPECT_EQ(Field(*wall, "values", "10790"), "4");
    EXPECT_EQ(Surcharge(kFilk, {4685, 35655}), nullptr);
    const json* screws = Surcharge(kFilkRight, {4685, 35655});
    ASSERT_NE(screws, nullptr);
    EXPECT_EQ(Field(*screws, "temporaries", "2000"), "FK1-VS");
}

TEST_F(CarcaseScene, WallHungFilkCarcaseKeepsItsDistanceBracketAndVariant) {
    const json& k = P(kFilkHanging);
    EXPECT_EQ(k["position"], json({2200.0, -30.0, 1400.0}));
    EXPECT_EQ(k["values"]["double"]["10647"], 30.0);
    EXPECT_EQ(k["values"]["long"]["22001017"], 1);
    const json* bracket = Child(k, {8544, 4112});
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ((*bracket)["values"]["text"]["1000"], "Wandmontage_Halterung_2");
    EXPECT_EQ((*bracket)["size"], json({680.0, 60.0, 80.0}));
    EXPECT_EQ((*bracket)["position"], json({60.0, 320.0, 340.0}));
    const json* hanging = Surcharge(kFilkHanging, {845, 154});
    ASSERT_NE(hanging, nullptr);
    EXPECT_EQ(Field(*hanging, "temporaries", "2000"), "FK1-WANDAUFH");
    // The open rear wall gives way to the visible one and is kept to come back.
    EXPECT_EQ(k["values"]["text"]["3501"], "Korpus_Sichtrueckwand");
    EXPECT_EQ(k["features"]["FN_TODO_AUSF_SICHTRUECKWAND_VORHER_S"], "Korpus_Offen");
    EXPECT_EQ(k["features"]["PELVOK_GRAFIK_ZUSATZ_S"], "_Korpus_Sichtrueckwand_Wandhalterung");
    // The furniture-coloured rear wall takes the body colour.
    EXPECT_EQ(k["values"]["text"]["3514"], "Weiss");
    EXPECT_FALSE(P(kFilk)["values"]["long"].contains("22001017"));
}

TEST_F(CarcaseScene, DrenCarcaseDividesByCentreDistances) {
    const json& k = P(kDren);
    EXPECT_EQ(k["position"], json({3400.0, 0.0, 60.0}));
    const json* left = Child(k, {8400, 2000});
    const json* right = Child(k, {8410, 2010});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ((*left)["class"], 22000060);
    EXPECT_EQ((*left)["position"], json({12.4, 17.0, 28.0}));
    EXPECT_EQ((*left)["size"], json({381.4, 371.0, 644.0}));
    EXPECT_EQ((*right)["position"], json({406.2, 17.0, 28.0}));
    EXPECT_EQ((*right)["size"], json({381.4, 371.0, 644.0}));
    EXPECT_EQ(Article(kDren), "DR1-KORPUS");
    const json* plinth = Part(kDren, 22000004);
    ASSERT_NE(plinth, nullptr);
    EXPECT_EQ((*plinth)["size"], json({800.0, 400.0, 60.0}));
}

TEST_F(CarcaseScene, DrenSideboardHangsWithItsRearWallFurtherIn) {
    const json& s = P(kDrenSideboard);
    EXPECT_EQ(s["position"], json({4400.0, 0.0, 1200.0}));
    EXPECT_EQ(s["features"]["PELVOK_WANDHALTERUNG_DIMY_KORREKTUR_D"], 25.0);
    EXPECT_EQ(s["features"]["PELVOK_WANDHALTERUNG_DIMX_D"], 40.0);
    const json* bracket = Child(s, {8544, 4112});
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ((*bracket)["size"], json({1472.0, 30.0, 80.0}));
    const json* hanging = Surcharge(kDrenSideboard, {845, 154});
    ASSERT_NE(hanging, nullptr);
    EXPECT_EQ(Field(*hanging, "temporaries", "2000"), "DR1-WANDAUFH");
    EXPECT_EQ(Article(kDrenSideboard), "-");
    EXPECT_EQ(Part(kDrenSideboard, 22000004), nullptr);
}

TEST_F(CarcaseScene, SideboardOffersItsVeneerAndFindsItsPriceGroup) {
    const json& s = P(kSideboard);
    EXPECT_EQ(s["values"]["long"]["10790"], 5);
    EXPECT_EQ(s["features"]["PELVOK_FRONT_FURNIER_RICHTUNG_S"], "_Furnierrichtung_Stehend");
    EXPECT_EQ(s["features"]["PELVOK_BG_TEXTURES_ZUSATZ_S"], "_HELL");
    const std::vector<long> keys = s["keys"].get<std::vector<long>>();
    EXPECT_NE(std::find(keys.begin(), keys.end(), 6200L + 538), keys.end());
    EXPECT_EQ(s["values"]["double"]["10700"], 0.0);
}

TEST_F(CarcaseScene, CarcaseDroppedRightOfTheWardrobeClearsItsSide) {
    const json& events = s_doc["events"];
    ASSERT_EQ(events.size(), 1u);
    const json& e = events[0];
    EXPECT_EQ(e["kind"], "drop");
    EXPECT_EQ(e["object"], Guid(kDroppedDren));
    EXPECT_EQ(e["hit"], Guid(kWardrobe));
    EXPECT_TRUE(e["placed"].get<bool>());
    // Against the wardrobe's right face at 8500 + 500, then one side of 19
    // further, on its plinth of 60.
    EXPECT_EQ(e["position"], json({9019.0, 0.0, 60.0}));
    EXPECT_EQ(P(kDroppedDren)["position"], json({9019.0, 0.0, 60.0}));
}

// Outlines: below a standing piece its plinth, behind a wall-hung carcase its
// wall distance, above a covered carcase its cover plate.
TEST_F(CarcaseScene, OutlinesReachPlinthWallDistanceAndCover) {
    struct Case {
        int piece;
        json outline;
    };
    const Case cases[] = {
        {kFilk, json({{0.0, 0.0, -80.0}, {1238.0, 420.0, 716.0}})},
        {kFilkHanging, json({{0.0, 0.0, 0.0}, {800.0, 380.0, 500.0}})},
        {kDren, json({{0.0, 0.0, -60.0}, {800.0, 400.0, 700.0}})},
        {kDrenSideboard, json({{0.0, 0.0, 0.0}, {1600.0, 420.0, 500.0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(P(c.piece)["outline"], c.outline);
    }
}
