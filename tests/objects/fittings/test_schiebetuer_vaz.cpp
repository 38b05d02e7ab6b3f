// The shelving sliding door C_FI_SCHIEBETUER_VAZ: track side, free width and
// its size conflict, the door assembly and its article, the veneer option and
// feature, the animation distance, the door without a fitting object, the
// veneer print and repeatable runs.
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "tests/objects/fittings/shelf_fixture.h"

namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace keys = pelvok::keys;
using fitting_test::FittingScene;
using pelvok_test::HasConflict;
using shelf_test::FinishIndex;

namespace {

// Height of every door in these tests. The door assembly and its surcharge are expected 3 lower
// than this, so 1997 high.
constexpr double H = 2000;
const std::string VENEER_FEATURE = "PELVOK_FRONT_FURNIER_RICHTUNG_S";
const std::string ANIMATION = "PELVOK_ANIMATIONS_DIMENSION_D";

class SlidingDoorTest : public shelf_test::ShelfTest {
protected:
    // Door and Surcharge read fixed child slots of a sliding door, and the tests compare them with
    // nullptr, so an empty slot reads as null. Slide places a full-height door of type code "ST"
    // in the front fitting; the tests expect its article as "ST-1".
    static CPO_QZ* Door(CPO_QZ* d) { return d->GetChildAt(845654, 5454); }
    static CPO_QZ* Surcharge(CPO_QZ* d) { return d->GetChildAt(5445, 5415); }
    static CPO_QZ* Slide(FittingScene& s, double x, double w) {
        return s.Front(cls::C_FI_SCHIEBETUER_VAZ, x, 0, w, H, "ST");
    }
};

struct Leaf {
    // One door of a case: its x position in the front fitting and its width.
    double x, w;
};

struct FreeCase {
    const char* name;
    std::vector<Leaf> doors;  // in the front fitting, 1000 wide
    // Expected free width. For one door it is 1000 less the door's width, wherever the door sits:
    // a 600 door leaves 400.
    double free;
    bool tooLarge;
    // Expected track suffix for each door, in the order of doors. It is appended to "Schiebetuer"
    // to form the assembly name.
    std::vector<const char*> tracks;
};

TEST_F(SlidingDoorTest, FreeWidthTrackAndSizeConflict) {
    // The door (3 narrower than its insert) must slide into the free width
    // and past one board thickness (25) per door and gap.
    const FreeCase cases[] = {
        {"one door, half the width, at the left", {{0, 500}}, 500, false, {"_R"}},
        {"one door at the right end", {{500, 500}}, 500, false, {"_L"}},
        {"24 short of the right end still runs left", {{476, 500}}, 500, false, {"_L"}},
        {"26 short of the right end runs right", {{474, 500}}, 500, false, {"_R"}},
        {"one door too wide for the rest", {{0, 600}}, 400, true, {"_R"}},
        {"one door just small enough", {{0, 526}}, 474, false, {"_R"}},
        {"a door exactly as wide as its way counts as too large", {{0, 526.5}}, 473.5, true, {"_R"}},
        {"one door just too wide", {{0, 527}}, 473, true, {"_R"}},
        {"two doors fill the fitting", {{0, 500}, {500, 500}}, 0, true, {"_R", "_L"}},
    };
    // Each case resets the host and builds a fresh scene, so the doors of one case never share a
    // fitting with those of the last.
    for (const FreeCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        std::vector<CPO_QZ*> doors;
        for (const Leaf& l : k.doors) doors.push_back(Slide(s, l.x, l.w));
        Settle(s);
        for (size_t i = 0; i < doors.size(); ++i) {
            CPO_QZ* d = doors[i];
            const double w = k.doors[i].w;
            // The local read defaults to -1, so a free width that was never written fails against
            // every expected value.
            EXPECT_NEAR(d->GetDoubleLocal(val::SLIDING_FITTING_FREE_WIDTH, -1), k.free, 1e-9);
            // For one door the way is the free width plus 2 × 25. The door body (w - 3) must be
            // narrower than that way. A 526 door has a 523 body against a 474 + 50 = 524 way, so
            // it fits. A 526.5 door has a 523.5 body against a 473.5 + 50 = 523.5 way; equal
            // counts as too large.
            EXPECT_EQ(HasConflict(d, keys::SCHIEBETUERFLAECHE_ZU_GROSS), k.tooLarge);
            CPO_QZ* door = Door(d);
            // A door at x 0 runs "_R". A door whose right edge is within 25 of the fitting's end
            // runs "_L": at 476 it ends at 976, 24 short. At 474 it is 26 short and runs "_R"
            // again.
            EXPECT_EQ(door->GetStringLocal(val::ASSEMBLY_NAME, ""), std::string("Schiebetuer") + k.tracks[i]);
            // The door sits 1.5 in from its insert's side and bottom, 3 narrower and 3 lower: 497
            // by 1997 for a 500 door.
            pelvok_test::ExpectBox(door, 1.5, 0, 1.5, w - 3, FittingScene::FRONT_DEPTH, H - 3);
            // Built and priced even when too large.
            CPO_QZ* sur = Surcharge(d);
            EXPECT_EQ(Article(sur), "ST-1");
            ASSERT_NE(sur, nullptr);
            // The surcharge is ordered by the door body's size, not by the insert's size.
            EXPECT_NEAR(sur->GetDoubleTemp(val::TMP_DIM_X, 0), w - 3, 1e-9);
            EXPECT_NEAR(sur->GetDoubleTemp(val::TMP_DIM_Z, 0), H - 3, 1e-9);
            // It slides its width less a board thickness.
            EXPECT_NEAR(d->F_GD(ANIMATION, 0), w - 25, 1e-9);
            // Both the class key and the FinishIndex(527) key must be present on the door after
            // the run.
            EXPECT_TRUE(d->IfIsKey(cls::C_FI_SCHIEBETUER_VAZ));
            EXPECT_TRUE(d->IfIsKey(FinishIndex(527)));
        }
    }
}

// A door outside any fitting object has no fitting to measure. A free width stored earlier must
// go, and no size conflict may be raised. The door and its article are still built.
TEST_F(SlidingDoorTest, DoorWithoutFittingObjectKeepsNoFreeWidth) {
    FittingScene s;
    // An insert straight under the carcase, outside any fitting object.
    CPO_QZ* insert =
        QzHost::Instance().PlaceObject(s.piece, 900, 0, pelvok::kind::FITTING, pelvok::names::GLOBAL);
    // The insert hangs directly under the carcase piece and is given the INSERT role by hand, so
    // no fitting object lies between piece and door.
    insert->AddLong(val::FITTING_ROLE, pelvok::fitting_role::INSERT, true);
    insert->SetPos(0, 0, 0);
    insert->SetDim(900, 20, H);
    CPO_QZ* d = QzHost::Instance().PlaceObject(insert, 1, 0, cls::C_FI_SCHIEBETUER_VAZ, pelvok::names::MANUFACTURER);
    ASSERT_NE(d, nullptr);
    d->SetDim(900, 20, H);
    d->AddDouble(val::SLIDING_FITTING_FREE_WIDTH, 123, true);  // from an earlier fitting
    Settle(s);
    ASSERT_NE(Door(d), nullptr);
    EXPECT_EQ(Article(Surcharge(d)), "ST-1");
    // -1 is only the local read's default, so this passes only when the stale 123 has been
    // removed.
    EXPECT_DOUBLE_EQ(d->GetDoubleLocal(val::SLIDING_FITTING_FREE_WIDTH, -1), -1);
    EXPECT_FALSE(HasConflict(d, keys::SCHIEBETUERFLAECHE_ZU_GROSS));
}

TEST_F(SlidingDoorTest, DoorWithoutArticleIsBuiltAndReports) {
    // With the scene made from "M9", no article is found for the door. The test expects the
    // article conflict and no surcharge child, but a door assembly all the same.
    FittingScene s("M9");
    CPO_QZ* d = Slide(s, 0, 500);
    Settle(s);
    EXPECT_TRUE(HasConflict(d, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(Surcharge(d), nullptr);
    EXPECT_NE(Door(d), nullptr);
}

TEST_F(SlidingDoorTest, VeneerOptionAndFeatureFollowTheFrontFinish) {
    // The steps run in order on one door, so each step starts from what the previous step left.
    // Option 534 is offered only while the front is "Eiche". The chosen direction stays stored
    // while the option is withdrawn: the "Weiss" step still reads back "Furnierrichtung_Aufrecht".
    // The feature exists only for the upright direction.
    struct Step {
        const char* front;
        const char* veneer;
        bool offered;
        const char* feature;  // "<none>" when deleted
        size_t printLines;
    } steps[] = {
        {"Eiche", "Furnierrichtung_Aufrecht", true, "_Furnierrichtung_Aufrecht", 3},
        {"Eiche", "Furnierrichtung_Liegend", true, "<none>", 3},
        // A lacquer withdraws the option, even with a direction chosen before.
        {"Weiss", "Furnierrichtung_Aufrecht", false, "<none>", 0},
        {"Eiche", "Furnierrichtung_Aufrecht", true, "_Furnierrichtung_Aufrecht", 3},
    };
    FittingScene s;
    CPO_QZ* d = Slide(s, 0, 500);
    for (const Step& k : steps) {
        SCOPED_TRACE(std::string(k.front) + " / " + k.veneer);
        // Front and direction are both written before Settle, so one run sees the pair together.
        d->AddString(FinishIndex(527), k.front, true);
        d->AddString(FinishIndex(534), k.veneer, true);
        Settle(s);
        EXPECT_EQ(d->IfIsKey(FinishIndex(534)), k.offered);
        EXPECT_EQ(d->GetStringLocal(FinishIndex(534), ""), k.veneer);
        EXPECT_EQ(d->F_GS(VENEER_FEATURE, "<none>"), k.feature);

        // The door prints with an identity matrix. Only entries of kind "line" are counted: 3
        // while veneer is offered, 0 with a lacquer front.
        CQzExportViewData view(50);
        double m[4][4];
        CQzMath3D::Identity(m);
        d->EvaluateData4Print(&view, m);
        size_t lines = 0;
        for (const QzGraphicEntry& e : view.GetGraphicObject()->Entries()) lines += e.kind == "line";
        EXPECT_EQ(lines, k.printLines);
    }
}

// Two doors of 600 and 400 fill the 1000 fitting, with veneer chosen on the first. After Settle,
// one more run of the piece must change nothing, which SecondRunChanges reports as an empty
// string.
TEST_F(SlidingDoorTest, SecondRunChangesNothing) {
    FittingScene s;
    CPO_QZ* d = Slide(s, 0, 600);
    d->AddString(FinishIndex(527), "Eiche", true);
    d->AddString(FinishIndex(534), "Furnierrichtung_Aufrecht", true);
    Slide(s, 600, 400);
    Settle(s);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
