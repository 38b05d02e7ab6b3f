// The example scene of the front components through tessvard: the
// drawers-only flag and graphic variant of a front area, the VORDANE fronts'
// codes, the sliding-door front areas' article, price group, contrast
// surcharge, running direction and decor conflict, and the sideboard sliding
// door's colour surcharge and veneer lines in the front view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillField;
using driver_test::BillNumber;
using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::HasKey;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

// Built once at namespace scope from ExampleArgs. RunArgs adds the report flags to it, so the
// shared run and the repeat in SceneSettlesAndRepeatsItself run the same command and their outputs
// can be compared byte for byte.
const std::string kArgs = driver_test::ExampleArgs("front_components.json");

// Piece finds each piece in the printed document by these guids, so they must match the guids
// written in front_components.json.
const std::string kCarcase = "{6B2D4F10-7A3C-4E21-9D00-000000000001}";
const std::string kTwoDoorWardrobe = "{6B2D4F10-7A3C-4E21-9D00-000000000010}";
const std::string kThreeDoorWardrobe = "{6B2D4F10-7A3C-4E21-9D00-000000000020}";
const std::string kSideboard = "{6B2D4F10-7A3C-4E21-9D00-000000000030}";

constexpr long kDrawerDren = 22000064;
constexpr long kVordane = 22000001;
// Both wardrobes hold their sliding-door front area under this pair. The surcharge suffix is
// appended to a piece's own prefix to form a full bill path, e.g. "2:0" gives
// "2:0/84636:850/5546:66".
const std::vector<long> kSlidingArea = {84636, 850};
const std::string kSlidingSurcharge = "/84636:850/5546:66";

// Callers read the result with value() or contains(), so a feature the driver did not write gives
// the stated default instead of failing.
const json& Features(const json& node) { return node["features"]; }

// The tests read s_run and s_doc from the one driver run made with RunArgs; only
// SceneSettlesAndRepeatsItself starts another.
class FrontComponentsScene : public driver_test::OneDriverRun<FrontComponentsScene> {
public:
    // --front-view is needed because the sideboard test reads s_doc["front_view"].
    static std::string RunArgs() { return kArgs + " --json --front-view"; }

protected:
    // A node by its path of pairs below a piece.
    static const json* Below(const json* node, const std::vector<std::vector<long>>& pairs) {
        // Returns null as soon as one step is missing, including a null start, so a caller can
        // chain several pairs and check only once; an empty list returns the start unchanged.
        for (const std::vector<long>& p : pairs) {
            if (node == nullptr) return nullptr;
            node = Child(*node, p);
        }
        return node;
    }
    // Takes the first conflict entry whose path matches. An empty vector means either no entry or
    // an entry without keys; the tests do not tell these apart.
    static std::vector<std::string> Conflicts(const std::string& path) {
        for (const json& c : s_doc["conflicts"])
            if (c["path"] == path) return c["keys"].get<std::vector<std::string>>();
        return {};
    }
};

TEST_F(FrontComponentsScene, SceneSettlesAndRepeatsItself) {
    // An empty stderr means the scene settled without warnings. The second run must print exactly
    // what the shared run printed, so any output that depends on run order or leftover state fails
    // here.
    EXPECT_EQ(s_run.err, "");
    const Result again = RunDriver(RunArgs());
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(FrontComponentsScene, AreaFilledWithDrenDrawersIsMarkedDrawersOnly) {
    const json* carcase = Piece(s_doc, kCarcase);
    ASSERT_NE(carcase, nullptr);
    // Under the carcase, pair {10, 0} is the drawer area and {11, 0} the door area.
    const json* drawers = Child(*carcase, {10, 0});
    ASSERT_NE(drawers, nullptr);
    // The default -1 makes a missing flag fail differently from a written 0.
    EXPECT_EQ(Features(*drawers).value("PELVOK_FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L", -1), 1);
    // No middle sides: a single compartment, neither glass nor linked.
    EXPECT_EQ(Features(*drawers).value("PELVOK_FRONT_FITTING_ZUSATZ_S", ""), "_EINZELFACH");
    // 560 deep is deep enough for the standard drawer fronts.
    EXPECT_FALSE(Features(*drawers).contains("PELVOK_FRONT_FITTING_ZUSATZ_TIEFE_S"));
    // The 0L literals make the list hold long, the element type of the pairs passed to Below.
    for (long n : {0L, 1L, 2L}) {
        const json* drawer = Below(drawers, {{1, 0}, {1, 0}, {100, n}, {1, 0}});
        ASSERT_NE(drawer, nullptr) << n;
        EXPECT_EQ((*drawer)["class"], kDrawerDren);
    }

    // The door's area holds no drawers.
    const json* doorArea = Child(*carcase, {11, 0});
    ASSERT_NE(doorArea, nullptr);
    // The flag is expected as 0, not absent: the area is marked even when it holds no drawers.
    EXPECT_EQ(Features(*doorArea).value("PELVOK_FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L", -1), 0);
}

TEST_F(FrontComponentsScene, VordaneFrontsShowTheJointWhereTheyMeet) {
    const json* door = Below(Piece(s_doc, kCarcase), {{11, 0}, {1, 0}, {1, 0}, {100, 0}, {1, 0}});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Features(*door).value("PELVOK_FI_FRONT_ANSCHLAG_S", ""), "D");
    const std::string code = Features(*door).value("PELVOK_FRONT_CODE_S", "");
    const std::string suffix = Features(*door).value("PELVOK_GRAFIK_GRIFF_ZUSATZ_S", "");
    // At least 9 characters are needed so that substr(7, 2) below stays in range.
    ASSERT_GE(code.size(), 9u) << code;
    // Left front: its right edge meets the other front; right front: its left
    // edge; both show the joint at the top edge, where the door alone in its
    // area has none.
    EXPECT_EQ(code.substr(5, 2), "OS");
    // The expected codes are built from the door's own code. For the example "ABCDEOSFG" with
    // suffix "X", left is "ABCRGOGFGX" and right is "ALGDEOGFGX": left drops characters 3-4, right
    // drops 1-2, and both replace the "OS" at 5-6 with "OG".
    const std::string left = code.substr(0, 3) + "RG" + "OG" + code.substr(7, 2) + suffix;
    const std::string right = code.substr(0, 1) + "LG" + code.substr(3, 2) + "OG" + code.substr(7, 2) + suffix;

    const json* bg = Child(*door, {78784, 2121});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "DREHTUER_D_VORDANE");
    const std::vector<std::string> graphics = {"Front_Vordane_Links", "Front_Vordane_Rechts"};
    for (long n : {0L, 1L}) {
        SCOPED_TRACE(n);
        const json* front = Child(*bg, {1, n});
        ASSERT_NE(front, nullptr);
        EXPECT_EQ((*front)["class"], kVordane);
        // Each of the two fronts must be 448.5 wide, compared exactly.
        EXPECT_EQ((*front)["size"][0], 448.5);
        EXPECT_EQ(Features(*front).value("PELVOK_FRONT_CODE_LINKS_S", ""), left);
        EXPECT_EQ(Features(*front).value("PELVOK_FRONT_CODE_RECHTS_S", ""), right);
        const json* graphic = Child(*front, {1, 0});
        ASSERT_NE(graphic, nullptr);
        // n picks the expected graphic name, Links for front 0 and Rechts for front 1.
        EXPECT_EQ((*graphic)["values"]["text"].value("1000", ""), graphics[static_cast<size_t>(n)]);
    }
}

TEST_F(FrontComponentsScene, TwoDoorsOfTwoPriceGroupsPriceTheFrontAtTheLowerWithAContrast) {
    const json* wardrobe = Piece(s_doc, kTwoDoorWardrobe);
    ASSERT_NE(wardrobe, nullptr);
    const json* area = Child(*wardrobe, kSlidingArea);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Features(*area).value("PELVOK_FRONTTYP_S", ""), "_Schiebetuer");
    EXPECT_EQ(Features(*wardrobe).value("PELVOK_SCHIEBETUER_LAUFRICHTUNG_S", ""), "Vorlaufend_1");
    const json* bg = Child(*area, {1, 0});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "ST1_2_V1");
    EXPECT_EQ((*bg)["children"].size(), 2u);

    const json* front = BillSurcharge(s_doc, "2:0" + kSlidingSurcharge);
    ASSERT_NE(front, nullptr);
    // The front surcharge sits at the area's 5546:66 node below piece 2:0.
    EXPECT_EQ(BillField(*front, "temporaries", 2000), "SF-ST1-V1");
    // White is group 2, oak group 4: the front is priced in group 2.
    EXPECT_EQ(BillField(*front, "values", 10790), "2");
    // 10658 ties the front surcharge to the wardrobe's guid.
    EXPECT_EQ(BillField(*front, "values", 10658), kTwoDoorWardrobe);
    EXPECT_EQ((*front)["order_texts"],
              json::parse(R"(["Schiebetuer 1: Weiss matt", "Schiebetuer 2: Eiche natur"])"));
    const json* frontNode = Child(*area, {5546, 66});
    ASSERT_NE(frontNode, nullptr);
    // The wardrobe's feature names the front node, the same guid that the contrast's 10659 must
    // carry below.
    EXPECT_EQ(Features(*wardrobe).value("PELVOK_FRONTAUFPREISGUID", ""), (*frontNode)["guid"]);

    // The oak door, second in the list, costs the contrast of the pair 2-4.
    EXPECT_EQ(BillSurcharge(s_doc, "2:0/84636:850/6757:345"), nullptr);
    const json* contrast = BillSurcharge(s_doc, "2:0/84636:850/6758:346");
    ASSERT_NE(contrast, nullptr);
    EXPECT_EQ(BillField(*contrast, "temporaries", 2000), "APFARBABSETZUNG");
    // Only these stored values are checked: 2.2, 1000 and 2200, with 10790 set to 6.
    EXPECT_DOUBLE_EQ(BillNumber(*contrast, "temporaries", 2011), 2.2);
    EXPECT_DOUBLE_EQ(BillNumber(*contrast, "temporaries", 2030), 1000);
    EXPECT_DOUBLE_EQ(BillNumber(*contrast, "temporaries", 2050), 2200);
    EXPECT_EQ(BillField(*contrast, "values", 10790), "6");
    EXPECT_EQ(BillField(*contrast, "values", 10659), (*frontNode)["guid"]);
    // Mixing the two groups raises no conflict on the area.
    EXPECT_TRUE(Conflicts("2:0/84636:850").empty());
}

TEST_F(FrontComponentsScene, ThreeOakDoorsOfTheVariantWithoutVeneerDecor) {
    const json* wardrobe = Piece(s_doc, kThreeDoorWardrobe);
    ASSERT_NE(wardrobe, nullptr);
    // Three doors run as a combination of their own.
    EXPECT_EQ(Features(*wardrobe).value("PELVOK_SCHIEBETUER_LAUFRICHTUNG_S", ""), "3erKombi");
    const json* bg = Below(wardrobe, {kSlidingArea, {1, 0}});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "ST2_3");
    EXPECT_EQ((*bg)["children"].size(), 3u);

    // The three-door front is priced in group 4 and lists one order text per door.
    const json* front = BillSurcharge(s_doc, "3:0" + kSlidingSurcharge);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(BillField(*front, "temporaries", 2000), "SF-ST2");
    EXPECT_EQ(BillField(*front, "values", 10790), "4");
    EXPECT_EQ((*front)["order_texts"].size(), 3u);
    // n = 1..3 covers the slots 6757:345, 6758:346 and 6759:347, and none of them may hold a
    // surcharge.
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(BillSurcharge(s_doc, "3:0/84636:850/" + std::to_string(6756 + n) + ":" + std::to_string(344 + n)),
                  nullptr);
    // The only conflict on this area is the decor key, given as the whole key list.
    EXPECT_EQ(Conflicts("3:0/84636:850"),
              std::vector<std::string>{"OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR"});
}

TEST_F(FrontComponentsScene, SideboardSlidingDoorCostsItsVeneerColourAndDrawsItsVeneer) {
    // The sideboard's sliding door is the child at pair {500, 0}.
    const json* door = Below(Piece(s_doc, kSideboard), {{500, 0}});
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(HasKey(*door, 22000059));
    EXPECT_TRUE(HasKey(*door, 1538));
    EXPECT_EQ(Features(*door).value("PELVOK_FRONT_FURNIER_RICHTUNG_S", ""), "_Furnierrichtung_Aufrecht");
    EXPECT_EQ(Features(*door).value("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", ""), "_Furnier");
    const json* bg = Child(*door, {8746545, 415});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "Schiebetuer_Sideboard");

    const json* colour = BillSurcharge(s_doc, "4:0/500:0/8448:4412");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(BillField(*colour, "temporaries", 2000), "FARB-FURNIER");
    // 900 and 650 match the door's extent from the comment below: 7400 - 6500 = 900 and 750 - 100
    // = 650.
    EXPECT_DOUBLE_EQ(BillNumber(*colour, "temporaries", 2030), 900);
    EXPECT_DOUBLE_EQ(BillNumber(*colour, "temporaries", 2050), 650);
    // 10658 here ties the colour surcharge to the door's own guid, not to a wardrobe.
    EXPECT_EQ(BillField(*colour, "values", 10658), (*door)["guid"]);

    // Standing strokes in the door's top right corner: the door spans x 6500..7400
    // and z 100..750 in the world, its face at y -20.
    const json* drawn = nullptr;
    // If several entries have the path, the last one wins.
    for (const json& v : s_doc["front_view"])
        if (v["path"] == "4:0/500:0") drawn = &v;
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ((*drawn)["graphic"].size(), 3u);
    EXPECT_EQ((*drawn)["graphic"][1]["kind"], "line");
    // x 7350 is 50 in from the right edge at 7400. The stroke stands from z 625 to 725, that is
    // 125 and 25 below the top at 750, on the face at y -20.
    EXPECT_EQ((*drawn)["graphic"][1]["points"], json::parse("[[7350, -20, 625], [7350, -20, 725]]"));
}

}  // namespace
