// The example front scene through tessvard: a carcase whose front areas hold
// hinged doors, flaps and a drawer stack, as a user of the example catalogue
// sees it: leaves, codes, surcharges and price groups, drawer boxes, the
// shortening surcharge, the DREN placeholder and middle bottom, conflicts and
// the veneer lines of the front view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("fronts.json");
const std::string kCarcase = "{3F1C7A00-5E2B-4D11-8C00-000000000001}";

constexpr long kDoor = 22000008;
constexpr long kFilkLeaf = 22000070;
constexpr long kDrawer = 22000010;
constexpr long kDrawerDren = 22000064;
constexpr long kMiddleBottom = 22000012;
constexpr long kLinkedPlaceholder = 100031;

// Fronts of the scene: (area main index, insert number).
struct Front {
    long area;
    long insert;
};
constexpr Front kDoubleDoor = {10, 0};
constexpr Front kAcousticFlap = {10, 1};
constexpr Front kTooWideDoor = {10, 2};
constexpr Front kGlassDoor = {11, 0};
constexpr Front kOakFlap = {11, 1};
const std::vector<Front> kDrawers = {{12, 0}, {12, 1}, {12, 2}, {12, 3}, {12, 4}};

std::string PathOf(const Front& f) {
    return "1:0/" + std::to_string(f.area) + ":0/1:0/100:" + std::to_string(f.insert) + "/1:0";
}

const json* Element(const json& carcase, const Front& f) {
    const json* area = Child(carcase, {f.area, 0});
    const json* fitting = area ? Child(*area, {1, 0}) : nullptr;
    const json* insert = fitting ? Child(*fitting, {100, f.insert}) : nullptr;
    return insert ? Child(*insert, {1, 0}) : nullptr;
}

std::string Temporary(const json& s, long i) {
    return s["temporaries"].value(std::to_string(i), json::object()).value("text", "");
}

double TemporaryNumber(const json& s, long i) {
    return s["temporaries"].value(std::to_string(i), json::object()).value("double", -1.0);
}

std::string Value(const json& s, long i) {
    const json& v = s["values"].value(std::to_string(i), json::object());
    if (v.contains("text")) return v["text"];
    if (v.contains("long")) return json(v["long"]).dump();
    return "";
}

bool HasKey(const json& node, long key) {
    for (const json& k : node["keys"])
        if (k == key) return true;
    return false;
}

class ExampleFronts : public driver_test::OneDriverRun<ExampleFronts> {
public:
    static std::string RunArgs() { return kArgs + " --json --front-view"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        carcase = Piece(s_doc, kCarcase);
        ASSERT_NE(carcase, nullptr);
    }
    const json* carcase = nullptr;
};

TEST_F(ExampleFronts, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json --front-view");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
    // Asking for the front view changes nothing else in the report.
    Result plain = RunDriver(kArgs + " --json");
    ASSERT_EQ(plain.code, 0) << plain.err;
    json withoutView = json::parse(plain.out);
    json withView = s_doc;
    withView.erase("front_view");
    EXPECT_EQ(withoutView, withView);
}

TEST_F(ExampleFronts, DrawersCarryTheirBoxSizesAndTheShorteningOfTheShallowCarcase) {
    for (size_t i = 0; i < kDrawers.size(); ++i) {
        SCOPED_TRACE(PathOf(kDrawers[i]));
        const json* d = Element(*carcase, kDrawers[i]);
        ASSERT_NE(d, nullptr);
        const bool dren = d->value("class", 0L) == kDrawerDren;
        EXPECT_EQ(d->value("class", 0L), i == 2 || i == 3 ? kDrawerDren : kDrawer);
        // 400 high drawers get the 150 high box sides; the lowest one sits 16 higher on its frame.
        EXPECT_EQ((*d)["features"].value("PELVOK_ZARGE_DZ_D", 0.0), 150.0);
        EXPECT_EQ((*d)["features"].value("PELVOK_ZARGE_UNTEN_VERSCHUB_DZ_D", -1.0), i == 0 ? 16.0 : 0.0);
        // No table depth for 600 wide drawers: the box follows the 560 deep carcase.
        const json* front = BillSurcharge(s_doc, PathOf(kDrawers[i]) + "/3321:445");
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(Temporary(*front, 2000), dren ? "FT-SKD" : "FT-SK");
        EXPECT_EQ(TemporaryNumber(*front, 2040), 521.0);
        // 560 is not the standard 580: the shortening surcharge belongs to the front surcharge.
        const json* shortening = BillSurcharge(s_doc, PathOf(kDrawers[i]) + "/545:351");
        ASSERT_NE(shortening, nullptr);
        EXPECT_EQ(Temporary(*shortening, 2000), "KA-SK");
        const json* frontNode = Child(*d, {3321, 445});
        ASSERT_NE(frontNode, nullptr);
        EXPECT_EQ(Value(*shortening, 10658), (*frontNode)["guid"]);
        EXPECT_EQ((*d)["features"].value("PELVOK_FRONTAUFPREISGUID", ""), (*frontNode)["guid"]);
    }
}

TEST_F(ExampleFronts, DrenDrawersKeepPlaceholdersAndTheMiddleOneSpansAMiddleBottom) {
    const json* inner = Child(*Child(*carcase, {20, 0}), {1, 0});
    ASSERT_NE(inner, nullptr);
    std::vector<std::string> owners;
    for (const json& c : (*inner)["children"])
        if (c["class"] == kLinkedPlaceholder) {
            EXPECT_EQ(c["values"]["long"].value("22001001", 0L), kDrawerDren);
            // Box shift (none above the lowest drawer) and box sides.
            EXPECT_EQ(c["size"][2], 150.0);
            owners.push_back(c["values"]["text"].value("2300", ""));
        }
    const std::vector<std::string> expected = {(*Element(*carcase, kDrawers[2]))["guid"],
                                               (*Element(*carcase, kDrawers[3]))["guid"]};
    EXPECT_EQ(owners, expected);

    // Only the drawer across the middle of the drawers-only area spans a
    // middle bottom over the linked interior fitting, right below itself.
    const json* across = Child(*Element(*carcase, kDrawers[2]), {75445, 874});
    ASSERT_NE(across, nullptr);
    EXPECT_EQ((*across)["class"], kMiddleBottom);
    EXPECT_EQ((*across)["size"], json::parse("[2000, 531.6, 19]"));
    EXPECT_EQ((*across)["position"], json::parse("[-1400, 28.4, -19]"));
    EXPECT_EQ(Child(*Element(*carcase, kDrawers[3]), {75445, 874}), nullptr);
}

TEST_F(ExampleFronts, FlapsShowAcousticAndVeneerFinishes) {
    const json* acoustic = Element(*carcase, kAcousticFlap);
    ASSERT_NE(acoustic, nullptr);
    EXPECT_TRUE(HasKey(*acoustic, 22003024));
    // The doors of its fitting are not acoustic: no inner-colour texture.
    EXPECT_EQ((*acoustic)["features"].value("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", "?"), "");
    EXPECT_EQ((*acoustic)["features"].value("PELVOK_FI_FRONT_ANSCHLAG_S", ""), "O");
    const json* acousticSurcharge = BillSurcharge(s_doc, PathOf(kAcousticFlap) + "/7545:351");
    ASSERT_NE(acousticSurcharge, nullptr);
    EXPECT_EQ(Temporary(*acousticSurcharge, 2000), "FT-KLA");

    const json* oak = Element(*carcase, kOakFlap);
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ((*oak)["features"].value("PELVOK_FRONT_FURNIER_RICHTUNG_S", ""), "_Furnierrichtung_Aufrecht");
    EXPECT_EQ((*oak)["features"].value("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", ""), "_Furnier");
    // The flap's leaf: 500 less half a gap on each side, 600 less a gap and
    // the highest front's top distance (none for it).
    const json* oakSurcharge = BillSurcharge(s_doc, PathOf(kOakFlap) + "/7545:351");
    ASSERT_NE(oakSurcharge, nullptr);
    EXPECT_EQ(Temporary(*oakSurcharge, 2000), "FT-KL");
    EXPECT_EQ(TemporaryNumber(*oakSurcharge, 2030), 497.0);
    EXPECT_EQ(TemporaryNumber(*oakSurcharge, 2050), 597.0);
    const json* bg = Child(*oak, {5454, 12});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "KL");
}

TEST_F(ExampleFronts, FrontViewDrawsTheVeneerOfTheOakFronts) {
    std::vector<std::string> drawn;
    for (const json& v : s_doc["front_view"]) {
        drawn.push_back(v["path"]);
        // Three standing strokes, each in the top right corner of its front.
        ASSERT_EQ(v["graphic"].size(), 3u) << v["path"];
        for (const json& g : v["graphic"]) {
            EXPECT_EQ(g["kind"], "line");
            EXPECT_EQ(g["style"], 1);  // CONTINUOUS01
            EXPECT_EQ(g["points"][0][0], g["points"][1][0]);
        }
    }
    // The oak leaves of both double doors, the oak flap and the drawers.
    std::vector<std::string> expected = {PathOf(kDoubleDoor) + "/78784:2121/1:1",
                                         PathOf(kTooWideDoor) + "/78784:2121/1:1", PathOf(kOakFlap)};
    for (const Front& d : kDrawers) expected.push_back(PathOf(d));
    EXPECT_EQ(drawn, expected);
    // The oak flap spans x 900..1400 and z 1400..2000 in the world.
    ASSERT_EQ(s_doc["front_view"].size(), expected.size());
    const json& flapLine = s_doc["front_view"][2]["graphic"][1];
    EXPECT_EQ(flapLine["points"], json::parse("[[1350, 0, 1875], [1350, 0, 1975]]"));

    Result text = RunDriver(kArgs + " --front-view");
    ASSERT_EQ(text.code, 0) << text.err;
    const size_t at = text.out.find("== front view ==\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.out.find(PathOf(kOakFlap) + " PELVOK_C_FI_KLAPPE:\n  line (1325 0 1900) (1325 0 1950) style 1 -11 -1\n",
                            at),
              std::string::npos)
        << text.out.substr(at);
    // Without the option there is no front view section.
    EXPECT_EQ(RunDriver(kArgs).out.find("== front view =="), std::string::npos);
}

// The double door: its assembly expands into two FILK leaves of two price
// groups; the door is priced at the lowest and the other leaf costs the
// colour contrast of the combination, by its own area.
TEST_F(ExampleFronts, DoubleDoorLeavesCodesAndPriceGroups) {
    const json* door = Element(*carcase, kDoubleDoor);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ((*door)["class"], kDoor);
    const json& f = (*door)["features"];
    EXPECT_EQ(f.value("PELVOK_FI_FRONT_ANSCHLAG_S", ""), "D");
    // The leaves meet flush: the left leaf's right edge and the right leaf's
    // left edge become "G".
    const std::string code = f.value("PELVOK_FRONT_CODE_S", "");
    ASSERT_EQ(code.size(), 9u) << code;
    EXPECT_EQ(f.value("PELVOK_FRONT_CODE_LINKS_S", ""), code.substr(0, 3) + "RG" + code.substr(5));
    EXPECT_EQ(f.value("PELVOK_FRONT_CODE_RECHTS_S", ""), code.substr(0, 1) + "LG" + code.substr(3));

    const json* bg = Child(*door, {78784, 2121});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "DREHTUER_D");
    const std::vector<std::string> colours = {"Weiss", "Eiche"};
    ASSERT_EQ((*bg)["children"].size(), colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        const json& leaf = (*bg)["children"][i];
        EXPECT_EQ(leaf["class"], kFilkLeaf);
        EXPECT_TRUE(HasKey(leaf, 22003491));
        EXPECT_EQ(leaf["values"]["text"].value("1508", ""), colours[i]);
        EXPECT_EQ(leaf["size"][0], 448.5);
    }

    const json* price = BillSurcharge(s_doc, PathOf(kDoubleDoor) + "/7848:211");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Temporary(*price, 2000), "FT-DT-D");
    EXPECT_EQ(Value(*price, 10790), "2");  // white: group 2, oak: group 4
    EXPECT_EQ((*price)["order_texts"], json::parse(R"(["Drehtuer 1: Weiss matt", "Drehtuer 2: Eiche natur; Furnier stehend"])"));
    // One contrast surcharge, for the second leaf, at the combination 2-4.
    std::vector<std::string> contrast;
    for (const json& s : s_doc["bill"]["surcharges"])
        if (Temporary(s, 2000) == "APFARBABSETZUNG" && s["path"].get<std::string>().rfind(PathOf(kDoubleDoor), 0) == 0)
            contrast.push_back(s["path"]);
    ASSERT_EQ(contrast, std::vector<std::string>{PathOf(kDoubleDoor) + "/6758:346"});
    const json* c = BillSurcharge(s_doc, contrast[0]);
    EXPECT_EQ(Value(*c, 10790), "6");
    EXPECT_EQ(Value(*c, 10658), (*Child(*door, {7848, 211}))["guid"]);
    // The leaf's own area: 448.5 x 1194 in square metres.
    EXPECT_NEAR((*c)["temporaries"]["2011"]["double"].get<double>(), 448.5 * 1194 * 1e-6, 1e-6);
}

TEST_F(ExampleFronts, GlassDoorIsInsetByItsOverlaps) {
    const json* glass = Element(*carcase, kGlassDoor);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ((*glass)["values"]["long"].value("22001013", 0L), 1);
    EXPECT_TRUE(HasKey(*glass, 22003498));
    const json* bg = Child(*glass, {78784, 2121});
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ((*bg)["values"]["text"].value("1000", ""), "DREHTUER_R");
    // Thickness 19 and gap 3; the lowest front of its area: overlaps of 19 at
    // the sides and below, (3 + 19) / 2 above; set back by the thickness.
    EXPECT_EQ((*bg)["size"], json::parse("[459, 20, 1364]"));
    EXPECT_EQ((*bg)["position"], json::parse("[20.5, 19, 23.5]"));
    const json* price = BillSurcharge(s_doc, PathOf(kGlassDoor) + "/7848:211");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Temporary(*price, 2000), "FT-DTG-R");
}

TEST_F(ExampleFronts, OnlyTheDoorTooWideForItsHeightIsInConflict) {
    std::vector<std::string> paths;
    for (const json& c : s_doc["conflicts"]) {
        paths.push_back(c["path"]);
        EXPECT_EQ(c["keys"], json::array({"TUERBREITERALSHOCH"})) << c["path"];
    }
    EXPECT_EQ(paths, std::vector<std::string>{PathOf(kTooWideDoor)});
    // Still a priced double door.
    const json* price = BillSurcharge(s_doc, PathOf(kTooWideDoor) + "/7848:211");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Temporary(*price, 2000), "FT-DT-D");
}

// The example wardrobe row: the tall middle wardrobe's doors carry the mirror
// chosen on the wardrobe, each as a surcharge of the wardrobe's front.
TEST(ExampleWardrobeMirror, TallDoorsCarryTheChosenMirror) {
    const std::string args = "--catalogue " + std::string(PELVOK_EXAMPLES_DIR) + "/catalogue --scene " +
                             std::string(PELVOK_EXAMPLES_DIR) + "/scenes/wardrobes.json --json";
    Result r = RunDriver(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const json doc = json::parse(r.out);
    const json* middle = Piece(doc, "{7D2C41A0-0B1E-4C3A-9F00-000000000002}");
    ASSERT_NE(middle, nullptr);
    const json* front = Child(*middle, {34845, 875});
    ASSERT_NE(front, nullptr);
    std::vector<std::string> mirrors;
    for (const json& s : doc["bill"]["surcharges"])
        if (Temporary(s, 2000) == "SP-400") {
            mirrors.push_back(s["path"]);
            EXPECT_EQ(Value(s, 10658), (*front)["guid"]);
            EXPECT_EQ(TemporaryNumber(s, 2030), 400.0);
            EXPECT_EQ(TemporaryNumber(s, 2050), 2000.0);
        }
    EXPECT_EQ(mirrors, (std::vector<std::string>{"2:0/84413:2112/1:0/8546:8745", "2:0/84413:2112/1:1/8546:8745"}));
    const json* left = BillSurcharge(doc, mirrors.empty() ? "" : mirrors[0]);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ((*left)["order_texts"], json::array({"Position: links"}));
}

}  // namespace
