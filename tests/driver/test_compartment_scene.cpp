// The example scene of the carcase components through tessvard: compartment
// heights, the TV plate with bracket and cut-out, the cable channel, the
// passage areas, the floor inlay, the middle bottom as the floor of the
// compartment above it, and the TELSAN bottom's hanging rail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::Field;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

// The fixture run and the repeat runs use the same scene arguments, so their outputs can be
// compared byte for byte.
const std::string kArgs = driver_test::ExampleArgs("compartments.json");

const std::string kLowboard = "{3C7A2E10-5B4D-4E6F-8A01-000000000001}";
const std::string kHighboard = "{3C7A2E10-5B4D-4E6F-8A01-000000000002}";
const std::string kWardrobe = "{3C7A2E10-5B4D-4E6F-8A01-000000000003}";

const std::vector<long> kPlate = {4, 4}, kPlateSurcharge = {5004, 1004};
const std::vector<long> kBracket = {546546, 5454}, kBracketSurcharge = {45451, 422514};
const std::vector<long> kCutout = {5, 5}, kChannel = {6, 6}, kChannelSurcharge = {5006, 1006};
const std::vector<long> kPassage = {78, 54}, kThroughPassage = {98485, 415};
const std::vector<long> kInlay = {8785, 5421}, kInlaySurcharge = {8484, 525};

double Height(const json& node) { return node["size"][2].get<double>(); }

class CompartmentScene : public driver_test::OneDriverRun<CompartmentScene> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    // If the shared run failed fatally, the lookups are skipped. Each missing piece fails with its
    // GUID. The tests later dereference Piece results for these GUIDs without checking for null.
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        for (const std::string& g : {kLowboard, kHighboard, kWardrobe}) ASSERT_NE(Piece(s_doc, g), nullptr) << g;
    }
    // The surcharge at `pair` below `node` in the bill.
    static const json* Surcharge(const json& node, const std::vector<long>& pair) {
        // The bill path is the node's path plus "/first:second". For example, "1:0/10:0" with
        // {5004, 1004} gives "1:0/10:0/5004:1004", the form also seen in the text report.
        return BillSurcharge(s_doc, node["path"].get<std::string>() + "/" + std::to_string(pair[0]) + ":" +
                                        std::to_string(pair[1]));
    }
};

}  // namespace

// A second run with the same arguments must print identical stdout, so the settled scene comes out
// the same on every run.
TEST_F(CompartmentScene, SettlesWithoutConflictsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    EXPECT_EQ(s_doc["conflicts"], json::array());
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(CompartmentScene, TvCompartmentShowsPlateBracketCutoutAndChannel) {
    const json* fach = Child(*Piece(s_doc, kLowboard), {10, 0});
    ASSERT_NE(fach, nullptr);
    EXPECT_EQ(Height(*fach), 400);

    // plate of type TV55 on the left, its bracket tied to the plate's surcharge
    const json* plate = Child(*fach, kPlate);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ((*plate)["values"]["text"]["1000"], "TV55");
    EXPECT_EQ((*plate)["position"], json({5.0, 304.0, 0.0}));
    const json* plateCharge = Surcharge(*fach, kPlateSurcharge);
    ASSERT_NE(plateCharge, nullptr);
    EXPECT_EQ(Field(*plateCharge, "temporaries", "2000"), "TV-55-SW");
    EXPECT_EQ((*plateCharge)["order_texts"], json({"Position: Links"}));
    const json* bracketCharge = Surcharge(*fach, kBracketSurcharge);
    ASSERT_NE(bracketCharge, nullptr);
    EXPECT_EQ(Field(*bracketCharge, "temporaries", "2000"), "TVH-100");
    // The bracket surcharge's value 10659 must equal the guid of the plate surcharge's child node.
    // That ties the bracket to this plate.
    EXPECT_EQ(Field(*bracketCharge, "values", "10659"), (*Child(*fach, kPlateSurcharge))["guid"]);
    ASSERT_NE(Child(*fach, kBracket), nullptr);
    EXPECT_EQ((*Child(*fach, kCutout))["values"]["text"]["1000"], "KABELAUSSCHNITT_MEDIA");

    // channel in front of the plate, the whole width and height
    const json* channelCharge = Surcharge(*fach, kChannelSurcharge);
    ASSERT_NE(channelCharge, nullptr);
    EXPECT_EQ(Field(*channelCharge, "temporaries", "2000"), "KK-1");
    // The channel spans the compartment: 572 wide and 400 high, the same 400 as the compartment
    // height checked above.
    EXPECT_EQ(Field(*channelCharge, "temporaries", "2030"), "572.0");
    EXPECT_EQ(Field(*channelCharge, "temporaries", "2050"), "400.0");
    // y = 400 - 108 = 292, which puts the channel behind the interior. The interior is shortened
    // by the same 108 checked below.
    EXPECT_EQ((*Child(*fach, kChannel))["position"], json({0.0, 400.0 - 108.0, 0.0}));

    // the plate takes the back: no passage area, the interior is 108 shorter
    EXPECT_EQ(Child(*fach, kPassage), nullptr);
    EXPECT_EQ((*fach)["features"]["PELVOK_INNENBEREICH_KUERZUNG_D"], 108.0);
}

TEST_F(CompartmentScene, InlayCompartmentShowsPassageAreaAndInlay) {
    const json* fach = Child(*Piece(s_doc, kLowboard), {11, 0});
    ASSERT_NE(fach, nullptr);
    const json* passage = Child(*fach, kPassage);
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ((*passage)["values"]["text"]["1000"], "Kabeldurchlassbereich");
    EXPECT_EQ((*passage)["size"], json({532.0, 18.0, 360.0}));
    const json* inlay = Child(*fach, kInlay);
    ASSERT_NE(inlay, nullptr);
    EXPECT_EQ((*inlay)["size"], json({572.0, 382.0, 6.0}));
    const json* inlayCharge = Surcharge(*fach, kInlaySurcharge);
    ASSERT_NE(inlayCharge, nullptr);
    EXPECT_EQ(Field(*inlayCharge, "temporaries", "2000"), "EL-LEDER");
    EXPECT_EQ(Field(*inlayCharge, "temporaries", "2040"), "382.0");
    // media parts are offered, not chosen
    const std::vector<long> keys = (*fach)["keys"].get<std::vector<long>>();
    // Key 22003004 must be among the compartment's offered keys. The absent plate surcharge on the
    // next line shows it is not chosen.
    EXPECT_NE(std::find(keys.begin(), keys.end(), 22003004L), keys.end());
    EXPECT_EQ(Surcharge(*fach, kPlateSurcharge), nullptr);
}

TEST_F(CompartmentScene, MiddleBottomEndsTheCompartmentBelowAndFloorsTheOneAbove) {
    const json* board = Piece(s_doc, kHighboard);
    const json* below = Child(*board, {10, 0});
    const json* mb = Child(*board, {20, 0});
    ASSERT_NE(below, nullptr);
    ASSERT_NE(mb, nullptr);
    // The lower compartment is 600 less the middle bottom's 19, giving 581.
    EXPECT_EQ(Height(*below), 600 - 19);

    EXPECT_EQ((*mb)["features"]["PELVOK_BG_TEXTURES_ZUSATZ_S"], "_Innenfarbe_Holz");
    EXPECT_EQ((*mb)["features"]["PELVOK_INNENBEREICH_KUERZUNG_D"], 20.0);
    const json* article = Surcharge(*mb, {3451, 233});
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(Field(*article, "temporaries", "2000"), "MB-762");
    // the double back wall of the compartment above: as high as the space up to the top region
    const json* wall = Surcharge(*mb, {5003, 1003});
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(Field(*wall, "temporaries", "2000"), "DRW-20");
    EXPECT_EQ(Field(*wall, "temporaries", "2050"), "562.0");
    const json* passage = Child(*mb, kPassage);
    ASSERT_NE(passage, nullptr);
    // Position works out as x 20, y 400 - 1 - 20 = 379, z 19 + 20 = 39. The height 562 - 40 = 522
    // trims 20 at both ends of the 562 double back wall.
    EXPECT_EQ((*passage)["position"], json({20.0, 400.0 - 1 - 20, 19.0 + 20}));
    EXPECT_EQ((*passage)["size"], json({722.0, 38.0, 562.0 - 40}));
    const json* through = Child(*mb, kThroughPassage);
    ASSERT_NE(through, nullptr);
    // The through passage lies turned -90 degrees about x, unlike the upright passage area.
    EXPECT_EQ((*through)["rotation"], json({-90.0, 0.0, 0.0}));
}

TEST_F(CompartmentScene, TelsanBottomCarriesItsRailAndTheInteriorAreaItsName) {
    const json* body = Piece(s_doc, kWardrobe);
    const json* bottom = Child(*body, {30, 0});
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ((*Child(*bottom, {15646, 215}))["values"]["text"]["1000"], "Boden_TELSAN");
    const json* rail = Child(*bottom, {55445, 87887});
    ASSERT_NE(rail, nullptr);
    // z -81 places the rail below the bottom it hangs from.
    EXPECT_EQ((*rail)["position"], json({0.5, 280.0, -81.0}));
    const json* railCharge = Surcharge(*bottom, {865454, 13453});
    ASSERT_NE(railCharge, nullptr);
    EXPECT_EQ(Field(*railCharge, "temporaries", "2000"), "KS-CHROM");
    const json* area = Child(*body, {31, 0});
    ASSERT_NE(area, nullptr);
    EXPECT_EQ((*area)["features"]["PELVOK_FI_ZUSATZ_S"], "_TELSAN");
}

// Runs without --json and checks the human-readable report. Each expected line only has to appear
// somewhere in stdout.
TEST_F(CompartmentScene, TextReportShowsHeightsAndSurcharges) {
    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    for (const char* line : {"22000020 PELVOK_C_RV_FACHBEREICH (10,0) size 762 400 581 pos 19 0 19",
                             "1:0/10:0/5004:1004 under PELVOK_C_RV_FACHBEREICH: 2000=\"TV-55-SW\"",
                             "order text: Position: Links", "PELVOK_INNENBEREICH_KUERZUNG_D=108",
                             "3:0/30:0/865454:13453 under PELVOK_C_RV_BODEN_TELSAN: 2000=\"KS-CHROM\""})
        EXPECT_NE(text.out.find(line), std::string::npos) << line;
}
