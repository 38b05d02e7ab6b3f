// Ray probes against contact boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "geo_fixture.h"

using geo_test::ExpectPoint;
using geo_test::Place;

namespace {

constexpr long kId = 7;

class GeoProbe : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        // The probing piece, with a box of the probed id around itself.
        probe = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 100, 100, 100);
        GetRvPolygonHelper()->MakeContactpolyQuader11(probe, kId, 63, false, false);
        // A block 400 above it.
        block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
        GetRvPolygonHelper()->MakeContactpolyQuader11(block, kId, 63, false, false);
        GetQzMc()->TouchInfoFilterReset();
        GetQzMc()->TouchInfoSetFilter(kId, 0);
    }

    CPO_QZ* Probe(CQzPoint3D start, CQzPoint3D dir, double& len, CPO_QZ* from = nullptr) {
        return GetQzMc()->TouchInfoGetIntersectionLineWithPoly(from ? from : probe, start, dir, hit, len, 1, "");
    }

    CPO_QZ* probe = nullptr;
    CPO_QZ* block = nullptr;
    CQzPoint3D hit{-1, -1, -1};
};

TEST_F(GeoProbe, FindsTheBoxAboveAndReportsDistanceAndEntryPoint) {
    double len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), block);  // from its own top face, own box ignored
    EXPECT_DOUBLE_EQ(len, 400);
    ExpectPoint(hit, 50, 50, 500);
    // The direction is normalised.
    len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 25}, len), block);
    EXPECT_DOUBLE_EQ(len, 400);
}

TEST_F(GeoProbe, SegmentMustShareAPieceOfPositiveLength) {
    struct Case {
        double len;
        bool hits;
    } cases[] = {{399.9, false}, {400.0, false}, {400.0001, true}, {450, true}};
    for (const Case& c : cases) {
        double len = c.len;
        CPO_QZ* r = Probe({50, 50, 100}, {0, 0, 1}, len);
        EXPECT_EQ(r != nullptr, c.hits) << c.len;
        EXPECT_DOUBLE_EQ(len, c.hits ? 400.0 : c.len);
    }
}

TEST_F(GeoProbe, StartInsideOrOnAnEnteringFaceHitsAtZero) {
    double len = 30;
    EXPECT_EQ(Probe({50, 50, 550}, {0, 0, 1}, len), block);  // inside
    EXPECT_DOUBLE_EQ(len, 0);
    ExpectPoint(hit, 50, 50, 550);
    len = 30;
    EXPECT_EQ(Probe({50, 50, 500}, {0, 0, 1}, len), block);  // bottom face, going in
    EXPECT_DOUBLE_EQ(len, 0);
    len = 30;
    EXPECT_EQ(Probe({50, 50, 600}, {0, 0, -1}, len), block);  // top face, going in
    EXPECT_DOUBLE_EQ(len, 0);
}

TEST_F(GeoProbe, LeavingAFaceFindsNothingAndLeavesTheArguments) {
    double len = 30;
    hit = {1, 2, 3};
    EXPECT_EQ(Probe({50, 50, 600}, {0, 0, 1}, len), nullptr);  // top face, pointing away
    EXPECT_DOUBLE_EQ(len, 30);
    ExpectPoint(hit, 1, 2, 3, 0.0);
    len = 30;
    EXPECT_EQ(Probe({50, 50, 500}, {0, 0, -1}, len), nullptr);
    EXPECT_DOUBLE_EQ(len, 30);
}

TEST_F(GeoProbe, NonPositiveLengthOrZeroDirectionFindsNothing) {
    for (double l : {0.0, -5.0}) {
        double len = l;
        EXPECT_EQ(Probe({50, 50, 550}, {0, 0, 1}, len), nullptr);
        EXPECT_DOUBLE_EQ(len, l);
    }
    double len = 1000;
    EXPECT_EQ(Probe({50, 50, 550}, {0, 0, 0}, len), nullptr);
    EXPECT_DOUBLE_EQ(len, 1000);
}

TEST_F(GeoProbe, OwnBoxesAreSkippedButChildrenCount) {
    double len = 1000;
    // Starting inside its own box: only the block is found.
    EXPECT_EQ(Probe({50, 50, 50}, {0, 0, 1}, len), block);
    EXPECT_DOUBLE_EQ(len, 450);
    CPO_QZ* child = Place(probe, 10, 0, geo_test::kComponent, 0, 0, 200, 100, 100, 10);
    GetRvPolygonHelper()->MakeContactpolyQuader11(child, kId, 63, false, false);
    len = 1000;
    EXPECT_EQ(Probe({50, 50, 50}, {0, 0, 1}, len), child);
    EXPECT_DOUBLE_EQ(len, 150);
}

TEST_F(GeoProbe, FilterSelectsIdsAndAnEmptyFilterMatchesNothing) {
    double len = 1000;
    GetQzMc()->TouchInfoFilterReset();
    EXPECT_TRUE(GetQzMc()->TouchInfoGetFilter().empty());
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), nullptr);
    GetQzMc()->TouchInfoSetFilter(99, 0);
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), nullptr);
    // Ids after the terminating 0 are not part of the filter.
    GetQzMc()->TouchInfoSetFilter(99, 0, kId);
    EXPECT_EQ(GetQzMc()->TouchInfoGetFilter(), std::vector<long>{99});
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), nullptr);
    EXPECT_DOUBLE_EQ(len, 1000);
    // Replaced, then kept for later probes.
    GetQzMc()->TouchInfoSetFilter(99, kId, 0);
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), block);
    len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), block);
}

TEST_F(GeoProbe, NearestWinsAndTiesGoByTreeOrder) {
    CPO_QZ* nearer = Place(nullptr, 5, 0, geo_test::kPiece, 0, 0, 300, 100, 100, 10);
    GetRvPolygonHelper()->MakeContactpolyQuader11(nearer, kId, 63, false, false);
    double len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), nearer);
    EXPECT_DOUBLE_EQ(len, 200);

    // Two boxes at the same distance: the earlier pair wins, not the earlier creation.
    CPO_QZ* later = Place(nullptr, 4, 0, geo_test::kPiece, 0, 0, 300, 100, 100, 10);
    GetRvPolygonHelper()->MakeContactpolyQuader11(later, kId, 63, false, false);
    len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), later);
    EXPECT_DOUBLE_EQ(len, 200);
}

TEST_F(GeoProbe, RotatedProbeAndRotatedBoxOwner) {
    // Owner turned +90 about Z at x 1000: its box (200 x 50) covers world
    // x 950..1000, y 0..200.
    CPO_QZ* turned = Place(nullptr, 6, 0, geo_test::kPiece, 1000, 0, 0, 200, 50, 100, 90);
    GetRvPolygonHelper()->MakeContactpolyQuader11(turned, 0, 0, 0, 200, 50, 100, 33, 63, false, false);
    GetQzMc()->TouchInfoSetFilter(33, 0);
    // The probing piece is turned too: its local -Y is world +X.
    probe->SetRot(0, 0, 90);
    double len = 2000;
    EXPECT_EQ(Probe({100, 0, 50}, {0, -1, 0}, len), turned);
    EXPECT_NEAR(len, 950, 1e-9);
    ExpectPoint(hit, 950, 100, 50);
    // Passing beside the turned box (world y 250) misses it.
    len = 2000;
    EXPECT_EQ(Probe({250, 0, 50}, {0, -1, 0}, len), nullptr);
    // Diagonal ray: length is measured along the ray.
    probe->SetRot(0, 0, 0);
    len = 5000;
    EXPECT_EQ(Probe({0, -850, 50}, {1, 1, 0}, len), turned);
    EXPECT_NEAR(len, 950 * std::sqrt(2.0), 1e-9);
}

TEST_F(GeoProbe, FlatBoxesCountWhenTheRayPassesThroughThem) {
    CPO_QZ* sheet = Place(nullptr, 7, 0, geo_test::kPiece, 0, 0, 300, 100, 100, 0);
    GetRvPolygonHelper()->MakeContactpolyQuader11(sheet, kId, 63, false, false);
    double len = 1000;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), sheet);
    EXPECT_DOUBLE_EQ(len, 200);
    // Too short to reach it.
    len = 199;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), nullptr);
    // Exactly reaching the sheet passes through it.
    len = 200;
    EXPECT_EQ(Probe({50, 50, 100}, {0, 0, 1}, len), sheet);
    // Parallel to the sheet a little above it: nothing; in its plane: the closed solid.
    sheet->SetPos(0, 1000, 50);
    len = 1000;
    EXPECT_EQ(Probe({-100, 1050, 50.5}, {1, 0, 0}, len), nullptr);
    len = 1000;
    EXPECT_EQ(Probe({-100, 1050, 50}, {1, 0, 0}, len), sheet);
    EXPECT_DOUBLE_EQ(len, 100);
    // Starting on the sheet counts as passing through it.
    len = 1000;
    EXPECT_EQ(Probe({50, 1050, 50}, {0, 0, 1}, len), sheet);
    EXPECT_DOUBLE_EQ(len, 0);
}

TEST_F(GeoProbe, FixedWallBoxesOnTheSceneRoot) {
    QzContactBox wall;
    wall.id = 20;
    wall.x = 3000;
    wall.y = -1000;
    wall.z = 0;
    wall.dx = 100;
    wall.dy = 5000;
    wall.dz = 2600;
    QzHost::Instance().AddFixedBox(nullptr, wall);
    GetQzMc()->TouchInfoSetFilter(20, 0);
    double len = 5000;
    EXPECT_EQ(Probe({100, 50, 50}, {1, 0, 0}, len), GetQzMc()->PointerGetScenePointer());
    EXPECT_DOUBLE_EQ(len, 2900);
    // A run of the probing piece does not remove the wall.
    QzHost::Instance().RunObject(probe);
    len = 5000;
    EXPECT_EQ(Probe({100, 50, 50}, {1, 0, 0}, len), GetQzMc()->PointerGetScenePointer());
}

TEST(GeoBoxes, WholeObjectBoxesUseTheSizeAtTheCallAndPickBoxesStayUnique) {
    geo_test::Reset();
    CPO_QZ* p = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 600, 580, 2000);
    GetRvPolygonHelper()->MakeContactpolyQuader11(p, 22000021, 63, false, false);
    p->SetDim(10, 10, 10);
    ASSERT_EQ(p->GetContactBoxes().size(), 1u);
    const QzContactBox& b = p->GetContactBoxes()[0];
    EXPECT_EQ(b.id, 22000021);
    EXPECT_FALSE(b.fixed);
    ExpectPoint({b.dx, b.dy, b.dz}, 600, 580, 2000, 0.0);

    GetRvPolygonHelper()->PPQuader12(p, 0, 0, 0, 10, 10, 10, 1, false);
    GetRvPolygonHelper()->PPQuader12(p, 0, 0, 0, 10, 10, 10, 1, false);
    GetRvPolygonHelper()->PPQuader11(p, 22003004, 63, false, 50010, 0);
    GetRvPolygonHelper()->PPQuader11(p, 22003004, 63, false, 50010, 0);
    GetRvPolygonHelper()->PPQuader11(p, 0, 0, 5, 10, 10, 3, 22003005, 63, false, 50010, 0);
    ASSERT_EQ(p->GetPickBoxes().size(), 3u);
    EXPECT_EQ(p->GetPickBoxes()[1].key, 22003004);
    EXPECT_TRUE(p->GetPickBoxes()[1].wholeObject);
    EXPECT_DOUBLE_EQ(p->GetPickBoxes()[2].z, 5);
}

}  // namespace
