// The shelf side: supports and bevels in both modes, extensions past boards
// in basic mode and insets at boards in variant mode, the article by height,
// the plinth genline and the drop on boards and sides.
#include <string>
#include <vector>

#include "tests/objects/shelving/shelving_fixture.h"

using namespace shelving_test;
namespace keys = pelvok::keys;
namespace opt = pelvok::opt;

namespace {

// SW, SD and SH are the side's width, depth and height; every drawn height and outline z below is
// checked against SH.
constexpr double SW = 25, SD = 400, SH = 400;  // the side
constexpr double BW = 800, BH = 25;           // the boards
// LeftBoard and RightBoard are placed from X: a board at X - BW ends exactly at the side's left
// face, one at X + SW starts at its right face.
constexpr double X = 1000, Z = 300;           // where the side stands
// Feature key read from the side; each case compares its value with one of the Regalseite_Fase_*
// graphic names.
const std::string BEVEL = "PELVOK_GRAFIKNAME_S";

// Every test gets the same catalogue: two grid-part rows ending in RS-375 and RS-400, and one
// genline rule for keys starting VAZ_Sockel, placed below with thickness 19.
class Regalseite : public ShelvingTest {
protected:
    void SetUp() override {
        ShelvingTest::SetUp();
        LoadShelving(
            "pelvok;VAZ;0;Rasterteil;;;;;*;;;;;;;375;375;400;400;25;25;RS-375\n"
            "pelvok;VAZ;0;Rasterteil;;;;;*;;;;;;;400;400;400;400;25;25;RS-400\n",
            {{"genlines.csv", "pattern;class;placement;thickness\nVAZ_Sockel*;22000004;below;19\n"}});
    }
    // All sides stand at y 0, SW wide and SD deep; only x, z and height vary.
    static CPO_QZ* Side(double x = X, double z = Z, double h = SH) {
        return Part(cls::C_PO_VAZ_REGALSEITE, x, 0, z, SW, SD, h);
    }
    // Boards share the side's depth SD and are BH thick.
    static CPO_QZ* Board(double x, double z, double w = BW) {
        return Part(cls::C_PO_VAZ_REGALBODEN, x, 0, z, w, SD, BH);
    }
    // Boards touching the side's left or right face at height z.
    static CPO_QZ* LeftBoard(double z) { return Board(X - BW, z); }
    static CPO_QZ* RightBoard(double z) { return Board(X + SW, z); }
    // The child at 1, 0 is the side's drawn graphic (its assembly name is Grafik_Typ); its height
    // and z carry the extensions and insets checked below.
    static const CPO_QZ* Graphic(const CPO_QZ* side) { return side->GetChildAt(1, 0); }
};

// Basic mode counts boards beside the side; variant mode looks for boards below and above. One
// left board needs a second one, and the bevel drops letters as boards appear: one each side with
// a board below gives VHO, and variant with both gives VH.
TEST_F(Regalseite, SupportsAndBevelsInBothModes) {
    struct Case {
        const char* name;
        bool variant;
        int left, right;
        bool below, above;
        std::vector<std::string> conflicts;
        const char* bevel;
    } cases[] = {
        {"basic, one board", false, 1, 0, false, false, {keys::BENOETIGT_SEITLICH_MINDESTENS_2_REGALBOEDEN},
         "Regalseite_Fase_VHOU"},
        {"basic, two on the left", false, 2, 0, false, false, {}, "Regalseite_Fase_VHOU"},
        {"basic, one each side", false, 1, 1, true, false, {}, "Regalseite_Fase_VHO"},
        {"variant, below only", true, 0, 0, true, false, {keys::BENOETIGT_OBEN_UNTEN_REGALBODEN}, "Regalseite_Fase_VHO"},
        {"variant, both", true, 0, 0, true, true, {}, "Regalseite_Fase_VH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* side = Side();
        if (c.variant) Variant(side);
        // Boards are 150 apart from Z + 100, so two of them sit at 400 and 550, both within the
        // side's span of 300 to 700.
        for (int i = 0; i < c.left; ++i) LeftBoard(Z + 100 + 150 * i);
        for (int i = 0; i < c.right; ++i) RightBoard(Z + 100 + 150 * i);
        // A board at X - 300 spans from 700 to 1500 and so runs under or over the side. Its top
        // meets the side's bottom at Z, or its bottom meets the side's top at Z + SH.
        if (c.below) Board(X - 300, Z - BH);
        if (c.above) Board(X - 300, Z + SH);
        RunTwiceSame(side);
        // Only these two keys are collected, in this order, so the vector matches each case's list
        // exactly.
        std::vector<std::string> conflicts;
        for (const std::string& k : {keys::BENOETIGT_SEITLICH_MINDESTENS_2_REGALBOEDEN, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN})
            if (pelvok_test::HasConflict(side, k)) conflicts.push_back(k);
        EXPECT_EQ(conflicts, c.conflicts);
        EXPECT_EQ(Feature(side, BEVEL), c.bevel);
        EXPECT_EQ(side->GetLongLocal(pelvok::val::PLACEMENT_MODE, 0), 2);
        EXPECT_EQ(AssemblyName(side, 1, 0), "Grafik_Typ");
        // At Z = 300 the side is above the plinth and asks for no genline.
        EXPECT_TRUE(HostData(side).genlines.Requests().empty());  // above the plinth
    }
}

// The article depends on height and mode. Basic 400 finds RS-375 and basic 425 finds RS-400, while
// variant 400 finds RS-400 directly. Variant 500 matches no row, so the article ends empty and
// ARTIKELNICHTGEFUNDEN is raised.
TEST_F(Regalseite, ArticleByHeightAndThePlinthGenline) {
    struct Case {
        bool variant;
        double height;
        const char* article;
    } cases[] = {{false, 400, "RS-375"}, {true, 400, "RS-400"}, {false, 425, "RS-400"}, {true, 500, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        QzHost::Instance().CloseScene();
        CPO_QZ* side = Side(X, PLINTH, c.height);
        if (c.variant) Variant(side);
        // A stale article is set first so the run must replace it, or clear it when nothing
        // matches.
        side->AddString(pelvok::val::ARTICLE_NUMBER, "ALT", true);
        RunTwiceSame(side);
        EXPECT_EQ(side->GetStringLocal(pelvok::val::ARTICLE_NUMBER, ""), c.article);
        EXPECT_EQ(pelvok_test::HasConflict(side, keys::ARTIKELNICHTGEFUNDEN), *c.article == '\0');
        const auto& requests = HostData(side).genlines.Requests();
        ASSERT_EQ(requests.size(), 1u);
        // At PLINTH exactly one request, VAZ_Sockel_100, comes in every case, whatever the height
        // or mode.
        EXPECT_EQ(requests[0].key, "VAZ_Sockel_100");
    }
}

// In basic mode a flush board plus its option lengthens the graphic past the board: below gives
// height 425 at z -25. In variant mode a board running through the side shortens it to 375: at the
// top z stays 0, at the bottom it starts at 25.
TEST_F(Regalseite, ExtensionsPastBasicBoardsAndInsetsAtVariantBoards) {
    struct Case {
        const char* name;
        bool boardVariant;
        double boardX, boardZ;  // the board's position
        long option, value;     // option on the side (basic) or on the board (variant)
        double drawn, offset;
        bool offered;  // the side offers the option (a flush board in basic mode)
    } cases[] = {
        // a basic board below, its left end flush with the side's left face
        {"past a board below", false, X, Z - BH, opt::SIDE_THROUGH_BELOW, 1, SH + BH, -BH, true},
        {"past a board above, right ends flush", false, X + SW - BW, Z + SH, opt::SIDE_THROUGH_ABOVE, 1, SH + BH, 0, true},
        {"option off", false, X, Z - BH, opt::SIDE_THROUGH_BELOW, 0, SH, 0, true},
        {"board not flush", false, X - 100, Z - BH, opt::SIDE_THROUGH_BELOW, 1, SH, 0, false},
        // variant boards on the left, running through to the right
        {"board through at the top", true, X - BW, Z + SH - BH, opt::BOARD_THROUGH_RIGHT, 1, SH - BH, 0, false},
        {"board through at the bottom", true, X - BW, Z, opt::BOARD_THROUGH_RIGHT, 1, SH - BH, BH, false},
        {"board not through", true, X - BW, Z, opt::BOARD_THROUGH_RIGHT, 0, SH, 0, false},
        {"wrong option", true, X - BW, Z, opt::BOARD_THROUGH_LEFT, 1, SH, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* side = Side();
        CPO_QZ* board = Board(c.boardX, c.boardZ);
        if (c.boardVariant) {
            Variant(board);
            board->AddLong(c.option, c.value, true);
        } else {
            side->AddLong(c.option, c.value, true);
        }
        RunTwiceSame(side);
        ASSERT_NE(Graphic(side), nullptr);
        EXPECT_DOUBLE_EQ(Graphic(side)->GetDimZ(), c.drawn);
        EXPECT_DOUBLE_EQ(Graphic(side)->GetPosZ(), c.offset);
        // The addition is the drawn height minus SH, for example +25 past a board or -25 at a
        // variant inset.
        EXPECT_DOUBLE_EQ(side->GetDoubleLocal(pelvok::val::DRAWN_ADDITION_Z, -1), c.drawn - SH);
        const auto& v = side->GetOutline()->Vertices();
        ASSERT_EQ(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v[0].z, c.offset);
        EXPECT_DOUBLE_EQ(v[1].z, c.drawn);
        // The side offers the through options only for a flush basic board; a board 100 to the
        // left withdraws them.
        EXPECT_EQ(side->IfIsKey(opt::SIDE_THROUGH_BELOW) || side->IfIsKey(opt::SIDE_THROUGH_ABOVE), c.offered);
    }
}

// Expected x and z are relative to the hit at x 3000. With the grid, a basic side snaps to the
// board's left or right end by mouse direction (-25 or 800) and variant drops land at 225 or 250.
// Without the grid, the pick x is kept.
TEST_F(Regalseite, DropOnBoardsAndSides) {
    struct Case {
        const char* name;
        bool onSide;
        bool own, hitVariant;
        bool grid;
        double mouse;
        double pickX;
        double x, z;  // in the hit's frame
    } cases[] = {
        {"basic on a board, leftwards", false, false, false, true, -5, 300, -SW, 0},
        {"basic on a board, rightwards", false, false, false, true, 5, 300, BW, 0},
        {"basic on a board, no grid, still", false, false, false, false, 0, 300, 300, 0},
        {"variant on a variant board", false, true, true, true, 0, 300, 250 - 25, BH},
        {"variant on a basic board", false, true, false, true, 0, 300, 250, BH},
        {"variant on a board, no grid", false, true, true, false, 0, 310, 310, BH},
        {"basic on a side", true, false, false, true, 0, 10, 250 + 25, 0},
        {"variant on a variant side", true, true, true, true, 0, 10, 250 - 25, 0},
        {"variant on a basic side", true, true, false, true, 0, 10, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        QzHost::Instance().SetGridLevel(2);
        CPO_QZ* hit = c.onSide ? Side(3000, 0) : Board(3000, 0);
        CPO_QZ* side = Side(0, 0);
        if (c.own) Variant(side);
        if (c.hitVariant) Variant(hit);
        // Model Ohne is what turns grid snapping off in the no-grid cases.
        if (!c.grid) side->AddString(pelvok::val::MODEL, "Ohne", true);
        Run(hit);
        Run(side);
        EXPECT_TRUE(Drop(side, hit, {c.pickX, 10, 60}, c.mouse));
        EXPECT_DOUBLE_EQ(side->GetPosX(), 3000 + c.x);
        EXPECT_DOUBLE_EQ(side->GetPosY(), 0);
        EXPECT_DOUBLE_EQ(side->GetPosZ(), c.z);
    }
    // Anything else is the base drop.
    QzHost::Instance().CloseScene();
    // A back wall is neither board nor side, so the drop takes the matrix's translation, here x
    // 11.
    CPO_QZ* other = Part(cls::C_PO_VAZ_REGAL_RUECKWAND, 3000, 0, 0, 400, 19, 400);
    CPO_QZ* side = Side(0, 0);
    Run(side);
    QzDropContext& ctx = QzHost::Instance().DropContext();
    ctx.hitGuid = other->GetGUID();
    double m[4][4];
    CQzMath3D::Translation(11, 0, 0, m);
    EXPECT_TRUE(side->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(side->GetPosX(), 11);
}

}  // namespace
