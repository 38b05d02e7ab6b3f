// The DREN hinged door fitting: the double-door rule with its lower limit,
// unequal standard leaves, the DREN codes, the full-width door, the flag of a
// door too wide for one leaf (also at the tolerance edge), the hinge option
// and the veneer print of a single door.
#include <string>

#include "objects/fittings/C_FI_DREHTUER_DREN.h"
#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/fitting_scene.h"

namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace mark = pelvok::mark;
namespace opt = pelvok::opt;
namespace features = pelvok::fitting::features;
using fitting_test::FittingScene;
using fitting_test::MODEL_NR;
using fitting_test::FittingTest;

namespace {

// Index of the veneer value, as an offset from MODEL_NR; the print test both offers it as a key
// and sets its text so the door has a veneer finish to draw.
constexpr long VENEER = MODEL_NR + 538;

// The one catalogue row these tests need: model M1 with DA_MODELL_NR_L 3000. SetUp loads it after
// the base set-up has run, so every test starts with it.
const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";

class DrehtuerDrenTest : public FittingTest {
protected:
    void SetUp() override {
        FittingTest::SetUp();
        LoadCatalogue({{"prog_info.csv", kProgInfo}});
    }
    // Places a DREN door front at the origin of a fresh scene with type code "DREN". The hinge
    // argument is the insert's default hinge, "L" unless a test passes another. Tests read the
    // chosen hinge back, and "D" marks a double door.
    static CPO_QZ* Door(FittingScene& s, double w, double h, const std::string& hinge = "L") {
        return s.Front(cls::C_FI_DREHTUER_DREN, 0, 0, w, h, "DREN", hinge);
    }
    // The built door assembly hangs at slot (78784, 2121) under the door; this returns nullptr
    // when the run built nothing.
    static CPO_QZ* Assembly(CPO_QZ* door) { return door->GetChildAt(78784, 2121); }
    static std::string AssemblyName(CPO_QZ* door) { return FittingTest::AssemblyName(door, 78784, 2121); }
    static std::string Hinge(const CPO_QZ* door) { return HingeSide(door); }
};

TEST_F(DrehtuerDrenTest, ConstructorMarksAFrontFitting) {
    FittingScene s;
    CPO_QZ* door = Door(s, 500, 700);
    EXPECT_EQ(door->GetStringLocal(val::FRONT_KIND, ""), "DREHTUER");
    EXPECT_TRUE(door->IfIsKey(mark::FRONT_FITTING));
}

// Each case gives width, height, a preset too-wide flag and the expected hinge. Width 601 turns
// double even at height 2000, while 600 stays single. With the flag preset, 550 x 500 turns double
// (opening 553 is above the height), 450 x 500 does not (453 is below it), and 550 x 2000 stays
// single.
TEST_F(DrehtuerDrenTest, DoubleDoorAbove600OrFlaggedAndWiderThanHigh) {
    struct Case {
        double w, h;
        long flag;
        const char* hinge;
    } cases[] = {
        {601, 2000, 0, "D"}, {600, 2000, 0, "L"}, {550, 500, 1, "D"}, {450, 500, 1, "L"}, {550, 2000, 1, "L"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.w);
        // Each case gets a clean host, so doors and values from the previous case cannot change
        // the result.
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = Door(s, k.w, k.h);
        // Setting the flag before the first run stands for a flag left by an earlier run.
        if (k.flag) door->AddLong(val::DOOR_TOO_WIDE, 1, true);
        Run(door);
        EXPECT_EQ(Hinge(door), k.hinge);
        // The hinge option only while the door is single.
        EXPECT_EQ(door->IfIsKey(opt::DOOR_HINGE), std::string(k.hinge) != "D");
        // The left-leaf width option is offered exactly when the door is double, the reverse of
        // the hinge option.
        EXPECT_EQ(door->IfIsKey(opt::DREN_LEFT_LEAF_WIDTH), std::string(k.hinge) == "D");
    }
}

// Each width is its opening minus 3 (747 gives 750), and every case is wider than 600 and so
// double. A left value of -1 means no leaf-width feature and the plain "DREHTUER_D" assembly; any
// other value is the expected left leaf of a "DREHTUER_D_VARIABEL" assembly. A chosen 500 on a 750
// opening leaves 250 for the right leaf and is refused, while 450 leaves exactly 300 and is kept.
// A leaf that is taller than the door gives no feature.
TEST_F(DrehtuerDrenTest, UnequalStandardLeavesOfADoubleDoor) {
    struct Case {
        const char* what;
        double w, h;
        double chosen;  // 0: no choice
        double left;    // -1: no feature
    } cases[] = {
        {"750 opening: 300 and 450", 747, 2000, 0, 300},
        {"900 opening: two of 450", 897, 2000, 0, -1},
        {"1050 opening: 450 and 600", 1047, 2000, 0, 450},
        {"1200 opening: two of 600", 1197, 2000, 0, -1},
        {"800 opening: no standard pair", 797, 2000, 0, -1},
        {"a chosen left leaf", 747, 2000, 350, 350},
        {"a chosen leaf leaving the right one narrower than 300", 747, 2000, 500, -1},
        {"a chosen leaf leaving the right one just 300", 747, 2000, 450, 450},
        {"the 450 leaf higher than the door", 747, 440, 0, -1},
        {"the chosen leaf higher than the door", 747, 400, 450, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = Door(s, k.w, k.h);
        // The chosen leaf width is set as the option's value before the run reads it.
        if (k.chosen > 0) door->AddDouble(opt::DREN_LEFT_LEAF_WIDTH, k.chosen, true);
        Run(door);
        EXPECT_EQ(Hinge(door), "D");
        if (k.left < 0) {
            EXPECT_FALSE(door->FeatureExists(features::DOPPELTUER_LINKS_DIMX_D));
            EXPECT_EQ(AssemblyName(door), "DREHTUER_D");
        } else {
            EXPECT_DOUBLE_EQ(door->F_GD(features::DOPPELTUER_LINKS_DIMX_D, 0), k.left);
            EXPECT_EQ(AssemblyName(door), "DREHTUER_D_VARIABEL");
        }
    }
}

// The first run at 747 makes a double door with a leaf feature. Narrowing it to 500 must remove
// that feature and the option, and not leave them from the earlier run.
TEST_F(DrehtuerDrenTest, SingleDoorHasNoLeafWidthOption) {
    FittingScene s;
    CPO_QZ* door = Door(s, 747, 2000);
    Run(door);
    ASSERT_TRUE(door->FeatureExists(features::DOPPELTUER_LINKS_DIMX_D));
    // The door and its insert are both narrowed, so the next run sees a 500 width and a single
    // door with the default left hinge.
    door->SetDimX(500);
    FittingScene::InsertOf(door)->SetDimX(500);
    Run(door);
    EXPECT_EQ(Hinge(door), "L");
    EXPECT_FALSE(door->FeatureExists(features::DOPPELTUER_LINKS_DIMX_D));
    EXPECT_FALSE(door->IfIsKey(opt::DREN_LEFT_LEAF_WIDTH));
    EXPECT_EQ(AssemblyName(door), "DREHTUER_L");
}

// The door sits at x 100, z 300 with hinge R. Its assembly is placed relative to the door and
// takes the full 500 width, with no side gaps. The height 697 is 3 short of 700, and the assembly
// starts at z 1.5, so 1.5 is left at the bottom and 1.5 at the top.
TEST_F(DrehtuerDrenTest, DoorSpansTheFittingWithoutSideGaps) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER_DREN, 100, 300, 500, 700, "DREN", "R");
    Run(door);
    CPO_QZ* a = Assembly(door);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(a->GetDimY(), FittingScene::FRONT_DEPTH);
    EXPECT_DOUBLE_EQ(a->GetDimZ(), 697);
    EXPECT_DOUBLE_EQ(a->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(a->GetPosZ(), 1.5);
    EXPECT_EQ(AssemblyName(door), "DREHTUER_R");
}

// The whole-door code is the same in both cases. Only the double door at 900 gives its left and
// right leaves different codes. The single door at 500 repeats the whole code for both leaves.
TEST_F(DrehtuerDrenTest, DrenCodesOfTheDoorAndItsLeaves) {
    struct Case {
        double w;
        const char* left;
        const char* right;
    } cases[] = {{500, "_LAOARAUA", "_LAOARAUA"}, {900, "_LAOARGUA", "_LGOARAUA"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.w);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = Door(s, k.w, 2000);
        Run(door);
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_S, ""), "_LAOARAUA");
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_LINKS_S, ""), k.left);
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_RECHTS_S, ""), k.right);
    }
}

// The door is 500 wide and 480 high, so its opening of 503 is above the height. The first run
// keeps it single, sets the too-wide flag and adds no conflict entry. The second run reads the
// flag and turns the door double, and settling keeps it double.
TEST_F(DrehtuerDrenTest, SingleDoorTooWideIsFlaggedWithoutConflictAndTurnsDouble) {
    FittingScene s;
    CPO_QZ* door = Door(s, 500, 480);
    Run(door);
    EXPECT_EQ(Hinge(door), "L");
    EXPECT_EQ(door->GetLongLocal(val::DOOR_TOO_WIDE, 0), 1);
    EXPECT_TRUE(door->RedBoxGetEntries().empty());
    Run(door);
    EXPECT_EQ(Hinge(door), "D");
    Settle();
    EXPECT_EQ(Hinge(door), "D");
}

TEST_F(DrehtuerDrenTest, FlagSettlesWhenTheOpeningMeetsTheHeight) {
    // The opening is the width plus 3; it used to clear and set the flag on
    // alternate runs when it equalled the height within the tolerance.
    struct Case {
        const char* what;
        double w, h;
        // Traced cases: 497 + 3 = 500 equals the height, and 500.0009 is within the tolerance, so
        // both give 0. 500.002 is beyond it and gives 1, and 653 against a height of 600 gives 1.
        long flag;  // after every run
    } cases[] = {
        {"opening equal to the height", 497, 500, 0},
        {"opening 0.0009 above the height", 497.0009, 500, 0},
        {"opening 0.002 above the height", 497.002, 500, 1},
        {"opening below the height", 400, 500, 0},
        {"opening above 600, reaching the height", 650, 600, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case runs once from a clear flag and once from a preset one. After every one of
        // four runs the flag must have the same expected value, whichever way it started.
        for (long start : {0L, 1L}) {
            pelvok_test::ResetHost();
            FittingScene s;
            CPO_QZ* door = Door(s, k.w, k.h);
            if (start) door->AddLong(val::DOOR_TOO_WIDE, 1, true);
            for (int run = 0; run < 4; ++run) {
                SCOPED_TRACE(run);
                Run(door);
                EXPECT_EQ(door->GetLongLocal(val::DOOR_TOO_WIDE, 0), k.flag);
            }
            // Once settled, a further run must change nothing.
            EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(door); }), "");
        }
    }
}

// Veneer lines are drawn only for a single door, with the long at 13250 unset and view kind 50.
// Changing any one of these gives an empty drawing.
TEST_F(DrehtuerDrenTest, VeneerPrintOnlyForASingleDoor) {
    struct Case {
        const char* what;
        double w;
        long printFlag;
        long viewKind;
        bool lines;
    } cases[] = {
        {"single door, front view", 500, 0, 50, true},
        {"double door", 900, 0, 50, false},
        {"print flag set", 500, 1, 50, false},
        {"another view", 500, 0, 10, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = Door(s, k.w, 2000);
        Run(door);
        // The veneer finish as a leaf's offer would make it drawable.
        door->AddKey(VENEER);
        door->AddString(VENEER, "Furnierrichtung_Liegend", true);
        if (k.printFlag) door->AddLong(13250, 1, true);
        // The view collects what the door draws. The door's world matrix is passed so the print
        // uses the door's placement.
        CQzExportViewData view(k.viewKind);
        double m[4][4];
        door->GetWorldMatrix(m);
        door->EvaluateData4Print(&view, m);
        EXPECT_EQ(!view.GetGraphicObject()->Entries().empty(), k.lines);
    }
}

// Three doors of different sizes and hinges are settled together. After that, a full update pass
// must leave every value as it was.
TEST_F(DrehtuerDrenTest, ARowOfDoorsSettlesAndRunsTheSameTwice) {
    FittingScene s;
    s.Front(cls::C_FI_DREHTUER_DREN, 0, 0, 450, 1000, "DREN", "L");
    s.Front(cls::C_FI_DREHTUER_DREN, 450, 0, 550, 500, "DREN", "R");
    s.Front(cls::C_FI_DREHTUER_DREN, 0, 1000, 1000, 1000, "DREN", "L");
    Settle();
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
}

// A door that is not in an area must run without throwing, build no assembly and log no error
// report.
TEST_F(DrehtuerDrenTest, DoorOutsideAnAreaBuildsNothing) {
    FittingScene s;
    CPO_QZ* door = OutsideAnArea(s, cls::C_FI_DREHTUER_DREN);
    ASSERT_NE(door, nullptr);
    EXPECT_NO_THROW(Run(door));
    EXPECT_EQ(Assembly(door), nullptr);
    EXPECT_TRUE(QzHost::Instance().Logs().errorReports.empty());
}

}  // namespace
