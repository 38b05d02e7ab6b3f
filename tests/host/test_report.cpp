// Reports: the tree, the order view, the conflicts and their JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scene_test_module.h"

using namespace scene_test;

namespace {

// The tests here load scenes from JSON text and compare exact report strings.
class ReportTest : public SceneModuleTest {};

// One piece with every kind of field and a class 0 child, and a second top-level object of class
// 30010 with only a size.
const char* const kTreeScene = R"({"pieces": [
  {"class": 22000500, "pair": [1, 0], "position": [10, 0, 0], "size": [600, 580, 2000], "rotation": [0, 0, 90],
   "values": {"long": {"1": 2}, "double": {"2": 0.5}, "text": {"10500": "M1"}},
   "keys": [5], "features": {"A_D": 1.5, "B_S": "x \"y\""},
   "children": [{"class": 0, "pair": [3, 4]}]},
  {"class": 30010, "pair": [2, 0], "size": [1, 2, 3]}
]})";

// Each object line shows class, name, pair, size, position and, for the rotated piece, rot; its
// details sit two spaces further in, and children two spaces deeper than their parent. Text 10499
// and key 30010 appear though the scene gives neither, so loading adds them; quotes in feature
// texts are escaped.
TEST_F(ReportTest, TreeTextShowsEveryObjectIndented) {
    QzScene::LoadText(kTreeScene);
    const std::string expected =
        "22000500 PELVOK_TEST_22000500 (1,0) size 600 580 2000 pos 10 0 0 rot 0 0 90\n"
        "    long: 1=2\n"
        "    double: 2=0.5\n"
        "    text: 10499=\"pelvok\" 10500=\"M1\"\n"
        "    keys: 5\n"
        "    features: A_D=1.5 B_S=\"x \\\"y\\\"\"\n"
        "  0 _global (3,4) size 0 0 0 pos 0 0 0\n"
        "30010 _global (2,0) size 1 2 3 pos 0 0 0\n"
        "    keys: 30010\n";
    EXPECT_EQ(QzReport::TreeText(), expected);
}

TEST_F(ReportTest, TreeTextShowsConflicts) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000501}]})");
    // The update pass gives this class its conflict keys and a surcharge child of pair (46865,
    // 123).
    QzHost::Instance().UpdatePass();
    const std::string tree = QzReport::TreeText();
    EXPECT_NE(tree.find("\n    conflicts: ARTIKELNICHTGEFUNDEN ZU_BREIT\n"), std::string::npos) << tree;
    // The surcharge is a child of the piece, one level deeper.
    EXPECT_NE(tree.find("\n  30010 _global (46865,123)"), std::string::npos) << tree;
}

TEST_F(ReportTest, TreeShowsFilledTablesAndOrderTextsOfEveryObject) {
    // One table with two rows and one empty table, which the tree must leave out.
    QzScene::LoadText(R"({"pieces": [{"class": 22000500, "tables": {"QZ_GENLINE_PART_OWNER": [["{A}"], ["{B}", "x"]],
                                                     "Nachbarn_Links": []}}]})");
    CPO_QZ* piece = Root()->GetChildAt(1, 0);
    GetRvTools()->ErpVarnokPutAdditonalArticleText(piece, "Mittelseite: Weiss matt", nullptr);
    const std::string tree = QzReport::TreeText();
    // Each row is bracketed, and its cells are joined by a semicolon and a blank.
    EXPECT_NE(tree.find("    table QZ_GENLINE_PART_OWNER: [{A}] [{B}; x]\n"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("Nachbarn_Links"), std::string::npos) << "empty tables are left out";
    EXPECT_NE(tree.find("    order text: Mittelseite: Weiss matt\n"), std::string::npos) << tree;
    const auto j = nlohmann::json::parse(QzReport::Json());
    EXPECT_EQ(j["tree"][0]["order_texts"], nlohmann::json::array({"Mittelseite: Weiss matt"}));
}

// Lists surcharges with their path, parent name and values, then pieces carrying value 10542, then
// the accessories; the surcharge's 10658 holds the GUID of its parent, the piece of pair (1, 0).
TEST_F(ReportTest, BillListsSurchargesPiecesAndAccessories) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000501}, {"class": 22000500, "values": {"long": {"10542": 3}}}]})");
    QzHost::Instance().UpdatePass();
    const std::string guid = Root()->GetChildAt(1, 0)->GetGUID();
    // Accessories come straight from the host's list, not from the scene.
    QzHost::Instance().Accessories().push_back({"pelvok", "M1", "tag", "RAL_HG_5", 2.5});
    const std::string expected =
        "surcharges:\n"
        "  1:0/46865:123 under PELVOK_TEST_22000501: 2000=\"ART-1\" 2010=1 2011=2.4 2030=40 10790=4 10658=\"" +
        guid +
        "\"\n"
        "    order text: Frontfarbe: Weiss matt\n"
        "pieces:\n"
        "  1:0 PELVOK_TEST_22000501: 10542=\"KA-1\"\n"
        "  2:0 PELVOK_TEST_22000500: 10542=3\n"
        "accessories:\n"
        "  pelvok M1 tag RAL_HG_5: 2.5\n";
    EXPECT_EQ(QzReport::BillText(), expected);
}

TEST_F(ReportTest, EmptyBillSaysSo) {
    QzScene::LoadText(R"({"pieces": [{"class": 0}]})");
    // Each empty bill section prints none, while having no conflicts gives an empty string.
    EXPECT_EQ(QzReport::BillText(), "surcharges:\n  none\npieces:\n  none\naccessories:\n  none\n");
    EXPECT_EQ(QzReport::ConflictsText(), "");
}

TEST_F(ReportTest, ConflictsNameTheObjectAndItsKeys) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000500}, {"class": 22000501},
                                     {"class": 0, "children": [{"class": 0, "pair": [4, 2]}]}]})");
    QzHost::Instance().UpdatePass();
    // A conflict key set by hand on a nested object; its path joins the pairs with a slash.
    Root()->GetChildAt(3, 0)->GetChildAt(4, 2)->RedBoxAddEntry("EINS");
    EXPECT_EQ(QzReport::ConflictsText(),
              "2:0 PELVOK_TEST_22000501: ARTIKELNICHTGEFUNDEN ZU_BREIT\n"
              "3:0/4:2 _global: EINS\n");
}

TEST_F(ReportTest, JsonHasAllSectionsAndStableNumbers) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000501, "position": [-0.0, 0.30000000000000004, 1e-9]}]})");
    QzHost::Instance().UpdatePass();
    Root()->GetChildAt(1, 0)->AddDouble(5, 0.1 + 0.2);
    const std::string text = QzReport::Json();
    // Two calls on an unchanged scene must give identical text.
    EXPECT_EQ(QzReport::Json(), text);
    nlohmann::json j = nlohmann::json::parse(text);
    ASSERT_TRUE(j.contains("tree") && j.contains("bill") && j.contains("conflicts"));
    const auto& piece = j["tree"][0];
    EXPECT_EQ(piece["path"], "1:0");
    EXPECT_EQ(piece["class"], kBillPiece);
    // 0.1 + 0.2 is written as 0.3, and below, -0.0 and 1e-9 are written as 0.0, so doubles are not
    // printed with full round-trip digits.
    EXPECT_EQ(piece["values"]["double"]["5"].dump(), "0.3");
    EXPECT_EQ(piece["position"].dump(), "[0.0,0.3,0.0]");
    EXPECT_EQ(piece["children"][0]["pair"].dump(), "[46865,123]");
    EXPECT_EQ(piece["conflicts"].dump(), R"(["ARTIKELNICHTGEFUNDEN","ZU_BREIT"])");

    const auto& s = j["bill"]["surcharges"][0];
    EXPECT_EQ(s["path"], "1:0/46865:123");
    EXPECT_EQ(s["temporaries"]["2000"]["text"], "ART-1");
    EXPECT_EQ(s["temporaries"]["2011"]["double"].dump(), "2.4");
    EXPECT_FALSE(s["temporaries"].contains("2100"));
    EXPECT_EQ(s["values"]["10790"]["long"], 4);
    EXPECT_EQ(s["order_texts"][0], "Frontfarbe: Weiss matt");
    EXPECT_EQ(j["bill"]["pieces"][0]["10542"]["text"], "KA-1");
    EXPECT_EQ(j["conflicts"][0]["keys"].size(), 2u);
    // Keys are sorted, so the text does not depend on insertion order.
    EXPECT_LT(text.find("\"bill\""), text.find("\"conflicts\""));
    EXPECT_LT(text.find("\"conflicts\""), text.find("\"tree\""));
}

// Steps are printed in the order they were added, each as a move with its six numbers; objects
// without steps get no animation line or key.
TEST_F(ReportTest, TreeAndJsonShowAnObjectsAnimationStepsInCallOrder) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000500}, {"class": 0, "pair": [2, 0]}]})");
    CPO_QZ* piece = Root()->GetChildAt(1, 0);
    piece->AnimationAddTranslation(9, 9, 9, 1, 1, 1);
    piece->AnimationReset();  // only the steps after the last reset count
    piece->AnimationAddTranslation(0, -200, 0, 500, 1500, 3);
    piece->AnimationAddTranslation(0.5, 0, -10, 1, 2, 3);
    const std::string tree = QzReport::TreeText();
    EXPECT_NE(tree.find("\n    animation: [move 0 -200 0; 500 1500 3] [move 0.5 0 -10; 1 2 3]\n"), std::string::npos)
        << tree;
    EXPECT_EQ(tree.find("animation", tree.find("(2,0)")), std::string::npos) << "no line without steps";

    const auto j = nlohmann::json::parse(QzReport::Json());
    EXPECT_EQ(j["tree"][0]["animation"].dump(), "[[0.0,-200.0,0.0,500.0,1500.0,3.0],[0.5,0.0,-10.0,1.0,2.0,3.0]]");
    EXPECT_FALSE(j["tree"][1].contains("animation"));

    // The snapshot sees the steps, so a run that adds them twice shows.
    const std::string before = QzHost::Instance().Snapshot();
    piece->AnimationAddTranslation(0, -200, 0, 500, 1500, 3);
    // Adding the same step again changes the snapshot, so the snapshot includes the step list.
    EXPECT_NE(QzHost::Instance().Snapshot(), before);
}

}  // namespace
