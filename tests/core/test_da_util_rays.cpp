// Ray searches, pull-out snapping and print positions of CDaUtil.
#include <algorithm>
#include <stdexcept>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace cls = pelvok::cls;

namespace {

// Fixture for the ray searches. Each search below starts at (100, 50, 50), at x 100 where the
// probe of width 100 ends, so a ray along +x meets the target's box, which starts at x 500, after
// 400.
class DaUtilRays : public DaUtilTest {
protected:
    // A probing piece at the origin and a target piece 400 to its right whose
    // run contact box carries the target's class id.
    void SetUp() override {
        // The base fixture's set-up runs before any piece is added.
        DaUtilTest::SetUp();
        probe = AddScriptedPiece(1, "M1", 100, 100, 100);
        target = AddScriptedPiece(2, "M1", 100, 100, 100);
        target->SetClassId(cls::C_PO_REGAL);
        target->SetPos(500, 0, 0);
        // Only the target gets a contact box here. The probe gets its own box only in
        // OwnBoxIsNotHitAndNearestTargetWins.
        GetRvPolygonHelper()->MakeContactpolyQuader11(target, cls::C_PO_REGAL, 63, false, false);
    }
    CPO_QZ* probe = nullptr;
    CPO_QZ* target = nullptr;
};

}  // namespace

// Strahlsuche reports the hit as a bool, and StrahlsucheAufAbstand reports the distance from the
// start, 500 - 100 = 400. With direction (7, 0, 0) the result is still 400, so the distance is
// measured along the ray and not in multiples of the direction vector.
TEST_F(DaUtilRays, HitWithinLengthGivesTrueAndTheDistance) {
    EXPECT_TRUE(GetDaUtil()->Strahlsuche(probe, cls::C_PO_REGAL, 100, 50, 50, 1, 0, 0, 1000));
    EXPECT_NEAR(GetDaUtil()->StrahlsucheAufAbstand(probe, cls::C_PO_REGAL, 100, 50, 50, 1, 0, 0, 1000), 400.0,
                1e-9);
    // The direction need not be a unit vector.
    EXPECT_NEAR(GetDaUtil()->StrahlsucheAufAbstand(probe, cls::C_PO_REGAL, 100, 50, 50, 7, 0, 0, 1000), 400.0,
                1e-9);
}

// On a miss the distance search returns the given length unchanged. The fractional lengths and the
// exact EXPECT_EQ check that it is neither rounded nor recomputed. 399.5 stops half a unit short
// of the box at 400, and the class case shows that a box of another class does not count as a hit.
TEST_F(DaUtilRays, NoHitReturnsExactlyTheSearchLength) {
    struct Case {
        const char* what;
        long classId;
        double dirX, dirY, dirZ, length;
    } cases[] = {
        {"too short", cls::C_PO_REGAL, 1, 0, 0, 399.5},
        {"other direction", cls::C_PO_REGAL, -1, 0, 0, 1000.25},
        {"upwards", cls::C_PO_REGAL, 0, 0, 1, 1234.567},
        {"other class", cls::C_PO_SIDEBOARD, 1, 0, 0, 1000.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(GetDaUtil()->Strahlsuche(probe, c.classId, 100, 50, 50, c.dirX, c.dirY, c.dirZ, c.length));
        EXPECT_EQ(GetDaUtil()->StrahlsucheAufAbstand(probe, c.classId, 100, 50, 50, c.dirX, c.dirY, c.dirZ, c.length),
                  c.length);
    }
}

// The filter holds two other classes beforehand. After one search, even a 10-long one that hits
// nothing, the filter holds the searched class and neither of the earlier ones, so the search does
// not restore the filter it found.
TEST_F(DaUtilRays, SearchLeavesTheFilterOnItsClass) {
    GetQzMc()->TouchInfoSetFilter(cls::C_PO_SIDEBOARD, cls::C_PO_WANDBOARD, 0);
    GetDaUtil()->Strahlsuche(probe, cls::C_PO_REGAL, 100, 50, 50, 1, 0, 0, 10);
    const std::vector<long>& filter = GetQzMc()->TouchInfoGetFilter();
    EXPECT_NE(std::find(filter.begin(), filter.end(), cls::C_PO_REGAL), filter.end());
    EXPECT_EQ(std::find(filter.begin(), filter.end(), cls::C_PO_SIDEBOARD), filter.end());
    EXPECT_EQ(std::find(filter.begin(), filter.end(), cls::C_PO_WANDBOARD), filter.end());
}

// The ray starts at x 50, inside the probe's own box, and that box is not reported. The nearer
// piece at x 250 is hit after 250 - 50 = 200, ahead of the target at 500 - 50 = 450.
TEST_F(DaUtilRays, OwnBoxIsNotHitAndNearestTargetWins) {
    GetRvPolygonHelper()->MakeContactpolyQuader11(probe, cls::C_PO_REGAL, 63, false, false);
    CPO_QZ* nearer = AddScriptedPiece(3, "M1", 50, 100, 100);
    nearer->SetPos(250, 0, 0);
    GetRvPolygonHelper()->MakeContactpolyQuader11(nearer, cls::C_PO_REGAL, 63, false, false);
    EXPECT_NEAR(GetDaUtil()->StrahlsucheAufAbstand(probe, cls::C_PO_REGAL, 50, 50, 50, 1, 0, 0, 1000), 200.0,
                1e-9);
}

// ---------------------------------------------------------------------------
// Pull-out snapping

namespace {

// One piece holds a fitting of its full size. Each Insert call places an element in a new insert
// of that fitting, so an element's height is the z of its own insert.
class DaUtilSnapping : public DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        piece = AddScriptedPiece(1, "M1", 600, 580, 2000);
        fitting = QzHost::Instance().PlaceObject(piece, 1, 0, pelvok::kind::FITTING, pelvok::names::GLOBAL);
        // A fatal failure in the set-up keeps the test body from running, so no test goes on
        // without a fitting.
        ASSERT_NE(fitting, nullptr);
        fitting->AddLong(val::FITTING_ROLE, pelvok::fitting_role::FITTING);
        fitting->AddString(val::ASSEMBLY_NAME, pelvok::names::FITTING_KORPUS_INNEN);
        fitting->SetDim(600, 580, 2000);
    }
    // An element of the class in a new insert; returns the element.
    CPO_QZ* Insert(long classId, double z, double h) {
        // The element spans the fitting's full width of 600, starts at height z and is h high. A
        // null result fails the test but is still returned.
        CPO_QZ* e = QzHost::Instance().InsertFittingElement(fitting, classId, 0, z, 600, h, "EB", "");
        EXPECT_NE(e, nullptr);
        return e;
    }
    static CPO_QZ* InsertOf(CPO_QZ* element) { return GetRvTools()->GetFittingMasterInsertPointer(element); }
    // BottomOf reads the z of the element's insert, which is the value that snapping moves.
    static double BottomOf(CPO_QZ* element) { return InsertOf(element)->GetPosZ(); }

    CPO_QZ* piece = nullptr;
    CPO_QZ* fitting = nullptr;
};

}  // namespace

// A lower insert ends at 200 and an upper one starts at 1000. A pull-out whose bottom is at most
// 100 above 200 is lowered onto it. One whose top is at most 100 under 1000 is lifted until its
// top meets it: with z 751 and h 150, the top at 901 is 99 under, so the bottom goes to 850. At
// 101 on either side nothing moves, and no SNAP_GUARD is left behind.
TEST_F(DaUtilSnapping, SnapsWithinHundredOnly) {
    struct Case {
        const char* what;
        double z, h;       // the snapping insert
        double expected;   // its bottom afterwards
    } cases[] = {
        {"99 above the top sits on it", 299, 100, 200},
        {"100 above the top sits on it", 300, 100, 200},
        {"101 above the top stays", 301, 100, 301},
        {"top 99 under the bottom hangs under it", 1000 - 99 - 150, 150, 1000 - 150},
        {"top 101 under the bottom stays", 1000 - 101 - 150, 150, 1000 - 101 - 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh host, and SetUp builds the piece and fitting again, so
        // inserts of one case are not children in the next.
        pelvok_test::ResetHost();
        SetUp();
        Insert(cls::C_FI_EINLEGEBODEN, 0, 200);     // top at 200
        Insert(cls::C_FI_EINLEGEBODEN, 1000, 300);  // bottom at 1000
        CPO_QZ* e = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, c.z, c.h);
        GetDaUtil()->FittingSnappingAuszugselemente(e);
        EXPECT_DOUBLE_EQ(BottomOf(e), c.expected);
        EXPECT_FALSE(e->ExistsLongLocal(val::SNAP_GUARD));
    }
}

// Both gaps are within 100. Rule two would put the top on the child's bottom and the bottom at 100
// - 30 = 70. The result 150 shows that the gap above a child's top is tried before the gap under
// its bottom.
TEST_F(DaUtilSnapping, FirstRuleWinsAgainstOneChild) {
    Insert(cls::C_FI_EINLEGEBODEN, 100, 50);  // bottom 100, top 150
    // bottom 120 is 30 from the top (rule one), top 150 is 50 from the bottom (rule two)
    CPO_QZ* e = Insert(cls::C_FI_INNENSCHUBLADE_TELSAN, 120, 30);
    GetDaUtil()->FittingSnappingAuszugselemente(e);
    EXPECT_DOUBLE_EQ(BottomOf(e), 150);
}

// Both neighbours are within 100, and the insert added first decides, not the smaller gap. With
// the lower one first the pull-out sits on 200 although the upper gap of 40 is smaller. With the
// upper one first its top meets 400, giving a bottom of 300.
TEST_F(DaUtilSnapping, FirstChildInFittingOrderWins) {
    for (bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst ? "lower insert first" : "upper insert first");
        pelvok_test::ResetHost();
        SetUp();
        if (lowerFirst) {
            Insert(cls::C_FI_EINLEGEBODEN, 0, 200);    // top 200
            Insert(cls::C_FI_EINLEGEBODEN, 400, 100);  // bottom 400
        } else {
            Insert(cls::C_FI_EINLEGEBODEN, 400, 100);
            Insert(cls::C_FI_EINLEGEBODEN, 0, 200);
        }
        // bottom 260: 60 above the lower top; top 360: 40 under the upper bottom
        CPO_QZ* e = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, 260, 100);
        GetDaUtil()->FittingSnappingAuszugselemente(e);
        EXPECT_DOUBLE_EQ(BottomOf(e), lowerFirst ? 200 : 300);
    }
}

// Each element sits 50 above the top at 200. Only the TELSAN tray and inner-drawer classes move to
// 200; the other TELSAN pull-outs and the plain AUSZUGSTABLAR stay at 250.
TEST_F(DaUtilSnapping, OnlyTelsanTraysAndInnerDrawersMove) {
    struct Case {
        long classId;
        double expected;
    } cases[] = {{cls::C_FI_AUSZUGSTABLAR_TELSAN, 200},
                 {cls::C_FI_INNENSCHUBLADE_TELSAN, 200},
                 {cls::C_FI_HOSENAUSZUG_TELSAN, 250},
                 {cls::C_FI_SCHUHAUSZUG_TELSAN, 250},
                 {cls::C_FI_AUSZUGSTABLAR, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        pelvok_test::ResetHost();
        SetUp();
        Insert(cls::C_FI_EINLEGEBODEN, 0, 200);
        CPO_QZ* e = Insert(c.classId, 250, 100);
        GetDaUtil()->FittingSnappingAuszugselemente(e);
        EXPECT_DOUBLE_EQ(BottomOf(e), c.expected);
    }
}

TEST_F(DaUtilSnapping, FixedInsertOrPresentGuardOrNoFittingStopsAtOnce) {
    Insert(cls::C_FI_EINLEGEBODEN, 0, 200);
    CPO_QZ* fixed = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, 250, 100);
    // With value 0 under 2002 on its insert, the pull-out stays at 250 although it is 50 above the
    // lower top.
    InsertOf(fixed)->AddLong(2002, 0);
    GetDaUtil()->FittingSnappingAuszugselemente(fixed);
    EXPECT_DOUBLE_EQ(BottomOf(fixed), 250);

    CPO_QZ* guarded = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, 1250, 100);
    Insert(cls::C_FI_EINLEGEBODEN, 1000, 200);
    // With SNAP_GUARD at 1 the call returns without moving, although the insert added after it
    // ends at 1200, 50 below.
    guarded->AddLong(val::SNAP_GUARD, 1);
    GetDaUtil()->FittingSnappingAuszugselemente(guarded);
    EXPECT_DOUBLE_EQ(BottomOf(guarded), 1250);
    guarded->DelLong(val::SNAP_GUARD);
    // Once the guard is deleted, the same call lowers 1250 onto 1200.
    GetDaUtil()->FittingSnappingAuszugselemente(guarded);
    EXPECT_DOUBLE_EQ(BottomOf(guarded), 1200);

    // Not inside a fitting at all.
    CPO_QZ* loose = GetDaUtil()->ErstelleElement(piece, pelvok::kind::ELEMENT1, 9, 9);
    // This element is made directly under the piece and has no insert. The call with a snapping
    // class returns and leaves no guard on it.
    loose->SetClassId(cls::C_FI_AUSZUGSTABLAR_TELSAN);
    GetDaUtil()->FittingSnappingAuszugselemente(loose);
    EXPECT_FALSE(loose->ExistsLongLocal(val::SNAP_GUARD));
}

namespace {

// A pull-out whose run snaps, the way the TELSAN pull-outs do; it records
// what it sees while the snapped insert runs it again.
class SnappingPullOut : public CPO_RV {
public:
    SnappingPullOut() { SetClassId(cls::C_FI_AUSZUGSTABLAR_TELSAN); }
    // Calls snapping on itself from inside its own run, as the insert runs it after moving.
    // guardSeen records SNAP_GUARD at that moment, and throwOnRun makes the run fail after that
    // call but before the children run.
    void Run() override {
        CPO_RV::Run();
        ++runs;
        guardSeen = GetLongLocal(val::SNAP_GUARD, 0);
        GetDaUtil()->FittingSnappingAuszugselemente(this);
        if (throwOnRun) throw std::runtime_error("run failed");
        ChildRun(0);
    }
    // runs counts calls to Run. guardSeen starts at -1 so that a run that never happened differs
    // from a run without a guard.
    int runs = 0;
    long guardSeen = -1;
    bool throwOnRun = false;
};

}  // namespace

// The stand element only provides an insert at 280. It is deleted and the pull-out is added in its
// place. Snapping lowers the insert from 280 to 200 and runs it, which reaches the pull-out once
// with the guard at 1. The nested snapping call returns on the guard, so there is no second run,
// and afterwards the guard is gone.
TEST_F(DaUtilSnapping, InsertRunReachesThePullOutOnceUnderTheGuard) {
    Insert(cls::C_FI_EINLEGEBODEN, 0, 200);
    CPO_QZ* stand = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, 280, 100);
    CPO_QZ* insert = InsertOf(stand);
    QzHost::Instance().DeleteObject(stand);
    auto* pullOut = new SnappingPullOut();
    ASSERT_TRUE(insert->AddLO(pullOut, 1, 0));

    GetDaUtil()->FittingSnappingAuszugselemente(pullOut);
    EXPECT_DOUBLE_EQ(insert->GetPosZ(), 200);
    EXPECT_EQ(pullOut->runs, 1);
    EXPECT_EQ(pullOut->guardSeen, 1);
    EXPECT_FALSE(pullOut->ExistsLongLocal(val::SNAP_GUARD));
}

// The run throws while the guard is set. The exception leaves the snapping call, yet the guard is
// removed and the insert already sits at 200. Because no guard remains, the pull-out moved by hand
// to 260 snaps back to 200 later.
TEST_F(DaUtilSnapping, GuardIsRemovedWhenTheInsertRunThrows) {
    Insert(cls::C_FI_EINLEGEBODEN, 0, 200);
    CPO_QZ* stand = Insert(cls::C_FI_AUSZUGSTABLAR_TELSAN, 280, 100);
    CPO_QZ* insert = InsertOf(stand);
    QzHost::Instance().DeleteObject(stand);
    auto* pullOut = new SnappingPullOut();
    ASSERT_TRUE(insert->AddLO(pullOut, 1, 0));

    pullOut->throwOnRun = true;
    EXPECT_THROW(GetDaUtil()->FittingSnappingAuszugselemente(pullOut), std::runtime_error);
    EXPECT_EQ(pullOut->guardSeen, 1);
    EXPECT_FALSE(pullOut->ExistsLongLocal(val::SNAP_GUARD));
    EXPECT_DOUBLE_EQ(insert->GetPosZ(), 200);

    // The pull-out snaps again later.
    pullOut->throwOnRun = false;
    insert->SetPosZ(260);
    GetDaUtil()->FittingSnappingAuszugselemente(pullOut);
    EXPECT_DOUBLE_EQ(insert->GetPosZ(), 200);
    EXPECT_FALSE(pullOut->ExistsLongLocal(val::SNAP_GUARD));
}

// ---------------------------------------------------------------------------
// Print positions

namespace {
class DaUtilPrint : public DaUtilTest {};
}  // namespace

// Without catalogue rows the front-view positions default to x 20, y 60, align code 4 and text
// size 2, and the double under 10755 keeps its 7.5. Writing 99 into PRINT_ARTNR_X before the
// second run gives the same snapshot, so each run writes the defaults again.
TEST_F(DaUtilPrint, DefaultsWithoutRowsOnEveryRun) {
    ScriptedPiece* piece = AddScriptedPiece(1);
    piece->SetClassId(cls::C_PO_REGAL);
    piece->AddDouble(10755, 7.5);
    piece->body = [](CPO_QZ& self) { GetDaUtil()->PrintPositionenArtikelnummerFrontansicht(&self); };
    const std::string first = RunAndSnapshot(piece);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(val::PRINT_ARTNR_X, 0), 20.0);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(val::PRINT_ARTNR_Y, 0), 60.0);
    EXPECT_EQ(piece->GetLongLocal(val::PRINT_ALIGN_CODE, 0), 4);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(val::PRINT_TEXT_SIZE, 0), 2.0);
    EXPECT_DOUBLE_EQ(piece->GetDoubleLocal(10755, 0), 7.5);
    piece->AddDouble(val::PRINT_ARTNR_X, 99.0);
    EXPECT_EQ(RunAndSnapshot(piece), first);
}

// The rows reach the wardrobe but not the shelf, which keeps the defaults. A column changes a
// value only under its own part: DIMX_D and ALIGNCODE_L under PrintArtnrFront give 35 and 7, and
// DIMZ_D under PrintArtnrFrontTextgroesse gives the text size 3.5.
TEST_F(DaUtilPrint, TableRowsOfTheClassIdOverrideTheDefaults) {
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv",
                                     "manufacturer;model;entry;part;column;value\n"
                                     "pelvok;*;22000021;PrintArtnrFront;DIMX_D;35\n"
                                     "pelvok;*;22000021;PrintArtnrFront;ALIGNCODE_L;7\n"
                                     "pelvok;*;22000021;PrintArtnrFrontTextgroesse;DIMZ_D;3.5\n"
                                     "pelvok;*;22000021;PrintArtnrFrontTextgroesse;DIMY_D;111\n"}});
    cat.Load();
    CPO_QZ* wardrobe = AddScriptedPiece(1);
    wardrobe->SetClassId(cls::C_PO_DREHTUERENSCHRANK);
    CPO_QZ* shelf = AddScriptedPiece(2);
    shelf->SetClassId(cls::C_PO_REGAL);
    GetDaUtil()->PrintPositionenArtikelnummerFrontansicht(wardrobe);
    GetDaUtil()->PrintPositionenArtikelnummerFrontansicht(shelf);
    EXPECT_DOUBLE_EQ(wardrobe->GetDoubleLocal(val::PRINT_ARTNR_X, 0), 35.0);
    EXPECT_DOUBLE_EQ(wardrobe->GetDoubleLocal(val::PRINT_ARTNR_Y, 0), 60.0);  // DIMY_D only under the text-size part
    EXPECT_EQ(wardrobe->GetLongLocal(val::PRINT_ALIGN_CODE, 0), 7);
    EXPECT_DOUBLE_EQ(wardrobe->GetDoubleLocal(val::PRINT_TEXT_SIZE, 0), 3.5);
    EXPECT_DOUBLE_EQ(shelf->GetDoubleLocal(val::PRINT_ARTNR_X, 0), 20.0);
    EXPECT_DOUBLE_EQ(shelf->GetDoubleLocal(val::PRINT_TEXT_SIZE, 0), 2.0);
}
