// The scene as a value: closing it deletes every object through its module
// and leaves nothing behind, two scenes loaded one after the other share no
// state, and pieces are placed at the first free pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_internal.h"
#include "index_view.h"
#include "scene_test_module.h"

namespace {

using scene_test::Root;

const char* kScene = R"({"pieces": [
    {"class": 22000501},
    {"class": 22000500, "values": {"text": {"900": "A"}}},
    {"class": 22000700, "pair": [4, 0]}
]})";

const char* kOtherScene = R"({"pieces": [
    {"class": 22000700, "guid": "{7D2C41A0-0B1E-4C3A-9F00-00000000000A}"}
]})";

std::vector<std::string> TreeGuids() {
    std::vector<std::string> out;
    for (CPO_QZ* o : qzi::SceneObjects()) out.push_back(o->GetGUID());
    return out;
}

int g_deleted = 0;
long CreateCounted(CPO_QZ** out, const char* first, long id, const char* second) {
    return scene_test::Create(out, first, id, second);
}
void DeleteCounted(CPO_QZ* o) {
    ++g_deleted;
    delete o;
}

class SceneState : public scene_test::SceneModuleTest {};

TEST_F(SceneState, TwoScenesLoadedOneAfterTheOtherShareNothing) {
    QzHost& host = QzHost::Instance();
    QzScene::LoadText(kScene);
    host.UpdatePass();
    const std::vector<std::string> first = TreeGuids();
    ASSERT_EQ(first.size(), 5u);  // root, three pieces, the bill piece's surcharge

    // Leave traces of this scene everywhere a scene keeps state.
    const std::string piece = first[1];
    host.DropContext().hitGuid = piece;
    host.MoveSelection().Add(piece);
    host.RangeInList().Add(piece, 2);
    host.Accessories().push_back({"pelvok", "M1", "tag", "name", 1.0});
    host.SetAddOnRecord(piece, QzGenlineOwnerRecord{"G", 5.0, 10.0, 22000500});
    GetVarGlobalTemp()->SetLong(50, 4);
    GetQzMc()->TouchInfoSetFilter(20, 0);

    QzScene::LoadText(kOtherScene);
    const std::string other = "{7D2C41A0-0B1E-4C3A-9F00-00000000000A}";
    ASSERT_NE(GetQzMc()->SearchLObyGuid(other, -1), nullptr);

    QzScene::LoadText(kScene);
    host.UpdatePass();
    // The counter starts again: the same scene gets the same GUIDs.
    EXPECT_EQ(TreeGuids(), first);
    // The registry holds this scene's objects and nothing else.
    EXPECT_EQ(Scene().registry.size(), first.size());
    for (CPO_QZ* o : qzi::SceneObjects()) EXPECT_EQ(GetQzMc()->SearchLObyGuid(o->GetGUID(), -1), o);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(other, -1), nullptr);
    // Drops, selection, range-in list, order entries, add-on records,
    // global temporaries and the probe filter start empty.
    EXPECT_TRUE(host.DropContext().hitGuid.empty());
    EXPECT_EQ(GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(Root()->GetChild(0)), nullptr);
    EXPECT_TRUE(host.MoveSelection().Guids().empty());
    EXPECT_EQ(host.RangeInList().GetCount(), 0);
    EXPECT_TRUE(host.Accessories().empty());
    EXPECT_EQ(host.GetAddOnRecord(piece), nullptr);
    EXPECT_EQ(GetVarGlobalTemp()->GetLong(50, -1), -1);
    EXPECT_TRUE(GetQzMc()->TouchInfoGetFilter().empty());
}

TEST_F(SceneState, ClosingDeletesThroughTheModulesAndLeavesNothingIndexed) {
    QzHost& host = QzHost::Instance();
    host.UnregisterManufacturerModules();
    host.RegisterManufacturerModule("pelvok", &CreateCounted, &DeleteCounted);
    g_deleted = 0;
    QzContactBox wall;
    wall.id = 20;
    wall.dx = 5000, wall.dy = 10, wall.dz = 2500;
    host.AddFixedBox(nullptr, wall);
    for (int i = 0; i < 3; ++i) {
        CPO_QZ* p = host.PlacePiece(scene_test::kBillPiece, "pelvok");
        GetRvPolygonHelper()->MakeContactpolyQuader11(p, 0, 0, 0, 600, 580, 2000, 10, 63, false, false);
        host.PlaceObject(p, 2, 0, scene_test::kComponent, "pelvok");
    }
    host.UpdatePass();
    EXPECT_GT(index_view::BoxOwners(index_view::kAnyBox), 0u);
    const size_t objects = Scene().registry.size();

    host.CloseScene();
    EXPECT_EQ(g_deleted, 6) << "three pieces and their components, each through the module";
    EXPECT_EQ(index_view::BoxOwners(index_view::kAnyBox), 0u);
    EXPECT_TRUE(Scene().registry.empty());
    EXPECT_TRUE(Scene().runStack.empty());
    EXPECT_GT(objects, 6u);  // the surcharges and the root went too, through the host
    EXPECT_FALSE(host.IsClosingScene());
    // The next scene starts with an empty root.
    EXPECT_EQ(Root()->GetChildCount(), 0);
    EXPECT_TRUE(Root()->GetContactBoxes().empty());
}

TEST_F(SceneState, PiecesGoToTheFirstFreePair) {
    QzHost& host = QzHost::Instance();
    std::vector<CPO_QZ*> p;
    for (int i = 0; i < 3; ++i) p.push_back(host.PlacePiece(scene_test::kComponent, "pelvok"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p[static_cast<size_t>(i)]->GetMainIndex(), i + 1);
    host.PlaceObject(nullptr, 5, 0, scene_test::kComponent, "pelvok");
    host.PlaceObject(nullptr, 4, 1, scene_test::kComponent, "pelvok");  // sub 1 leaves (4, 0) free

    host.DeleteObject(p[1]);
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 2);
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 4);
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 6);
    // A refused piece takes no pair.
    EXPECT_EQ(host.PlacePiece(12345, "pelvok"), nullptr);
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 7);
    // A piece that goes through its parent's sweep frees its pair as well.
    Root()->GetChildAt(1, 0)->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
    host.UpdatePass();
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 1);

    host.CloseScene();
    EXPECT_EQ(host.PlacePiece(scene_test::kComponent, "pelvok")->GetMainIndex(), 1);
}

}  // namespace
