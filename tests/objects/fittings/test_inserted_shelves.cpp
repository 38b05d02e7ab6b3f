// The board shelves C_FI_EINLEGEBODEN and C_FI_EINLEGEBODEN_DREN: the article
// width beside middle sides, the middle-bottom choice behind the fronts, glass
// shelves, colour groups, depth addition and search text, the extra part and
// its offer, the sideboard order, missing articles, the switched-off shelf,
// missing context objects, the front-view label and repeatable runs.
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/shelf_common.h"
#include "tests/objects/fittings/shelf_fixture.h"

namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace opt = pelvok::opt;
namespace keys = pelvok::keys;
namespace feat = pelvok::feat;
using fitting_test::FittingScene;
using pelvok_test::HasConflict;
using shelf_test::FinishIndex;

namespace {

// The interior fitting is 580 deep; shelves stand at x 200, 600 wide, 19 thick.
constexpr double X = 200, Z = 800, W = 600, T = 19, DEPTH = 580;
// Middle sides whose faces touch the shelf's left and right edge.
constexpr double LEFT_SIDE = X - 9.5, RIGHT_SIDE = X + W + 9.5;
// The value of SHELF_AS_MIDDLE_BOTTOM that asks for a middle bottom; any other value is searched
// as it stands.
const std::string MB = "MITTELBODEN";

// The helpers fetch fixed children of a shelf; null means the part was not built, which many tests
// check.
class BoardShelfTest : public shelf_test::ShelfTest {
protected:
    static CPO_QZ* Board(CPO_QZ* shelf) { return shelf->GetChildAt(1, 0); }
    static CPO_QZ* Passage(CPO_QZ* shelf) { return shelf->GetChildAt(98485, 415); }
    static CPO_QZ* Surcharge(CPO_QZ* shelf) { return shelf->GetChildAt(8464, 1255); }
    static CPO_QZ* Extra(CPO_QZ* shelf) { return shelf->GetChildAt(846, 1221); }
    static CPO_QZ* ExtraSurcharge(CPO_QZ* shelf) { return shelf->GetChildAt(554, 6545); }
    // Reads the local mark the shelf's run writes; 1 means the shelf became a middle bottom, and a
    // missing mark counts as not.
    static bool IsMiddleBottom(const CPO_QZ* shelf) {
        return shelf->GetLongLocal(val::SHELF_IS_MIDDLE_BOTTOM, 0) == 1;
    }
};

// ---------------------------------------------------------------------------
// Article width

struct WidthCase {
    // One shelf class and type code, middle sides on either edge, and the article its width must
    // select.
    const char* name;
    long classId;
    const char* typeCode;
    bool left, right;
    const char* article;
};

// The article width is the shelf width plus an allowance on each side, and it differs from the
// ordered board size.
TEST_F(BoardShelfTest, ArticleWidthGrowsTowardsTheSidesItRestsOn) {
    // Plain: thickness 19 less gap 3 on each side, halved beside a middle
    // side, less 1. DREN: the thickness 12.4 on each side, halved likewise.
    const WidthCase cases[] = {
        {"plain, no middle side: +31", cls::C_FI_EINLEGEBODEN, "EB", false, false, "EB-631"},
        {"plain, middle side left: +23", cls::C_FI_EINLEGEBODEN, "EB", true, false, "EB-623"},
        {"plain, middle side right: +23", cls::C_FI_EINLEGEBODEN, "EB", false, true, "EB-623"},
        {"plain, middle sides both: +15", cls::C_FI_EINLEGEBODEN, "EB", true, true, "EB-615"},
        {"DREN, no middle side: +24.8 rounded", cls::C_FI_EINLEGEBODEN_DREN, "ZB", false, false, "ZB-625"},
        {"DREN, middle side left: +18.6 rounded", cls::C_FI_EINLEGEBODEN_DREN, "ZB", true, false, "ZB-619"},
        {"DREN, middle sides both: +12.4 rounded", cls::C_FI_EINLEGEBODEN_DREN, "ZB", true, true, "ZB-612"},
    };
    // Worked plain case, no middle side: 600 + 16 + 16 − 1 = 631; left only: 600 + 8 + 16 − 1 =
    // 623. DREN with one side: 600 + 6.2 + 12.4 = 618.6, which rounds to 619.
    for (const WidthCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* shelf = s.Interior(k.classId, X, Z, W, T, k.typeCode);
        // LEFT_SIDE and RIGHT_SIDE put each side's face on the shelf edge, so the half allowance
        // applies there.
        if (k.left) s.MiddleSide(LEFT_SIDE);
        if (k.right) s.MiddleSide(RIGHT_SIDE);
        Settle(s);
        EXPECT_EQ(Article(Surcharge(shelf)), k.article);
        // The cabinet carries the shelf's article number too, and it must match the surcharge.
        EXPECT_EQ(s.piece->F_GS(pelvok::shelf::BODEN_ARTNR_S, ""), k.article);
        EXPECT_FALSE(HasConflict(shelf, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        // The board itself is 1 narrower than the shelf and stands 0.5 in.
        pelvok_test::ExpectBox(Board(shelf), 0.5, 0, 0, W - 1, DEPTH, T);
        EXPECT_EQ(Board(shelf)->GetStringLocal(val::ASSEMBLY_NAME, ""), k.typeCode);
        // The surcharge orders the board's own size, W − 1 = 599, while the article number says
        // 631.
        EXPECT_NEAR(Surcharge(shelf)->GetDoubleTemp(val::TMP_DIM_X, 0), W - 1, 1e-9);
        EXPECT_NEAR(Surcharge(shelf)->GetDoubleTemp(val::TMP_DIM_Y, 0), DEPTH, 1e-9);
        EXPECT_NEAR(Surcharge(shelf)->GetDoubleTemp(val::TMP_DIM_Z, 0), T, 1e-9);
        // Type 0 in a plain carcase; the sideboard test expects 1.
        EXPECT_EQ(Surcharge(shelf)->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
    }
}

// ---------------------------------------------------------------------------
// Middle bottom

struct MiddleBottomCase {
    // A shelf with the middle-bottom choice set, an optional front in front of it, and the board
    // box and article expected.
    const char* name;
    long classId;
    const char* typeCode;
    long front;  // front fitting standing in front of the shelf, 0 for none
    bool middleBottom;
    double boardX, boardWidth, boardY;
    const char* article;
};

// The mark holds with nothing in front or behind a hinged door of the right line; a flap, or glass
// behind a plain hinged door, takes it away.
TEST_F(BoardShelfTest, ChosenMiddleBottomOnlyBehindAHingedDoorOrWithNothingInFront) {
    const MiddleBottomCase cases[] = {
        {"nothing in front", cls::C_FI_EINLEGEBODEN, "EB", 0, true, 0, W, 0, "MB-631"},
        {"behind a hinged door", cls::C_FI_EINLEGEBODEN, "EB", cls::C_FI_DREHTUER, true, 0, W, 0, "MB-631"},
        {"behind a flap", cls::C_FI_EINLEGEBODEN, "EB", cls::C_FI_KLAPPE, false, 0.5, W - 1, 0, "EB-631"},
        {"glass with nothing in front", cls::C_FI_EINLEGEBODEN, "GLASBODEN", 0, true, 0, W - 2, 4, "MB-631"},
        {"glass behind a hinged door", cls::C_FI_EINLEGEBODEN, "GLASBODEN", cls::C_FI_DREHTUER, false, 1, W - 3, 4,
         "GB-631"},
        {"DREN, nothing in front", cls::C_FI_EINLEGEBODEN_DREN, "ZB", 0, true, 0, W, 0, "MB-625"},
        {"DREN, behind a DREN hinged door (13 back)", cls::C_FI_EINLEGEBODEN_DREN, "ZB", cls::C_FI_DREHTUER_DREN,
         true, 0, W, 13, "MB-625"},
        {"DREN, behind a DREN flap (13 back)", cls::C_FI_EINLEGEBODEN_DREN, "ZB", cls::C_FI_KLAPPE_DREN, false, 0.5,
         W - 1, 13, "ZB-625"},
        {"DREN, a plain hinged door is no DREN front", cls::C_FI_EINLEGEBODEN_DREN, "ZB", cls::C_FI_DREHTUER, true, 0,
         W, 0, "MB-625"},
    };
    // A middle bottom fills the full width W at x 0 with article MB; otherwise the board is the
    // plain or glass one. Glass stands 4 back, and a DREN front of the shelf's line sets the board
    // 13 back.
    for (const MiddleBottomCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* shelf = s.Interior(k.classId, X, Z, W, T, k.typeCode);
        // The choice is stored before the run in every case, so any case without the mark shows
        // the front taking it away.
        shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
        // The front spans the shelf's width and the full height 2000, so it stands in front of the
        // shelf.
        if (k.front) s.Front(k.front, X, 0, W, 2000, "FR");
        Settle(s);
        EXPECT_EQ(IsMiddleBottom(shelf), k.middleBottom);
        // Offered only where the shelf may become a middle bottom; the choice stays.
        EXPECT_EQ(shelf->IfIsKey(opt::SHELF_AS_MIDDLE_BOTTOM), k.middleBottom);
        EXPECT_EQ(shelf->GetStringLocal(opt::SHELF_AS_MIDDLE_BOTTOM, ""), MB);
        CPO_QZ* board = Board(shelf);
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR(board->GetPosX(), k.boardX, 1e-9);
        EXPECT_NEAR(board->GetDimX(), k.boardWidth, 1e-9);
        EXPECT_NEAR(board->GetPosY(), k.boardY, 1e-9);
        // The board gives up its set-back from the front, so its rear stays at DEPTH.
        EXPECT_NEAR(board->GetDimY(), DEPTH - k.boardY, 1e-9);
        EXPECT_EQ(Article(Surcharge(shelf)), k.article);
    }
}

// One shelf, run by run: the mark and the article follow the current choice and the current front.
TEST_F(BoardShelfTest, MiddleBottomMarkFollowsTheChoiceOnEveryRun) {
    FittingScene s;
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    Settle(s);
    // With nothing in front the choice is offered before anything is chosen.
    EXPECT_TRUE(shelf->IfIsKey(opt::SHELF_AS_MIDDLE_BOTTOM));
    EXPECT_FALSE(IsMiddleBottom(shelf));
    EXPECT_EQ(Article(Surcharge(shelf)), "EB-631");

    shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
    Settle(s);
    EXPECT_TRUE(IsMiddleBottom(shelf));
    EXPECT_EQ(Article(Surcharge(shelf)), "MB-631");

    // Another choice than the middle bottom is searched as it is, and the mark goes.
    shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, "EB", true);
    Settle(s);
    EXPECT_FALSE(IsMiddleBottom(shelf));
    EXPECT_EQ(Article(Surcharge(shelf)), "EB-631");

    // A flap set in front later takes the mark away and the offer with it.
    shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
    Settle(s);
    ASSERT_TRUE(IsMiddleBottom(shelf));
    // A flap placed later removes the mark on the next run, although MB is still stored.
    s.Front(cls::C_FI_KLAPPE, X, 0, W, 2000, "FR");
    Settle(s);
    EXPECT_FALSE(IsMiddleBottom(shelf));
    EXPECT_FALSE(shelf->IfIsKey(opt::SHELF_AS_MIDDLE_BOTTOM));
}

// ---------------------------------------------------------------------------
// Glass

TEST_F(BoardShelfTest, GlassShelfBehindAGlassDoorIsSetBackAndPricedAsClearGlass) {
    // The cabinet class the glass shelf stands in; in all three the same set-back and glass
    // article apply.
    struct Case {
        const char* name;
        long cabinetClass;  // 0: a plain carcase
    } cases[] = {{"carcase", 0}, {"sideboard", cls::C_PO_SIDEBOARD}, {"DREN sideboard", cls::C_PO_SIDEBOARD_DREN}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // Turns the piece into a sideboard in place.
        if (k.cabinetClass) s.piece->SetClassId(k.cabinetClass);
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "GLASBODEN");
        // The shelf's own colour is Weiss, yet the surcharge orders "Glas_klar".
        shelf->AddString(FinishIndex(525), "Weiss", true);
        // A glass door at the shelf's place, which sets the glass shelf back.
        s.Front(cls::C_FI_DREHTUER, X, 0, W, 2000, "DT_GLAS");
        Settle(s);
        // 10 behind the glass door, 4 more for the glass, 1 in from each side.
        pelvok_test::ExpectBox(Board(shelf), 1, 14, 0, W - 3, DEPTH - 14, T);
        // A glass shelf gets no cable passage and no extra-part offer.
        EXPECT_EQ(Passage(shelf), nullptr);
        EXPECT_FALSE(shelf->IfIsKey(opt::FLOOR_INLAY));
        CPO_QZ* sur = Surcharge(shelf);
        ASSERT_NE(sur, nullptr);
        EXPECT_EQ(Article(sur), "GB-631");
        EXPECT_EQ(sur->GetStringLocal(FinishIndex(525), ""), "Glas_klar");
        // Glass is priced in group 3, and with type 0 even in a sideboard, unlike the board shelf
        // there.
        EXPECT_EQ(sur->GetLongLocal(val::PRICE_GROUP, 0), 3);
        EXPECT_EQ(sur->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
    }
}

// In a sideboard the board is ordered by size alone, with surcharge type 1 and no colour; in a
// carcase the same shelf passes on its colour and key.
TEST_F(BoardShelfTest, SideboardOrdersTheBoardSizedWithoutColour) {
    FittingScene s;
    s.piece->SetClassId(cls::C_PO_SIDEBOARD);
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    shelf->AddString(FinishIndex(525), "Weiss", true);
    Settle(s);
    CPO_QZ* sur = Surcharge(shelf);
    ASSERT_NE(sur, nullptr);
    EXPECT_EQ(Article(sur), "EB-631");
    EXPECT_EQ(sur->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
    EXPECT_EQ(sur->GetStringLocal(FinishIndex(525), "<none>"), "<none>");
    EXPECT_FALSE(sur->IfIsKey(FinishIndex(525)));

    // The same shelf in a carcase carries its colour and the article's keys.
    pelvok_test::ResetHost();
    FittingScene c;
    CPO_QZ* plain = c.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    plain->AddString(FinishIndex(525), "Weiss", true);
    Settle(c);
    EXPECT_EQ(Surcharge(plain)->GetStringLocal(FinishIndex(525), ""), "Weiss");
    EXPECT_TRUE(Surcharge(plain)->IfIsKey(FinishIndex(525)));
}

// ---------------------------------------------------------------------------
// Colour group, depth addition, search text

TEST_F(BoardShelfTest, TextureSuffixFollowsTheColourGroup) {
    // The shelf colour and the cabinet's inner colour, with the feature suffix and the colour
    // written to the surcharge.
    struct Case {
        const char* colour;
        const char* cabinetInner;  // finish 505 of the cabinet
        const char* suffix;
        const char* ordered;  // colour written on the surcharge
    } cases[] = {
        {"Weiss", "Grau", "_HELL", "Weiss"},
        {"Eiche", "Grau", "", "Eiche"},
        {"Korpusinnenfarbe", "Grau", "_Innenfarbe_DUNKEL", "Grau"},
        {"Korpusinnenfarbe", "Blau", "_Innenfarbe_", "Blau"},
    };
    // "Korpusinnenfarbe" orders the cabinet's finish 505 in place of itself; Grau falls into a
    // group and Blau into none, which leaves the suffix ending in "_".
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.colour) + " / " + k.cabinetInner);
        pelvok_test::ResetHost();
        FittingScene s;
        s.piece->AddString(FinishIndex(505), k.cabinetInner, true);
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
        shelf->AddString(FinishIndex(525), k.colour, true);
        Settle(s);
        EXPECT_TRUE(shelf->IfIsKey(FinishIndex(525)));
        EXPECT_EQ(shelf->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), k.suffix);
        EXPECT_EQ(Surcharge(shelf)->GetStringLocal(FinishIndex(525), ""), k.ordered);
    }
}

// The DREN shelf stores its colour under finish 500 and not 525, and orders "Korpusinnenfarbe" as
// it stands with no suffix; the cabinet's Grau is not substituted.
TEST_F(BoardShelfTest, DrenShelfTakesTheCarcaseColourWithoutInnerColourRule) {
    FittingScene s;
    s.piece->AddString(FinishIndex(505), "Grau", true);
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN_DREN, X, Z, W, T, "ZB");
    shelf->AddString(FinishIndex(500), "Korpusinnenfarbe", true);
    Settle(s);
    EXPECT_TRUE(shelf->IfIsKey(FinishIndex(500)));
    EXPECT_FALSE(shelf->IfIsKey(FinishIndex(525)));
    EXPECT_EQ(shelf->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), "");
    EXPECT_EQ(Surcharge(shelf)->GetStringLocal(FinishIndex(500), ""), "Korpusinnenfarbe");
    // No extra part in the DREN line, however shallow.
    EXPECT_FALSE(shelf->IfIsKey(opt::FLOOR_INLAY));
}

// Under the variant "TIEF" the EB board grows 8 deep, while the EB_S board and the DREN board stay
// at DEPTH.
TEST_F(BoardShelfTest, DepthAdditionByCarcaseVariantAndAlternativeSearchText) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "TIEF", true);
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    // Placed 400 higher so the two shelves do not overlap.
    CPO_QZ* other = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z + 400, W, T, "EB_S");
    Settle(s);
    EXPECT_NEAR(Board(shelf)->GetDimY(), DEPTH + 8, 1e-9);
    // The type code names the assembly; the table's search text finds the article.
    EXPECT_EQ(Board(other)->GetStringLocal(val::ASSEMBLY_NAME, ""), "EB_S");
    EXPECT_NEAR(Board(other)->GetDimY(), DEPTH, 1e-9);
    // Although the type code is EB_S, the article is EB-631, found through the table's search
    // text.
    EXPECT_EQ(Article(Surcharge(other)), "EB-631");

    // The DREN shelf takes no depth addition.
    CPO_QZ* dren = s.Interior(cls::C_FI_EINLEGEBODEN_DREN, X, Z + 800, W, T, "EB");
    Settle(s);
    EXPECT_NEAR(Board(dren)->GetDimY(), DEPTH, 1e-9);
}

// The cable passage is 20 in from each edge: W − 40 = 560 wide, DEPTH − 40 = 540 deep, starting 1
// above the board's top at z T + 1.
TEST_F(BoardShelfTest, CablePassageAreaLiesUprightOnTheBoard) {
    FittingScene s;
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    Settle(s);
    CPO_QZ* passage = Passage(shelf);
    pelvok_test::ExpectBox(passage, 20, 20, T + 1, W - 40, T + 2, DEPTH - 40);
    EXPECT_EQ(passage->GetStringLocal(val::ASSEMBLY_NAME, ""), "Kabeldurchlassbereich");
    // The −90 turn about X is why the depth comes third in the expected box and T + 2 second.
    EXPECT_DOUBLE_EQ(passage->GetRotX(), -90);
}

// ---------------------------------------------------------------------------
// Extra part

TEST_F(BoardShelfTest, ExtraPartIsOfferedOnShallowBoardsOnly) {
    // The carcase variant sets the board depth through the depth addition; width and whether the
    // extra part is offered are the other columns.
    struct Case {
        const char* name;
        const char* variant;  // carcase variant, selects the depth addition
        double width;
        bool offered;
    } cases[] = {
        {"400.9 deep", "KURZ", 600, true},
        {"400.9 deep, 300 wide", "KURZ", 300, true},
        {"400.9 deep, 900 wide", "KURZ", 900, true},
        {"401 deep", "KURZ401", 600, false},
        {"401 deep, 300 wide", "KURZ401", 300, false},
        {"580 deep", "", 600, false},
    };
    // Offered at 400.9 deep and not at 401, at any of the widths tried, so only depth decides.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        s.piece->AddString(FinishIndex(501), k.variant, true);
        // Placed at x 50 so that the 900-wide shelf fits as well.
        CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, 50, Z, k.width, T, "EB");
        // The choice is stored before the run in every case, so the cases without the offer show
        // it being withheld.
        shelf->AddString(opt::FLOOR_INLAY, "Einlage", true);
        Settle(s);
        EXPECT_EQ(shelf->IfIsKey(opt::FLOOR_INLAY), k.offered);
        EXPECT_EQ(Extra(shelf) != nullptr, k.offered);
        EXPECT_EQ(ExtraSurcharge(shelf) != nullptr, k.offered);
        // The choice stays stored either way.
        EXPECT_EQ(shelf->GetStringLocal(opt::FLOOR_INLAY, ""), "Einlage");
        if (k.offered) {
            // The extra part takes the board's width, width − 1, and depth, 400.9.
            const double b = k.width - 1, d = 400.9;
            // It lies on the board, starting at z T, and is 6 thick.
            pelvok_test::ExpectBox(Extra(shelf), 0, 0, T, b, d, 6);
            EXPECT_EQ(Article(ExtraSurcharge(shelf)), "EL-1");
            EXPECT_NEAR(ExtraSurcharge(shelf)->GetDoubleTemp(val::TMP_DIM_X, 0), b, 1e-9);
            EXPECT_NEAR(ExtraSurcharge(shelf)->GetDoubleTemp(val::TMP_DIM_Y, 0), d, 1e-9);
            EXPECT_NEAR(ExtraSurcharge(shelf)->GetDoubleTemp(val::TMP_DIM_Z, 0), 6, 1e-9);
        }
    }
}

// The extra part is removed when the board grows to 401 and comes back at 400.9, since the choice
// stays stored; a glass type code removes it as well.
TEST_F(BoardShelfTest, ExtraPartGoesWhenTheShelfBecomesGlassOrTooDeep) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "KURZ", true);
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    shelf->AddString(opt::FLOOR_INLAY, "Einlage", true);
    Settle(s);
    ASSERT_NE(Extra(shelf), nullptr);

    // Deeper: no offer, no part, no surcharge; the choice waits.
    s.piece->AddString(FinishIndex(501), "KURZ401", true);
    Settle(s);
    EXPECT_FALSE(shelf->IfIsKey(opt::FLOOR_INLAY));
    EXPECT_EQ(Extra(shelf), nullptr);
    EXPECT_EQ(ExtraSurcharge(shelf), nullptr);

    // Shallow again: the stored choice comes back with the offer.
    s.piece->AddString(FinishIndex(501), "KURZ", true);
    Settle(s);
    EXPECT_TRUE(shelf->IfIsKey(opt::FLOOR_INLAY));
    EXPECT_NE(Extra(shelf), nullptr);

    // Glass: withdrawn as well.
    FittingScene::InsertOf(shelf)->AddString(val::TYPE_CODE, "GLASBODEN", true);
    Settle(s);
    EXPECT_FALSE(shelf->IfIsKey(opt::FLOOR_INLAY));
    EXPECT_EQ(Extra(shelf), nullptr);
}

// A choice with no table row still builds the part, at 4 thick; the conflict goes on the extra
// part alone and no extra surcharge is made.
TEST_F(BoardShelfTest, ExtraPartWithoutArticleReportsOnItsAssembly) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "KURZ", true);
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    shelf->AddString(opt::FLOOR_INLAY, "Einlage_Unbekannt", true);
    Settle(s);
    CPO_QZ* extra = Extra(shelf);
    ASSERT_NE(extra, nullptr);
    // Without a row the part is 4 thick.
    EXPECT_NEAR(extra->GetDimZ(), 4, 1e-9);
    EXPECT_TRUE(HasConflict(extra, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_FALSE(HasConflict(shelf, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(ExtraSurcharge(shelf), nullptr);
}

// ---------------------------------------------------------------------------
// Failures and context

TEST_F(BoardShelfTest, MissingArticleReportsAndKeepsTheCabinetsEarlierNumber) {
    // At W + 100 = 700 neither class finds an article: a conflict is raised, no surcharge is
    // built, and the cabinet keeps its earlier number.
    for (long classId : {cls::C_FI_EINLEGEBODEN, cls::C_FI_EINLEGEBODEN_DREN}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        // An article number set in advance on the cabinet, which the failed search must leave
        // alone.
        s.piece->F_SS(pelvok::shelf::BODEN_ARTNR_S, "EARLIER");
        CPO_QZ* shelf = s.Interior(classId, X, Z, W + 100, T, "EB");
        Settle(s);
        EXPECT_TRUE(HasConflict(shelf, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        EXPECT_EQ(Surcharge(shelf), nullptr);
        EXPECT_EQ(s.piece->F_GS(pelvok::shelf::BODEN_ARTNR_S, ""), "EARLIER");
        // The board is built all the same.
        EXPECT_NE(Board(shelf), nullptr);
    }
}

// A drawer placed in front of a middle-bottom shelf stops its run: nothing is built or ordered,
// yet the mark, suffix and cabinet article stay from the run before.
TEST_F(BoardShelfTest, ShelfBehindADrawerBuildsNothingAndKeepsItsValues) {
    FittingScene s;
    CPO_QZ* shelf = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
    shelf->AddString(FinishIndex(525), "Weiss", true);
    Settle(s);
    ASSERT_TRUE(IsMiddleBottom(shelf));
    ASSERT_NE(Surcharge(shelf), nullptr);

    // The drawer spans z 700 to 1000, across the shelf at 800.
    s.Front(cls::C_FI_SCHUBKASTEN, X, Z - 100, W, 300, "SK");
    Settle(s);
    // Nothing is built or ordered behind the drawer ...
    EXPECT_EQ(Board(shelf), nullptr);
    EXPECT_EQ(Surcharge(shelf), nullptr);
    // Contact boxes are removed along with the board.
    EXPECT_TRUE(shelf->GetContactBoxes().empty());
    // ... and the values of its last run stay as they were.
    EXPECT_TRUE(IsMiddleBottom(shelf));
    // "_HELL" from Weiss and MB-631 from the middle bottom, both written on the run before the
    // drawer.
    EXPECT_EQ(shelf->F_GS(feat::BG_TEXTURES_ZUSATZ_S, ""), "_HELL");
    EXPECT_EQ(s.piece->F_GS(pelvok::shelf::BODEN_ARTNR_S, ""), "MB-631");
}

// Each class, the sliding door included, placed outside any area must run without throwing, build
// nothing, keep no contact boxes and log no error.
TEST_F(BoardShelfTest, ShelfOutsideAnAreaBuildsNothing) {
    for (long classId : {cls::C_FI_EINLEGEBODEN, cls::C_FI_EINLEGEBODEN_DREN, cls::C_FI_EINLEGEBODEN_TELSAN,
                         cls::C_FI_EINLEGEBODEN_VAZ, cls::C_FI_EINLEGEBODEN_MOXA, cls::C_FI_SCHIEBETUER_VAZ}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* f = OutsideAnArea(s, classId);
        ASSERT_NE(f, nullptr);
        EXPECT_NO_THROW(Run(f));
        EXPECT_EQ(f->GetChildCount(), 0);
        EXPECT_TRUE(f->GetContactBoxes().empty());
        EXPECT_TRUE(QzHost::Instance().Logs().errorReports.empty());
    }
}

// ---------------------------------------------------------------------------
// Print label and repeatable runs

TEST_F(BoardShelfTest, MiddleBottomIsLabelledInTheFrontView) {
    // A shelf set as middle bottom or not, the view asked for, whether the print flag is set, and
    // the label expected.
    struct Case {
        const char* name;
        long classId;
        const char* typeCode;
        bool middleBottom;
        long viewKind;
        bool printOff;
        const char* label;  // "" for none
    } cases[] = {
        {"plain middle bottom", cls::C_FI_EINLEGEBODEN, "EB", true, 50, false, "MB"},
        {"DREN middle bottom", cls::C_FI_EINLEGEBODEN_DREN, "ZB", true, 50, false, "ZWB"},
        {"plain shelf", cls::C_FI_EINLEGEBODEN, "EB", false, 50, false, ""},
        {"another view", cls::C_FI_EINLEGEBODEN, "EB", true, 51, false, ""},
        {"print switched off", cls::C_FI_EINLEGEBODEN, "EB", true, 50, true, ""},
    };
    // A label appears only for a middle bottom in view 50 with the flag unset; "MB" for the plain
    // shelf, "ZWB" for DREN.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* shelf = s.Interior(k.classId, X, Z, W, T, k.typeCode);
        if (k.middleBottom) shelf->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
        // The flag under 13250 is stored before Settle, so it is already present when the shelf
        // runs.
        if (k.printOff) shelf->AddLong(13250, 1, true);
        Settle(s);
        // The print texts of the shelf for the chosen view.
        const auto texts = PrintTexts(shelf, k.viewKind);
        if (std::string(k.label).empty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, k.label);
        EXPECT_DOUBLE_EQ(texts[0].textSize, 1.5);
        ASSERT_EQ(texts[0].points.size(), 3u);
        // Worked shift: x = 600 / 2 − 150 = 150 and z = 2 · 19 + 2 = 40.
        const CQzPoint3D shift(W / 2 - 150, 0, 2 * T + 2);
        EXPECT_NEAR(texts[0].points[0].x, shift.x, 1e-9);
        EXPECT_NEAR(texts[0].points[0].z, shift.z, 1e-9);
        // The second and third points are the shelf's P2 and P3 moved by the same shift as the
        // first.
        EXPECT_NEAR(texts[0].points[1].x, shelf->GetP2().x + shift.x, 1e-9);
        EXPECT_NEAR(texts[0].points[2].z, shelf->GetP3().z + shift.z, 1e-9);
    }
}

// A scene mixing a middle bottom with an extra part beside a middle side, a glass shelf behind a
// glass door and a DREN shelf, which a second run must leave unchanged.
TEST_F(BoardShelfTest, SecondRunChangesNothing) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "KURZ", true);
    s.MiddleSide(LEFT_SIDE);
    CPO_QZ* mb = s.Interior(cls::C_FI_EINLEGEBODEN, X, Z, W, T, "EB");
    mb->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, MB, true);
    mb->AddString(opt::FLOOR_INLAY, "Einlage", true);
    s.Interior(cls::C_FI_EINLEGEBODEN, X, Z + 400, W, T, "GLASBODEN");
    s.Interior(cls::C_FI_EINLEGEBODEN_DREN, X, Z + 800, W, T, "ZB");
    s.Front(cls::C_FI_DREHTUER, X, 0, W, 2000, "DT_GLAS");
    Settle(s);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
