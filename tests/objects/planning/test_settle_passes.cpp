// Wardrobe rows settle after as many passes with the per-object change
// counts as comparing whole-tree snapshots after every pass takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drehtuerenschrank_fixture.h"

namespace wardrobe_test {
namespace {

constexpr double T = 19.0;

using pelvok_test::SettleBySnapshot;

class SettlePasses : public WardrobeTest {
protected:
    // Builds the scene twice: settled once by snapshots, once by counts.
    void Compare(const std::function<void()>& build) {
        const Files catalogue = {{"genlines.csv", "pattern;class;placement;thickness\nSockelplatte*;22000004;below;\n"}};
        LoadCatalogue(catalogue);
        build();
        const QzSettleResult bySnapshot = SettleBySnapshot(6);
        const std::string settled = QzHost::Instance().Snapshot();

        pelvok_test::ResetHost();
        LoadCatalogue(catalogue);
        build();
        const QzSettleResult byCounts = QzHost::Instance().RunUntilSettled(6);
        EXPECT_TRUE(byCounts.settled);
        EXPECT_GE(byCounts.passes, 2) << "the first pass builds the children";
        EXPECT_EQ(byCounts.passes, bySnapshot.passes);
        EXPECT_EQ(byCounts.settled, bySnapshot.settled);
        // The counter restarts with the scene, so the two runs built the same tree.
        EXPECT_EQ(QzHost::Instance().Snapshot(), settled);
    }
};

TEST_F(SettlePasses, OneWardrobe) {
    Compare([] { PlaceWardrobe(0); });
}

TEST_F(SettlePasses, ARowWithFillerWallAndCeiling) {
    Compare([] {
        QzHost::Instance().SetRoomHeight(2500);
        AddWall(-251, -100, 0, 200, 2000, 2500);
        CPO_QZ* a = PlaceWardrobe(0);
        PlaceWardrobe(600 + T);
        PlaceWardrobe(1200 + T + 30, 541.001, 580, 1800);
        a->AddString(pelvok::opt::FILLER_LEFT, "BL", true);
        GetQzMc()->PointerGetScenePointer()->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    });
}

}  // namespace
}  // namespace wardrobe_test
