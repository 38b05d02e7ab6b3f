// The example shelving scene through tessvard: what a user of the example
// catalogue sees of the shelving system — drawn lengths, bevels and the
// plinth inset of the boards, the conflicts, the articles, the stack's price
// group, the compartment and fitting areas, the back-wall genline, where the
// dropped and moved parts end up and the fronts' codes in the front view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("shelving.json --passes 20 --front-view");

std::string Guid(int n) { return driver_test::NumberedGuid("5EF0C0DE", n); }

// Pieces of the scene file by their number.
constexpr int kPlinthBoard = 10, kOverlapped = 30, kOverlapping = 31;
constexpr int kDoor = 40, kDoubleDoor = 41, kFlap = 42, kLowerDrawer = 43, kUpperDrawer = 44;
constexpr int kLowerSliding = 45, kUpperSliding = 46, kBackPanel = 47, kSlimBoard = 48, kSlimSide = 49;
constexpr int kVariantBoard = 61, kDroppedBoard = 70, kDroppedFlap = 71;
constexpr int kMiddleBayBoard = 16, kRightBayBoard = 20;

const json& Values(const json& node, const char* type) { return node["values"][type]; }

std::string Text(const json& node, long index) {
    const json& t = Values(node, "text");
    const std::string k = std::to_string(index);
    return t.contains(k) ? t[k].get<std::string>() : std::string("<none>");
}

bool HasLong(const json& node, long index) { return Values(node, "long").contains(std::to_string(index)); }
long Long(const json& node, long index) { return Values(node, "long").value(std::to_string(index), -999L); }
double Double(const json& node, long index) { return Values(node, "double").value(std::to_string(index), -999.0); }

std::vector<std::string> Conflicts(const json& doc, const std::string& guid) {
    for (const json& c : doc["conflicts"])
        if (c["guid"] == guid) return c["keys"].get<std::vector<std::string>>();
    return {};
}

class ExampleShelving : public driver_test::OneDriverRun<ExampleShelving> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    static const json& P(int n) { return driver_test::PieceOrFail(s_doc, Guid(n)); }
};

TEST_F(ExampleShelving, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("== drops and moves =="), std::string::npos);
    EXPECT_NE(text.out.find("== front view =="), std::string::npos);
    EXPECT_EQ(RunDriver(kArgs).out, text.out);
}

// A board overlapped at its right end is drawn 25 shorter and insets the
// plinth there; bevels name the free ends.
TEST_F(ExampleShelving, BoardsShowDrawnLengthsBevelsAndThePlinthInset) {
    const json& overlapped = P(kOverlapped);
    EXPECT_DOUBLE_EQ(Double(overlapped, 10560), -25);
    EXPECT_DOUBLE_EQ(overlapped["features"].value("PELVOK_SOCKEL_EINSTAND_RECHTS_D", 0.0), 5);
    EXPECT_FALSE(P(kOverlapping)["features"].contains("PELVOK_SOCKEL_EINSTAND_RECHTS_D"));
    for (int n : {kOverlapped, kOverlapping, kPlinthBoard, kVariantBoard}) {
        SCOPED_TRACE(n);
        const std::string bevel = P(n)["features"].value("PELVOK_GRAFIKNAME_S", "");
        EXPECT_EQ(bevel.rfind("Regalboden_Fase_VH", 0), 0u) << bevel;
    }
    EXPECT_EQ(P(kVariantBoard)["features"].value("PELVOK_GRAFIKNAME_S", ""), "Regalboden_Fase_VHR");
}

TEST_F(ExampleShelving, TheVariantSectionMissesItsRightSupport) {
    const std::vector<std::string> keys = Conflicts(s_doc, Guid(kVariantBoard));
    EXPECT_NE(std::find(keys.begin(), keys.end(), "BENOETIGT_LINKS_RECHTS_BEFESTIGUNG"), keys.end());
    for (int n : {kDoor, kDoubleDoor, kFlap, kLowerDrawer, kUpperDrawer, kLowerSliding, kUpperSliding})
        EXPECT_TRUE(Conflicts(s_doc, Guid(n)).empty()) << n;
}

TEST_F(ExampleShelving, FrontsTakeTheOpeningAndTheirArticles) {
    struct Case {
        int piece;
        double width;
        const char* article;
    };
    const std::vector<Case> cases = {
        {kDoor, 600, "VAZ-DT40-R"},        {kDoubleDoor, 800, "VAZ-DT40-L"}, {kFlap, 600, "VAZ-KL40"},
        {kLowerDrawer, 800, "VAZ-SK15"},   {kUpperDrawer, 800, "VAZ-SK15"},  {kLowerSliding, 800, "VAZ-ST"},
        {kBackPanel, 800, "VAZ-RW40"},     {kSlimBoard, 600, "VAZ-TS"},      {kSlimSide, 8, "VAZ-TS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_DOUBLE_EQ(P(c.piece)["size"][0].get<double>(), c.width);
        EXPECT_EQ(Text(P(c.piece), 10542), c.article);
    }
    // The right leaf of the double door, 25 less than half the width.
    const json* leaf = Child(P(kDoubleDoor), {875454, 232});
    ASSERT_NE(leaf, nullptr);
    EXPECT_DOUBLE_EQ(Double(P(kDoubleDoor), 10560), -388);
    EXPECT_EQ(P(kDoor)["features"].value("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", ""), "_matt");
}

// Only the lowest sliding door carries the article and the stack's price
// group; the upper one is marked as a member.
TEST_F(ExampleShelving, TheStackIsPricedOnItsLowestSlidingDoorOnly) {
    EXPECT_EQ(Long(P(kLowerSliding), 10790), 2);
    EXPECT_FALSE(HasLong(P(kLowerSliding), 10547));
    EXPECT_FALSE(HasLong(P(kUpperSliding), 10790));
    EXPECT_EQ(Text(P(kUpperSliding), 10542), "<none>");
    EXPECT_EQ(Long(P(kUpperSliding), 10547), 1);
    EXPECT_EQ(P(kLowerSliding)["features"].value("PELVOK_GRAFIK_ZUSATZ_FRONT_S", ""), "_UG_OK");
    EXPECT_EQ(P(kUpperSliding)["features"].value("PELVOK_GRAFIK_ZUSATZ_FRONT_S", ""), "_UK_OG");
    // The lower rail only under the lowest door.
    EXPECT_NE(Child(P(kLowerSliding), {84646, 655}), nullptr);
    EXPECT_EQ(Child(P(kUpperSliding), {84646, 655}), nullptr);
}

TEST_F(ExampleShelving, FrontsBuildTheirCompartmentAndFittingAreas) {
    struct Case {
        int piece;
        std::vector<long> pair;
        const char* name;
    };
    const std::vector<Case> cases = {
        {kDoor, {58445, 154}, "TablarBereich"},
        {kDoubleDoor, {58445, 154}, "TablarBereich"},
        {kFlap, {5445, 514}, "TablarBereich"},
        {kFlap, {8784, 5854}, "Grafik_RegalbodenKlappe"},
        {kLowerSliding, {88457, 4421}, "Fittingbereich_Schiebetuer"},
        {kUpperSliding, {88457, 4421}, "Fittingbereich_Schiebetuer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piece) + c.name);
        const json* area = Child(P(c.piece), c.pair);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(Text(*area, 1000), c.name);
    }
    // The flap has no back panel: its compartment reaches the rear.
    const json* flapArea = Child(P(kFlap), {5445, 514});
    EXPECT_DOUBLE_EQ((*flapArea)["size"][1].get<double>(), 400 - 19);
    EXPECT_EQ(P(kFlap)["features"].value("PELVOK_INNENBEREICH_BGAP_ZUSATZ", ""), "_ohne_Rueckwand");
}

// The fronts with a back panel ask for the back-wall genline; one part runs
// behind them.
TEST_F(ExampleShelving, FrontsWithBackPanelOwnTheBackWallGenline) {
    std::vector<std::string> owners;
    for (const json& p : s_doc["tree"])
        if (p["class"] == 22000047)
            for (const json& row : p["tables"]["QZ_GENLINE_PART_OWNER"]) owners.push_back(row[0]);
    for (int n : {kDoor, kDoubleDoor, kLowerDrawer, kUpperDrawer, kDroppedFlap})
        EXPECT_NE(std::find(owners.begin(), owners.end(), Guid(n)), owners.end()) << n;
    EXPECT_EQ(std::find(owners.begin(), owners.end(), Guid(kFlap)), owners.end());
}

// The drops and the move, as reported and as the parts stand.
TEST_F(ExampleShelving, DroppedAndMovedPartsSnapToTheGrid) {
    const json& events = s_doc["events"];
    ASSERT_EQ(events.size(), 3u);
    struct Case {
        const char* kind;
        int object, hit;
        std::vector<double> at;
    };
    const std::vector<Case> cases = {
        // Centred on the middle bay's board, on the next grid line above it.
        {"drop", kDroppedBoard, kMiddleBayBoard, {650 + 100, 0, 810 + 125}},
        // Snapped along the right bay's board and one side further right.
        {"drop", kDroppedFlap, kRightBayBoard, {1475 + 125 + 25, 0, 810 + 25}},
        // Dragged up by 130, its height above the plinth snaps to 1000.
        {"move", kDroppedBoard, 0, {750, 0, 60 + 1000}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const json& e = events[i];
        EXPECT_EQ(e["kind"], cases[i].kind);
        EXPECT_EQ(e["object"], Guid(cases[i].object));
        EXPECT_EQ(e.value("hit", ""), cases[i].hit ? Guid(cases[i].hit) : "");
        EXPECT_TRUE(e["placed"].get<bool>());
        EXPECT_EQ(e["position"].get<std::vector<double>>(), cases[i].at);
    }
    EXPECT_EQ(P(kDroppedBoard)["position"].get<std::vector<double>>(), cases[2].at);
    EXPECT_EQ(P(kDroppedFlap)["position"].get<std::vector<double>>(), cases[1].at);
}

TEST_F(ExampleShelving, TheFrontViewShowsEachFrontsCode) {
    struct Case {
        int piece;
        const char* code;
    };
    const std::vector<Case> cases = {
        {kDoor, "DTR/RW"},      {kDoubleDoor, "DT/RW"},  {kFlap, "KL/-"},         {kLowerDrawer, "SU/RW"},
        {kUpperDrawer, "SU/RW"}, {kDroppedFlap, "KL/RW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        std::vector<std::string> texts;
        for (const json& v : s_doc["front_view"]) {
            if (v["guid"] != Guid(c.piece)) continue;
            for (const json& g : v["graphic"])
                if (g["kind"] == "text") texts.push_back(g["text"]);
        }
        EXPECT_EQ(texts, std::vector<std::string>{c.code});
    }
}

}  // namespace
