// Drops, moves, selection and grids.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "geo_fixture.h"

using geo_test::DropPiece;
using geo_test::ExpectPoint;
using geo_test::Place;

namespace {

void DropMatrix(double x, double y, double z, double rotZ, double m[4][4]) {
    double t[4][4], r[4][4];
    CQzMath3D::Translation(x, y, z, t);
    CQzMath3D::Rotation(0, 0, rotZ, r);
    CQzMath3D::Multiply(t, r, m);
}

CQzPoint3D Pos(const CPO_QZ* o) { return {o->GetPosX(), o->GetPosY(), o->GetPosZ()}; }

class GeoDrop : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        hit = Place(nullptr, 1, 0, geo_test::kPiece, 1000, 0, 0, 600, 580, 2000);
        dropped = dynamic_cast<DropPiece*>(Place(nullptr, 2, 0, geo_test::kDropPiece, 0, 3000, 0, 500, 600, 1800));
        ASSERT_NE(dropped, nullptr);
    }
    bool Drop(double x, double y = 0, double z = 0, double rotZ = 0) {
        double m[4][4];
        DropMatrix(x, y, z, rotZ, m);
        return QzHost::Instance().DropObject(dropped, hit, m);
    }
    CPO_QZ* hit = nullptr;
    DropPiece* dropped = nullptr;
};

TEST_F(GeoDrop, LeftOfTheHitStandsBesideItsLeftFace) {
    ASSERT_TRUE(Drop(700, 50, 10));  // centre at x 950, left of the hit's centre 1300
    EXPECT_EQ(dropped->seenGlobal50, 4);
    EXPECT_EQ(dropped->seenSide, 4);
    EXPECT_EQ(GetVarGlobalTemp()->GetLong(50, -1), 0);  // back to 0 after the call
    ExpectPoint(Pos(dropped), 500, 0, 0);  // right face on the hit's left face, fronts aligned
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), 0);
}

TEST_F(GeoDrop, RightOfTheHitStandsBesideItsRightFace) {
    hit->SetPosZ(100);
    ASSERT_TRUE(Drop(1200, 300));  // centre at x 1450
    EXPECT_EQ(dropped->seenGlobal50, 8);
    ExpectPoint(Pos(dropped), 1600, 0, 100);  // the hit's z
}

TEST_F(GeoDrop, BesideATurnedHitTakesItsFrameAndRotation) {
    hit->SetRot(0, 0, 90);  // the hit's X runs along world +Y
    ASSERT_TRUE(Drop(700, 500));  // centre (950, 800): hit X 800 > 300
    EXPECT_EQ(dropped->seenGlobal50, 8);
    ExpectPoint(Pos(dropped), 1000, 600, 0);
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), 90);
}

TEST_F(GeoDrop, AddOnGapOnlyWhenBothRecordsNameTheSameGroup) {
    struct Case {
        const char* ownGroup;
        const char* hitGroup;
        double expectedX;
    } cases[] = {{"WR", "WR", 497}, {"WR", "SB", 500}, {"WR", nullptr, 500}, {nullptr, "WR", 500}, {"", "", 500}};
    for (const Case& c : cases) {
        SetUp();  // fresh scene: no records
        if (c.ownGroup) GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(dropped, c.ownGroup, 3.001, 2000, 1, 0.0, false);
        if (c.hitGroup) GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(hit, c.hitGroup, 3.001, 2000, 1, 0.0, false);
        ASSERT_TRUE(Drop(700));
        EXPECT_DOUBLE_EQ(dropped->GetPosX(), c.expectedX)
            << (c.ownGroup ? c.ownGroup : "-") << "/" << (c.hitGroup ? c.hitGroup : "-");
    }
    GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(hit, "WR", 3.0, 2100, 22000021, 0.0, false);
    const QzGenlineOwnerRecord* rec = QzHost::Instance().GetAddOnRecord(hit->GetGUID());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->group, "WR");
    EXPECT_DOUBLE_EQ(rec->height, 2100);
    EXPECT_EQ(rec->classId, 22000021);
    EXPECT_EQ(QzHost::Instance().GetAddOnRecord("{nothing}"), nullptr);
}

// The add-on gap is a reach, kept as a probe keeps its length: a neighbour
// counts when it stands closer than the gap. A drop places inside that reach,
// 0.001 short of the gap, so a wardrobe's reach of one middle side and 0.001
// puts it exactly one middle side away.
TEST_F(GeoDrop, AddOnDropLandsInsideTheReachOfTheDroppedPiece) {
    struct Case {
        double ownGap, hitGap;
        double releasedAt;
        double expectedX;
    } cases[] = {
        {19.001, 19.001, 700, 1000 - 19 - 500},
        {19.001, 19.001, 1200, 1600 + 19},
        {19.001, 40.001, 700, 1000 - 19 - 500},  // the dropped piece's own reach counts
        {38.001, 19.001, 1200, 1600 + 38},
        {0.0005, 0.0005, 700, 500},  // a reach within the margin: touching
        {0, 0, 1200, 1600},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(std::to_string(c.ownGap) + " at " + std::to_string(c.releasedAt));
        GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(dropped, "WR", c.ownGap, 1800, 1, 0.0, false);
        GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(hit, "WR", c.hitGap, 2000, 1, 0.0, false);
        ASSERT_TRUE(Drop(c.releasedAt));
        EXPECT_NEAR(dropped->GetPosX(), c.expectedX, 1e-9);
    }
}

TEST_F(GeoDrop, CentredOrWithoutHitFollowsTheDropMatrix) {
    ASSERT_TRUE(Drop(1050.0005, 40));  // centre over the hit's centre (within 0.001)
    EXPECT_EQ(dropped->seenGlobal50, 0);
    ExpectPoint(Pos(dropped), 1050.0005, 40, 0);
    // Turned by 30 degrees with its centre still over the hit's centre.
    const double c30 = std::sqrt(3.0) / 2.0;
    ASSERT_TRUE(Drop(1300 - (250 * c30 - 300 * 0.5), 40, 0, 30));
    EXPECT_EQ(dropped->seenGlobal50, 0);
    EXPECT_NEAR(dropped->GetRotZ(), 30, 1e-9);
    EXPECT_NEAR(dropped->GetPosY(), 40, 1e-9);

    double m[4][4];
    DropMatrix(123, 45, 6, -90, m);
    ASSERT_TRUE(QzHost::Instance().DropObject(dropped, nullptr, m));
    EXPECT_EQ(dropped->seenGlobal50, 0);
    ExpectPoint(Pos(dropped), 123, 45, 6);
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), -90);
    EXPECT_EQ(GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(dropped), nullptr);
}

TEST_F(GeoDrop, LockedPieceStaysAndReportsFalse) {
    dropped->SetLocked(true);
    EXPECT_FALSE(Drop(700));
    ExpectPoint(Pos(dropped), 0, 3000, 0, 0.0);
    double m[4][4];
    DropMatrix(5, 5, 5, 45, m);
    EXPECT_FALSE(dropped->CPO_MASTERPO::SetAlignByDrop(0, m));
    EXPECT_FALSE(GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(dropped, true, false));
    ExpectPoint(Pos(dropped), 0, 3000, 0, 0.0);
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), 0);
}

// A piece that tells the host how it adds on only when it runs, as the
// wardrobes do, and remembers how often it had run when it was dropped.
class RunRegisteredPiece : public CPO_MASTERPO {
public:
    void Run() override {
        ++runs;
        GetRvTools()->GA_SetGrundAnbauMitNachbarFindung(this, "WR", 19.001, GetDimZ(), 1, 0.0, false);
    }
    bool SetAlignByDrop(long side, double m[4][4]) override {
        runsAtDrop = runs;
        sideAtDrop = GetVarGlobalTemp()->GetLong(50, -1);
        return GetRvAlignAndDrop()->SetAlignByDrop_Masterpo(this, side, m);
    }
    int runs = 0;
    int runsAtDrop = -1;
    long sideAtDrop = -1;
};
long CreateRunRegistered(CPO_QZ** out, const char*, long id, const char*) {
    *out = new RunRegisteredPiece();
    (*out)->SetClassId(id);
    return 1;
}
void DestroyRunRegistered(CPO_QZ* o) { delete o; }

// Pieces just placed (or just loaded) have not run yet: the drop brings the
// scene up to date first, so the add-on gap applies, and settles it after.
TEST_F(GeoDrop, DropMeetsARunSceneAndLeavesItSettled) {
    QzHost& host = QzHost::Instance();
    host.RegisterManufacturerModule("addon", &CreateRunRegistered, &DestroyRunRegistered);
    auto place = [&](long main, double x, double dx) {
        auto* p = dynamic_cast<RunRegisteredPiece*>(host.PlaceObject(nullptr, main, 0, 5, "addon"));
        if (!p) throw std::runtime_error("placement refused");
        p->SetPos(x, 3000, 0);
        p->SetDim(dx, 580, 2000);
        return p;
    };
    RunRegisteredPiece* standing = place(11, 0, 600);
    RunRegisteredPiece* moved = place(12, 5000, 600);
    ASSERT_EQ(host.GetAddOnRecord(moved->GetGUID()), nullptr);

    double m[4][4];
    DropMatrix(700, 0, 0, 0, m);
    ASSERT_TRUE(host.DropObject(moved, standing, m));
    EXPECT_GE(moved->runsAtDrop, 1);
    EXPECT_EQ(moved->sideAtDrop, 8);
    EXPECT_GE(standing->runs, 1);
    EXPECT_NEAR(moved->GetPosX(), 600 + 19, 1e-9);
    EXPECT_NEAR(moved->GetPosY(), 3000, 1e-9);
    // Run again after the drop, and nothing is left to change.
    EXPECT_GT(moved->runs, moved->runsAtDrop);
    EXPECT_EQ(GetVarGlobalTemp()->GetLong(50, -1), 0);
    const std::string after = host.Snapshot();
    EXPECT_TRUE(host.RunUntilSettled(1).settled);
    EXPECT_EQ(host.Snapshot(), after);
}

TEST_F(GeoDrop, DropSideIsResetEvenWhenTheDropThrows) {
    dropped->throwOnDrop = true;
    // The host keeps the module's exception as the scene's failure: the drop
    // is not placed.
    EXPECT_FALSE(Drop(700));
    EXPECT_EQ(dropped->seenGlobal50, 4);
    EXPECT_EQ(GetVarGlobalTemp()->GetLong(50, -1), 0);
    ASSERT_EQ(QzHost::Instance().Failures().size(), 1u);
    EXPECT_EQ(QzHost::Instance().Failures()[0].operation, "SetAlignByDrop");
    EXPECT_EQ(QzHost::Instance().Failures()[0].message, "drop failed");
}

TEST_F(GeoDrop, TheHitIsNeverTheDroppedObject) {
    QzHost::Instance().DropContext().hitGuid = dropped->GetGUID();
    EXPECT_EQ(GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(dropped), nullptr);
    QzHost::Instance().DropContext().hitGuid = hit->GetGUID();
    EXPECT_EQ(GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(dropped), hit);
    // A hit deleted meanwhile is no hit.
    QzHost::Instance().DeleteObject(hit);
    EXPECT_EQ(GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(dropped), nullptr);
}

TEST_F(GeoDrop, SimpleTopSitsOnTheHit) {
    hit->SetPos(100, 200, 50);
    hit->SetRotZ(180);
    QzHost::Instance().DropContext().hitGuid = hit->GetGUID();
    ASSERT_TRUE(GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(dropped, true, false));
    ExpectPoint(Pos(dropped), 100, 200, 2050);
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), 180);
    QzHost::Instance().DropContext().hitGuid.clear();
    EXPECT_FALSE(GetRvAlignAndDrop()->SetAlignByDrop_SimpleTop(dropped, true, false));
}

TEST_F(GeoDrop, AlignTableRowPlacesInTheHitsFrame) {
    pelvok_test::TempCatalogue cat(std::map<std::string, std::string>{
        {"align.csv",
         "table;own;hit;side;x;y;z\n"
         "M1-align;Nachttisch;Bett;4;-450;0;0\n"
         "M1-align;Nachttisch;Bett;*;2000;10;0\n"}});
    cat.Load();
    dropped->AddString(10901, "Nachttisch");
    hit->AddString(10901, "Bett");
    hit->SetRotZ(90);
    QzHost::Instance().DropContext().hitGuid = hit->GetGUID();
    double m[4][4];
    DropMatrix(0, 0, 0, 0, m);
    CRvAlignAndDrop* ad = GetRvAlignAndDrop();
    ASSERT_TRUE(ad->SetAlignByDropWithPositionFromAlignTable(dropped, 4, m, 11, "M1-align", "", "", 0, -1));
    ExpectPoint(Pos(dropped), 1000, -450, 0);
    EXPECT_DOUBLE_EQ(dropped->GetRotZ(), 90);
    ASSERT_TRUE(ad->SetAlignByDropWithPositionFromAlignTable(dropped, 8, m, 11, "M1-align", "", "", 0, -1));
    ExpectPoint(Pos(dropped), 990, 2000, 0);
    // No row or no hit: false and unchanged.
    EXPECT_FALSE(ad->SetAlignByDropWithPositionFromAlignTable(dropped, 4, m, 11, "M2-align", "", "", 0, -1));
    QzHost::Instance().DropContext().hitGuid.clear();
    EXPECT_FALSE(ad->SetAlignByDropWithPositionFromAlignTable(dropped, 4, m, 11, "M1-align", "", "", 0, -1));
    ExpectPoint(Pos(dropped), 990, 2000, 0);
    QzHost::Instance().ClearCatalogue();
}

TEST(GeoMouse, DirectionNeedsThresholdAndDominance) {
    geo_test::Reset();
    struct Case {
        double dx, dz;
        long expected;
    } cases[] = {{-3, 0, 1}, {-2.9, 0, 0}, {3, 1, 2}, {10, -9.9, 2}, {5, 6, 0}, {-5, -5, 0}, {0, 0, 0}, {-4, 4, 0}};
    for (const Case& c : cases) {
        QzHost::Instance().DropContext().mouseDx = c.dx;
        QzHost::Instance().DropContext().mouseDz = c.dz;
        EXPECT_EQ(GetRvAlignAndDrop()->GetDirectionOfMouseInXZPlane(nullptr, nullptr, 3), c.expected)
            << c.dx << "," << c.dz;
    }
}

TEST(GeoMove, SelectionMovesAndPickPoint) {
    geo_test::Reset();
    auto* a = dynamic_cast<CPO_MASTERPO*>(Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 1, 1, 1));
    auto* b = dynamic_cast<CPO_MASTERPO*>(Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 0, 1, 1, 1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetQzMc()->GetSsMoveRotPointer(), nullptr);  // no move in progress
    EXPECT_FALSE(a->AmIMovingObject());
    QzHost::Instance().MoveSelection().Add(a->GetGUID());
    QzHost::Instance().MoveSelection().Add(a->GetGUID());
    ASSERT_NE(GetQzMc()->GetSsMoveRotPointer(), nullptr);
    EXPECT_EQ(GetQzMc()->GetSsMoveRotPointer()->Guids().size(), 1u);
    EXPECT_TRUE(GetQzMc()->GetSsMoveRotPointer()->IsLoInList(a));
    EXPECT_FALSE(GetQzMc()->GetSsMoveRotPointer()->IsLoInList(b));
    EXPECT_FALSE(GetQzMc()->GetSsMoveRotPointer()->IsLoInList(nullptr));
    EXPECT_TRUE(a->AmIMovingObject());
    EXPECT_FALSE(b->AmIMovingObject());
    QzHost::Instance().MoveSelection().Clear();
    EXPECT_FALSE(a->AmIMovingObject());

    // A move is refused (true) only for a locked piece; the base moves nothing.
    const double delta[3] = {10, 0, 0};
    EXPECT_FALSE(a->SetActionMove(0, delta));
    EXPECT_DOUBLE_EQ(a->GetPosX(), 0);
    a->SetLocked(true);
    EXPECT_TRUE(a->SetActionMove(0, delta));
    EXPECT_DOUBLE_EQ(a->GetPosX(), 0);

    QzHost::Instance().DropContext().pickLocal = {12, 34, 56};
    ExpectPoint(GetQzMc()->PickGetPickPointLocal(), 12, 34, 56, 0.0);

    // The plain piece drop: position and rotation about Z from the matrix.
    double m[4][4];
    DropMatrix(10, 20, 30, 90, m);
    b->SetRot(-90, 0, 0);
    EXPECT_TRUE(b->SetAlignByDrop(0, m));
    ExpectPoint(Pos(b), 10, 20, 30, 0.0);
    EXPECT_DOUBLE_EQ(b->GetRotZ(), 90);
    EXPECT_DOUBLE_EQ(b->GetRotX(), -90);  // only the rotation about Z is taken
}

TEST(GeoGrid, GetRoundedSnapsToTheNearestLineTiesUpwards) {
    CQzRaster r(125);
    struct Case {
        double min, max, value;
        bool ok;
        double expected;
    } cases[] = {
        {0, 9999, 62.5, true, 125},   // tie goes up
        {0, 9999, 62.4, true, 0},
        {0, 9999, 190, true, 250},
        {0, 9999, 187.5, true, 250},
        {-1000, 0, -62.5, true, 0},   // tie goes up for negatives too
        {-1000, 0, -62.6, true, -125},
        {0, 300, 400, true, 250},     // nearest line inside the range
        {130, 9999, 10, true, 250},
        {10, 100, 50, false, 50},     // no line in range: the value clamped
        {10, 100, 500, false, 100},
        {10, 100, -5, false, 10},
        {0, 250, 250, true, 250},     // range ends are lines
    };
    for (const Case& c : cases) {
        double res = -1;
        EXPECT_EQ(r.GetRounded(c.min, c.max, c.value, res), c.ok) << c.value;
        EXPECT_DOUBLE_EQ(res, c.expected) << c.min << ".." << c.max << " " << c.value;
    }
    double res = 7;
    EXPECT_FALSE(CQzRaster(0).GetRounded(0, 100, 50, res));  // no step: no grid
    EXPECT_DOUBLE_EQ(res, 50);
}

TEST(GeoGrid, GetHighestTakesTheHighestLineNotAboveTheHeldValueAndNotBelowTheBound) {
    CQzRaster r(125);
    struct Case {
        double min, max, bound, held;
        bool ok;
        double expected;
    } cases[] = {
        {0, 9999, 721, 600, true, 750},    // board on a 720 board: at least one step above
        {0, 9999, 721, 1000, true, 1000},
        {0, 9999, 721, 1100, true, 1000},
        {0, 9999, 0, 1100, true, 1000},
        {0, 1000, 0, 5000, true, 1000},    // capped by max
        {200, 1000, 0, 100, true, 250},    // min governs when above the bound
        {0, 500, 600, 300, false, 300},    // bound beyond max: unchanged
        {260, 370, 0, 300, false, 300},    // no line in range
        {0, 9999, 750, 750, true, 750},
    };
    for (const Case& c : cases) {
        double res = c.held;
        EXPECT_EQ(r.GetHighest(c.min, c.max, c.bound, res), c.ok) << c.bound << " " << c.held;
        EXPECT_DOUBLE_EQ(res, c.expected) << c.min << ".." << c.max << " bound " << c.bound << " held " << c.held;
    }
}

TEST(GeoGrid, IndexesNoLongLongHoldsMeanNoGrid) {
    // Bounds at the edge of the doubles, not finite, or a span too many steps
    // long, and values that are not a number: no grid, as a range without
    // lines. A value however far beyond the range snaps to the end line. Up to
    // the edge of the index range the grid still holds.
    constexpr double kMax = DBL_MAX;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kTwoTo62 = 4611686018427387904.0, kTwoTo63 = 9223372036854775808.0;
    struct Case {
        const char* what;
        double step, min, max, value;
        bool ok;
        double expected;  // NaN: NaN
    };
    const Case rounded[] = {
        {"largest value", 125, 0, 9999, kMax, true, 9875},
        {"lowest value", 125, 0, 9999, -kMax, true, 0},
        {"infinite value", 125, 0, 9999, kInf, true, 9875},
        {"minus infinite value", 125, 0, 9999, -kInf, true, 0},
        {"value NaN", 125, 0, 9999, kNaN, false, kNaN},
        {"range of all doubles", 125, -kMax, kMax, 100, false, 100},
        {"range up to infinity", 125, 0, kInf, 100, false, 100},
        {"tiny step over 1000", 1e-300, 0, 1000, 500, false, 500},
        {"tiny step over a tiny range", 1e-300, 0, 1e-290, 5e-291, true, 5e9 * 1e-300},
        {"step of the largest double", kMax, 0, kMax, kMax, true, kMax},
        {"last index just inside", 1, 0, 9223372036854774784.0, kTwoTo62, true, kTwoTo62},
        {"last index 2^63", 1, 0, kTwoTo63, kTwoTo62, false, kTwoTo62},
    };
    for (const Case& c : rounded) {
        SCOPED_TRACE(c.what);
        double res = -1;
        EXPECT_EQ(CQzRaster(c.step).GetRounded(c.min, c.max, c.value, res), c.ok);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(res)) << res;
        else
            EXPECT_DOUBLE_EQ(res, c.expected);
    }
    // GetHighest without a grid leaves the held value as it was.
    const Case highest[] = {
        {"largest held value", 125, 0, 9999, kMax, true, 9875},
        {"minus infinite held value", 125, 0, 9999, -kInf, true, 0},
        {"held value NaN", 125, 0, 9999, kNaN, false, kNaN},
        {"range of all doubles", 125, -kMax, kMax, 100, false, 100},
        {"tiny step over 1000", 1e-300, 0, 1000, 500, false, 500},
        {"last index just inside", 1, 0, 9223372036854774784.0, kTwoTo62, true, kTwoTo62},
        {"last index 2^63", 1, 0, kTwoTo63, kTwoTo62, false, kTwoTo62},
    };
    for (const Case& c : highest) {
        SCOPED_TRACE(c.what);
        double res = c.value;
        EXPECT_EQ(CQzRaster(c.step).GetHighest(c.min, c.max, 0, res), c.ok);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(res)) << res;
        else
            EXPECT_DOUBLE_EQ(res, c.expected);
    }
}

}  // namespace
