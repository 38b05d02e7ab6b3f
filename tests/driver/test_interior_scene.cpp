// The example scene of the interior fittings through tessvard: the middle
// side splitting a wardrobe's interior (its placeholder in the front fitting,
// the article and depth it tells the wardrobe), the side pull-out's hinge
// block behind the wardrobe's door, the clothes lift's colour, the inner
// carcase's side and carcase colour, the divisions, the cable passage under a
// 60 mm cover plate; the TELSAN stack with its animation steps and
// intermediate bottom, the shelf chosen as middle bottom, the glass shelf
// behind a glass door, the plain tray and inner drawer with its
// counterweight; the surcharges and the conflict of a division too wide.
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
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("interior.json");

const std::string kWardrobe = "{4B1D5E00-2C3A-4F15-9D00-000000000001}";
const std::string kCarcase = "{4B1D5E00-2C3A-4F15-9D00-000000000002}";
const std::string kMiddleSide = "{4B1D5E00-2C3A-4F15-9D00-000000000011}";
const std::string kSidePullOut = "{4B1D5E00-2C3A-4F15-9D00-000000000012}";
const std::string kLift = "{4B1D5E00-2C3A-4F15-9D00-000000000013}";
const std::string kInnerCarcase = "{4B1D5E00-2C3A-4F15-9D00-000000000014}";
const std::string kTDivision = "{4B1D5E00-2C3A-4F15-9D00-000000000015}";
const std::string kTrousers = "{4B1D5E00-2C3A-4F15-9D00-000000000016}";
const std::string kTray = "{4B1D5E00-2C3A-4F15-9D00-000000000017}";
const std::string kInnerDrawer = "{4B1D5E00-2C3A-4F15-9D00-000000000018}";
const std::string kMiddleBottomShelf = "{4B1D5E00-2C3A-4F15-9D00-000000000019}";
const std::string kFrontFitting = "{4B1D5E00-2C3A-4F15-9D00-000000000020}";
const std::string kPlainDrawer = "{4B1D5E00-2C3A-4F15-9D00-000000000033}";
const std::string kPlainTray = "{4B1D5E00-2C3A-4F15-9D00-000000000034}";
const std::string kGlassShelf = "{4B1D5E00-2C3A-4F15-9D00-000000000035}";
const std::string kFrameDivision = "{4B1D5E00-2C3A-4F15-9D00-000000000031}";
const std::string kWideDivision = "{4B1D5E00-2C3A-4F15-9D00-000000000032}";
const std::string kPassage = "{4B1D5E00-2C3A-4F15-9D00-000000000041}";

// The node of the tree with the GUID, anywhere below `node`, or null.
const json* Find(const json& node, const std::string& guid) {
    if (node.contains("guid") && node["guid"] == guid) return &node;
    const json& children = node.is_array() ? node : node["children"];
    for (const json& c : children)
        if (const json* hit = Find(c, guid)) return hit;
    return nullptr;
}

std::string AssemblyName(const json& node, const std::vector<long>& pair) {
    const json* a = Child(node, pair);
    return a ? (*a)["values"]["text"]["1000"].get<std::string>() : "<none>";
}

class InteriorScene : public driver_test::OneDriverRun<InteriorScene> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        for (const std::string& g : {kWardrobe, kCarcase}) ASSERT_NE(Piece(s_doc, g), nullptr) << g;
    }
    static const json& Node(const std::string& guid) {
        const json* n = Find(s_doc["tree"], guid);
        EXPECT_NE(n, nullptr) << guid;
        static const json none = json::object({{"children", json::array()}});
        return n ? *n : none;
    }
    // The article of the surcharge at `pair` below `node`, "" without one.
    static std::string Article(const json& node, const std::vector<long>& pair) {
        const std::string path =
            node["path"].get<std::string>() + "/" + std::to_string(pair[0]) + ":" + std::to_string(pair[1]);
        for (const json& s : s_doc["bill"]["surcharges"])
            if (s["path"] == path) return s["temporaries"]["2000"]["text"].get<std::string>();
        return "";
    }
    static json Temporary(const json& node, const std::vector<long>& pair, const char* index) {
        const std::string path =
            node["path"].get<std::string>() + "/" + std::to_string(pair[0]) + ":" + std::to_string(pair[1]);
        for (const json& s : s_doc["bill"]["surcharges"])
            if (s["path"] == path) return s["temporaries"][index]["double"];
        return json();
    }
};

}  // namespace

TEST_F(InteriorScene, SettlesWithTheOneConflictOfTheWideDivisionAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    ASSERT_EQ(s_doc["conflicts"].size(), 1u) << s_doc["conflicts"].dump();
    EXPECT_EQ(s_doc["conflicts"][0]["guid"], kWideDivision);
    EXPECT_EQ(s_doc["conflicts"][0]["keys"], json({"INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR"}));
    EXPECT_EQ(Child(Node(kWideDivision), {7985, 25}), nullptr);
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(InteriorScene, MiddleSideLeavesItsPlaceholderInTheFrontFittingAndTellsTheWardrobe) {
    const json& side = Node(kMiddleSide);
    // 10 deeper than its fitting, with the wardrobe's graphic
    EXPECT_EQ(AssemblyName(side, {1, 0}), "MS_Schrank");
    EXPECT_EQ((*Child(side, {1, 0}))["size"], json({19.0, 590.0, 2000.0}));
    const json* passage = Child(side, {754, 51});
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ((*passage)["rotation"], json({0.0, 0.0, -90.0}));
    EXPECT_EQ(Article(side, {3321, 445}), "MS-M1");
    EXPECT_EQ(Temporary(side, {3321, 445}, "2040"), json(590.0));

    const json& wardrobe = *Piece(s_doc, kWardrobe);
    EXPECT_EQ(wardrobe["features"]["PELVOK_MITTELSEITE_ARTNR_S"], "MS-M1");
    EXPECT_EQ(wardrobe["features"]["PELVOK_MITTELSEITE_DIMY_D"], 590.0);

    // The placeholder: a thin slab centred on the side, owned by it.
    const json* placeholder = Child(Node(kFrontFitting), {896, 0});
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ((*placeholder)["class"], 100031);
    EXPECT_EQ((*placeholder)["values"]["long"]["22001001"], 22000007);
    EXPECT_EQ((*placeholder)["values"]["text"]["2300"], kMiddleSide);
    EXPECT_EQ((*placeholder)["position"][0].get<double>() + 1.5, 490.5 + 9.5);
    // M1 lets the side take the accessories' colour.
    const std::vector<long> keys = side["keys"].get<std::vector<long>>();
    EXPECT_NE(std::find(keys.begin(), keys.end(), 1500L), keys.end());
}

TEST_F(InteriorScene, SidePullOutKeepsClearOfTheHingeBehindTheWardrobesDoor) {
    // At the right side of the fitting: block on the right, body shifted left.
    const json& pullOut = Node(kSidePullOut);
    EXPECT_EQ(AssemblyName(pullOut, {345, 745}), "SAUS_R");
    EXPECT_EQ((*Child(pullOut, {345, 745}))["position"], json({-25.0, 0.0, 0.0}));
    const json* block = Child(pullOut, {845457, 125});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ((*block)["values"]["text"]["1000"], "Grafik_Klotz_seitlich");
    EXPECT_EQ((*block)["position"], json({150.0 - 25, 5.0, 400.0 - 52}));
    EXPECT_EQ((*block)["size"], json({25.0, 575.0, 52.0}));
    EXPECT_EQ(Child(pullOut, {845456, 124}), nullptr);
    EXPECT_EQ(Article(pullOut, {6545, 25}), "SAUS-M1");
}

TEST_F(InteriorScene, LiftInnerCarcaseAndDivisionsShowTheirArticles) {
    const json& lift = Node(kLift);
    EXPECT_EQ(AssemblyName(lift, {7886, 745}), "KLIFT");
    EXPECT_EQ(Article(lift, {7985, 25}), "KLIFT-M1-CHROM");

    // At the right edge of the fitting; the wardrobe asks for the carcase colour inside.
    const json& inner = Node(kInnerCarcase);
    EXPECT_EQ(AssemblyName(inner, {6866, 125}), "IK_R");
    EXPECT_EQ(Article(inner, {4846, 465}), "IK-M1-R");
    EXPECT_EQ(inner["values"]["text"]["1516"], "Weiss");
    EXPECT_EQ(inner["features"]["PELVOK_ZARGENEINSTAND_SEITLICH_D"], 26.0);
    EXPECT_EQ(inner["features"]["PELVOK_INNENSCHUBLADE_FRONT_DY_D"], 19.0);

    EXPECT_EQ(Article(Node(kTDivision), {7985, 25}), "TE-M1");
    // 399.6 wide: looked up as 400, ordered at its own width.
    const json& frame = Node(kFrameDivision);
    EXPECT_EQ(Article(frame, {8754, 178}), "SKE-M1");
    EXPECT_EQ(Temporary(frame, {8754, 178}, "2030"), json(399.6));
}

TEST_F(InteriorScene, CablePassageUnderTheCoverPlateStepsBack) {
    const json& passage = Node(kPassage);
    const json* body = Child(passage, {1, 0});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ((*body)["position"], json({0.0, 48.0, 0.0}));
    EXPECT_EQ((*body)["size"], json({300.0, 540.0 - 47, 45.0}));
    // Listed by width, height and depth.
    EXPECT_EQ(Article(passage, {8464, 1255}), "KD-M1-300");
    EXPECT_EQ(Temporary(passage, {8464, 1255}, "2040"), json(45.0));
    EXPECT_EQ(Temporary(passage, {8464, 1255}, "2050"), json(493.0));
}

TEST_F(InteriorScene, TelsanStackMovesOutAndCarriesAnIntermediateBottomOnTop) {
    // The pull-outs' bodies move 200 towards the user.
    const json animation = json::array({json::array({0.0, -200.0, 0.0, 500.0, 1500.0, 3.0})});
    const json* trouserBody = Child(Node(kTrousers), {879, 2145});
    ASSERT_NE(trouserBody, nullptr);
    EXPECT_EQ((*trouserBody)["animation"], animation);
    EXPECT_EQ(Article(Node(kTrousers), {1554, 655}), "HA-M1");
    EXPECT_EQ(Article(Node(kTray), {68786, 655}), "TA-M1");

    // The inner drawer closes the stack: its division and the intermediate
    // bottom above it, priced made to size.
    const json& drawer = Node(kInnerDrawer);
    EXPECT_EQ(AssemblyName(drawer, {48, 455}), "ISD_TELSAN_Besteck");
    EXPECT_EQ((*Child(drawer, {48, 455}))["animation"], animation);
    EXPECT_EQ(Article(drawer, {878674, 545}), "ISD-M1");
    EXPECT_EQ(Article(drawer, {18716, 546}), "BE-M1");
    const json* bottom = Child(drawer, {846, 215});
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ((*bottom)["type"], "PELVOK_C_RV_ZWISCHENBODEN_TELSAN");
    EXPECT_EQ((*bottom)["position"], json({0.0, 0.0, 203.0}));
    EXPECT_EQ(Article(*bottom, {8784, 62353}), "MB-ZUSCHNITT");
}

TEST_F(InteriorScene, ShelvesTraysAndDrawersFollowTheirRules) {
    // Chosen as middle bottom: marked so, priced as one.
    const json& middle = Node(kMiddleBottomShelf);
    EXPECT_EQ(middle["values"]["long"]["22001030"], 1);
    EXPECT_EQ(Article(middle, {8464, 1255}), "MB-ZUSCHNITT");
    // Behind the glass door the glass shelf stays back.
    const json& glass = Node(kGlassShelf);
    EXPECT_EQ(AssemblyName(glass, {1, 0}), "GLASBODEN");
    EXPECT_EQ((*Child(glass, {1, 0}))["size"], json({697.0, 526.0, 19.0}));
    EXPECT_EQ((*Child(glass, {1, 0}))["position"], json({1.0, 14.0, 0.0}));
    EXPECT_EQ(Article(glass, {8464, 1255}), "GB-M1");
    // The standing carcase sells its inner drawer with a counterweight.
    EXPECT_EQ(Article(Node(kPlainDrawer), {484, 525}), "IS-M1");
    EXPECT_EQ(Article(Node(kPlainDrawer), {867546, 12}), "GG-M1");
    EXPECT_EQ(Article(Node(kPlainTray), {8464, 1255}), "AT-M1");
}

TEST_F(InteriorScene, TextReportShowsTheBlockThePlaceholderAndTheSurcharges) {
    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    for (const char* line :
         {"30000 _global (845457,125) size 25 575 52 pos 125 5 348", "100031 _global (896,0) size 3 20 2000",
          "PELVOK_MITTELSEITE_ARTNR_S=\"MS-M1\" PELVOK_MITTELSEITE_DIMY_D=590",
          "under PELVOK_C_FI_KABELDURCHLASS: 2000=\"KD-M1-300\"",
          "PELVOK_C_FI_TEINTEILUNG_TELSAN: INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line;
}
