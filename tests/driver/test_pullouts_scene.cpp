// The example pull-out scene through tessvard: TELSAN pull-outs behind the
// left-hinged door of a wardrobe and plain ones behind a carcase's glass
// door, as a user of the example catalogue sees them: fitted bodies between
// their insets, hinge blocks, intermediate bottoms with their articles, the
// opening moves, the cover, insert and division, the glass-door set-back,
// the counterweight, the surcharges and the conflict of a drawer too high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillArticle;
using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("pullouts.json");
const std::string kWardrobe = "{4B7E2D10-6A3C-4F21-9D00-000000000001}";
const std::string kCarcase = "{4B7E2D10-6A3C-4F21-9D00-000000000002}";

// The element of insert n in the interior fitting under the area at `area`.
const json* Element(const json& piece, long area, long n) {
    const json* a = Child(piece, {area, 0});
    const json* fitting = a ? Child(*a, {1, 0}) : nullptr;
    const json* insert = fitting ? Child(*fitting, {100, n}) : nullptr;
    return insert ? Child(*insert, {1, 0}) : nullptr;
}

// The temporary size 2030, 2040, 2050 of a surcharge; -1 where it has none.
std::vector<double> OrderedSize(const json& s) {
    std::vector<double> out;
    for (const char* i : {"2030", "2040", "2050"})
        out.push_back(s["temporaries"].value(i, json::object()).value("double", -1.0));
    return out;
}

void ExpectBox(const json* node, std::vector<double> position, std::vector<double> size) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((*node)["position"], json(position));
    EXPECT_EQ((*node)["size"], json(size));
}

const std::string kPullOuts = "1:0/60:0/1:0/100:";
const std::string kPlain = "2:0/20:0/1:0/100:";

class PullOutScene : public driver_test::OneDriverRun<PullOutScene> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        wardrobe = Piece(s_doc, kWardrobe);
        carcase = Piece(s_doc, kCarcase);
        ASSERT_NE(wardrobe, nullptr);
        ASSERT_NE(carcase, nullptr);
        trouser = Element(*wardrobe, 60, 0);
        tray = Element(*wardrobe, 60, 1);
        drawer = Element(*wardrobe, 60, 2);
        ASSERT_NE(trouser, nullptr);
        ASSERT_NE(tray, nullptr);
        ASSERT_NE(drawer, nullptr);
    }
    const json* wardrobe = nullptr;
    const json* carcase = nullptr;
    const json* trouser = nullptr;
    const json* tray = nullptr;
    const json* drawer = nullptr;
};

TEST_F(PullOutScene, SettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(PullOutScene, BodiesFitBetweenTheInsetsOfTheLeftHingedDoorAndOpenToTheFront) {
    // 462 wide and 540 deep. The left side keeps clear of the hinge: the
    // frame's inset less the 34 the block takes; the right side the plain inset.
    struct Case {
        const char* name;
        const json* element;
        std::vector<long> body;
        std::vector<double> position, size;
        double blockZ;
    } cases[] = {
        {"trouser pull-out", trouser, {879, 2145}, {29, 0, 670}, {462 - 29 - 4, 538, 86.6}, 670},
        {"tray", tray, {878, 645}, {31, 0, 0}, {462 - 31 - 6, 522, 150 - 59}, 0},
        {"inner drawer", drawer, {48, 455}, {28, 0, 0}, {462 - 28 - 3, 523, 200 - 23}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const json* body = Child(*k.element, k.body);
        ExpectBox(body, k.position, k.size);
        EXPECT_EQ((*body)["animation"], json::parse("[[0.0,-200.0,0.0,500.0,1500.0,3.0]]"));
        ExpectBox(Child(*k.element, {845456, 124}), {0, 5, k.blockZ}, {25, 535, 52});
        EXPECT_EQ(Child(*k.element, {845457, 125}), nullptr);
        EXPECT_TRUE((*k.element)["conflicts"].empty());
    }
    EXPECT_EQ((*Child(*tray, {878, 645}))["values"]["text"].value("1000", ""), "Glasdeckel");
    EXPECT_EQ((*Child(*drawer, {48, 455}))["values"]["text"].value("1000", ""), "ISD_TELSAN_Besteck");
}

TEST_F(PullOutScene, IntermediateBottomsCloseTheTrouserPullOutAndTheTopOfTheStack) {
    // Inside the trouser pull-out's top (no trouser or shoe pull-out above),
    // and 3 above the inner drawer that ends the stack; none on the tray.
    ExpectBox(Child(*trouser, {6864, 2154}), {0, 0, 900 - 25}, {462, 540, 25});
    ExpectBox(Child(*drawer, {846, 215}), {0, 0, 203}, {462, 540, 25});
    EXPECT_EQ(Child(*tray, {6864, 2154}), nullptr);
    for (const std::string& path : {kPullOuts + "0/1:0/6864:2154/8784:62353", kPullOuts + "2/1:0/846:215/8784:62353"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BillArticle(s_doc, path), "MB-ZUSCHNITT");
        const json* s = BillSurcharge(s_doc, path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(OrderedSize(*s), (std::vector<double>{462, 540, 25}));
    }
}

TEST_F(PullOutScene, TheSurchargesOfPullOutsCoverInsertAndDivision) {
    struct Case {
        std::string path;
        const char* article;
        std::vector<double> size;
    } cases[] = {
        {kPullOuts + "0/1:0/1554:655", "HA-M1", {462, 540, 86.6}},
        {kPullOuts + "0/1:0/789874:674", "HL-M1", {462, -1, -1}},
        {kPullOuts + "1/1:0/68786:655", "TA-M1", {462, 540, 91}},
        {kPullOuts + "1/1:0/75246:25", "GD-M1", {462, -1, -1}},
        {kPullOuts + "2/1:0/878674:545", "ISD-M1", {462, 540, 177}},
        {kPullOuts + "2/1:0/18716:546", "BE-M1", {403, 484, 59}},
        {kPlain + "0/1:0/484:525", "IS-M1", {500, 530, 150}},
        {kPlain + "0/1:0/867546:12", "GG-M1", {-1, -1, -1}},
        {kPlain + "1/1:0/8464:1255", "AT-M1", {500, 479, 60}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(BillArticle(s_doc, k.path), k.article);
        const json* s = BillSurcharge(s_doc, k.path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(OrderedSize(*s), k.size);
    }
    EXPECT_EQ(BillSurcharge(s_doc, kPlain + "2/1:0/484:525"), nullptr);
}

TEST_F(PullOutScene, FeaturesForTheGraphicAndTheDrawerBoxAndTheCarcaseColour) {
    EXPECT_EQ((*trouser)["features"].value("PELVOK_GRAFIKNAME_S", ""), "Hosenauszug_Einlage");
    const json& f = (*drawer)["features"];
    EXPECT_EQ(f.value("PELVOK_SK_EINTEILUNG_DX_D", 0.0), 462 - 28 - 3 - 28.0);
    EXPECT_EQ(f.value("PELVOK_SK_EINTEILUNG_DY_D", 0.0), 540 - 56.0);
    EXPECT_EQ(f.value("PELVOK_SK_EINTEILUNG_DZ_D", 0.0), 59.0);
    EXPECT_EQ(f.value("PELVOK_SK_EINTEILUNG_POSX_D", 0.0), 14.0);
    EXPECT_EQ(f.value("PELVOK_ZARGEN_BREITE_ZUSATZ_S", ""), "_Besteck");
    EXPECT_EQ(f.value("PELVOK_ZARGENEINSTAND_SEITLICH_D", 0.0), 1.0);
    EXPECT_EQ(f.value("PELVOK_INNENSCHUBLADE_FRONT_DY_D", 0.0), 19.0);
    // The wardrobe asks for the carcase colour: the drawer's 516 is its 505.
    EXPECT_EQ((*drawer)["values"]["text"].value("1516", ""), "Weiss");
}

TEST_F(PullOutScene, PlainPartsKeepBackBehindTheGlassDoorAndATooHighDrawerIsAConflict) {
    const json* plainDrawer = Element(*carcase, 20, 0);
    const json* plainTray = Element(*carcase, 20, 1);
    const json* tooHigh = Element(*carcase, 20, 2);
    ASSERT_NE(plainDrawer, nullptr);
    ASSERT_NE(plainTray, nullptr);
    ASSERT_NE(tooHigh, nullptr);
    ExpectBox(Child(*plainDrawer, {1, 0}), {0, 10, 0}, {500, 540 - 10, 150});
    ExpectBox(Child(*plainTray, {1, 0}), {3, 8 + 10, 0}, {500 - 6, 540 - 51 - 10, 60});
    EXPECT_EQ((*tooHigh)["conflicts"], json::parse(R"(["INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR"])"));
    EXPECT_EQ(s_doc["conflicts"].size(), 1u);
}

TEST(PullOutSceneText, TheTreeShowsTheOpeningMoves) {
    const Result r = RunDriver(kArgs);
    ASSERT_EQ(r.code, 0) << r.err;
    size_t n = 0;
    for (size_t at = r.out.find("animation: [move 0 -200 0; 500 1500 3]\n"); at != std::string::npos;
         at = r.out.find("animation: [move 0 -200 0; 500 1500 3]\n", at + 1))
        ++n;
    EXPECT_EQ(n, 3u) << r.out;
}

}  // namespace
