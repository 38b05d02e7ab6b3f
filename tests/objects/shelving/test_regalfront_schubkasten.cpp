// Drawer fronts of the shelving system: gaps by probe below and above, the
// stacking gap, box side height, conflicts, print code and drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fronts_fixture.h"

using namespace fronts_test;

namespace {

constexpr long DRAWER = cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN;

}  // namespace

class DrawerScene : public FrontsTest {
protected:
    CPO_QZ* PlaceDrawer(double z, double h) { return Place(DRAWER, 25, 0, z, 600, 400, h, "RF_SK"); }
    void Sides() {
        Side(0, 0, 2000);
        Side(625, 0, 2000);
    }
};

// What is found below and above: a board below keeps 17 and shifts the
// genline down, a drawer below keeps two joints and a board; the nearer of a
// board and a drawer above closes the gap, a tie counts as a board.
TEST_F(DrawerScene, GapsBelowAndAboveComeFromShortProbes) {
    LoadCatalogue();
    struct Case {
        const char* name;
        bool boardBelow, drawerBelow;
        double boardAbove, drawerAbove;  // gap to it, 0: none
        double height;
        double stackGap, bottomShift, extra;
        bool needsDrawer, needsBoard;
    };
    const std::vector<Case> cases = {
        {"board 20 above", true, false, 20, 0, 120, 17, -3, 17, true, false},
        {"tall drawer, board 20 above", true, false, 20, 0, 126, 17, -3, 17, false, false},
        {"drawer 10 and board 20 above", true, false, 20, 10, 120, 17, -3, 7, false, false},
        {"tie", true, false, 10, 10, 120, 17, -3, 7, true, false},
        {"on a drawer", false, true, 20, 0, 120, 31, 0, 17, false, false},
        {"nothing above", true, false, 0, 0, 120, 17, -3, 0, false, true},
        {"board beyond reach", true, false, 35, 0, 120, 17, -3, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        Sides();
        const double z = 200;
        if (c.boardBelow) Board(25, z - BOARD, 600);
        if (c.drawerBelow) {
            Board(25, 0, 600);
            PlaceDrawer(z - 100, 97);  // 3 below this one
        }
        if (c.boardAbove > 0) Board(25, z + c.height + c.boardAbove, 600);
        if (c.drawerAbove > 0) PlaceDrawer(z + c.height + c.drawerAbove, 100);
        CPO_QZ* d = PlaceDrawer(z, c.height);
        Settle();
        EXPECT_DOUBLE_EQ(d->GetDoubleLocal(val::DRAWER_STACK_GAP, -1), c.stackGap);
        EXPECT_DOUBLE_EQ(d->F_GD(ffeat::GENLINE_POSZ_UNTERSTE_ANPASSUNG_D, 99), c.bottomShift);
        EXPECT_DOUBLE_EQ(d->F_GD(ffeat::FRONT_DIMZ_ANPASSUNG_D, 99), c.extra);
        EXPECT_DOUBLE_EQ(d->F_GD(ffeat::GENLINE_DIMZ_ANPASSUNG_D, 0), 3);
        EXPECT_DOUBLE_EQ(d->GetDoubleLocal(pelvok::val::DRAWN_ADDITION_Z, 99), c.extra);
        EXPECT_EQ(HasConflict(d, keys::BENOETIGT_OBEN_WEITEREN_SCHUBKASTEN), c.needsDrawer);
        EXPECT_EQ(HasConflict(d, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN), c.needsBoard);
        EXPECT_FALSE(HasConflict(d, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG));
        const auto& outline = d->GetOutline()->Vertices();
        ASSERT_EQ(outline.size(), 2u);
        EXPECT_EQ(outline[1], CQzPoint3D(600, 400, c.height + c.extra));
        ASSERT_FALSE(d->GetContactBoxes().empty());
        EXPECT_DOUBLE_EQ(d->GetContactBoxes().front().dz, c.height + c.extra + 3);
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
    }
}

TEST_F(DrawerScene, ABoxSideBelow100IsAlways83) {
    LoadCatalogue();
    for (double h : {99.0, 100.0}) {
        SCOPED_TRACE(h);
        pelvok_test::ResetHost();
        Sides();
        Board(25, 0, 600);
        CPO_QZ* d = PlaceDrawer(25, h);
        Settle();
        EXPECT_DOUBLE_EQ(d->F_GD(feat::ZARGE_DZ_D, 0), h < 100 ? 83 : 120);
    }
}

TEST_F(DrawerScene, ADrawerAbove1800IsPlannedTooHigh) {
    LoadCatalogue();
    for (double z : {1800.0, 1800.01}) {
        SCOPED_TRACE(z);
        pelvok_test::ResetHost();
        CPO_QZ* d = PlaceDrawer(z, 150);
        Run(d);
        EXPECT_EQ(HasConflict(d, keys::SCHUBKASTEN_ZU_HOCH_VERPLANT), z > 1800);
        EXPECT_TRUE(HasConflict(d, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG));
    }
}

// The depth is that of the sides (the nearer right one caps it), the article
// is looked up with the drawer's own class, the rear types turn it.
TEST_F(DrawerScene, DepthArticleAndRotationFollowTheSidesAndFrontType) {
    LoadCatalogue();
    struct Case {
        std::string type;
        bool atRear;
        const char* graphic;
        const char* code;
    };
    const std::vector<Case> cases = {
        {FRONT_WITH_BACK, false, "RF_SK", "SU/RW"},
        {REAR_WITHOUT_BACK, true, "RF_SK_gedreht", "RW/SU"},
        {REAR_WITH_BACK, true, "RF_SK_gedreht", "RW/SU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pelvok_test::ResetHost();
        Side(0, 0, 2000, 380);
        Side(625, 0, 2000, 360);
        Board(25, 0, 600);
        CPO_QZ* d = PlaceDrawer(25, 150);
        d->AddString(FinishKey(finish::VAZ_FRONTTYP), c.type, true);
        Settle();
        EXPECT_DOUBLE_EQ(d->GetDimY(), 360);
        EXPECT_EQ(d->GetStringLocal(val::ARTICLE_NUMBER, ""), "SK-1");
        EXPECT_EQ(d->ExistsLongLocal(val::VAZ_FRONT_AT_REAR), c.atRear);
        EXPECT_EQ(AssemblyName(d, 1, 0), c.graphic);
        EXPECT_EQ(GenlineKeys(d), std::vector<std::string>{c.atRear ? "V1_Rueckwand_gedreht" : "V1_Rueckwand"});
        CQzExportViewData view(50);
        double m[4][4];
        CQzMath3D::Identity(m);
        d->EvaluateData4Print(&view, m);
        ASSERT_EQ(view.GetGraphicObject()->Entries().size(), 1u);
        const auto& text = view.GetGraphicObject()->Entries()[0];
        EXPECT_EQ(text.text, c.code);
        EXPECT_DOUBLE_EQ(text.points[0].x, 300 - 100);
        EXPECT_DOUBLE_EQ(text.points[0].z, 70);
    }
}

// On a board the drawer stands 3 above it; on another drawer it is put on
// top and lifted by that drawer's stacking gap; on a variant-mode side it
// goes beside it.
TEST_F(DrawerScene, DropsOnABoardADrawerAndASide) {
    LoadCatalogue();
    Sides();
    CPO_QZ* board = Board(25, 0, 600);
    CPO_QZ* lower = PlaceDrawer(28, 150);
    Settle();
    ASSERT_DOUBLE_EQ(lower->GetDoubleLocal(val::DRAWER_STACK_GAP, 0), 17);
    lower->AddDouble(val::DRAWER_STACK_GAP, 31, true);  // as on a drawer front below

    CPO_QZ* d = PlaceDrawer(900, 150);
    Run(d);
    double m[4][4];
    CQzMath3D::Identity(m);
    QzDropContext& ctx = QzHost::Instance().DropContext();
    ctx.hitGuid = lower->GetGUID();
    EXPECT_TRUE(d->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(d->GetPosZ(), 28 + 150 + 31);

    ctx.hitGuid = board->GetGUID();
    ctx.pickLocal = CQzPoint3D(260, 100, 25);
    EXPECT_TRUE(d->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(d->GetPosX(), 25 + 250 + 25);
    EXPECT_DOUBLE_EQ(d->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(d->GetPosZ(), 25 + 3);

    CPO_QZ* side = Side(2000, 0, 800);
    ctx.hitGuid = side->GetGUID();
    CQzMath3D::Translation(5, 6, 7, m);
    EXPECT_TRUE(d->SetAlignByDrop(0, m));  // basic mode: the host's drop
    EXPECT_DOUBLE_EQ(d->GetPosX(), 5);
    side->AddString(pelvok::val::FITTING_WIDTH, "V", true);
    EXPECT_TRUE(d->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(d->GetPosX(), 2000 + 25);
    EXPECT_DOUBLE_EQ(d->GetPosZ(), 3);
}
