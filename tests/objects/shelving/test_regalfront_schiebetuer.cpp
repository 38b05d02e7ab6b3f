// Sliding-door fronts of the shelving system: width from the boards they
// cover, rails, fitting area, the stack and its price group, drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fronts_fixture.h"

using namespace fronts_test;

namespace {

constexpr long SLIDING = cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER;
constexpr double H = 400;  // from the middle of one board to the middle of the next

CPO_QZ* LowerRail(CPO_QZ* f) { return f->GetChildAt(84646, 655); }
CPO_QZ* UpperRail(CPO_QZ* f) { return f->GetChildAt(54, 51); }
CPO_QZ* FittingArea(CPO_QZ* f) { return f->GetChildAt(88457, 4421); }

class SlidingScene : public FrontsTest {
protected:
    // Boards every H from the floor and a front hanging in front of the
    // boards from the middle of board `level`.
    void Boards(int count, double width = 800) {
        for (int i = 0; i < count; ++i) Board(0, i * H, width);
    }
    static CPO_QZ* Front(int level, double width = 800, double y = -60) {
        return Place(SLIDING, 0, y, level * H + BOARD / 2, width, 60, H, "RF_ST");
    }
};

}  // namespace

TEST_F(SlidingScene, ALoneFrontCarriesItsArticleRailsAndFittingArea) {
    LoadCatalogue();
    Boards(2);
    CPO_QZ* f = Front(0, 500);
    Settle();
    EXPECT_TRUE(f->IfIsKey(10016));
    EXPECT_EQ(f->GetLongLocal(val::PIECE_KIND_CODE, 0), 60);
    EXPECT_DOUBLE_EQ(f->GetDimX(), 800);
    EXPECT_TRUE(f->RedBoxGetEntries().empty());
    EXPECT_EQ(f->GetStringLocal(val::ARTICLE_NUMBER, ""), "ST-1");
    EXPECT_EQ(f->GetLongLocal(val::PRICE_GROUP, 0), 1);
    EXPECT_DOUBLE_EQ(f->GetDoubleTemp(pelvok::val::TMP_FRONT_WIDTH, 0), 800);
    EXPECT_FALSE(f->ExistsLongLocal(pelvok::val::STACK_MEMBER));
    EXPECT_EQ(f->F_GS(ffeat::GRAFIK_ZUSATZ_FRONT_S, ""), "_UG_OG");
    ExpectBox(LowerRail(f), 0, 20, -12.5, 800, 40, 25);
    ExpectBox(UpperRail(f), 0, 20, H - 12.5, 800, 40, 25);
    EXPECT_EQ(LowerRail(f)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Grafik_RF_ST");
    ExpectBox(FittingArea(f), 0, 0, -12.5, 800, 60, H + 25);
    EXPECT_EQ(FittingArea(f)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Fittingbereich_Schiebetuer");
    EXPECT_FALSE(f->ExistsLongLocal(val::VAZ_FRONT_AT_REAR));
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
}

// The lowest front of a stack prices the stack; an upper member carries
// nothing of its own, also when it was the lowest front before.
TEST_F(SlidingScene, TheLowestFrontOfAStackCountsItAndTheUpperOnesCarryNothing) {
    LoadCatalogue();
    Boards(4);
    CPO_QZ* upper = Front(1);
    Settle();
    ASSERT_EQ(upper->GetStringLocal(val::ARTICLE_NUMBER, ""), "ST-1");
    CPO_QZ* lower = Front(0);
    CPO_QZ* top = Front(2);
    Settle();
    EXPECT_EQ(lower->GetStringLocal(val::ARTICLE_NUMBER, ""), "ST-1");
    EXPECT_EQ(lower->GetLongLocal(val::PRICE_GROUP, 0), 3);
    EXPECT_EQ(lower->F_GS(ffeat::GRAFIK_ZUSATZ_FRONT_S, ""), "_UG_OK");
    ExpectBox(FittingArea(lower), 0, 0, -12.5, 800, 60, H + 25 - 12.5);
    for (CPO_QZ* member : {upper, top}) {
        EXPECT_FALSE(member->ExistsStringLocal(val::ARTICLE_NUMBER));
        EXPECT_FALSE(member->ExistsLongLocal(val::PRICE_GROUP));
        EXPECT_FALSE(member->ExistsDoubleTemp(pelvok::val::TMP_FRONT_WIDTH));
        EXPECT_EQ(member->GetLongLocal(pelvok::val::STACK_MEMBER, 0), 1);
        EXPECT_EQ(LowerRail(member), nullptr);
        ASSERT_NE(UpperRail(member), nullptr);
        for (CPO_QZ* child : *member) EXPECT_EQ(child->GetLongLocal(pelvok::val::STACK_MEMBER, -1), 0);
        EXPECT_TRUE(member->RedBoxGetEntries().empty());
    }
    EXPECT_EQ(upper->F_GS(ffeat::GRAFIK_ZUSATZ_FRONT_S, ""), "_UK_OK");
    ExpectBox(FittingArea(upper), 0, 0, 0, 800, 60, H + 25 - 25);
    EXPECT_EQ(top->F_GS(ffeat::GRAFIK_ZUSATZ_FRONT_S, ""), "_UK_OG");
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");

    // The stack broken up: the former upper member prices itself again.
    QzHost::Instance().DeleteObject(lower);
    Settle();
    EXPECT_EQ(upper->GetStringLocal(val::ARTICLE_NUMBER, ""), "ST-1");
    EXPECT_EQ(upper->GetLongLocal(val::PRICE_GROUP, 0), 2);
    EXPECT_FALSE(upper->ExistsLongLocal(pelvok::val::STACK_MEMBER));
    for (CPO_QZ* child : *upper) EXPECT_FALSE(child->ExistsLongLocal(pelvok::val::STACK_MEMBER));
}

TEST_F(SlidingScene, ANarrowerFrontAboveIsNoStackMemberButStillMeetsTheRail) {
    LoadCatalogue();
    Boards(2);
    Board(0, 2 * H, 799);  // the upper front covers it and comes out 1 narrower
    CPO_QZ* lower = Front(0);
    CPO_QZ* upper = Front(1);
    Settle();
    ASSERT_DOUBLE_EQ(upper->GetDimX(), 799);
    EXPECT_EQ(upper->GetLongLocal(pelvok::val::STACK_MEMBER, 0), 1);
    EXPECT_EQ(lower->GetLongLocal(val::PRICE_GROUP, 0), 1);
    EXPECT_EQ(lower->F_GS(ffeat::GRAFIK_ZUSATZ_FRONT_S, ""), "_UG_OK");
}

TEST_F(SlidingScene, WidthIsTheNarrowestBoardAndGrowsByTwoBoardsInVariantMode) {
    LoadCatalogue();
    struct Case {
        bool variant;
        double width;
    };
    for (const Case& c : std::vector<Case>{{false, 790}, {true, 840}}) {
        SCOPED_TRACE(c.variant);
        pelvok_test::ResetHost();
        CPO_QZ* a = Board(0, 0, 800);
        CPO_QZ* b = Board(0, H, 790);
        if (c.variant) {
            a->AddString(pelvok::val::FITTING_WIDTH, "V", true);
            b->AddString(pelvok::val::FITTING_WIDTH, "V", true);
        }
        CPO_QZ* f = Front(0, 300);
        Run(f);
        EXPECT_DOUBLE_EQ(f->GetDimX(), c.width);
    }
}

TEST_F(SlidingScene, AFrontWithoutBoardsKeepsItsWidthAndReportsIt) {
    LoadCatalogue();
    CPO_QZ* f = Front(0, 640);
    Run(f);
    EXPECT_DOUBLE_EQ(f->GetDimX(), 640);
    EXPECT_TRUE(HasConflict(f, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN));
}

// Dropped in the rear half of a board the front hangs behind it; its next
// run finds the board in front and turns the fitting area round.
TEST_F(SlidingScene, ADropInTheRearHalfPutsTheFrontBehindTheBoards) {
    LoadCatalogue();
    Boards(2);
    CPO_QZ* board = Board(0, 2 * H);
    CPO_QZ* f = Front(0, 800, -2000);
    Settle();
    struct Case {
        double pickY, y;
    };
    for (const Case& c : std::vector<Case>{{199.9, -60}, {200, 400}}) {
        SCOPED_TRACE(c.pickY);
        QzDropContext& ctx = QzHost::Instance().DropContext();
        ctx.hitGuid = board->GetGUID();
        ctx.pickLocal = CQzPoint3D(300, c.pickY, 25);
        double m[4][4];
        CQzMath3D::Identity(m);
        EXPECT_TRUE(f->SetAlignByDrop(0, m));
        EXPECT_DOUBLE_EQ(f->GetPosX(), 0);
        EXPECT_DOUBLE_EQ(f->GetPosY(), c.y);
        EXPECT_DOUBLE_EQ(f->GetPosZ(), 2 * H + 12.5);
    }
    f->SetPosZ(12.5);
    Settle();
    EXPECT_EQ(f->GetLongLocal(val::VAZ_FRONT_AT_REAR, 0), 1);
    ExpectBox(FittingArea(f), 800, 60, -12.5, 800, 60, H + 25);
    EXPECT_DOUBLE_EQ(FittingArea(f)->GetRotZ(), 180);
    EXPECT_DOUBLE_EQ(UpperRail(f)->GetPosY(), 0);
}

// Only sliding doors count in a stack: a board lying on the upper door, as
// wide and starting where the stack starts, adds nothing to the price group.
TEST_F(SlidingScene, ABoardOnTopOfTheStackIsNoMember) {
    LoadCatalogue();
    Boards(3);
    CPO_QZ* lower = Front(0);
    CPO_QZ* upper = Front(1);
    Place(cls::C_PO_VAZ_REGALBODEN, 0, -60, 2 * H + BOARD / 2, 800, 400, BOARD);  // on the upper door's top
    Settle();
    ASSERT_EQ(upper->GetLongLocal(pelvok::val::STACK_MEMBER, 0), 1);
    EXPECT_EQ(lower->GetLongLocal(val::PRICE_GROUP, 0), 2);
}
