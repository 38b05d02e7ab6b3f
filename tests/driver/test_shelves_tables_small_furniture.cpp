// The example scene of shelf units, the table system, the metal structure
// and the simple pieces through tessvard: plinth genline parts and the plinth
// assembly, finishes the shelf writes, articles and conflicts, the table's
// sizes from its options with its price group and surcharges, order texts,
// textures and outlines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::Child;
using driver_test::Result;
using driver_test::RunDriver;

// The same arguments, with 20 passes, serve the shared JSON run and every text run, so the repeat
// test below compares runs made alike.
const std::string kArgs = driver_test::ExampleArgs("shelves_tables_small_furniture.json --passes 20");

// Each piece of the scene file has a GUID built from this prefix and its number, so the constants
// below and `Guid` name the same pieces.
std::string Guid(int n) { return driver_test::NumberedGuid("71A5C0DE", n); }

// Pieces of the scene file by their number.
constexpr int kShelf = 1, kWallShelf = 2, kRotatedShelf = 3, kKastelin = 4, kKastelinOnCastors = 5;
constexpr int kTable = 6, kStructure = 7, kMoxaCarcase = 8, kOrvanel = 9, kWallBoard = 10, kMirror = 11;
constexpr int kSideTable = 12;

std::string Text(const json& node, long index) { return driver_test::TextValue(node, index); }

std::string Feature(const json& node, const char* name) {
    const json& f = node["features"];
    return f.contains(name) ? f[name].dump() : std::string("<none>");
}

// Model numbers of the scene's models: RG 7100.
long RgFinish(long finishNumber) { return 7100 + finishNumber; }

class ExampleShelvesTablesSimplePieces : public driver_test::OneDriverRun<ExampleShelvesTablesSimplePieces> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    // Looks piece n up by its numbered GUID in the one driver output `s_doc` that all tests of the
    // fixture share.
    static const json& P(int n) { return driver_test::PieceOrFail(s_doc, Guid(n)); }
    // The genline parts whose first owner is piece n.
    static std::vector<const json*> GenlineParts(int n) {
        std::vector<const json*> out;
        // Only the top-level entries of the tree are scanned; a part counts when its text value
        // -6012 holds piece n's GUID.
        for (const json& node : s_doc["tree"])
            if (Text(node, -6012) == Guid(n)) out.push_back(&node);
        return out;
    }
    // The conflict keys as strings; `get` throws if the array holds anything but strings.
    static std::vector<std::string> Conflicts(int n) { return P(n)["conflicts"].get<std::vector<std::string>>(); }
};

}  // namespace

// Checks that the shared run wrote nothing to stderr, that a second JSON run gives the same
// output, and that two text runs match each other.
TEST_F(ExampleShelvesTablesSimplePieces, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(RunDriver(kArgs).out, text.out);
}

// The only conflict of the scene is the KASTELIN shelf on a plinth variant it
// is not sold with; the plinth parts are sold with their pieces.
TEST_F(ExampleShelvesTablesSimplePieces, OnlyTheUnsoldPlinthVariantIsAConflict) {
    // Asserted first so the test stops before `[0]` is read from an empty list.
    ASSERT_EQ(s_doc["conflicts"].size(), 1u) << s_doc["conflicts"].dump();
    EXPECT_EQ(s_doc["conflicts"][0]["guid"], Guid(kKastelinOnCastors));
    EXPECT_EQ(Conflicts(kKastelinOnCastors), std::vector<std::string>{"SOCKELVARIANTE_NICHT_MOEGLICH"});
}

TEST_F(ExampleShelvesTablesSimplePieces, ShelfUnitsStandOnTheirPlinthsWithOutlinesBelow) {
    struct Case {
        int piece;
        const char* plinthVariant;
        const char* plinthColour;
        double plinth;  // height the outline reaches below
        size_t genlines;
    };
    // The outline reaches down by the plinth height, so a piece with height 0 has its outline
    // start at z 0; `genlines` counts the top-level parts owned by the piece.
    const Case cases[] = {
        {kShelf, "Sockelplatte", "Grau", 40, 1},
        {kRotatedShelf, "Sockelplatte", "Grau", 40, 1},
        {kWallShelf, "Kufe_80", "Rot", 0, 0},  // sold without plinth: finishes stay
        {kKastelin, "Kufe_80", "Moebelfarbe", 80, 0},
        {kKastelinOnCastors, "Rolle", "Moebelfarbe", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        const json& p = P(c.piece);
        EXPECT_EQ(Text(p, RgFinish(502)), c.plinthVariant);
        EXPECT_EQ(Text(p, RgFinish(503)), c.plinthColour);
        EXPECT_DOUBLE_EQ(p["values"]["double"]["10700"].get<double>(), c.plinth);
        // For the shelf, plinth 40 gives the lower corner [0, 0, -40]; the upper corner is the
        // piece's own size.
        EXPECT_EQ(p["outline"][0], json::array({0, 0, -c.plinth}));
        EXPECT_EQ(p["outline"][1], json(p["size"]));
        EXPECT_EQ(GenlineParts(c.piece).size(), c.genlines);
        // The default 0 makes a missing value fail the comparison instead of throwing.
        EXPECT_EQ(p["values"]["long"].value("10779", 0L), 2);
    }
    const std::vector<const json*> plate = GenlineParts(kShelf);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ((*plate[0])["class"], 22000004);
    // Set in 20 at the front, under the whole width, as high as the plinth.
    EXPECT_EQ((*plate[0])["size"], json::parse("[800, 330, 40]"));
    EXPECT_EQ((*plate[0])["position"], json::parse("[0, 20, 0]"));
}

TEST_F(ExampleShelvesTablesSimplePieces, KastelinRunnerAssemblyTexturesAndArticles) {
    // The runner hangs 80 below the piece, the height of the plinth variant Kufe_80, and is set in
    // 15 at each side and 30 from the front.
    const json* runner = Child(P(kKastelin), {854, 5454});
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(Text(*runner, 1000), "Grafik_Regal_Kufe_80");
    EXPECT_EQ((*runner)["size"], json::parse("[770, 350, 80]"));
    EXPECT_EQ((*runner)["position"], json::parse("[15, 30, -80]"));
    EXPECT_EQ(Feature(P(kKastelin), "PELVOK_BG_TEXTURES_ZUSATZ_S"), "\"_Moebelfarbe\"");
    EXPECT_EQ(Feature(P(kKastelin), "PELVOK_BG_TEXTURES_REGAL_S"), "\"_KW\"");
    EXPECT_EQ(Text(P(kKastelin), 10542), "KA80-K80");
    // Without a plinth height: no runners, no plinth texture, no article.
    EXPECT_EQ(Child(P(kKastelinOnCastors), {854, 5454}), nullptr);
    EXPECT_EQ(Feature(P(kKastelinOnCastors), "PELVOK_BG_TEXTURES_ZUSATZ_S"), "<none>");
    EXPECT_EQ(Text(P(kKastelinOnCastors), 10542), "<none>");
}

TEST_F(ExampleShelvesTablesSimplePieces, PiecesShowTheirArticlesInTheBill) {
    struct Case {
        int piece;
        const char* article;
    };
    // "-" means the piece is in the bill without a text under 10542; "<absent>" would mean no bill
    // entry has its path.
    const Case cases[] = {{kShelf, "-"}, {kRotatedShelf, "RG80"}, {kKastelin, "KA80-K80"},
                          {kKastelinOnCastors, "-"}, {kTable, "NUA-T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        std::string shown = "<absent>";
        for (const json& b : s_doc["bill"]["pieces"])
            if (b["path"] == P(c.piece)["path"]) shown = b["10542"].value("text", std::string("-"));
        EXPECT_EQ(shown, c.article);
    }
}

TEST_F(ExampleShelvesTablesSimplePieces, TableTakesItsSizeFromTheOptions) {
    const json& t = P(kTable);
    // Placed 1000 x 700 x 700; the options make it 1600 + 400 wide.
    EXPECT_EQ(t["size"], json::parse("[2000, 900, 750]"));
    EXPECT_EQ(Feature(t, "PELVOK_DIMX_D"), "2000.0");
    EXPECT_EQ(Feature(t, "PELVOK_GRAFIKNAME_TISCHPLATTE_S"), "\"NUA_Platte\"");
    EXPECT_EQ(Feature(t, "PELVOK_GRAFIKNAME_TISCH_UNTERGESTELL_S"), "\"NUA_Kufe_1600\"");
    EXPECT_EQ(Feature(t, "PELVOK_UNTERGESTELL_DIMY_D"), "700.0");
    EXPECT_EQ(Feature(t, "PELVOK_TISCHPLATTE_STAERKE_D"), "30.0");
    // The table's long value 10790 is 5; the surcharges below carry the same value where they are
    // billed with a price group.
    EXPECT_EQ(t["values"]["long"].value("10790", 0L), 5);
}

TEST_F(ExampleShelvesTablesSimplePieces, TableSurchargesAreBilledWithThePriceGroup) {
    const std::string base = P(kTable)["path"].get<std::string>() + "/";
    struct Case {
        const char* pair;
        const char* article;
        bool priceGroup;
    };
    // The first two surcharges carry the price group; the two with a finish in the article must
    // not.
    const Case cases[] = {{"856651:51512", "NUA-SB", true},
                          {"7616651:32512", "NUA-SL", true},
                          {"87884:2515", "NUA-AP-EICHE", false},
                          {"2312:2334", "NUA-AP-SCHWARZ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        const json* s = driver_test::BillSurcharge(s_doc, base + c.pair);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ((*s)["temporaries"]["2000"]["text"], c.article);
        // Comparing against the flag also asserts that the value is absent on the surcharges
        // without a price group.
        EXPECT_EQ((*s)["values"].contains("10790"), c.priceGroup);
        if (c.priceGroup) {
            EXPECT_EQ((*s)["values"]["10790"]["long"], 5);
        }
    }
}

TEST_F(ExampleShelvesTablesSimplePieces, MetalStructureNamesItsDesignInOrderTexts) {
    const json& m = P(kStructure);
    // The order texts are compared as an array, so their order counts as well as their wording.
    EXPECT_EQ(m["order_texts"],
              json::parse(R"(["Gestellfarbe: Schwarz matt kein Standard Design mehr!", "Design: Eckiges Design"])"));
    EXPECT_EQ(Feature(m, "PELVOK_BG_TEXTURES_S"), "\"Schwarz\"");
    EXPECT_EQ(Feature(m, "PELVOK_BG_VARIABLE_S"), "\"_Eckig\"");
    // Mirror and swivelling shelf are offered on this type.
    EXPECT_TRUE(driver_test::HasKey(m, 22003029));
    EXPECT_TRUE(driver_test::HasKey(m, 22003030));
}

TEST_F(ExampleShelvesTablesSimplePieces, SimplePiecesNameTypeTexturesAndPlinth) {
    // For each simple piece the construction-type feature must equal the dump of its text 10501,
    // and its main part at {1, 0} must carry that same text as its assembly name.
    for (int n : {kMoxaCarcase, kOrvanel, kWallBoard, kMirror, kSideTable}) {
        SCOPED_TRACE(n);
        const json& p = P(n);
        EXPECT_EQ(Feature(p, "FN_QZ_PLANTYPE_CONSTR_TYPE_S"), p["values"]["text"]["10501"].dump());
        const json* main = Child(p, {1, 0});
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Text(*main, 1000), Text(p, 10501));
    }
    EXPECT_EQ(Feature(P(kWallBoard), "PELVOK_BG_TEXTURES_ZUSATZ_S"), "\"_Lack\"");
    // The Orvanel has plinth height 0 and, unlike the side table, gets no outline reaching below
    // it.
    EXPECT_EQ(P(kOrvanel)["values"]["double"]["10700"], 0);
    const json& side = P(kSideTable);
    EXPECT_EQ(Feature(side, "PELVOK_BG_TEXTURES_ZUSATZ_S"), "\"_Lack_Moebelfarbe\"");
    // The side table's outline starts 50 below it, matching the height of its one plinth part of
    // 450 x 450 x 50.
    EXPECT_EQ(side["outline"], json::parse("[[0, 0, -50], [450, 450, 500]]"));
    const std::vector<const json*> plinth = GenlineParts(kSideTable);
    ASSERT_EQ(plinth.size(), 1u);
    EXPECT_EQ((*plinth[0])["size"], json::parse("[450, 450, 50]"));
    // The mirror's output has no outline key at all, not merely an empty one.
    EXPECT_FALSE(P(kMirror).contains("outline"));
}
