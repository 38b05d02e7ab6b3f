// The shelf board: supports and bevels in both construction modes, extensions
// and insets from the sides' options, the overlap at its right end with the
// plinth inset, its article, its drop bands and its move.
#include <string>
#include <vector>

#include "tests/objects/shelving/shelving_fixture.h"

using namespace shelving_test;
namespace keys = pelvok::keys;
namespace feat = pelvok::feat;
namespace opt = pelvok::opt;

namespace {

// Tests the shelf board class with table-driven cases. Each case closes the scene, places a board,
// puts sides beside it or under it, runs the host through RunTwiceSame and then reads conflicts,
// features, stored values and the graphic and element children. The fixture loads two grid rows,
// 775 and 800 wide, and one genline rule for plinth keys. Drop tests set a hit object and a pick
// point and check where the board lands in the hit's frame. The move test walks a board down in
// steps and checks snapping, the distance dimension shown while it moves and the open areas that
// appear only after EndMove. Unless a case says otherwise, the board is 800 by 400 by 25 and sides
// are 25 thick.
constexpr double W = 800, D = 400, H = 25;  // the board
constexpr double SIDE = 25;                 // side thickness
// Name of the feature whose value lists the bevelled edges; the tests compare it with names such
// as Regalboden_Fase_VHLR.
const std::string BEVEL = "PELVOK_GRAFIKNAME_S";

class Regalboden : public ShelvingTest {
protected:
    void SetUp() override {
        ShelvingTest::SetUp();
        // The two catalogue rows give grid parts 775 and 800 wide with the articles RB-775 and
        // RB-800. The genline file maps any key matching VAZ_Sockel* to class 22000004, placed
        // below and 19 thick.
        LoadShelving(
            "pelvok;VAZ;0;Rasterteil;;;;;*;;;;;;;775;775;400;400;25;25;RB-775\n"
            "pelvok;VAZ;0;Rasterteil;;;;;*;;;;;;;800;800;400;400;25;25;RB-800\n",
            {{"genlines.csv", "pattern;class;placement;thickness\nVAZ_Sockel*;22000004;below;19\n"}});
    }
    // Places a board at x and z with y 0; width and depth can change per case, the thickness is
    // always H.
    static CPO_QZ* Board(double x, double z, double w = W, double d = D) {
        return Part(cls::C_PO_VAZ_REGALBODEN, x, 0, z, w, d, H);
    }
    // A side is w wide in X (SIDE unless given), always D deep, h high from its bottom at z.
    static CPO_QZ* Side(double x, double z, double h = 400, double w = SIDE) {
        return Part(cls::C_PO_VAZ_REGALSEITE, x, 0, z, w, D, h);
    }
    // The drawn body; its width and X offset show the extensions and shortenings, and they can
    // differ from the board's own width.
    static const CPO_QZ* Graphic(const CPO_QZ* board) { return board->GetChildAt(1, 0); }
    // The element child; it keeps the board's own width when sides extend the drawing, but it
    // shrinks with the overlap at a plinth board's end.
    static const CPO_QZ* Element(const CPO_QZ* board) { return board->GetChildAt(8948, 254); }
    // Counts the children named TablarBereich_Offen; the result is 0 when the board has none.
    static size_t OpenAreas(const CPO_QZ* board) {
        size_t n = 0;
        for (const CPO_QZ* c : board->GetChildren())
            if (c->GetStringLocal(pelvok::val::ASSEMBLY_NAME, "") == "TablarBereich_Offen") ++n;
        return n;
    }
    // Keys of the genline requests in the host data of p, in request order.
    static std::vector<std::string> GenlineKeys(const CPO_QZ* p) {
        std::vector<std::string> out;
        for (const QzGenlineRequest& r : HostData(p).genlines.Requests()) out.push_back(r.key);
        return out;
    }
};

// Checks which fixing conflicts appear, which edges stay bevelled and when the plinth genline is
// requested, in basic mode and in variant mode.
TEST_F(Regalboden, SupportsAndBevelsInBothModes) {
    struct Case {
        const char* name;
        bool variant;
        bool left, right;
        int below;  // sides standing under the board
        double z;
        std::vector<std::string> conflicts;
        const char* bevel;
        bool plinthGenline;
    } cases[] = {
        {"basic, one support", false, false, false, 1, 500, {keys::BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE},
         "Regalboden_Fase_VHLR", false},
        {"basic, two supports", false, false, false, 2, 500, {}, "Regalboden_Fase_VHLR", false},
        {"basic, on the plinth", false, true, false, 0, PLINTH, {}, "Regalboden_Fase_VHR", true},
        {"basic, below the plinth", false, false, false, 0, 50, {}, "Regalboden_Fase_VHLR", true},
        {"variant, left only", true, true, false, 0, 500, {keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG},
         "Regalboden_Fase_VHR", false},
        {"variant, both sides", true, true, true, 0, 500, {}, "Regalboden_Fase_VH", false},
        {"variant, none", true, false, false, 2, 500, {keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG},
         "Regalboden_Fase_VHLR", false},
    };
    // Closing the scene first keeps the parts of an earlier case from counting as supports.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* board = Board(100, c.z);
        if (c.variant) Variant(board);
        // A side at the left end spans from 200 below the board to 200 above it. With z 500 it
        // stands from 300 to 700, so the board lies within its height.
        if (c.left) Side(100 - SIDE, c.z - 200);
        if (c.right) Side(100 + W, c.z - 200);
        // Sides under the board stand at x 200 and 600 with their tops at the board's bottom: z
        // 500 puts them from 100 to 500.
        for (int i = 0; i < c.below; ++i) Side(200 + 400 * i, c.z - 400);
        RunTwiceSame(board);
        std::vector<std::string> conflicts;
        // The two keys are checked in this fixed order, so each expected list must use the same
        // order.
        for (const std::string& k : {keys::BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG})
            if (pelvok_test::HasConflict(board, k)) conflicts.push_back(k);
        EXPECT_EQ(conflicts, c.conflicts);
        // The letters L and R drop out where a side stands at that end: left only gives VHR and
        // both sides give VH.
        EXPECT_EQ(Feature(board, BEVEL), c.bevel);
        // VAZ_Sockel_100 matches the genline pattern VAZ_Sockel*; only the two plinth cases
        // request it.
        EXPECT_EQ(GenlineKeys(board), c.plinthGenline ? std::vector<std::string>{"VAZ_Sockel_100"}
                                                       : std::vector<std::string>{});
        // In every case, whether basic or variant, the board stores the plinth height and the
        // construction type Typ and gets the graphic assembly Grafik_Typ.
        EXPECT_DOUBLE_EQ(board->GetDoubleLocal(pelvok::val::PLINTH_HEIGHT, -1), PLINTH);
        EXPECT_EQ(board->F_GS(pelvok::keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "Typ");
        EXPECT_EQ(AssemblyName(board, 1, 0), "Grafik_Typ");
    }
}

// Basic mode looks up the width less one side thickness (800 gives 775, 825 gives 800); variant
// mode looks up the width as it is (800, 775), and 900 matches no row.
TEST_F(Regalboden, ArticleIsLookedUpByTheGridWidth) {
    struct Case {
        bool variant;
        double width;
        const char* article;  // "" = none found
    } cases[] = {{false, 800, "RB-775"}, {true, 800, "RB-800"}, {false, 825, "RB-800"}, {true, 775, "RB-775"},
                 {true, 900, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QzHost::Instance().CloseScene();
        CPO_QZ* board = Board(100, 500, c.width);
        if (c.variant) Variant(board);
        // an article from an earlier size must not outlive a size without one
        board->AddString(pelvok::val::ARTICLE_NUMBER, "ALT", true);
        RunTwiceSame(board);
        EXPECT_EQ(board->GetStringLocal(pelvok::val::ARTICLE_NUMBER, ""), c.article);
        // The conflict is expected exactly when the case's article is empty.
        EXPECT_EQ(pelvok_test::HasConflict(board, keys::ARTIKELNICHTGEFUNDEN), *c.article == '\0');
        // Every case stores a single space as the blank article.
        EXPECT_EQ(board->GetStringLocal(pelvok::val::ARTICLE_BLANK, ""), " ");
    }
}

// A 19 thick side at the left end lengthens the drawing by 19 to the left when the board's option
// is 1 and the side is flush with the board's top or bottom. For example, 800 becomes 819 at
// offset -19.
TEST_F(Regalboden, SidesInBasicModeLengthenTheBoardWhereTheirOptionIsOn) {
    struct Case {
        const char* name;
        double sideZ, sideH;  // the left side's bottom and height
        long option;          // option 22003019 on the board
        double drawn, offset;
    } cases[] = {
        {"flush at the top", 125, 400, 1, W + 19, -19},
        {"flush at the bottom", 500, 400, 1, W + 19, -19},
        {"option off", 125, 400, 0, W, 0},
        {"not flush", 200, 400, 1, W, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* board = Board(100, 500);
        // The side stands against the left end at x 81. With bottom 125 and height 400 its top is
        // at 525, the board's top; with bottom 500 it starts at the board's bottom; with bottom
        // 200 it is flush with neither.
        Side(100 - 19, c.sideZ, c.sideH, 19);
        // Two supports under the board, so no support conflict mixes into the case.
        Side(200, 100, 400);
        Side(600, 100, 400);
        board->AddLong(opt::BOARD_THROUGH_LEFT, c.option, true);
        RunTwiceSame(board);
        const CPO_QZ* g = Graphic(board);
        ASSERT_NE(g, nullptr);
        EXPECT_DOUBLE_EQ(g->GetDimX(), c.drawn);
        EXPECT_DOUBLE_EQ(g->GetPosX(), c.offset);
        // The stored addition is the extra drawn width: 19 or 0.
        EXPECT_DOUBLE_EQ(board->GetDoubleLocal(pelvok::val::DRAWN_ADDITION_X, -1), c.drawn - W);
        const auto& v = board->GetOutline()->Vertices();
        // The outline has two vertices: the offset and the drawn width.
        ASSERT_EQ(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v[0].x, c.offset);
        EXPECT_DOUBLE_EQ(v[1].x, c.drawn);
        // The element keeps the board's own width.
        EXPECT_DOUBLE_EQ(Element(board)->GetDimX(), W);
    }
}

// In variant mode, a side under the board with its option on cuts its thickness off the drawing at
// the end it stands under. At the left end the result is 775 wide at offset 25; at the right end
// (x 875) it is 775 wide at offset 0.
TEST_F(Regalboden, SidesInVariantModeCarryingTheBoardShortenIt) {
    struct Case {
        const char* name;
        double sideX;     // a variant-mode side below the board
        long through;     // its option 22003022
        double drawn, offset;
    } cases[] = {
        {"at the left end", 100, 1, W - SIDE, SIDE},
        {"at the right end", 100 + W - SIDE, 1, W - SIDE, 0},
        {"option off", 100, 0, W, 0},
        {"in the middle", 400, 1, W, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* board = Board(100, 500);
        Variant(board);
        CPO_QZ* side = Side(c.sideX, 100, 400);
        Variant(side);
        side->AddLong(opt::SIDE_THROUGH_ABOVE, c.through, true);
        RunTwiceSame(board);
        EXPECT_DOUBLE_EQ(Graphic(board)->GetDimX(), c.drawn);
        EXPECT_DOUBLE_EQ(Graphic(board)->GetPosX(), c.offset);
    }
}

TEST_F(Regalboden, ABoardDroppedAtTheEndOverlapsAndTheHitBoardStepsDown) {
    // The hit board lies on the plinth, and the dropped board starts far away so it only touches
    // the hit through the drop.
    CPO_QZ* hit = Board(0, PLINTH);
    CPO_QZ* dropped = Board(3000, 800);
    ASSERT_TRUE(QzHost::Instance().RunUntilSettled().settled);
    // 96 % of the hit's width: the end band
    EXPECT_TRUE(Drop(dropped, hit, {0.96 * W, 0, 30}));
    EXPECT_DOUBLE_EQ(dropped->GetPosX(), W - 25);
    EXPECT_DOUBLE_EQ(dropped->GetPosZ(), PLINTH);
    RunTwiceSame(hit);
    // The hit's drawing and element both lose the 25 of the overlap, and its right edge loses the
    // bevel.
    EXPECT_DOUBLE_EQ(Graphic(hit)->GetDimX(), W - 25);
    EXPECT_DOUBLE_EQ(Element(hit)->GetDimX(), W - 25);
    EXPECT_EQ(Feature(hit, BEVEL), "Regalboden_Fase_VHL");
    EXPECT_EQ(Feature(hit, feat::SOCKEL_EINSTAND_RECHTS_D), "<none>");  // a double: read it as one
    EXPECT_DOUBLE_EQ(hit->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, -1, 0, true), 5.0);
    // The article keeps the board's own grid width.
    EXPECT_EQ(hit->GetStringLocal(pelvok::val::ARTICLE_NUMBER, ""), "RB-775");

    // In variant mode the overlap is not looked for, and the inset goes with it.
    Variant(hit);
    // The drawing is back to the full 800 once the overlap is no longer looked for.
    RunTwiceSame(hit);
    EXPECT_FALSE(hit->FeatureExists(feat::SOCKEL_EINSTAND_RECHTS_D));
    EXPECT_DOUBLE_EQ(Graphic(hit)->GetDimX(), W);
    // Back in basic mode it returns; with the other board gone it goes again.
    Variant(hit, false);
    // One run is enough to bring the inset back.
    Run(hit);
    EXPECT_TRUE(hit->FeatureExists(feat::SOCKEL_EINSTAND_RECHTS_D));
    // Deleting the overlapping board removes the inset and restores the right bevel.
    QzHost::Instance().DeleteObject(dropped);
    RunTwiceSame(hit);
    EXPECT_FALSE(hit->FeatureExists(feat::SOCKEL_EINSTAND_RECHTS_D));
    EXPECT_EQ(Feature(hit, BEVEL), "Regalboden_Fase_VHLR");
}

// A 400 wide, 300 deep board dropped on an 800 wide hit lands by the band of the pick's x. Up to
// 0.05 W it is centred (x 200); above that up to 0.3 W it aligns left; above that it is centred
// again; from 0.7 W up to just below 0.95 W it aligns right (x 400); at 0.95 W it goes to the end
// at x 775 on the hit's level. Each tested edge belongs to the band below it.
TEST_F(Regalboden, DropOnABoardAlignsByBandsAtTheirExactEdges) {
    constexpr double B = 400, HIT_D = 400, OWN_D = 300;
    struct Case {
        double pickX;
        bool own, hitVariant;
        double x, z;  // in the hit's frame
    } cases[] = {
        {0.05 * W, false, false, (W - B) / 2, 125},  // the low edge is centred
        {0.05 * W + 0.5, false, false, 0, 125},
        {0.3 * W, false, false, 0, 125},
        {0.3 * W + 0.5, false, false, (W - B) / 2, 125},
        {0.7 * W, false, false, W - B, 125},
        {0.95 * W - 0.5, false, false, W - B, 125},
        {0.95 * W, false, false, W - 25, 0},  // the end: on the hit's level
        {0.95 * W, true, false, 0, 125},
        {0.5 * W, false, true, 0, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickX);
        QzHost::Instance().CloseScene();
        CPO_QZ* hit = Board(1000, 500, W, HIT_D);
        CPO_QZ* board = Board(0, 0, B, OWN_D);
        if (c.own) Variant(board);
        if (c.hitVariant) Variant(hit);
        Run(hit);
        Run(board);
        EXPECT_TRUE(Drop(board, hit, {c.pickX, 50, 30}));
        EXPECT_DOUBLE_EQ(board->GetPosX(), 1000 + c.x);
        // The backs line up in every case: y is 400 − 300 = 100.
        EXPECT_DOUBLE_EQ(board->GetPosY(), HIT_D - OWN_D);
        // Every case except the end case lands 125 above the hit's bottom.
        EXPECT_DOUBLE_EQ(board->GetPosZ(), 500 + c.z);
    }
}

// On a side, the mouse direction picks which face the board goes to: leftwards ends at the side's
// left face (x −800) and rightwards starts at its right face (x 25). On a variant side the board
// overlaps the side, giving −775 or 0.
TEST_F(Regalboden, DropOnASideFollowsTheMouseAndTheModes) {
    constexpr double B = 800;
    struct Case {
        const char* name;
        bool own, hitVariant;
        double mouse;
        double pickX;
        double x, z;  // in the side's frame
    } cases[] = {
        {"basic on basic, leftwards", false, false, -5, 10, -B, 400},
        {"basic on basic, rightwards", false, false, 5, 10, SIDE, 400},
        {"basic on variant, leftwards", false, true, -5, 10, SIDE - B, 400},
        {"basic on variant, rightwards", false, true, 5, 10, 0, 400},
        {"variant on variant, leftwards", true, true, -5, 10, -B, 100},  // 125 less the overlap
        {"variant on basic, still", true, false, 0, 12, 12, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* side = Side(2000, 0, 400);
        CPO_QZ* board = Board(0, 0, B);
        if (c.own) Variant(board);
        if (c.hitVariant) Variant(side);
        Run(side);
        Run(board);
        // Every case picks at z 130 on the side, above the 125 the board stands at when it is not
        // on top.
        EXPECT_TRUE(Drop(board, side, {c.pickX, 10, 130}, c.mouse));
        EXPECT_DOUBLE_EQ(board->GetPosX(), 2000 + c.x);
        EXPECT_DOUBLE_EQ(board->GetPosZ(), c.z);
    }
}

// A hit that is neither a board nor a side, and an empty hit, both take the position straight from
// the drop matrix.
TEST_F(Regalboden, DropElsewhereIsTheBaseDrop) {
    CPO_QZ* board = Board(0, 0);
    CPO_QZ* panel = Part(cls::C_PO_VAZ_REGAL_RUECKWAND, 2000, 0, 0, 500, 19, 500);
    Run(board);
    QzDropContext& ctx = QzHost::Instance().DropContext();
    ctx.hitGuid = panel->GetGUID();
    ctx.pickLocal = {10, 10, 10};
    double m[4][4];
    CQzMath3D::Translation(123, 45, 67, m);
    EXPECT_TRUE(board->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(board->GetPosX(), 123);
    EXPECT_DOUBLE_EQ(board->GetPosZ(), 67);
    // no hit at all: the same
    ctx.hitGuid.clear();
    CQzMath3D::Translation(5, 6, 7, m);
    EXPECT_TRUE(board->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(board->GetPosX(), 5);
}

// A board dragged down between two sides snaps to grid heights and then onto the sides' tops. It
// shows a distance dimension only while it moves, and it builds its open area only after EndMove.
TEST_F(Regalboden, AMovedBoardSnapsShowsItsDistanceAndBuildsAreasAtRest) {
    // 725 free between the sides: a width the open compartments take
    constexpr double BW = 775;
    Board(100, PLINTH, BW);
    CPO_QZ* board = Board(100, 1000, BW);
    // Sides at x 100 and 850, from 125 up to 725; the lower board on the plinth makes the upper
    // one a candidate for areas.
    Side(100, 125, 600);
    Side(100 + BW - SIDE, 125, 600);
    ASSERT_TRUE(QzHost::Instance().RunUntilSettled().settled);
    // No dimension exists before a move.
    ASSERT_EQ(board->GetChildAt(2012, 8), nullptr);
    EXPECT_EQ(OpenAreas(board), 0u);  // nothing below it yet

    // 1000 - 180 = 820, 720 above the plinth: snaps to 750, so 850.
    EXPECT_TRUE(QzHost::Instance().MoveObject(board, {0, 0, -180}));
    EXPECT_DOUBLE_EQ(board->GetPosZ(), 850);
    // The dimension child exists while moving and points back to the board by GUID.
    const CPO_QZ* dim = board->GetChildAt(2012, 8);
    ASSERT_NE(dim, nullptr);
    ASSERT_TRUE(IS_LO_QZ_DIMEDIT(dim));
    EXPECT_EQ(dim->F_GS("QZ_DIMEDIT_UE_LO_GUID", ""), board->GetGUID());
    EXPECT_EQ(dim->F_GS("QZ_DIMEDIT", ""), "UE");
    const auto& g = dynamic_cast<const OIF_QZ_DimEdit*>(dim)->GetDimEdit();
    // down to the sides' tops at 725, plus the board's own thickness
    EXPECT_DOUBLE_EQ(g.length, 850 - 725 + H);
    // The line runs down from the board's top centre (x 387.5, z 25) to z −125, and its text sits
    // at the middle, z −50.
    EXPECT_DOUBLE_EQ(g.start.x, BW / 2);
    EXPECT_DOUBLE_EQ(g.start.z, H);
    EXPECT_DOUBLE_EQ(g.end.z, H - g.length);
    EXPECT_DOUBLE_EQ(g.textPoint.z, H - g.length / 2);
    EXPECT_DOUBLE_EQ(g.textSize, 30);
    EXPECT_EQ(g.a, -1608);
    EXPECT_EQ(g.ids[1], 2227);
    EXPECT_DOUBLE_EQ(g.rangeHi, 5000);

    // One more step onto the sides: they carry it now, still no areas while it moves.
    EXPECT_TRUE(QzHost::Instance().MoveObject(board, {0, 0, -130}));
    // 850 − 130 = 720 would go below the sides, so the board stops on their tops at 725.
    EXPECT_DOUBLE_EQ(board->GetPosZ(), 725);
    EXPECT_EQ(OpenAreas(board), 0u);
    EXPECT_FALSE(pelvok_test::HasConflict(board, keys::BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE));

    QzHost::Instance().EndMove();
    // Ending the move removes the dimension and builds one open area below the board.
    EXPECT_EQ(board->GetChildAt(2012, 8), nullptr);
    EXPECT_EQ(OpenAreas(board), 1u);
    EXPECT_TRUE(QzHost::Instance().RunUntilSettled().settled);
    // Once settled, another update pass changes nothing.
    EXPECT_EQ(pelvok_test::SecondRunChanges([] { QzHost::Instance().UpdatePass(); }), "");
}

}  // namespace
