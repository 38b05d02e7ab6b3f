// Scene files: what a file sets up, what a save keeps, and how a bad file is
// reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "host_internal.h"
#include "scene_test_module.h"

using namespace scene_test;

namespace {

// Gives the scene tests their own fixture name; all setup and teardown come from SceneModuleTest,
// so each test starts from the state that fixture prepares.
class SceneTest : public SceneModuleTest {};

// Worked layout: the first piece has no pair and takes (1,0), the second keeps its explicit (7,0),
// and the third takes the next free pair, (2,0). Under the first piece, the children take (5,1),
// then the next free (6,0), then (50,0). One wall and two furniture boxes give three contact boxes
// on the root.
const char* const kFullScene = R"({
  "version": 1,
  "developer": true,
  "room": {
    "height": 2600,
    "text": "Schlafzimmer",
    "walls": [ { "box": [0, 600, 0, 4000, 100, 2600] } ],
    "furniture": [ { "id": 11, "box": [3000, 0, 0, 500, 500, 800] }, { "box": [1, 2, 3, 4, 5, 6] } ]
  },
  "pieces": [
    {
      "class": 22000500,
      "guid": "{11111111-2222-4333-8444-555555555555}",
      "position": [100, 0, 0],
      "size": [600, 580, 2000],
      "rotation": [0, 0, 90],
      "values": { "long": { "22003020": 2 }, "double": { "10700": 12.5 }, "text": { "10500": "M1" } },
      "options": { "22003014": "Blende", "22003019": 1, "22003021": 0.5 },
      "features": { "PELVOK_A_D": 19, "PELVOK_B_L": 3, "PELVOK_C_S": "x", "PLAIN_INT": 4, "PLAIN_FLOAT": 4.5,
                    "TYPED": { "double": 7 } },
      "keys": [22003014, 22003015],
      "tables": { "Nachbarn_Links": [["{AAAAAAAA-0000-4000-8000-000000000001}"], "single"] },
      "children": [
        { "class": 0, "pair": [5, 1], "values": { "text": { "1": "a" } } },
        { "class": 22000700, "origin": "generated", "creator": "{11111111-2222-4333-8444-555555555555}" },
        {
          "class": 100030,
          "pair": [50, 0],
          "size": [562, 560, 1900],
          "fitting": "FITTING_KORPUS_INNEN",
          "fittings": [ { "class": 22000700, "x": 0, "z": 800, "w": 562, "h": 19, "type": "EB", "hinge": "L",
                          "values": { "long": { "7": 7 } } } ]
        }
      ]
    },
    { "class": 22000501, "pair": [7, 0] },
    { "class": 22000500 }
  ],
  "range_in": [ { "guid": "{11111111-2222-4333-8444-555555555555}", "group": 3 } ]
})";

// The full scene loaded once per test; each test checks one part of it, so
// one wrong reading does not hide the others.
class FullScene : public SceneTest {
protected:
    // Each test reloads the full scene from text, so no test sees what another changed. A fatal
    // ASSERT here stops the test body from running with a null piece.
    void SetUp() override {
        SceneTest::SetUp();
        // The base SetUp runs before this load, so the scene is read into the host that the base
        // fixture has prepared.
        QzScene::LoadText(kFullScene, "full.json");
        root = Root();
        // This is the first piece of the file: it names no pair, and the explicit (7,0) of the
        // second piece does not keep it from taking (1,0).
        piece = root->GetChildAt(1, 0);
        ASSERT_NE(piece, nullptr);
    }
    CPO_QZ* root = nullptr;
    CPO_QZ* piece = nullptr;
};

// The wall comes first with id 20, marked fixed, and its y of 600 is the second number of its box.
// The furniture follows in file order: the one with "id": 11 keeps it, and the one without an id
// gets 10. The room height is read back from value -10020, the text from 10782, and "developer":
// true turns on developer mode.
TEST_F(FullScene, RoomHeightTextWallsAndFurniture) {
    EXPECT_DOUBLE_EQ(root->GetDoubleLocal(-10020, 0), 2600);
    EXPECT_EQ(root->GetStringLocal(10782, ""), "Schlafzimmer");
    const auto& boxes = root->GetContactBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].id, 20);
    EXPECT_TRUE(boxes[0].fixed);
    EXPECT_DOUBLE_EQ(boxes[0].y, 600);
    EXPECT_EQ(boxes[1].id, 11);
    EXPECT_EQ(boxes[2].id, 10);
    EXPECT_TRUE(GetQzMc()->IsDeveloperMode());
}

// The GUID given in the file is kept and can be found through the host's GUID search, and
// position, size and rotation land on the piece's own coordinates.
TEST_F(FullScene, PiecesTakeTheirPairGuidAndPlace) {
    // The explicit pair, the first free one (1, 0) and the next (2, 0).
    ASSERT_EQ(root->GetChildCount(), 3);
    EXPECT_EQ(piece->GetClassId(), kGenPiece);
    EXPECT_EQ(piece->GetGUID(), "{11111111-2222-4333-8444-555555555555}");
    EXPECT_EQ(GetQzMc()->SearchLObyGuid("{11111111-2222-4333-8444-555555555555}", -1), piece);
    // Class 22000501 is created as the bill piece at its explicit pair.
    EXPECT_EQ(root->GetChildAt(7, 0)->GetClassId(), kBillPiece);
    EXPECT_EQ(root->GetChildAt(2, 0)->GetClassId(), kGenPiece);
    EXPECT_DOUBLE_EQ(piece->GetPosX(), 100);
    EXPECT_DOUBLE_EQ(piece->GetDimZ(), 2000);
    EXPECT_DOUBLE_EQ(piece->GetRotZ(), 90);
}

// Typed "values" go to the store named by their key. Untyped "options" follow the JSON kind:
// "Blende" becomes a text, 1 a whole number and 0.5 a double.
TEST_F(FullScene, ValuesAndOptions) {
    EXPECT_EQ(piece->GetLongLocal(22003020, 0), 2);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(10700, 0), 12.5);
    EXPECT_EQ(piece->GetStringLocal(10500, ""), "M1");
    // Value 10499 is not in the file; it comes from the class itself, so loaded values are added
    // to the class's own values and do not replace them.
    EXPECT_EQ(piece->GetStringLocal(10499, ""), "pelvok");  // the class's own value stays
    EXPECT_EQ(piece->GetStringLocal(22003014, ""), "Blende");
    EXPECT_EQ(piece->GetLongLocal(22003019, 0), 1);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(22003021, 0), 0.5);
}

// The suffix wins over the number: PELVOK_A_D holds the whole number 19 yet is stored as a double.
// Without a suffix, 4 becomes a long and 4.5 a double. The object form {"double": 7} names the
// type directly.
TEST_F(FullScene, FeatureTypesFollowTheSuffixThenTheNumberKind) {
    EXPECT_DOUBLE_EQ(piece->F_GD("PELVOK_A_D", 0), 19);
    EXPECT_EQ(piece->F_GL("PELVOK_B_L", 0), 3);
    EXPECT_EQ(piece->F_GS("PELVOK_C_S", ""), "x");
    EXPECT_EQ(piece->F_GL("PLAIN_INT", 0), 4);
    EXPECT_DOUBLE_EQ(piece->F_GD("PLAIN_FLOAT", 0), 4.5);
    EXPECT_DOUBLE_EQ(piece->F_GD("TYPED", 0), 7);
    // TYPED was stored as a double, so reading it as a long finds nothing and returns the default
    // of -1.
    EXPECT_EQ(piece->F_GL("TYPED", -1), -1);
}

// Each number in "keys" becomes a key of the piece. A table row may be an array or a bare string;
// "single" makes a row of its own, which gives two rows.
TEST_F(FullScene, KeysAndTables) {
    EXPECT_TRUE(piece->IfIsKey(22003014));
    EXPECT_TRUE(piece->IfIsKey(22003015));
    CJxStringDataTable* t = piece->GetTableContainer()->GetTablePointer("Nachbarn_Links");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetRowCount(), 2);
    EXPECT_EQ(t->GetString(0, 1, ""), "single");
}

// A class-0 child gets the "_global" manufacturer and the Planned origin when the file names
// neither. The second child has no pair and gets (6,0); "origin": "generated" and its creator GUID
// are kept.
TEST_F(FullScene, ChildrenTakeTheirPairOrTheNextFreeAndHostKindsByDefault) {
    CPO_QZ* plain = piece->GetChildAt(5, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetManufacturerName(), "_global");
    EXPECT_EQ(plain->GetOrigin(), QzOrigin::Planned);
    CPO_QZ* gen = piece->GetChildAt(6, 0);
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->GetClassId(), kComponent);
    EXPECT_EQ(gen->GetOrigin(), QzOrigin::Generated);
    EXPECT_EQ(gen->GetCreatorGuid(), piece->GetGUID());
}

// The "fitting" name is stored at value 1000. Each entry in "fittings" becomes an insert at (100,
// n) under the fitting, and the host tools map that insert back to the fitting. The entry's class
// becomes an element at (1,0) under the insert, carrying the entry's values.
TEST_F(FullScene, FittingInsertGoesThroughTheHostsInsertion) {
    CPO_QZ* fitting = piece->GetChildAt(50, 0);
    ASSERT_NE(fitting, nullptr);
    EXPECT_EQ(fitting->GetStringLocal(1000, ""), "FITTING_KORPUS_INNEN");
    EXPECT_EQ(fitting->GetLongLocal(2700, 0), 1000);
    EXPECT_EQ(GetRvTools()->GetFittingPointer(fitting->GetChildAt(100, 0)), fitting);
    CPO_QZ* insert = fitting->GetChildAt(100, 0);
    ASSERT_NE(insert, nullptr);
    // The insert's own kind is Fitting, whatever class the entry names; that class goes to the
    // element below it.
    EXPECT_EQ(insert->GetClassId(), QzKind::Fitting);
    EXPECT_EQ(insert->GetStringLocal(1003, ""), "EB");
    EXPECT_EQ(insert->GetStringLocal(10580, ""), "L");
    EXPECT_DOUBLE_EQ(insert->GetPosZ(), 800);
    CPO_QZ* element = insert->GetChildAt(1, 0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetClassId(), kComponent);
    EXPECT_EQ(element->GetLongLocal(7, 0), 7);
}

// A missing "fixed" and "fixed": false both give value 2002 = 1, while "fixed": true gives 0. The
// inserts are numbered (100,0), (100,1) and (100,2) in entry order.
TEST_F(SceneTest, FittingEntryMayMarkItsInsertFixed) {
    // Inserts are movable unless the entry marks them fixed; a saved scene
    // keeps the mark as the insert's value.
    QzScene::LoadText(R"({"pieces": [{"class": 100030, "fitting": "FITTING_KORPUS_INNEN", "size": [600, 500, 1000],
        "fittings": [
          {"class": 22000700, "x": 0, "z": 0, "w": 600, "h": 19},
          {"class": 22000700, "x": 0, "z": 200, "w": 600, "h": 19, "fixed": false},
          {"class": 22000700, "x": 0, "z": 400, "w": 600, "h": 19, "fixed": true}]}]})",
                      "fixed.json");
    CPO_QZ* fitting = Root()->GetChildAt(1, 0);
    ASSERT_NE(fitting, nullptr);
    const long expected[] = {1, 1, 0};
    for (long n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        CPO_QZ* insert = fitting->GetChildAt(100, n);
        ASSERT_NE(insert, nullptr);
        EXPECT_EQ(insert->GetLongLocal(2002, -1), expected[n]);
        // Each insert must also have its element at (1,0), whatever its fixed mark.
        ASSERT_NE(insert->GetChildAt(1, 0), nullptr);
    }
    QzHost::Instance().RunUntilSettled(4);
    // The save is taken after the runs have settled, so the reload checks the marks as the runs
    // left them.
    const std::string saved = QzScene::SaveText();
    QzScene::LoadText(saved, "saved.json");
    EXPECT_EQ(Root()->GetChildAt(1, 0)->GetChildAt(100, 2)->GetLongLocal(2002, -1), 0);
    EXPECT_EQ(Root()->GetChildAt(1, 0)->GetChildAt(100, 1)->GetLongLocal(2002, -1), 1);
}

// The single range-in entry is tied to the piece through its GUID and keeps the group number 3
// from the file.
TEST_F(FullScene, RangeInListNamesThePieceAndItsGroup) {
    CQzRangeInList& range = QzHost::Instance().RangeInList();
    ASSERT_EQ(range.GetCount(), 1);
    EXPECT_EQ(range.GetEntry(0)->GetLOGuid(), piece->GetGUID());
    EXPECT_EQ(range.GetEntry(0)->GetMainGroupID(), 3);
}

// The catalogue matches texts starting with "Sockel" at value 900, so both pieces gain a generated
// part on their next runs. The saved text must load and save to the same text again, and one pass
// must rebuild what was not saved, matching the earlier snapshot.
TEST_F(SceneTest, SaveThenLoadReproducesTheTree) {
    pelvok_test::TempCatalogue cat({{"genlines.csv", "pattern;class;placement;thickness\nSockel*;22000600;below;\n"}});
    cat.Load();
    QzScene::LoadText(kFullScene, "full.json");
    Root()->GetChildAt(1, 0)->AddString(900, "Sockelplatte");
    Root()->GetChildAt(2, 0)->AddString(900, "Sockelplatte");
    QzHost::Instance().RunUntilSettled(4);
    const std::string saved = QzScene::SaveText();
    const std::string snapshot = QzHost::Instance().Snapshot();

    QzScene::LoadText(saved, "saved.json");
    // Saving straight after a load must reproduce the text byte for byte.
    EXPECT_EQ(QzScene::SaveText(), saved);
    // Red boxes, temporaries and run boxes are not saved; one pass brings
    // them back and the scene is the same as before, GUIDs included.
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(QzHost::Instance().Snapshot(), snapshot);
}

// A bill piece after one pass carries run-made content. The save must hold values and the
// "generated" origin, but none of the listed markers.
TEST_F(SceneTest, SaveLeavesOutTemporariesRedBoxesAndRunBoxes) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000501}]})");
    QzHost::Instance().UpdatePass();
    CPO_QZ* p = Root()->GetChildAt(1, 0);
    QzContactBox box;
    box.id = 5;
    p->AddContactBox(box);
    const std::string saved = QzScene::SaveText();
    EXPECT_EQ(saved.find("ARTIKELNICHTGEFUNDEN"), std::string::npos);
    EXPECT_EQ(saved.find("ART-1"), std::string::npos);  // a temporary of the surcharge
    EXPECT_EQ(saved.find("Frontfarbe"), std::string::npos);  // order texts are cleared by runs, not saved
    EXPECT_NE(saved.find("\"10790\""), std::string::npos);  // values are
    EXPECT_NE(saved.find("\"generated\""), std::string::npos);
}

// The model M1 has model number 1000 in the catalogue, so finish 508 is stored at 1000 + 508 =
// 1508.
TEST_F(SceneTest, FinishesGoToTheValueIndexOfTheModel) {
    pelvok_test::TempCatalogue cat({{"prog_info.csv", "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n"}});
    cat.Load();
    QzScene::LoadText(R"({"pieces": [{"class": 22000500, "values": {"text": {"10500": "M1"}},
                                      "finishes": {"508": "Weiss"}},
                                     {"class": 22000500, "finishes": {"508": "Eiche"}}]})");
    EXPECT_EQ(Root()->GetChildAt(1, 0)->GetStringLocal(1508, ""), "Weiss");
    // No model number: the finish number is the index.
    EXPECT_EQ(Root()->GetChildAt(2, 0)->GetStringLocal(508, ""), "Eiche");
}

// Each feature is set with a type that its suffix or number kind would not give: a whole double, a
// long ending in _D, a double ending in _L, and a text ending in _D. After the reload, each must
// be read back as the type it was set with.
TEST_F(SceneTest, FeatureTypesSurviveASave) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000700}]})");
    CPO_QZ* p = Root()->GetChildAt(1, 0);
    p->F_SD("WHOLE_DOUBLE", 2.0);
    p->F_SL("ODD_LONG_D", 5);
    p->F_SD("ODD_DOUBLE_L", 1.5);
    p->F_SS("TEXT_D", "19");
    // The load replaces the tree, so p is fetched again below and the old pointer is not used.
    QzScene::LoadText(QzScene::SaveText());
    p = Root()->GetChildAt(1, 0);
    EXPECT_DOUBLE_EQ(p->F_GD("WHOLE_DOUBLE", 0), 2.0);
    EXPECT_EQ(p->F_GL("ODD_LONG_D", 0), 5);
    EXPECT_DOUBLE_EQ(p->F_GD("ODD_DOUBLE_L", 0), 1.5);
    EXPECT_EQ(p->F_GS("TEXT_D", ""), "19");
}

// The two catalogue rows split width W: the first child starts at 0 and the second at 0.5*W. With
// W = 800, each child is 400 wide and the second sits at x = 400.
TEST_F(SceneTest, AssemblyExpansionSurvivesASave) {
    pelvok_test::TempCatalogue cat({{"assemblies.csv",
                                     "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;"
                                     "data;fitting\n"
                                     "Zwei;1;0;Zwei Teile;0;_global;0;;;0.5*W;;;;;;;;;\n"
                                     "Zwei;1;1;;0;_global;0.5*W;;;0.5*W;;;;;;;;;\n"}});
    cat.Load();
    QzScene::LoadText(R"({"pieces": [{"class": 30000, "size": [800, 10, 10], "values": {"text": {"1000": "Zwei"}}}]})");
    QzHost::Instance().RunUntilSettled(4);
    CPO_QZ* a = Root()->GetChildAt(1, 0);
    ASSERT_EQ(a->GetChildCount(), 2);
    const std::string left = a->GetChildAt(1, 0)->GetGUID();

    QzScene::LoadText(QzScene::SaveText());
    a = Root()->GetChildAt(1, 0);
    // After the reload, a width of 1000 must move the second child to 0.5 × 1000 = 500. Its GUID
    // is unchanged, so the children are resized, not made again.
    a->SetDimX(1000);
    QzHost::Instance().RunUntilSettled(4);
    // Not expanded a second time: the same children, resized with the assembly.
    ASSERT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(a->GetChildAt(1, 0)->GetGUID(), left);
    EXPECT_DOUBLE_EQ(a->GetChildAt(1, 1)->GetPosX(), 500);
}

// A piece whose value 900 is "Sockelplatte" gets a genline part at (9000,0) on the root. After a
// save, a reload and a pass, the root must hold two children: the piece and the same part, with
// the same GUID, still flagged as a genline part, not a second copy.
TEST_F(SceneTest, GenlinePartsKeepTheirIdentityThroughASave) {
    pelvok_test::TempCatalogue cat({{"genlines.csv", "pattern;class;placement;thickness\nSockel*;22000600;below;\n"}});
    cat.Load();
    QzScene::LoadText(R"({"pieces": [{"class": 22000500, "size": [600, 580, 2000],
                                      "values": {"text": {"900": "Sockelplatte"}}}]})");
    QzHost::Instance().UpdatePass();
    CPO_QZ* part = Root()->GetChildAt(9000, 0);
    ASSERT_NE(part, nullptr);
    const std::string guid = part->GetGUID();
    QzScene::LoadText(QzScene::SaveText());
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Root()->GetChildCount(), 2);
    part = Root()->GetChildAt(9000, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetGUID(), guid);
    EXPECT_TRUE(HostData(part).isGenlinePart);
}

// Six distinct GUIDs are expected: the loaded one plus five new pieces, none of them equal to the
// loaded value.
TEST_F(SceneTest, CounterGuidsOfTheFileAreNeverHandedOutAgain) {
    // A saved scene carries the host's own counter GUIDs: one just ahead of the
    // counter must not be handed out again to an object made later. Each scene
    // counts from the start, and its root takes the first value.
    const std::string guid = "{00000000-0000-4000-8000-000000000003}";
    QzScene::LoadText(std::string(R"({"pieces": [{"class": 22000700, "guid": ")") + guid + "\"}]}");
    CPO_QZ* loaded = Root()->GetChildAt(1, 0);
    std::set<std::string> guids{loaded->GetGUID()};
    for (int i = 0; i < 5; ++i) guids.insert(QzHost::Instance().PlacePiece(0, "_global")->GetGUID());
    EXPECT_EQ(guids.size(), 6u);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(guid, -1), loaded);
}

// The unknown class is skipped along with its children, while the pieces before and after it still
// load. The first warning comes from the factory with code 130; the second names the file and the
// path pieces[1].
TEST_F(SceneTest, UnknownClassIsSkippedWithTheFactoryWarning) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000500, "pair": [1, 0]},
                                      {"class": 22999999, "pair": [2, 0], "children": [{"class": 0}]},
                                      {"class": 22000500, "pair": [3, 0]}]})",
                      "unknown.json");
    EXPECT_EQ(Root()->GetChildCount(), 2);
    EXPECT_NE(Root()->GetChildAt(3, 0), nullptr);
    const auto& w = QzHost::Instance().Logs().warnings;
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[0].code, 130);
    EXPECT_NE(w[0].text.find("Could not create"), std::string::npos);
    EXPECT_NE(w[1].text.find("unknown.json"), std::string::npos);
    EXPECT_NE(w[1].text.find("pieces[1]"), std::string::npos);
}

// The drop moves the piece through its own SetAlignByDrop to the given position and z rotation.
// EXPECT_NEAR allows for rounding in the transform.
TEST_F(SceneTest, DropPlacesTheObjectThroughItsOwnAlignment) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000500, "guid": "{11111111-0000-4000-8000-00000000000A}",
                                      "size": [600, 580, 2000]}],
                          "drop": {"object": "{11111111-0000-4000-8000-00000000000A}",
                                   "position": [1000, 20, 0], "rotation": [0, 0, 90]}})");
    CPO_QZ* p = Root()->GetChildAt(1, 0);
    EXPECT_NEAR(p->GetPosX(), 1000, 1e-9);
    EXPECT_NEAR(p->GetPosY(), 20, 1e-9);
    EXPECT_NEAR(p->GetRotZ(), 90, 1e-9);
}

// A piece whose drop throws something that is not a std::exception.
class ThrowingDropPiece : public CPO_MASTERPO {
public:
    // Throws an int, so the host must catch something that is not derived from std::exception.
    bool SetAlignByDrop(long, double[4][4]) override { throw 42; }
};
// Returns a ThrowingDropPiece for any class id asked of this module and stamps the id on it, so
// class 5 in the test resolves to it.
long CreateThrowingDrop(CPO_QZ** out, const char*, long id, const char*) {
    *out = new ThrowingDropPiece();
    (*out)->SetClassId(id);
    return 1;
}
// Deletes through the same module that created the object, as the host does on close.
void DestroyThrowingDrop(CPO_QZ* o) { delete o; }

// A class that throws while the scene loads is the scene's failure, not the
// file's: the scene stays loaded with the failure kept. A file that is wrong
// after its pieces are made leaves no half scene.
TEST_F(SceneTest, AThrowingDropIsAFailureOfTheSceneAndABadFileLeavesNoHalfScene) {
    // The first load succeeds: the piece stays in the scene, the failure records the operation and
    // a fixed message, and one scene event reports the drop as not placed. The second load names
    // an unknown drop GUID, so it throws, the tree is emptied and the earlier failures are
    // cleared.
    QzHost::Instance().RegisterManufacturerModule("thrower", &CreateThrowingDrop, &DestroyThrowingDrop);
    const std::string piece = R"({"pieces": [{"class": 5, "manufacturer": "thrower",
                                              "guid": "{11111111-0000-4000-8000-00000000000B}"}],)";
    QzScene::LoadText(piece + R"("drop": {"object": "{11111111-0000-4000-8000-00000000000B}"}})", "drop.json");
    EXPECT_EQ(Root()->GetChildCount(), 1);
    ASSERT_EQ(QzHost::Instance().Failures().size(), 1u);
    EXPECT_EQ(QzHost::Instance().Failures()[0].operation, "SetAlignByDrop");
    EXPECT_EQ(QzHost::Instance().Failures()[0].message, "an exception that is not a std::exception");
    ASSERT_EQ(QzHost::Instance().SceneEvents().size(), 1u);
    EXPECT_FALSE(QzHost::Instance().SceneEvents()[0].placed);

    try {
        QzScene::LoadText(piece + R"("drop": {"object": "{11111111-0000-4000-8000-00000000000C}"}})", "drop.json");
        ADD_FAILURE() << "loaded";
    } catch (const QzSceneError& e) {
        EXPECT_NE(std::string(e.what()).find("drop.json: drop.object: no object with GUID"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Root()->GetChildCount(), 0);
    EXPECT_TRUE(QzHost::Instance().Failures().empty());
}

// One malformed input and a fragment that its error message must contain.
struct BadScene {
    const char* text;
    const char* expected;  // part of the message besides the file name
};

// Each case must throw a QzSceneError whose message starts with "bad.json: " and contains the
// expected path and reason. The root must be empty after every case, including the ones that fail
// only after pieces were made, such as a bad drop GUID.
TEST_F(SceneTest, MalformedScenesNameFilePositionAndReason) {
    const BadScene cases[] = {
        {"{\n  \"pieces\": [\n    {\"class\": 1,}\n  ]\n}", "line 3, column"},
        {"", "line 1, column 1"},
        {"[]", "top level: the scene must be a JSON object"},
        {R"({"pices": []})", "pices: unknown field"},
        {R"({"version": 2})", "version: unknown scene version"},
        {R"({"pieces": {}})", "pieces: expected an array"},
        {R"({"pieces": [{"pair": [1, 0]}]})", "pieces[0]: missing 'class'"},
        {R"({"pieces": [{"class": "x"}]})", "pieces[0].class: expected a whole number"},
        {R"({"pieces": [{"class": 0, "size": [1, 2]}]})", "pieces[0].size: expected 3 numbers"},
        {R"({"pieces": [{"class": 0, "position": [1, "a", 3]}]})", "pieces[0].position[1]: expected a number"},
        {R"({"pieces": [{"class": 0, "guid": "abc"}]})", "pieces[0].guid: 'abc' is not a GUID"},
        {R"({"pieces": [{"class": 0, "guid": "{11111111-2222-4333-8444-555555555555}"},
                        {"class": 0, "guid": "{11111111-2222-4333-8444-555555555555}"}]})",
         "pieces[1].guid: GUID {11111111-2222-4333-8444-555555555555} is used twice"},
        {R"({"pieces": [{"class": 0, "pair": [1, 0]}, {"class": 0, "pair": [1, 0]}]})",
         "pieces[1].pair: pair (1,0) is taken twice"},
        {R"({"pieces": [{"class": 0, "values": {"long": {"x1": 3}}}]})", "pieces[0].values.long.x1: 'x1' is not a value index"},
        {R"({"pieces": [{"class": 0, "values": {"long": {"1": 2.5}}}]})", "pieces[0].values.long.1: expected a whole number"},
        {R"({"pieces": [{"class": 0, "values": {"text": {"1": 2}}}]})", "pieces[0].values.text.1: expected a text"},
        {R"({"pieces": [{"class": 0, "features": {"A_S": 2}}]})", "pieces[0].features.A_S: a text feature"},
        {R"({"pieces": [{"class": 0, "features": {"A": {"float": 2}}}]})", "unknown feature type 'float'"},
        {R"({"pieces": [{"class": 0, "features": {"A": true}}]})", "pieces[0].features.A: a feature is a text or a number"},
        {R"({"pieces": [{"class": 0, "keys": [1, "b"]}]})", "pieces[0].keys[1]: expected a whole number"},
        {R"({"pieces": [{"class": 0, "tables": {"T": [[1]]}}]})", "pieces[0].tables.T[0][0]: expected a text"},
        {R"({"pieces": [{"class": 0, "fittings": []}]})", "pieces[0].fittings: elements are inserted into a fitting"},
        {R"({"pieces": [{"class": 0, "fitting": "FITTING_KORPUS_FRONT"}]})", "pieces[0].fitting: only a fitting object"},
        {R"({"pieces": [{"class": 100030, "fittings": [{"class": 22000700, "x": 0}]}]})",
         "pieces[0].fittings[0]: missing 'z'"},
        {R"({"pieces": [{"class": 100030, "fittings": [{"class": 22000700, "x": 0, "z": 0, "w": 1, "h": 1,
                                                        "fixed": 0}]}]})",
         "pieces[0].fittings[0].fixed: expected true or false"},
        {R"({"pieces": [{"class": 0, "origin": "made"}]})", "pieces[0].origin: origin is"},
        {R"({"pieces": [{"class": 0, "creator": "{11111111-2222-4333-8444-555555555555}"}]})",
         "pieces[0].creator: only a generated object has a creator"},
        {R"({"pieces": [{"class": 0, "children": [{"class": 0, "genline": "x"}]}]})",
         "pieces[0].children[0].genline: genline parts sit directly under the scene root"},
        {R"({"room": {"height": -1}})", "room.height: a room height cannot be negative"},
        {R"({"room": {"walls": [{"id": 10, "box": [0, 0, 0, 1, 1, 1]}]}})", "room.walls[0].id: walls and ceilings carry the id 20"},
        {R"({"room": {"furniture": [{"id": 10}]}})", "room.furniture[0]: missing 'box'"},
        {R"({"range_in": [{"guid": "{11111111-2222-4333-8444-555555555555}"}]})", "range_in[0]: a range-in entry"},
        {R"({"drop": {"object": "{11111111-2222-4333-8444-555555555555}"}})", "drop.object: no object with GUID"},
    };
    for (const BadScene& bad : cases) {
        SCOPED_TRACE(bad.text);
        try {
            QzScene::LoadText(bad.text, "bad.json");
            ADD_FAILURE() << "no error";
        } catch (const QzSceneError& e) {
            std::string msg = e.what();
            // rfind with a start position of 0 can only match at the very beginning, so this
            // checks that the message starts with the file name.
            EXPECT_EQ(msg.rfind("bad.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(bad.expected), std::string::npos) << msg;
        }
        // Nothing of a bad scene stays behind.
        EXPECT_EQ(Root()->GetChildCount(), 0);
    }
}

// A missing file is reported with its full path in the message.
TEST_F(SceneTest, LoadFileNamesAMissingFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "pelvok_no_such_scene.json").string();
    try {
        QzScene::LoadFile(path);
        ADD_FAILURE() << "no error";
    } catch (const QzSceneError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

TEST_F(SceneTest, LoadFileReportsTheFileName) {
    const std::string path = (std::filesystem::temp_directory_path() / "pelvok_bad_scene_drv.json").string();
    {
        std::ofstream out(path);
        out << "{\n\"pieces\": [\n{\"class\": 0, \"size\": [1, 2, \"x\"]}]}\n";
    }
    try {
        QzScene::LoadFile(path);
        ADD_FAILURE() << "no error";
    } catch (const QzSceneError& e) {
        // The whole message is compared: the path, then the JSON path of the third size element,
        // which is the text "x".
        EXPECT_EQ(std::string(e.what()), path + ": pieces[0].size[2]: expected a number");
    }
    // ADD_FAILURE and EXPECT do not stop the test, so the temporary file is removed on every path.
    std::filesystem::remove(path);
}

}  // namespace
