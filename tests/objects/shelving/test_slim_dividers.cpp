// The slim dividers: stretches across small gaps, the rear inset before a
// back panel, support conflicts in variant mode only, articles by drawn size,
// drops and the divider board's move.
#include <string>
#include <vector>

#include "tests/objects/shelving/shelving_fixture.h"

using namespace shelving_test;
namespace keys = pelvok::keys;

namespace {

// Tests the slim divider board, side and set against the catalogue rows loaded in SetUp. A test
// places shelf sides, boards, back panels or slim parts around a divider and runs all of them
// first so their contact boxes exist. It then runs the divider and reads its children, drawn-size
// values, article and conflicts. The cases cover stretching to a near neighbour or by REACH, the
// rear inset before a back panel, support conflicts in variant mode only, and placement onto grid
// lines by drops and moves.
constexpr double SD = 380;        // the dividers' depth
constexpr double T = 16;          // their thickness
constexpr double REACH = 25.1;    // how far they stretch when nothing is found
const std::string NAME = "PELVOK_GRAFIKNAME_S";

class SlimDividers : public ShelvingTest {
protected:
    void SetUp() override {
        ShelvingTest::SetUp();
        // Two board rows and one side row, sized to the drawn sizes the tests reach. 400 plus
        // REACH gives 425.1, 400 plus a gap of 10 gives 410, and a side 300 high stretched by 10
        // gives 310.
        LoadShelving(
            "pelvok;VAZ;0;Teiler_Slim;;;;;*;;;;;;;425.1;425.1;380;380;16;16;TS-B-425\n"
            "pelvok;VAZ;0;Teiler_Slim;;;;;*;;;;;;;410;410;380;380;16;16;TS-B-410\n"
            "pelvok;VAZ;0;Teiler_Slim;;;;;*;;;;;;;310;310;380;380;16;16;TS-S-310\n");
    }
    static CPO_QZ* SlimBoard(double x, double z, double w = 400) {
        return Part(cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, x, 0, z, w, SD, T);
    }
    static CPO_QZ* SlimSide(double x, double z, double h = 300) {
        return Part(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, x, 0, z, T, SD, h);
    }
    static CPO_QZ* Side(double x, double z = 0, double h = 1000) {
        return Part(cls::C_PO_VAZ_REGALSEITE, x, 0, z, 25, 400, h);
    }
    static CPO_QZ* Board(double x, double z, double w = 800) {
        return Part(cls::C_PO_VAZ_REGALBODEN, x, 0, z, w, 400, 25);
    }
    // A back panel 12 thick spanning 2000 in X and Z; its y decides whether it falls within the
    // divider's rear at SD.
    static CPO_QZ* Panel(double y) { return Part(cls::C_PO_VAZ_REGAL_RUECKWAND, 0, y, 0, 2000, 12, 2000); }
    // Everything but `part` has run (and carries its contact boxes); then `part` runs twice.
    static void RunAfterOthers(CPO_QZ* part) {
        for (CPO_QZ* c : GetQzMc()->PointerGetScenePointer()->GetChildren())
            if (c != part) Run(c);
        RunTwiceSame(part);
    }
    static const CPO_QZ* Graphic(const CPO_QZ* p) { return p->GetChildAt(1, 0); }
    static const CPO_QZ* Element(const CPO_QZ* p) { return p->GetChildAt(4545, 5754); }
};

// The board spans x 25..425, is SD deep, and has a shelf side touching its left. With nothing on
// its right it is drawn REACH wider, 425.1, and takes TS-B-425; a slim side at x 435 leaves a gap
// of 10, giving 410 and TS-B-410. A panel at y 370 lies within the rear and cuts the drawn depth
// from SD - 10 to SD - 22, with graphic _V. A panel at y 390 lies beyond and changes nothing.
TEST_F(SlimDividers, BoardStretchesAcrossSmallGapsAndStandsBeforeABackPanel) {
    struct Case {
        const char* name;
        bool slimSideRight;   // a slim side 10 to its right
        double panelY;        // < 0: no back panel
        double right;         // right stretch
        double drawnDepth;
        const char* graphicName;
        const char* article;
    } cases[] = {
        {"nothing on the right", false, -1, REACH, SD - 10, "_VH", "TS-B-425"},
        {"a slim side 10 to the right", true, -1, 10, SD - 10, "_VH", "TS-B-410"},
        {"a back panel within the rear", false, SD - 10, REACH, SD - 22, "_V", "TS-B-425"},
        {"a back panel beyond the rear", false, SD + 10, REACH, SD - 10, "_VH", "TS-B-425"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        Side(0);  // on the left, touching
        CPO_QZ* board = SlimBoard(25, 300);
        if (c.slimSideRight) SlimSide(425 + 10, 200);
        if (c.panelY >= 0) Panel(c.panelY);
        RunAfterOthers(board);
        const double drawn = 400 + c.right;
        EXPECT_DOUBLE_EQ(Graphic(board)->GetDimX(), drawn);
        EXPECT_DOUBLE_EQ(Graphic(board)->GetPosX(), 0);  // the left stretch: a neighbour is there
        EXPECT_DOUBLE_EQ(Graphic(board)->GetPosY(), 5);
        EXPECT_DOUBLE_EQ(Graphic(board)->GetDimY(), c.drawnDepth);
        EXPECT_DOUBLE_EQ(Element(board)->GetDimX(), drawn);
        EXPECT_EQ(Feature(board, NAME), c.graphicName);
        EXPECT_NEAR(board->GetDoubleLocal(sval::DRAWN_X, -1), c.right, 1e-9);
        EXPECT_DOUBLE_EQ(board->GetDoubleLocal(sval::DRAWN_Y, -1), c.drawnDepth - SD);
        EXPECT_EQ(board->GetStringLocal(sval::ARTICLE, ""), c.article);
        EXPECT_FALSE(pelvok_test::HasConflict(board, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG));
        ASSERT_FALSE(board->GetContactBoxes().empty());
        // The contact box takes the drawn width, 425.1 or 410, not the placed 400.
        EXPECT_DOUBLE_EQ(board->GetContactBoxes()[0].dx, drawn);
    }
}

// Each part stands alone at z 500, so every support is missing. In variant mode the board wants
// left and right fixing, the side wants boards above and below, and the set wants both; basic mode
// gives none.
TEST_F(SlimDividers, SupportConflictsOnlyInVariantMode) {
    struct Case {
        long classId;
        bool variant;
        std::vector<std::string> conflicts;
    } cases[] = {
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, true, {keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG}},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, false, {}},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, true, {keys::BENOETIGT_OBEN_UNTEN_REGALBODEN}},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, false, {}},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, true,
         {keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN}},
        {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.classId) + (c.variant ? " variant" : " basic"));
        QzHost::Instance().CloseScene();
        CPO_QZ* p = Part(c.classId, 0, 0, 500, 400, SD, 300);
        if (c.variant) Variant(p);
        RunTwiceSame(p);
        std::vector<std::string> got;
        for (const std::string& k : {keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN})
            if (pelvok_test::HasConflict(p, k)) got.push_back(k);
        EXPECT_EQ(got, c.conflicts);
    }
}

// The set reads all four tables: each side missing alone names its pair, and
// only a full pair is quiet. Shelf sides stand beside it, shelf boards below
// and above it, each touching one face.
TEST_F(SlimDividers, SetNamesEachPairWithAMissingSupportInVariantMode) {
    struct Case {
        const char* name;
        bool left, right, below, above;
        bool fixing, board;  // the two conflicts in variant mode; basic mode has neither
    } cases[] = {
        {"only left", true, false, false, false, true, true},
        {"only right", false, true, false, false, true, true},
        {"only below", false, false, true, false, true, true},
        {"only above", false, false, false, true, true, true},
        {"left and right", true, true, false, false, false, true},
        {"below and above", false, false, true, true, true, false},
        {"all four", true, true, true, true, false, false},
        {"none", false, false, false, false, true, true},
    };
    namespace shelving = pelvok::shelving;
    for (const Case& c : cases) {
        for (const bool variant : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (variant ? ", variant" : ", basic"));
            QzHost::Instance().CloseScene();
            // The set spans x 1000..1400 and z 500..800.
            CPO_QZ* set = Part(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, 1000, 0, 500, 400, SD, 300);
            // The left side ends at x 1000 and the right one starts at 1400, both spanning z
            // 400..900. The lower board's top is at 500 and the upper one starts at 800.
            if (c.left) Side(975, 400, 500);
            if (c.right) Side(1400, 400, 500);
            if (c.below) Board(1000, 475, 400);
            if (c.above) Board(1000, 800, 400);
            if (variant) Variant(set);
            RunTwiceSame(set);
            // The tables are asserted first, so a conflict mismatch cannot come from a support
            // that was not found.
            ASSERT_EQ(shelving::HasNeighbour(*set, shelving::Side::Left), c.left);
            ASSERT_EQ(shelving::HasNeighbour(*set, shelving::Side::Right), c.right);
            ASSERT_EQ(shelving::HasNeighbour(*set, shelving::Side::Below), c.below);
            ASSERT_EQ(shelving::HasNeighbour(*set, shelving::Side::Above), c.above);
            // A conflict clears only when both members of its pair are there. One side or one
            // board alone still raises it, and neither conflict appears in basic mode.
            EXPECT_EQ(pelvok_test::HasConflict(set, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG), variant && c.fixing);
            EXPECT_EQ(pelvok_test::HasConflict(set, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN), variant && c.board);
        }
    }
}

// The side stands at z 200..500 on a board whose top is at 200. A board at 510 leaves a gap of 10,
// so the side is drawn 310 high and finds TS-S-310. With nothing above it is drawn 325.1, which no
// row has, so its article is empty. Only variant mode flags the missing board above.
TEST_F(SlimDividers, SideStretchesUpToTheBoardAbove) {
    struct Case {
        const char* name;
        double boardGap;  // < 0: no board above
        bool variant;
        double top;
        bool conflict;
    } cases[] = {
        {"board 10 above", 10, false, 10, false},
        {"nothing above", -1, false, REACH, false},
        {"variant, board 10 above and one below", 10, true, 10, false},
        {"variant, nothing above", -1, true, REACH, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        Board(0, 175);  // below: its top at 200
        CPO_QZ* side = SlimSide(300, 200, 300);
        if (c.variant) Variant(side);
        if (c.boardGap >= 0) Board(0, 500 + c.boardGap);
        RunAfterOthers(side);
        EXPECT_DOUBLE_EQ(Graphic(side)->GetDimZ(), 300 + c.top);
        EXPECT_DOUBLE_EQ(Graphic(side)->GetPosY(), 5);
        EXPECT_DOUBLE_EQ(Graphic(side)->GetDimX(), T);
        EXPECT_NEAR(side->GetDoubleLocal(sval::DRAWN_Z, -1), c.top, 1e-9);
        EXPECT_EQ(side->GetLongLocal(sval::UPRIGHT, 0), 2);
        EXPECT_EQ(pelvok_test::HasConflict(side, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN), c.conflict);
        // sized by the drawn height first
        EXPECT_EQ(side->GetStringLocal(sval::ARTICLE, ""), c.top == 10 ? "TS-S-310" : "");
    }
}

// The set is drawn with the Typ assembly and takes the same rear inset as the board before a panel
// at SD - 10. It writes no article and no grid names, but it still writes the blank article value
// and raises no missing-article conflict.
TEST_F(SlimDividers, SetIsDrawnByItsConstructionTypeWithoutArticle) {
    CPO_QZ* set = Part(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, 0, 0, 0, 400, SD, 300);
    Panel(SD - 10);
    RunAfterOthers(set);
    EXPECT_EQ(AssemblyName(set, 1, 0), "Typ");
    EXPECT_DOUBLE_EQ(Graphic(set)->GetDimY(), SD - 22);
    EXPECT_DOUBLE_EQ(Element(set)->GetPosY(), 5);
    EXPECT_EQ(Feature(set, NAME), "_V");
    EXPECT_FALSE(set->ExistsStringLocal(sval::ARTICLE));
    EXPECT_FALSE(set->ExistsStringLocal(sval::GRID_125));
    EXPECT_EQ(set->GetStringLocal(sval::ARTICLE_BLANK, ""), " ");
    EXPECT_FALSE(pelvok_test::HasConflict(set, keys::ARTIKELNICHTGEFUNDEN));
}

TEST_F(SlimDividers, BoardDrops) {
    struct Case {
        const char* name;
        long hitClass;
        bool own, hitVariant;
        double mouse;
        double pickX;
        double x, z;  // in the hit's frame
    } cases[] = {
        {"board, at 0.3 w", cls::C_PO_VAZ_REGALBODEN, false, false, 0, 240, 0, 125},
        {"board, past 0.7 w", cls::C_PO_VAZ_REGALBODEN, false, false, 0, 561, 400, 125},
        {"board, at 0.7 w", cls::C_PO_VAZ_REGALBODEN, false, false, 0, 560, 200, 125},
        {"board, variant", cls::C_PO_VAZ_REGALBODEN, true, false, 0, 561, 0, 125},
        {"slim board", cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, false, false, 0, 100, 0, 125},
        {"side, leftwards", cls::C_PO_VAZ_REGALSEITE, false, false, -5, 3, -400, 131.5},
        {"side, rightwards", cls::C_PO_VAZ_REGALSEITE, false, false, 5, 3, 25, 131.5},
        {"variant side, only it, leftwards", cls::C_PO_VAZ_REGALSEITE, false, true, -5, 3, 25 - 400, 106.5},
        {"variant side, only it, rightwards", cls::C_PO_VAZ_REGALSEITE, false, true, 5, 3, 0, 106.5},
        {"both variant, leftwards", cls::C_PO_VAZ_REGALSEITE, true, true, -5, 3, -400, 106.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        const bool side = c.hitClass == cls::C_PO_VAZ_REGALSEITE;
        CPO_QZ* hit = Part(c.hitClass, 3000, 0, 0, side ? 25 : 800, 400, side ? 1000 : 25);
        CPO_QZ* board = SlimBoard(0, 0);
        if (c.own) Variant(board);
        if (c.hitVariant) Variant(hit);
        // Both parts run before the drop, so each carries its grid names and contact boxes.
        Run(hit);
        Run(board);
        EXPECT_TRUE(Drop(board, hit, {c.pickX, 10, 130}, c.mouse));
        EXPECT_DOUBLE_EQ(board->GetPosX(), 3000 + c.x);
        EXPECT_DOUBLE_EQ(board->GetPosY(), 400 - SD);
        EXPECT_DOUBLE_EQ(board->GetPosZ(), c.z);
    }
}

// The slim side is dropped at x 130 onto a hit whose underside is at 100, and it lands on the
// hit's top: 125 for a board, 400 for a slim side. The pick snaps to 125 and then shifts by the
// hit: +6.5 on a basic board, slim board or basic slim side, -18.5 on a variant board, and nothing
// on a variant slim side. Without a grid it stays at 130.
TEST_F(SlimDividers, SideDrops) {
    struct Case {
        const char* name;
        long hitClass;
        bool hitVariant;
        bool grid;
        double x;  // in the hit's frame
    } cases[] = {
        {"basic board", cls::C_PO_VAZ_REGALBODEN, false, true, 125 + 6.5},
        {"variant board", cls::C_PO_VAZ_REGALBODEN, true, true, 125 - 18.5},
        {"slim board", cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, false, true, 125 + 6.5},
        {"basic slim side", cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, false, true, 125 + 6.5},
        {"variant slim side", cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, true, true, 125},
        {"no grid", cls::C_PO_VAZ_REGALBODEN, false, false, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        const bool slimSide = c.hitClass == cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE;
        CPO_QZ* hit = Part(c.hitClass, 3000, 0, 100, slimSide ? T : 800, 400, slimSide ? 300 : 25);
        CPO_QZ* side = SlimSide(0, 0);
        if (c.hitVariant) Variant(hit);
        if (!c.grid) side->AddString(pelvok::val::MODEL, "Ohne", true);
        Run(hit);
        Run(side);
        EXPECT_TRUE(Drop(side, hit, {130, 10, 5}));
        EXPECT_DOUBLE_EQ(side->GetPosX(), 3000 + c.x);
        EXPECT_DOUBLE_EQ(side->GetPosY(), 400 - SD);
        EXPECT_DOUBLE_EQ(side->GetPosZ(), 100 + hit->GetDimZ());
    }
    // On a shelf side: the base drop.
    QzHost::Instance().CloseScene();
    CPO_QZ* hit = Side(3000);
    CPO_QZ* side = SlimSide(0, 0);
    Run(hit);
    // The base drop reads the hit from the drop context and applies the matrix as given, so a
    // translation by 9 leaves the side at x 9 with no snap.
    QzDropContext& ctx = QzHost::Instance().DropContext();
    ctx.hitGuid = hit->GetGUID();
    double m[4][4];
    CQzMath3D::Translation(9, 0, 0, m);
    EXPECT_TRUE(side->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(side->GetPosX(), 9);
}

// MoveObject lifts the board from z 300 by 80 before the snap, and EndMove then closes the move.
TEST_F(SlimDividers, BoardMovesOnTheGrid) {
    CPO_QZ* board = SlimBoard(0, 300);
    Run(board);
    EXPECT_TRUE(QzHost::Instance().MoveObject(board, {0, 0, 80}));
    // 380 above the plinth of 100: 280 snaps to 250
    EXPECT_DOUBLE_EQ(board->GetPosZ(), 350);
    QzHost::Instance().EndMove();
}

}  // namespace
