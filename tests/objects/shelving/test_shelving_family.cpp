// The rules every shelving part shares: constructor values and touch filter,
// neighbour tables, the corner transform, construction modes, grids, the
// article and the board's move.
#include <string>
#include <vector>

#include "tests/objects/shelving/shelving_fixture.h"

using namespace shelving_test;
namespace shelving = pelvok::shelving;
using shelving::Side;

namespace {

// Checks what the pelvok::shelving helpers give every shelving class, from constructor values and
// neighbour filters to neighbour tables, corners, the variant test, grids, articles, placing on a
// hit and the move. Each test builds parts with the fixture's Part at chosen positions and sizes.
// Where a run or lookup needs the catalogue, it first loads it with LoadShelving. It calls Run
// before reading anything a run writes.
class ShelvingFamily : public ShelvingTest {};

// Each case checks one class: its key, its PIECE_KIND_CODE mask, and a neighbour filter equal in
// content and order to TouchFilter. The move-mode and add-on values are checked only where the
// case sets them.
TEST_F(ShelvingFamily, ConstructorWritesMaskFilterAndValuesOfItsClass) {
    struct Case {
        long classId;
        long mask;
        std::vector<long> filter;
        bool moveMode;  // long 10740 = 0
        bool addOn;     // long 13270 = 1 and the back-panel marker key
    } cases[] = {
        {cls::C_PO_VAZ_REGALBODEN, 15,
         {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, cls::C_PO_VAZ_REGAL_RUECKWAND,
          cls::C_PO_VAZ_REGALFRONT_DREHTUER, cls::C_PO_VAZ_REGALFRONT_KLAPPE, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN,
          cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, cls::C_GL_RUECKWAND},
         true, false},
        {cls::C_PO_VAZ_REGALSEITE, 15, {cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN}, false, false},
        {cls::C_PO_VAZ_REGAL_RUECKWAND, 31, {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGALBODEN}, false, true},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, 15, {cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN},
         true, false},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, 15,
         {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET,
          cls::C_PO_VAZ_REGAL_RUECKWAND},
         true, false},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, 15,
         {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN,
          cls::C_PO_VAZ_REGAL_RUECKWAND},
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        CPO_QZ* p = Part(c.classId, 0, 0, 0, 100, 100, 100);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetClassId(), c.classId);
        EXPECT_TRUE(p->IfIsKey(c.classId));
        EXPECT_EQ(p->GetLongLocal(pelvok::val::PIECE_KIND_CODE, -1), c.mask);
        EXPECT_EQ(HostData(p).neighbourFilter, c.filter);
        EXPECT_EQ(shelving::TouchFilter(c.classId), c.filter);
        // Presence is tested apart, since a read with a default cannot tell a stored value from a
        // missing one.
        EXPECT_EQ(p->ExistsLongLocal(pelvok::val::MOVE_MODE), c.moveMode);
        if (c.moveMode) {
            EXPECT_EQ(p->GetLongLocal(pelvok::val::MOVE_MODE, -1), 0);
        }
        EXPECT_EQ(p->GetLongLocal(pelvok::val::PIECE_ADDON_ON, 0), c.addOn ? 1 : 0);
        EXPECT_EQ(p->IfIsKey(pelvok::mark::BACK_PANEL), c.addOn);
    }
    // The fronts' filters are part of the same table.
    EXPECT_EQ(shelving::TouchFilter(cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER),
              (std::vector<long>{cls::C_PO_VAZ_REGALBODEN, cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER}));
    // A class outside the table gets an empty filter.
    EXPECT_TRUE(shelving::TouchFilter(cls::C_PO_DREHTUERENSCHRANK).empty());
}

// The board spans x 100..900 and z 500..525. The left side ends at x 100 and the lower side tops
// out at z 500, so each touches one face. The wardrobe starts at x 900 and touches the right face,
// but its class is not in the filter, so Right stays empty.
TEST_F(ShelvingFamily, NeighbourTablesNameOnlyFilteredClassesAndSkipGoneObjects) {
    LoadShelving();
    CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 100, 0, 500, 800, 400, 25);
    // Before any run there are no tables: no neighbours anywhere.
    for (Side s : {Side::Left, Side::Right, Side::Above, Side::Below, Side::Front, Side::Behind})
        EXPECT_EQ(shelving::NeighbourRows(*board, s), 0);
    CPO_QZ* left = Part(cls::C_PO_VAZ_REGALSEITE, 75, 0, 300, 25, 400, 400);
    CPO_QZ* under = Part(cls::C_PO_VAZ_REGALSEITE, 500, 0, 100, 25, 400, 400);
    // A wardrobe touching the board is not in its filter.
    Part(cls::C_PO_DREHTUERENSCHRANK, 900, 0, 0, 400, 400, 1000);
    Run(board);
    // ASSERT ends the test here, so the Left checks below never see an empty table.
    ASSERT_EQ(shelving::Neighbours(*board, Side::Left), std::vector<CPO_QZ*>{left});
    ASSERT_EQ(shelving::Neighbours(*board, Side::Below), std::vector<CPO_QZ*>{under});
    EXPECT_FALSE(shelving::HasNeighbour(*board, Side::Right));
    EXPECT_EQ(shelving::TableName(Side::Below), "Nachbarn_Unten");

    // A row whose object has gone still counts, but names no object.
    QzHost::Instance().DeleteObject(left);
    // HasNeighbour counts rows, while Neighbours turns each row into a live object and drops rows
    // whose object was deleted.
    EXPECT_TRUE(shelving::HasNeighbour(*board, Side::Left));
    EXPECT_TRUE(shelving::Neighbours(*board, Side::Left).empty());
}

// At 0 degrees the side's corners are only shifted: (150,20,30) minus the board's (100,0,0) gives
// (50,20,30), and adding its size gives (60,40,60). At 90 degrees the side's world Y offset of 50
// becomes the board's X, and its world X span 100..110 becomes the board's Y 0..-10. So lower and
// upper are the images of the side's origin and far corners, not a minimum and maximum.
TEST_F(ShelvingFamily, CornersAreSeenInTheFrameOfTheTopmostPiece) {
    struct Case {
        double rotZ;
        CQzPoint3D neighbourPos;
        CQzPoint3D lower, upper;
    } cases[] = {
        {0, {150, 20, 30}, {50, 20, 30}, {60, 40, 60}},
        // the part turned a quarter about Z: world X is the part's -Y
        {90, {100, 50, 0}, {50, 0, 0}, {70, -10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotZ);
        CPO_QZ* part = Part(cls::C_PO_VAZ_REGALBODEN, 100, 0, 0, 800, 400, 25);
        part->SetRotZ(c.rotZ);
        CPO_QZ* n = Part(cls::C_PO_VAZ_REGALSEITE, c.neighbourPos.x, c.neighbourPos.y, c.neighbourPos.z, 10, 20, 30);
        const shelving::Corners got = shelving::CornersSeenFrom(*part, *n);
        EXPECT_NEAR(got.lower.x, c.lower.x, 1e-9);
        EXPECT_NEAR(got.lower.y, c.lower.y, 1e-9);
        EXPECT_NEAR(got.lower.z, c.lower.z, 1e-9);
        EXPECT_NEAR(got.upper.x, c.upper.x, 1e-9);
        EXPECT_NEAR(got.upper.y, c.upper.y, 1e-9);
        EXPECT_NEAR(got.upper.z, c.upper.z, 1e-9);
        QzHost::Instance().DeleteObject(part);
        QzHost::Instance().DeleteObject(n);
    }
    // The two cases bracket Flush's tolerance: a difference of 0.0009 counts as flush, 0.0011 does
    // not.
    EXPECT_TRUE(shelving::Flush(19.0, 19.0009));
    EXPECT_FALSE(shelving::Flush(19.0, 19.0011));
}

// IsVariant holds when the text is set on the scene above the board. It holds again when, after
// that text is removed, the fixture's Variant marks the board itself.
TEST_F(ShelvingFamily, ConstructionModeIsTheInheritedText) {
    CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, 0, 800, 400, 25);
    EXPECT_FALSE(shelving::IsVariant(*board));
    GetQzMc()->PointerGetScenePointer()->AddString(pelvok::val::FITTING_WIDTH, "V", true);
    EXPECT_TRUE(shelving::IsVariant(*board));
    GetQzMc()->PointerGetScenePointer()->DelString(pelvok::val::FITTING_WIDTH);
    Variant(board);
    EXPECT_TRUE(shelving::IsVariant(*board));
}

TEST_F(ShelvingFamily, GridNamesFollowTheModelAndTheGridLevel) {
    LoadShelving();
    CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, 0, 800, 400, 25);
    double untouched = 333.0;
    // Without grid names there is no grid: the value stays, no snap reported.
    EXPECT_FALSE(shelving::SnapRounded(*board, 0, 9999, 333.0, untouched));
    EXPECT_DOUBLE_EQ(untouched, 333.0);
    shelving::WriteGridNames(*board);
    EXPECT_EQ(board->GetStringLocal(pelvok::val::GRID_125, ""), "VAZ_Raster_125");
    EXPECT_EQ(board->GetStringLocal(pelvok::val::GRID_250, ""), "VAZ_Raster_250");
    EXPECT_EQ(board->GetStringLocal(pelvok::val::GRID_375, ""), "VAZ_Raster_375");
    struct Case {
        long level;
        double value;
        double rounded;
        double highestFrom20;  // highest line not above 700, at least 20
    } cases[] = {{1, 333, 375, 625}, {2, 333, 250, 500}, {3, 333, 375, 375}, {2, 375, 500, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        QzHost::Instance().SetGridLevel(c.level);
        double r = c.value;
        EXPECT_TRUE(shelving::SnapRounded(*board, 0, 9999, c.value, r));
        EXPECT_DOUBLE_EQ(r, c.rounded);
        // h enters as the upper limit and leaves as the line found.
        double h = 700.0;
        EXPECT_TRUE(shelving::SnapHighest(*board, 0, 9999, 20.0, h));
        EXPECT_DOUBLE_EQ(h, c.highestFrom20);
    }
}

// The single catalogue row yields RB-800 for a query of width 775. A later query of width 875
// finds nothing; Article then removes the stored number, keeps the blank value and raises the
// ARTIKELNICHTGEFUNDEN conflict.
TEST_F(ShelvingFamily, AMissingArticleTakesTheOldOneAlong) {
    LoadShelving("pelvok;VAZ;0;Rasterteil;;;;;*;;;;;;;775;775;*;*;*;*;RB-800\n");
    CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, 0, 800, 400, 25);
    const shelving::ArticleQuery found{"pelvok", MODEL, 775, 400, 25, 0, "Rasterteil", ""};
    EXPECT_EQ(shelving::Article(*board, found), "RB-800");
    EXPECT_EQ(board->GetStringLocal(pelvok::val::ARTICLE_NUMBER, ""), "RB-800");
    EXPECT_EQ(board->GetStringLocal(pelvok::val::ARTICLE_BLANK, ""), " ");
    EXPECT_FALSE(pelvok_test::HasConflict(board, pelvok::keys::ARTIKELNICHTGEFUNDEN));

    shelving::ArticleQuery missing = found;
    missing.width = 875;
    EXPECT_EQ(shelving::Article(*board, missing), "");
    // The earlier number is removed, not kept and not set to empty text.
    EXPECT_FALSE(board->ExistsStringLocal(pelvok::val::ARTICLE_NUMBER));
    EXPECT_EQ(board->GetStringLocal(pelvok::val::ARTICLE_BLANK, ""), " ");
    EXPECT_TRUE(pelvok_test::HasConflict(board, pelvok::keys::ARTIKELNICHTGEFUNDEN));
}

// PlaceOnHit maps the point through the hit's frame and takes its turn. Turned 90 degrees, the
// hit's X runs along world Y and its Y along world -X, so (10,20,30) lands at (1000-20, 500+10,
// 30) = (980, 510, 30).
TEST_F(ShelvingFamily, PlaceOnHitUsesTheHitsFrameAndTurn) {
    LoadShelving();
    CPO_QZ* hit = Part(cls::C_PO_VAZ_REGALBODEN, 1000, 500, 0, 800, 400, 25);
    hit->SetRotZ(90);
    CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, 0, 400, 400, 25);
    EXPECT_TRUE(shelving::PlaceOnHit(*board, *hit, {10, 20, 30}));
    EXPECT_NEAR(board->GetPosX(), 980, 1e-9);
    EXPECT_NEAR(board->GetPosY(), 510, 1e-9);
    EXPECT_NEAR(board->GetPosZ(), 30, 1e-9);
    EXPECT_DOUBLE_EQ(board->GetRotZ(), 90);
    // It ran: its grid names are there.
    EXPECT_EQ(board->GetStringLocal(pelvok::val::GRID_125, ""), "VAZ_Raster_125");
}

// With a plinth of 100 and steps of 125, 62.4 lies under half a step and goes down, while 70 lies
// past it and goes up. Had the ten of the move been added, 162.4 would stand 72.4 up and go to
// 125, so the expected 100 shows the snap works from the height before the delta.
TEST_F(ShelvingFamily, MoveSnapsTheHeightAboveThePlinth) {
    LoadShelving();
    struct Case {
        bool plinth;
        bool grid;
        double z;
        double expected;
    } cases[] = {
        {true, true, 300, 350},    // 200 above the plinth snaps to 250
        {false, true, 300, 250},   // 300 snaps to 250
        {true, true, 162.4, 100},  // 62.4 snaps down to the plinth
        {true, true, 170, 225},    // 70 snaps up to 125
        {true, false, 300, 300},   // no grid: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        CPO_QZ* board = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, c.z, 800, 400, 25);
        // Without this text the board has no plinth and snaps from 0, so 300 goes to 250.
        if (!c.plinth) board->DelString(MODEL_NR + pelvok::finish::SOCKELVARIANTE);
        // A model of Ohne leaves the board without a grid, so its height stays.
        if (!c.grid) board->AddString(pelvok::val::MODEL, "Ohne", true);
        Run(board);  // writes its grid names
        auto* piece = dynamic_cast<CPO_MASTERPO*>(board);
        ASSERT_NE(piece, nullptr);
        const double delta[3] = {0, 0, 10};
        // false here means the move went ahead; the locked board below gets true and keeps its
        // height.
        EXPECT_FALSE(piece->SetActionMove(0, delta));
        EXPECT_DOUBLE_EQ(board->GetPosZ(), c.expected);
        QzHost::Instance().DeleteObject(board);
    }
    // A locked board refuses and stays.
    CPO_QZ* locked = Part(cls::C_PO_VAZ_REGALBODEN, 0, 0, 300, 800, 400, 25);
    locked->SetLocked(true);
    const double delta[3] = {0, 0, 10};
    EXPECT_TRUE(dynamic_cast<CPO_MASTERPO*>(locked)->SetActionMove(0, delta));
    EXPECT_DOUBLE_EQ(locked->GetPosZ(), 300);
}

}  // namespace
