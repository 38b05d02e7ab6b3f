// The shelves of the TELSAN, VAZ and MOXA lines: spacer blocks, the hanging
// rail and the middle bottom of the TELSAN shelf, the VAZ board and glass
// shelf with its label, the MOXA number without its "FI" ending, and
// repeatable runs.
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/shelf_common.h"
#include "tests/objects/fittings/shelf_fixture.h"

namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace opt = pelvok::opt;
namespace mark = pelvok::mark;
namespace keys = pelvok::keys;
using fitting_test::FittingScene;
using pelvok_test::HasConflict;
using shelf_test::FinishIndex;

namespace {

constexpr double X = 200, Z = 800, W = 600, T = 19, DEPTH = 580;
const std::string MB = "MITTELBODEN";

class LineShelfTest : public shelf_test::ShelfTest {};

// ---------------------------------------------------------------------------
// TELSAN

TEST_F(LineShelfTest, TelsanShelfMakesWayForSpacerBlocks) {
    // Each case says which sides carry a spacer block and gives the board's expected x and width.
    // A 59-wide block moves x by 59 and takes 59 off the 600 width, so a block on both sides
    // leaves 600 - 118 = 482.
    struct Case {
        const char* name;
        bool left, right;
        double x, width;
        bool offered;  // the middle-bottom option
    } cases[] = {
        {"no block", false, false, 0, W, true},
        {"block on the left", true, false, 59, W - 59, false},
        {"block on the right", false, true, 0, W - 59, false},
        {"blocks on both sides", true, true, 59, W - 118, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The host is reset for every case so that one case's scene and settings cannot leak into
        // the next.
        pelvok_test::ResetHost();
        FittingScene s;
        // Type code ZB_KS is the one that the hanging-rail test below shows as allowing the rail.
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_TELSAN, X, Z, W, T, "ZB_KS");
        // The option is set before the run so that the run itself decides whether to keep offering
        // it. Only the case without blocks keeps it.
        shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
        // Blocks as a pull-out lays them: inside the area at the shelf's sides.
        if (k.left) s.Box(mark::SPACER_BLOCK, X, FittingScene::FRONT_DEPTH, Z - 100, 59, DEPTH, 300);
        // The right block starts at X + W - 59, so its right face lines up with the shelf's right
        // edge at 800.
        if (k.right) s.Box(mark::SPACER_BLOCK, X + W - 59, FittingScene::FRONT_DEPTH, Z - 100, 59, DEPTH, 300);
        Settle(s);
        CPO_QZ* board = shelf->GetChildAt(6486, 745);
        // The board is local to the shelf, so x is the offset from the shelf's left edge: 59 when
        // a left block stands there, 0 otherwise.
        pelvok_test::ExpectBox(board, k.x, 0, 0, k.width, DEPTH, T);
        EXPECT_EQ(board->GetStringLocal(val::ASSEMBLY_NAME, ""), "ZB_KS");
        // When a block is present the option key is withdrawn and the flag reads 0, even though a
        // middle-bottom choice was written above.
        EXPECT_EQ(shelf->IfIsKey(opt::SHELF_AS_MIDDLE_BOTTOM), k.offered);
        EXPECT_EQ(shelf->GetLongLocal(val::SHELF_IS_MIDDLE_BOTTOM, 0), k.offered ? 1 : 0);
        // The surcharge child is asserted before any of its values are read.
        CPO_QZ* sur = shelf->GetChildAt(7465, 25);
        ASSERT_NE(sur, nullptr);
        // The middle bottom orders its own article; the board its own size.
        EXPECT_EQ(Article(sur), k.offered ? "TMB-1" : "TZ-1");
        // The ordered width is the shortened board width, for example 600 - 59 = 541 with one
        // block, not the shelf's 600.
        EXPECT_NEAR(sur->GetDoubleTemp(val::TMP_DIM_X, 0), k.width, 1e-9);
        EXPECT_EQ(sur->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
        // Both contact boxes: its class and the interior part.
        bool own = false, interior = false;
        // Every contact box is scanned, so the order in which the shelf lists them does not
        // matter.
        for (const QzContactBox& b : shelf->GetContactBoxes()) {
            own = own || b.id == cls::C_FI_EINLEGEBODEN_TELSAN;
            interior = interior || b.id == mark::INTERIOR_PART;
        }
        EXPECT_TRUE(own);
        EXPECT_TRUE(interior);
        // The TELSAN shelf has no pick box of its own.
        EXPECT_FALSE(HasPickBox(shelf, 1));
    }
}

// The type code alone decides whether the hanging rail may be chosen: ZB_KS allows it, ZB does
// not.
TEST_F(LineShelfTest, TelsanHangingRailOnlyWhereTheTypeCodeAllowsIt) {
    struct Case {
        const char* typeCode;
        bool offered;
    } cases[] = {{"ZB_KS", true}, {"ZB", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typeCode);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_TELSAN, X, Z, W, T, k.typeCode);
        shelf->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "Stange", true);
        Settle(s);
        // The option key survives only where the type code allows the rail.
        EXPECT_EQ(shelf->IfIsKey(opt::HANGING_RAIL_BELOW_BOTTOM), k.offered);
        // The stored choice "Stange" remains in both cases; the run withdraws the option but does
        // not clear its value.
        EXPECT_EQ(shelf->GetStringLocal(opt::HANGING_RAIL_BELOW_BOTTOM, ""), "Stange");
        // Without an article the TELSAN shelf reports its size as unavailable.
        EXPECT_EQ(HasConflict(shelf, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !k.offered);
    }
}

TEST_F(LineShelfTest, TelsanMiddleBottomIsLabelledZwb) {
    FittingScene s;
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_TELSAN, X, Z, W, T, "ZB_KS");
    Settle(s);
    // Before a middle bottom is chosen, the shelf prints no text at all.
    EXPECT_TRUE(PrintTexts(shelf).empty());
    // The choice is made in the same scene and settled again, so the second run has to pick it up
    // and add the label.
    shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
    Settle(s);
    const auto texts = PrintTexts(shelf);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ZWB");
}

// ---------------------------------------------------------------------------
// VAZ

TEST_F(LineShelfTest, VazShelfAndGlassShelf) {
    // setBack is how far the board starts behind the front: 5 for the glass shelf, which makes it
    // DEPTH - 5 = 575 deep. conflict is expected only for glass in front of a cabinet without a
    // back wall.
    struct Case {
        const char* typeCode;
        const char* backWall;  // finish 533 of the cabinet
        double setBack;
        const char* article;
        bool conflict;
        const char* label;
    } cases[] = {
        {"TABLAR", "Front_mit_Rueckwand", 0, "VT-1", false, "TAB"},
        {"TABLAR", "Front_ohne_Rueckwand", 0, "VT-1", false, "TAB"},
        {"GLASTABLAR", "Front_mit_Rueckwand", 5, "VG-1", false, "GTB"},
        {"GLASTABLAR", "Front_ohne_Rueckwand", 5, "VG-1", true, "GTB"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.typeCode) + " / " + k.backWall);
        pelvok_test::ResetHost();
        FittingScene s;
        // The back-wall finish goes on the cabinet piece before the shelf is created, so the first
        // run already sees it.
        s.piece->AddString(FinishIndex(533), k.backWall, true);
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_VAZ, X, Z, W, T, k.typeCode);
        Settle(s);
        CPO_QZ* board = shelf->GetChildAt(84845, 4545);
        // The VAZ board is inset 1 on each side: x 1 and width W - 2 = 598.
        pelvok_test::ExpectBox(board, 1, k.setBack, 0, W - 2, DEPTH - k.setBack, T);
        // The assembly name is built from the type code, for example "Grafik_GLASTABLAR".
        EXPECT_EQ(board->GetStringLocal(val::ASSEMBLY_NAME, ""), std::string("Grafik_") + k.typeCode);
        CPO_QZ* sur = shelf->GetChildAt(7465, 25);
        EXPECT_EQ(Article(sur), k.article);
        ASSERT_NE(sur, nullptr);
        // The ordered depth equals the board's depth after the set-back, 575 for glass and 580
        // otherwise.
        EXPECT_NEAR(sur->GetDoubleTemp(val::TMP_DIM_Y, 0), DEPTH - k.setBack, 1e-9);
        EXPECT_EQ(sur->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
        // Placed all the same, with the conflict.
        EXPECT_EQ(HasConflict(shelf, keys::GLASBODEN_OHNE_RUECKWAND_FRONT_NICHT_PLATZIERBAR), k.conflict);
        // Unlike the TELSAN shelf, the VAZ shelf does have a pick box.
        EXPECT_TRUE(HasPickBox(shelf, 1));

        const auto texts = PrintTexts(shelf);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, k.label);
        // The label is printed at size 2 at x 2 and height T + 17 = 36 in the shelf's frame.
        EXPECT_DOUBLE_EQ(texts[0].textSize, 2);
        EXPECT_NEAR(texts[0].points[0].x, 2, 1e-9);
        EXPECT_NEAR(texts[0].points[0].z, T + 17, 1e-9);
        EXPECT_TRUE(PrintTexts(shelf, 51).empty());
    }
}

TEST_F(LineShelfTest, VazShelfWithoutArticleReports) {
    FittingScene s;
    // The shelf is 650 wide, a size the catalogue has no VAZ article for.
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_VAZ, X, Z, W + 50, T, "TABLAR");
    Settle(s);
    EXPECT_TRUE(HasConflict(shelf, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    // No surcharge child is built, but the board at the next line is still there.
    EXPECT_EQ(shelf->GetChildAt(7465, 25), nullptr);
    EXPECT_NE(shelf->GetChildAt(84845, 4545), nullptr);
}

// ---------------------------------------------------------------------------
// MOXA

TEST_F(LineShelfTest, MoxaNumberEndingInFiIsOrderedWithoutIt) {
    // ordered is the number sent with the order and whole is the full catalogue number. MX-12FI is
    // ordered as MX-12, and MX-13 has no ending to drop.
    struct Case {
        const char* typeCode;
        const char* ordered;
        const char* whole;
    } cases[] = {{"MX", "MX-12", "MX-12FI"}, {"MX_B", "MX-13", "MX-13"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typeCode);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_MOXA, X, Z, W, T, k.typeCode);
        Settle(s);
        // The finish 500 option is offered on every MOXA shelf, whichever type code it has.
        EXPECT_TRUE(shelf->IfIsKey(FinishIndex(500)));
        // The MOXA board is inset 0.5 on each side, making it W - 1 = 599 wide; the ordered width
        // at the surcharge check matches it.
        pelvok_test::ExpectBox(shelf->GetChildAt(1, 0), 0.5, 0, 0, W - 1, DEPTH, T);
        CPO_QZ* sur = shelf->GetChildAt(5465, 165);
        ASSERT_NE(sur, nullptr);
        EXPECT_EQ(Article(sur), k.ordered);
        EXPECT_EQ(sur->GetStringLocal(val::COMPOSITION_TEXT, ""), k.whole);
        EXPECT_EQ(sur->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
        EXPECT_NEAR(sur->GetDoubleTemp(val::TMP_DIM_X, 0), W - 1, 1e-9);
        // The cabinet piece records the shortened number, not the composition text.
        EXPECT_EQ(s.piece->F_GS(pelvok::shelf::BODEN_ARTNR_S, ""), k.ordered);
        // Only its contact box, no pick box.
        EXPECT_FALSE(HasPickBox(shelf, 1));
        EXPECT_FALSE(shelf->GetContactBoxes().empty());
    }
}

TEST_F(LineShelfTest, MoxaShelfWithoutArticleKeepsTheCabinetsNumber) {
    FittingScene s;
    // A value is written on the cabinet first, to show that a shelf without an article does not
    // overwrite it.
    s.piece->F_SS(pelvok::shelf::BODEN_ARTNR_S, "EARLIER");
    // The shelf is 650 wide, a size for which no MOXA article exists.
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_MOXA, X, Z, W + 50, T, "MX");
    Settle(s);
    EXPECT_TRUE(HasConflict(shelf, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_EQ(shelf->GetChildAt(5465, 165), nullptr);
    EXPECT_EQ(s.piece->F_GS(pelvok::shelf::BODEN_ARTNR_S, ""), "EARLIER");
}

// All three lines, a spacer block beside the TELSAN shelf and the cabinet's back-wall finish are
// combined, so that one rerun covers every branch shown above.
TEST_F(LineShelfTest, SecondRunChangesNothing) {
    FittingScene s;
    s.piece->AddString(FinishIndex(533), "Front_ohne_Rueckwand", true);
    CPO_QZ* telsan = s.Interior(cls::C_FI_EINLEGEBODEN_TELSAN, X, 100, W, T, "ZB_KS");
    telsan->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "Stange", true);
    // The block at z 50, 300 high, overlaps the TELSAN shelf at z 100 and so shortens it on the
    // first run.
    s.Box(mark::SPACER_BLOCK, X, FittingScene::FRONT_DEPTH, 50, 59, DEPTH, 300);
    s.Interior(cls::C_FI_EINLEGEBODEN_VAZ, X, 600, W, T, "GLASTABLAR");
    s.Interior(cls::C_FI_EINLEGEBODEN_MOXA, X, 1000, W, T, "MX");
    Settle(s);
    // SecondRunChanges returns a text of what a further run changed; an empty string means the
    // tree came out the same.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
