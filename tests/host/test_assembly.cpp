// Assembly expansion: children from the catalogue, kept sized to the assembly.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host_internal.h"
#include "test_support.h"

namespace {

// The assembly names the tests expand (Front_Tuer_Doppel, Sockel, Aussen, Nur_Label) are looked up
// in the catalogue loaded from this directory.
const std::string kBase = std::string(PELVOK_TEST_DATA_DIR) + "/catalogue/base";

// Each test starts from the shared host with the base catalogue loaded and one placeholder piece
// placed. Every assembly a test makes hangs from that piece.
class AssemblyTest : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QzHost::Instance().LoadCatalogue(kBase);
        piece = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
        piece->AddString(10499, "pelvok");
        piece->AddString(10500, "M1");
    }

    // A 30000 child made the way the module makes one, sized and named.
    CPO_QZ* MakeAssembly(const std::string& name, long main = 1) {
        // The assembly sits at pair (main, 0) under the piece. A test that needs a second assembly
        // passes another main (2, 3) so each gets a pair of its own.
        CPO_QZ* a = GetQzMc()->CreateOrGetChildLO(main, 0, piece, QzKind::Assembly, "_global", nullptr);
        // The expected child sizes are derived from this size. For example, the double door's
        // halves are 1000 / 2 = 500 wide, and a row with an empty size takes the full 600 depth
        // and 2000 height.
        a->SetDim(1000, 600, 2000);
        // String 1000 is the name the expansion reads at the next RunObject. An empty name leaves
        // the assembly without children.
        a->AddString(1000, name);
        return a;
    }
    // The lookup is by GUID across the scene rather than by pointer, so a removed object can be
    // checked without touching the pointer it left behind.
    static bool Alive(const std::string& guid) { return GetQzMc()->SearchLObyGuid(guid, -1) != nullptr; }

    CPO_QZ* piece = nullptr;
};

// Front_Tuer_Doppel has two rows, at pairs (1, 0) and (1, 1). The right half starts where the left
// one ends (x = 500) and is turned 90 degrees about Z.
TEST_F(AssemblyTest, ExpandsRowsWithPlacementKeysValuesAndLabel) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    ASSERT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(a->GetStringLocal(1001, ""), "Doppeltuer");

    CPO_QZ* left = a->GetChildAt(1, 0);
    CPO_QZ* right = a->GetChildAt(1, 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetOrigin(), QzOrigin::Planned);
    EXPECT_EQ(right->GetOrigin(), QzOrigin::Planned);
    EXPECT_DOUBLE_EQ(left->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(left->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(left->GetDimY(), 600);  // empty size: the full size
    EXPECT_DOUBLE_EQ(left->GetDimZ(), 2000);
    EXPECT_DOUBLE_EQ(right->GetPosX(), 500);
    EXPECT_DOUBLE_EQ(right->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(right->GetRotZ(), 90);
    EXPECT_TRUE(left->IfIsKey(22003490));
    EXPECT_TRUE(left->IfIsKey(22003491));
    EXPECT_FALSE(right->IfIsKey(22003490));
    EXPECT_EQ(left->GetLongLocal(13250, -1), 7);
    EXPECT_DOUBLE_EQ(left->GetDoubleLocal(10700, 0), 2.5);
    EXPECT_EQ(left->GetStringLocal(4003, ""), "links");

    // Data value 22001011 is read through the object's own row. The right half gives the fallback
    // "def" for 22001014, which only the left row has, and the piece, which is no row child, gives
    // "def" too.
    auto* ic = GetQzInfoCenter();
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(left, 22001011, "", 0), "_L");
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(right, 22001011, "", 0), "_R");
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(left, 22001014, "", 0), "V1");
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(right, 22001014, "def", 0), "def");
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(piece, 22001011, "def", 0), "def");
}

// The resize is 1000 to 1200 wide, so each half becomes 600 and the right one starts at 600. The
// same GUIDs and the kept string 4711 show the children were resized in place, not made again.
TEST_F(AssemblyTest, ResizedAssemblyResizesItsChildrenWithoutReExpanding) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    const std::string leftGuid = a->GetChildAt(1, 0)->GetGUID();
    const std::string rightGuid = a->GetChildAt(1, 1)->GetGUID();
    a->GetChildAt(1, 0)->AddString(4711, "kept");

    a->SetDim(1200, 500, 1800);
    QzHost::Instance().RunObject(a);
    CPO_QZ* left = a->GetChildAt(1, 0);
    CPO_QZ* right = a->GetChildAt(1, 1);
    EXPECT_EQ(left->GetGUID(), leftGuid);
    EXPECT_EQ(right->GetGUID(), rightGuid);
    EXPECT_EQ(left->GetStringLocal(4711, ""), "kept");
    EXPECT_DOUBLE_EQ(left->GetDimX(), 600);
    EXPECT_DOUBLE_EQ(left->GetDimY(), 500);
    EXPECT_DOUBLE_EQ(left->GetDimZ(), 1800);
    EXPECT_DOUBLE_EQ(right->GetPosX(), 600);
    EXPECT_DOUBLE_EQ(right->GetDimX(), 600);

    // A child moved by hand goes back to its row placement at the next run.
    right->SetPos(5, 5, 5);
    // The rotation is cleared as well, so the run must restore both the position and the 90 degree
    // turn from the row.
    right->SetRot(0, 0, 0);
    QzHost::Instance().RunObject(a);
    EXPECT_DOUBLE_EQ(right->GetPosX(), 600);
    EXPECT_DOUBLE_EQ(right->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(right->GetRotZ(), 90);
}

TEST_F(AssemblyTest, PlacementFormsAgainstEveryAxis) {
    // With the 1000 x 600 x 2000 assembly, the Sockel row's forms give x 19, y 600 - 40, width
    // 1000 - 38 and height 2000 * 0.1. Each form is written against one of W, D and H.
    CPO_QZ* a = MakeAssembly("Sockel");
    QzHost::Instance().RunObject(a);
    CPO_QZ* s = a->GetChildAt(2, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->GetPosX(), 19);
    EXPECT_DOUBLE_EQ(s->GetPosY(), 560);  // D-40
    EXPECT_DOUBLE_EQ(s->GetPosZ(), 0);
    EXPECT_DOUBLE_EQ(s->GetDimX(), 962);  // W-38
    EXPECT_DOUBLE_EQ(s->GetDimY(), 20);
    EXPECT_DOUBLE_EQ(s->GetDimZ(), 200);  // H*0.1
    // The module row (class 22000034 of "pelvok") has no module bound here: skipped.
    EXPECT_EQ(a->GetChildAt(3, 0), nullptr);
    EXPECT_EQ(a->GetChildCount(), 1);
    // The label defaults to the name.
    EXPECT_EQ(a->GetStringLocal(1001, ""), "Sockel");
}

// Renaming to Frontbereich drops both old halves and builds that definition's one row instead.
// This row is a fitting of "_global" whose kind shows in its class, its key and long 2700.
TEST_F(AssemblyTest, RenameReExpandsAndFittingRowsCarryTheirKind) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    const std::string oldLeft = a->GetChildAt(1, 0)->GetGUID();
    const std::string oldRight = a->GetChildAt(1, 1)->GetGUID();

    a->AddString(1000, "Frontbereich");
    QzHost::Instance().RunObject(a);
    EXPECT_FALSE(Alive(oldLeft));
    EXPECT_FALSE(Alive(oldRight));
    ASSERT_EQ(a->GetChildCount(), 1);
    CPO_QZ* f = a->GetChildAt(1, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->GetGUID(), oldLeft);
    EXPECT_EQ(f->GetClassId(), QzKind::Fitting);
    EXPECT_EQ(f->GetManufacturerName(), "_global");
    EXPECT_TRUE(f->IfIsKey(QzKind::Fitting));
    EXPECT_EQ(f->GetLongLocal(2700, 0), 1000);
    EXPECT_EQ(f->GetStringLocal(1000, ""), "FITTING_KORPUS_FRONT");
    EXPECT_NE(f->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"), nullptr);
    EXPECT_EQ(a->GetStringLocal(1001, ""), "Frontbereich");

    // Back again: the old kind of children, new objects.
    const std::string fittingGuid = f->GetGUID();
    a->AddString(1000, "Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    // Switching back to the old name does not revive the fitting. It builds placeholder halves as
    // new objects.
    EXPECT_FALSE(Alive(fittingGuid));
    EXPECT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(a->GetChildAt(1, 0)->GetClassId(), QzKind::Placeholder);
}

// An unknown name and a deleted name both remove the children and label 1001 that the earlier
// expansion wrote.
TEST_F(AssemblyTest, EmptyOrUnknownNameExpandsToNothing) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    ASSERT_EQ(a->GetChildCount(), 2);

    a->AddString(1000, "Gibt_es_nicht");
    QzHost::Instance().RunObject(a);
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_FALSE(a->ExistsStringLocal(1001));

    a->AddString(1000, "Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    EXPECT_EQ(a->GetChildCount(), 2);
    a->DelString(1000);
    QzHost::Instance().RunObject(a);
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_FALSE(a->ExistsStringLocal(1001));

    CPO_QZ* fresh = MakeAssembly("", 2);
    QzHost::Instance().RunObject(fresh);
    EXPECT_EQ(fresh->GetChildCount(), 0);
    // A definition that only names a label makes no children but writes the label.
    CPO_QZ* label = MakeAssembly("Nur_Label", 3);
    QzHost::Instance().RunObject(label);
    EXPECT_EQ(label->GetChildCount(), 0);
    EXPECT_EQ(label->GetStringLocal(1001, ""), "Nur ein Label");
}

// Objects placed by the user are told apart from those the expansion made.
TEST_F(AssemblyTest, UserObjectsSurviveRunsAndReExpansion) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    CPO_QZ* left = a->GetChildAt(1, 0);
    // The user adds an object under an expanded child and one beside them.
    CPO_QZ* underChild = QzHost::Instance().PlaceObject(left, 5, 0, QzKind::Placeholder, "_global");
    CPO_QZ* beside = QzHost::Instance().PlaceObject(a, 9, 0, QzKind::Placeholder, "_global");
    const std::string underGuid = underChild->GetGUID();
    const std::string besideGuid = beside->GetGUID();

    // Three runs show that repeated runs neither drop nor duplicate the user's objects.
    for (int i = 0; i < 3; ++i) QzHost::Instance().RunObject(a);
    EXPECT_TRUE(Alive(underGuid));
    EXPECT_EQ(left->GetChildAt(5, 0), underChild);
    EXPECT_TRUE(Alive(besideGuid));
    // The data of the row reaches the user's object through its parent.
    EXPECT_EQ(GetQzInfoCenter()->BgApDataTableGetInfoValue(underChild, 22001011, "", 0), "_L");

    // Re-expansion removes what the assembly made, not what the user placed.
    a->AddString(1000, "Sockel");
    QzHost::Instance().RunObject(a);
    EXPECT_FALSE(Alive(underGuid));  // went with its expanded parent
    EXPECT_TRUE(Alive(besideGuid));
    EXPECT_EQ(a->GetChildAt(9, 0), beside);
    ASSERT_NE(a->GetChildAt(2, 0), nullptr);
}

// The user takes pair (1, 1) before the first expansion. The row for that pair must leave the
// object alone: its class stays Surcharge and its size X stays 0. The object also outlives the
// later rename to Sockel.
TEST_F(AssemblyTest, PairTakenByUserObjectIsNotReplaced) {
    CPO_QZ* a = MakeAssembly("");
    CPO_QZ* mine = QzHost::Instance().PlaceObject(a, 1, 1, QzKind::Surcharge, "_global");
    const std::string guid = mine->GetGUID();
    a->AddString(1000, "Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    EXPECT_TRUE(Alive(guid));
    EXPECT_EQ(a->GetChildAt(1, 1), mine);
    EXPECT_EQ(mine->GetClassId(), QzKind::Surcharge);
    EXPECT_DOUBLE_EQ(mine->GetDimX(), 0);  // not placed as a row child
    ASSERT_NE(a->GetChildAt(1, 0), nullptr);
    a->AddString(1000, "Sockel");
    QzHost::Instance().RunObject(a);
    EXPECT_TRUE(Alive(guid));
}

// A child the user deleted is not made again at the next run, while its sibling stays.
TEST_F(AssemblyTest, DeletedChildIsNotTouchedByLaterRuns) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    QzHost::Instance().DeleteObject(a->GetChildAt(1, 1));
    QzHost::Instance().RunObject(a);
    EXPECT_EQ(a->GetChildAt(1, 1), nullptr);
    EXPECT_NE(a->GetChildAt(1, 0), nullptr);
}

// Aussen's row (1, 0) is itself a Front_Tuer_Doppel assembly. Running the outer assembly expands
// the inner one too, which takes the outer size and so has 500 wide halves.
TEST_F(AssemblyTest, NestedAssemblyDataFallsBackToAncestorRow) {
    CPO_QZ* outer = MakeAssembly("Aussen");
    QzHost::Instance().RunObject(outer);  // its ChildRun runs the inner assembly
    CPO_QZ* inner = outer->GetChildAt(1, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetClassId(), QzKind::Assembly);
    EXPECT_EQ(inner->GetStringLocal(1000, ""), "Front_Tuer_Doppel");
    ASSERT_EQ(inner->GetChildCount(), 2);
    // The inner assembly fills the outer one (empty sizes), so its halves are 500 wide.
    EXPECT_DOUBLE_EQ(inner->GetChildAt(1, 1)->GetPosX(), 500);

    auto* ic = GetQzInfoCenter();
    CPO_QZ* right = inner->GetChildAt(1, 1);
    // The lookup falls back from the object's own row to the row of the assembly that holds it,
    // and then to the default when neither row has the value.
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(right, 22001011, "", 0), "_R");   // own row first
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(right, 22001033, "", 0), "OUT");  // the inner assembly's row
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(inner, 22001011, "", 0), "OUTER");
    EXPECT_EQ(ic->BgApDataTableGetInfoValue(right, 22009999, "none", 0), "none");
}

}  // namespace

namespace {

// The expansion state is saved with the scene. After reloading, widening to 800 only resizes: the
// left GUID is kept and the right half starts at 400. A rename still removes the reloaded
// children.
TEST_F(AssemblyTest, ExpansionSurvivesSceneRoundTrip) {
    CPO_QZ* a = MakeAssembly("Front_Tuer_Doppel");
    QzHost::Instance().RunObject(a);
    const std::string asmGuid = a->GetGUID();
    const std::string leftGuid = a->GetChildAt(1, 0)->GetGUID();
    const std::string text = QzScene::SaveText();

    QzHost::Instance().CloseScene();
    QzScene::LoadText(text);
    a = GetQzMc()->SearchLObyGuid(asmGuid, -1);
    ASSERT_NE(a, nullptr);
    a->SetDimX(800);
    QzHost::Instance().RunObject(a);
    ASSERT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(a->GetChildAt(1, 0)->GetGUID(), leftGuid);  // not expanded again
    EXPECT_DOUBLE_EQ(a->GetChildAt(1, 1)->GetPosX(), 400);
    EXPECT_EQ(GetQzInfoCenter()->BgApDataTableGetInfoValue(a->GetChildAt(1, 0), 22001011, "", 0), "_L");

    a->AddString(1000, "Sockel");
    QzHost::Instance().RunObject(a);
    EXPECT_FALSE(Alive(leftGuid));
    EXPECT_EQ(a->GetChildCount(), 1);
}

}  // namespace

namespace {

// An assembly whose row is the same assembly again would build without end.
// No run builds deeper than the tree may be: the deepest assembly gets the
// conflict, the host a warning and the scene a failure, and the run ends.
TEST_F(AssemblyTest, AnAssemblyContainingItselfStopsAtTheTreeDepthBound) {
    // The only row of Selbst is a class 30000 child whose string 1000 is Selbst again. Each run
    // therefore makes an assembly that expands into another one, until the depth bound stops it.
    LoadCatalogue({{"assemblies.csv",
                    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
                    "Selbst;1;0;Selbst;30000;;;;;;;;;;;;1000:S=Selbst;;\n"}});
    CPO_QZ* top = MakeAssembly("Selbst");
    QzHost::Instance().RunObject(top);

    // Row (1, 0) is followed down to the last assembly that got made.
    CPO_QZ* deepest = top;
    while (CPO_QZ* next = deepest->GetChildAt(1, 0)) deepest = next;
    int level = 0;
    // The count goes from the deepest object up to the root, which itself is not counted. The
    // deepest object must sit exactly kMaxTreeDepth levels down.
    for (CPO_QZ* at = deepest; at->GetParent(); at = at->GetParent()) ++level;
    EXPECT_EQ(level, qzi::kMaxTreeDepth);
    EXPECT_TRUE(pelvok_test::HasConflict(deepest, "QZ_TREE_TOO_DEEP"));
    // Only the level that was refused a child carries the conflict. Its parent, which got its
    // child, does not.
    EXPECT_FALSE(pelvok_test::HasConflict(deepest->GetParent(), "QZ_TREE_TOO_DEEP"));
    const std::string bound = "deeper than " + std::to_string(qzi::kMaxTreeDepth) + " levels";
    const auto& warnings = QzHost::Instance().Logs().warnings;
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().text.find(bound), std::string::npos) << warnings.back().text;
    ASSERT_FALSE(QzHost::Instance().Failures().empty());
    const QzFailure& failure = QzHost::Instance().Failures().back();
    // The failure names the deepest object, the expansion step and the same depth text as the
    // warning.
    EXPECT_EQ(failure.object, deepest->I(true));
    EXPECT_EQ(failure.operation, "ExpandAssembly");
    EXPECT_NE(failure.message.find(bound), std::string::npos) << failure.message;
    // The bound holds on every run: the tree stays as it is.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(top); }), "");
}

// The bound is the same for every way a run makes a child.
TEST_F(AssemblyTest, NoWayOfMakingAChildGoesBelowTheTreeDepthBound) {
    // Each way makes one child of p through one host call and gives nullptr when the child is
    // refused.
    struct Way {
        const char* name;
        std::function<CPO_QZ*(CPO_QZ*)> make;
    };
    const Way ways[] = {
        {"CreateOrGetChildLO",
         [](CPO_QZ* p) { return GetQzMc()->CreateOrGetChildLO(1, 0, p, QzKind::Surcharge, "_global", nullptr); }},
        {"CreateAndGetLo", [](CPO_QZ* p) { return p->CreateAndGetLo(0, 1, 0, 0); }},
        {"AddLO",
         [](CPO_QZ* p) -> CPO_QZ* {
             // When AddLO refuses, the object is deleted here. When it is accepted, the object
             // stays in the tree.
             auto* made = new CPO_QZ();
             if (p->AddLO(made, 1, 0)) return made;
             delete made;
             return nullptr;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from a fresh host, so the single failure expected below comes from that
        // way alone.
        pelvok_test::ResetHost();
        // Levels 1 (the piece) to kMaxTreeDepth - 1, placed.
        CPO_QZ* at = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
        // With the piece at level 1, this loop leaves `at` at level kMaxTreeDepth - 1. The first
        // make then reaches kMaxTreeDepth, the deepest level allowed, without a failure.
        for (int level = 2; level < qzi::kMaxTreeDepth; ++level)
            at = QzHost::Instance().PlaceObject(at, 2, 0, QzKind::Placeholder, "_global");
        CPO_QZ* last = way.make(at);
        ASSERT_NE(last, nullptr) << "the deepest level is refused";
        EXPECT_TRUE(QzHost::Instance().Failures().empty());
        // Making one level more is refused. The refusal leaves no child, puts the conflict on the
        // deepest object and records exactly one failure, named after the call that was refused.
        EXPECT_EQ(way.make(last), nullptr);
        EXPECT_EQ(last->GetChildCount(), 0);
        EXPECT_TRUE(pelvok_test::HasConflict(last, "QZ_TREE_TOO_DEEP"));
        ASSERT_EQ(QzHost::Instance().Failures().size(), 1u);
        EXPECT_EQ(QzHost::Instance().Failures()[0].operation, way.name);
    }
}

}  // namespace
