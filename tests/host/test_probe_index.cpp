// Probes and neighbour tables look only at indexed box owners and drop far
// candidates early: they must still see every change made since the index
// was filled, by whatever path it came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo_fixture.h"
#include "host_internal.h"
#include "index_view.h"

using geo_test::Box;
using geo_test::Place;

namespace {

constexpr long kId = 7;
constexpr long kOtherId = 8;

class ProbeIndex : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        probe = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 100, 100, 100);
        GetQzMc()->TouchInfoFilterReset();
        GetQzMc()->TouchInfoSetFilter(kId, 0);
    }

    // Straight up from the probe's top centre, 1000 long.
    CPO_QZ* Up(double& len) {
        len = 1000;
        return GetQzMc()->TouchInfoGetIntersectionLineWithPoly(probe, {50, 50, 100}, {0, 0, 1}, hit, len, 1, "");
    }
    static size_t Owners(long id) { return index_view::BoxOwners(id); }

    CPO_QZ* probe = nullptr;
    CQzPoint3D hit;
};

TEST_F(ProbeIndex, BoxesAddedDirectlyOrOnTheRootAreFound) {
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    block->AddContactBox(Box(kId, 0, 0, 0, 100, 100, 100));
    double len = 0;
    EXPECT_EQ(Up(len), block);
    EXPECT_DOUBLE_EQ(len, 400);
    QzHost::Instance().AddFixedBox(nullptr, Box(kId, 0, 0, 300, 100, 100, 10));
    EXPECT_EQ(Up(len), GetQzMc()->PointerGetScenePointer());
    EXPECT_DOUBLE_EQ(len, 200);
}

TEST_F(ProbeIndex, ClearedBoxesLeaveAndRemadeOnesReturn) {
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    GetRvPolygonHelper()->MakeContactpolyQuader11(block, kId, 63, false, false);
    block->AddContactBox(Box(kOtherId, 0, 0, 0, 10, 10, 10));
    double len = 0;
    EXPECT_EQ(Up(len), block);
    EXPECT_EQ(Owners(kId), 1u);

    block->ClearRunBoxes();
    EXPECT_EQ(Up(len), nullptr);
    EXPECT_EQ(Owners(kId), 0u);
    EXPECT_EQ(Owners(kOtherId), 0u);

    GetRvPolygonHelper()->MakeContactpolyQuader11(block, kId, 63, false, false);
    EXPECT_EQ(Up(len), block);
    // A fixed box keeps its owner indexed through run clears.
    QzHost::Instance().AddFixedBox(block, Box(kOtherId, 0, 0, 0, 10, 10, 10));
    block->ClearRunBoxes();
    EXPECT_EQ(Owners(kId), 0u);
    EXPECT_EQ(Owners(kOtherId), 1u);
}

TEST_F(ProbeIndex, MovedOwnersAndMovedParentsAreSeenWhereTheyAreNow) {
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 5000, 0, 500, 100, 100, 100);
    GetRvPolygonHelper()->MakeContactpolyQuader11(block, kId, 63, false, false);
    double len = 0;
    EXPECT_EQ(Up(len), nullptr);
    block->SetPos(0, 0, 500);
    EXPECT_EQ(Up(len), block);
    block->SetPos(0, 0, 5000);
    EXPECT_EQ(Up(len), nullptr);

    // A component whose box is far from its own origin, below a parent that
    // is moved and turned into place: the box reach, not the origin, counts.
    CPO_QZ* holder = Place(nullptr, 3, 0, geo_test::kPiece, 8000, 0, 0, 10, 10, 10);
    CPO_QZ* part = Place(holder, 1, 0, geo_test::kComponent, 0, 0, 0, 10, 10, 10);
    part->AddContactBox(Box(kId, 0, 1000, 700, 100, 100, 10));
    EXPECT_EQ(Up(len), nullptr);
    holder->SetPos(1100, 0, 0);
    holder->SetRot(0, 0, 90);  // local y now runs along world -x: the box covers x 0..100
    EXPECT_EQ(Up(len), part);
    EXPECT_NEAR(len, 600, 1e-9);
}

TEST_F(ProbeIndex, DetachedOrDeletedOwnersAreGone) {
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    CPO_QZ* part = Place(block, 1, 0, geo_test::kComponent, 0, 0, -100, 100, 100, 10);
    GetRvPolygonHelper()->MakeContactpolyQuader11(part, kId, 63, false, false);
    double len = 0;
    EXPECT_EQ(Up(len), part);
    EXPECT_DOUBLE_EQ(len, 300);

    qzi::Detach(block);  // out of the scene, still alive and indexed
    EXPECT_EQ(Up(len), nullptr);
    EXPECT_EQ(Owners(kId), 1u);
    qzi::Attach(GetQzMc()->PointerGetScenePointer(), block, 2, 0, true);
    EXPECT_EQ(Up(len), part);

    QzHost::Instance().DeleteObject(block);
    EXPECT_EQ(Owners(kId), 0u);
    EXPECT_EQ(Up(len), nullptr);

    // Deleted directly rather than through the host.
    CPO_QZ* loose = Place(nullptr, 4, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    GetRvPolygonHelper()->MakeContactpolyQuader11(loose, kId, 63, false, false);
    EXPECT_EQ(Up(len), loose);
    delete loose;
    EXPECT_EQ(Owners(kId), 0u);
    EXPECT_EQ(Up(len), nullptr);
}

TEST_F(ProbeIndex, ClosingTheSceneEmptiesTheIndex) {
    QzHost::Instance().AddFixedBox(nullptr, Box(kId, 0, 0, 300, 100, 100, 10));
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    GetRvPolygonHelper()->MakeContactpolyQuader11(block, kId, 63, false, false);
    EXPECT_EQ(Owners(kId), 2u);
    QzHost::Instance().CloseScene();
    EXPECT_EQ(Owners(kId), 0u);
}

TEST_F(ProbeIndex, AnOwnerOfSeveralFilteredIdsCountsOnceAndTiesKeepTreeOrder) {
    // Both at the same distance; the later pair holds both ids and was made first.
    CPO_QZ* second = Place(nullptr, 9, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    second->AddContactBox(Box(kOtherId, 0, 0, 0, 100, 100, 100));
    second->AddContactBox(Box(kId, 0, 0, 0, 100, 100, 100));
    CPO_QZ* first = Place(nullptr, 5, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    first->AddContactBox(Box(kId, 0, 0, 0, 100, 100, 100));
    GetQzMc()->TouchInfoSetFilter(kOtherId, kId, kOtherId, 0);
    double len = 0;
    EXPECT_EQ(Up(len), first);
    EXPECT_DOUBLE_EQ(len, 400);
    // A child comes after its parent and before the parent's later siblings.
    CPO_QZ* child = Place(first, 1, 0, geo_test::kComponent, 0, 0, 0, 100, 100, 100);
    child->AddContactBox(Box(kOtherId, 0, 0, 0, 100, 100, 100));
    first->ClearRunBoxes();
    EXPECT_EQ(Up(len), child);
}

TEST_F(ProbeIndex, NeighboursFollowMovesOfTheirParents) {
    // The piece under test at x 1000..1600; a candidate inside a holder far
    // away is brought to its right face by moving the holder.
    CPO_QZ* obj = Place(nullptr, 10, 0, geo_test::kPiece, 1000, 0, 0, 600, 580, 2000);
    CPO_QZ* holder = Place(nullptr, 11, 0, geo_test::kComponent, 90000, 0, 0, 10, 10, 10);
    CPO_QZ* cand = Place(holder, 1, 0, geo_test::kPiece, 0, 0, 0, 600, 580, 2000);
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
    bool flag = false;
    auto right = [&] {
        GetBasicTools()->CheckNeighboursAndWriteToTable(obj, true, flag);
        const CJxStringDataTable* t = obj->GetTableContainer()->GetTablePointer("Nachbarn_Rechts");
        std::vector<std::string> out;
        for (long r = 0; t && r < t->GetRowCount(); ++r) out.push_back(t->GetString(0, r, ""));
        return out;
    };
    EXPECT_TRUE(right().empty());
    holder->SetPos(1600, 0, 0);
    EXPECT_EQ(right(), std::vector<std::string>{cand->GetGUID()});
    EXPECT_FALSE(flag);
    holder->SetPos(1500, 0, 0);
    EXPECT_TRUE(right().empty());
    EXPECT_TRUE(flag);  // now it enters the piece
}

}  // namespace
