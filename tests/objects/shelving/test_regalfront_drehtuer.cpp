// Hinged-door and flap fronts of the shelving system: width to the next side,
// depth from the boards, hinge and double door, front types and their
// compartment, articles and surcharges, print codes and the drop on a board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fronts_fixture.h"

using namespace fronts_test;

namespace {

// Tests hinged-door and flap fronts, mostly in a bay built by the fixture's MakeBay. A test loads
// the catalogue, sets a front type, size or option, settles the host and then reads the front's
// stored values, the child boxes at fixed key pairs, the genline requests, the assembly names and
// the print entries. The helpers below name the child slots the tests read and write the front
// type as a finish string. Each table case resets the host first, so parts and values from an
// earlier case cannot carry over. Several tests end by checking that a further update pass reports
// no changes.
class RegalfrontDrehtuer : public FrontsTest {};

constexpr long DOOR = cls::C_PO_VAZ_REGALFRONT_DREHTUER;
constexpr long FLAP = cls::C_PO_VAZ_REGALFRONT_KLAPPE;

// The compartment boxes behind the front are checked against the opening less the front's and
// back's allowances.
CPO_QZ* DoorCompartment(CPO_QZ* f) { return f->GetChildAt(58445, 154); }
CPO_QZ* FlapCompartment(CPO_QZ* f) { return f->GetChildAt(5445, 514); }
// The right leaf exists only for a double door, from 725 wide; every other case expects nullptr.
CPO_QZ* RightLeaf(CPO_QZ* f) { return f->GetChildAt(875454, 232); }
// The rear door exists only for both-sided door types and goes away when the type changes back.
CPO_QZ* RearDoor(CPO_QZ* f) { return f->GetChildAt(885454, 454); }
// A both-sided flap orders its rear face through this child.
CPO_QZ* RearFlap(CPO_QZ* f) { return f->GetChildAt(884545, 132); }

// The front type is stored locally under the finish key for VAZ_FRONTTYP.
void SetFrontType(CPO_QZ* f, const std::string& type) { f->AddString(FinishKey(finish::VAZ_FRONTTYP), type, true); }

// Prints into a view of the given kind with an identity matrix and keeps only the text entries.
// Kind 50 is the view that prints codes; kind 51 prints none.
std::vector<std::string> PrintTexts(CPO_QZ* f, long viewKind = 50) {
    CQzExportViewData view(viewKind);
    double m[4][4];
    CQzMath3D::Identity(m);
    f->EvaluateData4Print(&view, m);
    std::vector<std::string> out;
    for (const auto& e : view.GetGraphicObject()->Entries())
        if (e.kind == "text") out.push_back(e.text);
    return out;
}

}  // namespace

TEST_F(RegalfrontDrehtuer, ConstructorsWriteTheFamilyValues) {
    for (long id : {DOOR, FLAP}) {
        SCOPED_TRACE(id);
        CPO_QZ* f = Place(id, 0, 0, 0, 500, 19, 300);
        EXPECT_TRUE(f->IfIsKey(id));
        // Both front classes get piece kind code 63, and each of the four values 10773 to 10776 is
        // 1.
        EXPECT_EQ(f->GetLongLocal(val::PIECE_KIND_CODE, 0), 63);
        for (long flag : {10773L, 10774L, 10775L, 10776L}) EXPECT_EQ(f->GetLongLocal(flag, 0), 1) << flag;
    }
}

TEST_F(RegalfrontDrehtuer, ADoorBetweenSidesAndBoardsTakesTheOpeningAndItsArticle) {
    LoadCatalogue();
    Bay b = MakeBay(DOOR, "RF_DT", 600, 350);
    // The front starts 300 wide; the settle widens it to the opening of 600.
    b.front->SetDimX(300);  // the ray finds the right side
    SetFrontType(b.front, FRONT_WITH_BACK);
    Settle();
    CPO_QZ* f = b.front;
    EXPECT_DOUBLE_EQ(f->GetDimX(), 600);
    // The depth of 400 comes from the boards. The drawn Y addition of −(400 − 19) = −381 brings
    // the drawing back to the 19 thick front.
    EXPECT_DOUBLE_EQ(f->GetDimY(), 400);
    EXPECT_TRUE(f->RedBoxGetEntries().empty()) << f->RedBoxGetEntries().front();
    EXPECT_EQ(f->GetStringLocal(val::ARTICLE_NUMBER, ""), "DT-L");
    EXPECT_EQ(f->GetLongLocal(pelvok::val::HAS_ARTICLE, 0), 1);
    EXPECT_DOUBLE_EQ(f->GetDoubleLocal(pelvok::val::DRAWN_ADDITION_Y, 0), -(400 - 19));
    EXPECT_EQ(f->GetStringLocal(pelvok::val::ARTICLE_BLANK, ""), " ");
    EXPECT_EQ(f->GetLongLocal(pelvok::val::PLACEMENT_MODE, 0), 2);
    EXPECT_DOUBLE_EQ(f->F_GD(ffeat::DIMY_D, 0), 19);
    // Without a chosen hinge the door hinges left, so its article and graphic end in L.
    EXPECT_EQ(f->GetStringLocal(val::HINGE_LETTER, ""), "L");
    EXPECT_TRUE(f->IfIsKey(opt::DOOR_HINGE));
    EXPECT_EQ(AssemblyName(f, 1, 0), "RF_DT_L");
    // The compartment starts behind the 19 front and leaves 17 for the back wall: 400 − 17 − 19 =
    // 364 deep.
    ExpectBox(DoorCompartment(f), 0, 19, 0, 600, 400 - 17 - 19, 350);
    EXPECT_EQ(GenlineKeys(f), std::vector<std::string>{"V1_Rueckwand"});
    // The grid name V1_Raster_125 is stored under the value 10706.
    EXPECT_EQ(f->GetStringLocal(10706, ""), "V1_Raster_125");
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
}

// The ray to the next side: nearer than 100 leaves the width alone, nothing
// found gives the full search length.
TEST_F(RegalfrontDrehtuer, WidthComesFromTheRayToTheNextSide) {
    LoadCatalogue();
    struct Case {
        double sideAt;  // X of the side right of the front, 0: none
        double width;
    };
    // At exactly 100 the side counts as too near and the width stays 300; at 100.5 it is taken.
    // EXPECT_NEAR absorbs the .001 of the full search length.
    const std::vector<Case> cases = {{600, 600}, {100, 300}, {100.5, 100.5}, {0, 1200.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideAt);
        pelvok_test::ResetHost();
        if (c.sideAt > 0) Side(c.sideAt, 0, 400);
        CPO_QZ* f = Place(DOOR, 0, 0, 0, 300, 19, 350, "RF_DT");
        Run(f);
        EXPECT_NEAR(f->GetDimX(), c.width, 1e-9);
    }
}

// The depth is the smaller of the board below and the board above in every door case, and a flap
// gets at least 150 (120 gives 150).
TEST_F(RegalfrontDrehtuer, DepthIsTheDeepestBoardBelowCappedByABoardAboveAndAFlapIsAtLeast150) {
    LoadCatalogue();
    struct Case {
        long id;
        double below, above;
        double depth;
    };
    const std::vector<Case> cases = {
        {DOOR, 400, 400, 400}, {DOOR, 400, 300, 300}, {DOOR, 300, 400, 300}, {FLAP, 120, 120, 150}, {FLAP, 400, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        pelvok_test::ResetHost();
        // Sides at x 0 and 625, 400 deep, leave a 600 opening from x 25. The upper board at z 375
        // ends at 400, level with the sides' tops.
        Side(0, 0, 400, 400);
        Side(625, 0, 400, 400);
        Board(25, 0, 600, c.below);
        Board(25, 375, 600, c.above);
        // The front stands on the lower board's top at z 25 and fills the 350 up to the upper
        // board.
        CPO_QZ* f = Place(c.id, 25, 0, 25, 600, 19, 350, c.id == DOOR ? "RF_DT" : "RF_KL");
        Run(f);
        EXPECT_DOUBLE_EQ(f->GetDimY(), c.depth);
    }
}

TEST_F(RegalfrontDrehtuer, MissingSidesAndBoardsAreConflicts) {
    LoadCatalogue();
    // Only a left side and a lower board are placed, so both the side conflict and the board
    // conflict are expected.
    CPO_QZ* f = Place(DOOR, 25, 0, 25, 600, 19, 350, "RF_DT");
    Side(0, 0, 400);
    Board(25, 0, 600);
    Run(f);
    EXPECT_TRUE(HasConflict(f, keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG));
    EXPECT_TRUE(HasConflict(f, keys::BENOETIGT_OBEN_UNTEN_REGALBODEN));
}

// From 725 the door is double: no hinge option while it is (the choice is
// kept for a narrower door), a leaf article of half the width less the joint
// and a surcharge for the right leaf, counted twice on a both-sided front.
TEST_F(RegalfrontDrehtuer, WidthDecidesSingleOrDoubleDoor) {
    // Extra article rows DTD-L and DTD-R at height 350 give the double door something to find.
    LoadCatalogue({{"articles.csv", Article("0", "RF_DT", "Artikel", "0", "L", "350;350", "19;19", "*;*", "DTD-L") +
                                        Article("0", "RF_DT", "Artikel", "0", "R", "350;350", "19;19", "*;*", "DTD-R")}});
    struct Case {
        double width;
        std::string frontType;
        std::string article;
        const char* graphic;
        long leafCount;  // 0: no right leaf
    };
    const std::vector<Case> cases = {
        {724, FRONT_WITH_BACK, "DT-R", "RF_DT_R", 0},
        {725, FRONT_WITH_BACK, "DTD-L", "RF_DT_D", 1},
        {725, BOTH_SIDED, "DTD-L", "RF_DT_D_beidseitig", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        pelvok_test::ResetHost();
        Bay b = MakeBay(DOOR, "RF_DT", c.width, 350);
        SetFrontType(b.front, c.frontType);
        // Every case chooses the right hinge, so the single 724 door orders DT-R and draws
        // RF_DT_R.
        b.front->AddString(opt::DOOR_HINGE, "R", true);
        Settle();
        CPO_QZ* f = b.front;
        EXPECT_EQ(f->GetStringLocal(val::ARTICLE_NUMBER, ""), c.article);
        EXPECT_EQ(AssemblyName(f, 1, 0), c.graphic);
        const bool single = c.leafCount == 0;
        EXPECT_EQ(f->IfIsKey(opt::DOOR_HINGE), single);
        EXPECT_EQ(f->GetStringLocal(opt::DOOR_HINGE, ""), "R");  // the choice stays
        // The hinge letter is stored only for a single door, while the chosen option string stays
        // in every case.
        EXPECT_EQ(f->ExistsStringLocal(val::HINGE_LETTER), single);
        if (single) {
            EXPECT_EQ(RightLeaf(f), nullptr);
            EXPECT_FALSE(f->ExistsDoubleLocal(pelvok::val::DRAWN_ADDITION_X));
            continue;
        }
        ASSERT_NE(RightLeaf(f), nullptr);
        EXPECT_EQ(RightLeaf(f)->GetStringTemp(val::TMP_ARTICLE, ""), "DTD-R");
        // The leaf count is 1 on a front with back and 2 on a both-sided front.
        EXPECT_EQ(RightLeaf(f)->GetLongTemp(val::TMP_COUNT, 0), c.leafCount);
        // The tested leaf width is half the door: 362.5 for 725.
        EXPECT_DOUBLE_EQ(RightLeaf(f)->GetDoubleTemp(val::TMP_DIM_X, 0), c.width / 2);
        // Both 725 cases expect a drawn X addition of −350.
        EXPECT_DOUBLE_EQ(f->GetDoubleLocal(pelvok::val::DRAWN_ADDITION_X, 0), -350);
    }
}

TEST_F(RegalfrontDrehtuer, ANarrowedDoubleDoorOffersTheHingeAgainWithTheKeptChoice) {
    LoadCatalogue();
    Bay b = MakeBay(DOOR, "RF_DT", 800, 350);
    b.front->AddString(opt::DOOR_HINGE, "R", true);
    Settle();
    EXPECT_FALSE(b.front->IfIsKey(opt::DOOR_HINGE));
    // Moving the right side narrows the opening to 600, below 725, so the door is single again.
    b.right->SetPosX(BOARD + 600);
    Settle();
    EXPECT_DOUBLE_EQ(b.front->GetDimX(), 600);
    EXPECT_TRUE(b.front->IfIsKey(opt::DOOR_HINGE));
    // The kept R choice comes back as the hinge letter and picks the article DT-R.
    EXPECT_EQ(b.front->GetStringLocal(val::HINGE_LETTER, ""), "R");
    EXPECT_EQ(b.front->GetStringLocal(val::ARTICLE_NUMBER, ""), "DT-R");
}

// Every front type with its allowances, marks, back wall and graphic name;
// each case starts from a front that had "without back panel" before.
TEST_F(RegalfrontDrehtuer, FrontTypesSetTheCompartmentMarksAndBackWall) {
    LoadCatalogue();
    struct Case {
        std::string type;
        double y, depth;  // compartment
        bool atRear, noBack, bothFaces;
        const char* bgap;  // nullptr: no feature
        bool backWall;
        const char* graphic;
    };
    // The compartment allowances: 19 for the front, 17 for a back wall, and 19 for a second face.
    // With a back wall it is 364 deep, without one 381, and both-sided 362. For a rear front the
    // compartment starts at 17 with a back wall and at 0 without one.
    const double D = 400;
    const std::vector<Case> cases = {
        {FRONT_WITH_BACK, 19, D - 36, false, false, false, nullptr, true, "RF_DT_L"},
        {FRONT_WITHOUT_BACK, 19, D - 19, false, true, false, "_ohne_Rueckwand", false, "RF_DT_L"},
        {REAR_WITH_BACK, 17, D - 36, true, false, false, nullptr, true, "RF_DT_L_gedreht"},
        {REAR_WITHOUT_BACK, 0, D - 19, true, true, false, "_ohne_Rueckwand", false, "RF_DT_L_gedreht"},
        {BOTH_SIDED, 19, D - 38, false, false, true, nullptr, false, "RF_DT_L_beidseitig"},
        {BOTH_SIDED_MIRRORED, 19, D - 38, false, false, true, nullptr, false, "RF_DT_L_beidseitig_gespiegelt"},
        {"Front_unbekannt", 19, D - 36, false, false, false, nullptr, false, "RF_DT_L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pelvok_test::ResetHost();
        Bay b = MakeBay(DOOR, "RF_DT", 600, 350, D);
        CPO_QZ* f = b.front;
        // Settling with "without back panel" first lets each case check that the no-back mark and
        // the gap feature go away when the type changes.
        SetFrontType(f, FRONT_WITHOUT_BACK);
        Settle();
        SetFrontType(f, c.type);
        Settle();
        ExpectBox(DoorCompartment(f), 0, c.y, 0, 600, c.depth, 350);
        // The rear mark both exists and is 1 only for the two rear types.
        EXPECT_EQ(f->GetLongLocal(val::VAZ_FRONT_AT_REAR, 0) == 1, c.atRear);
        EXPECT_EQ(f->ExistsLongLocal(val::VAZ_FRONT_AT_REAR), c.atRear);
        EXPECT_EQ(f->ExistsLongLocal(val::VAZ_NO_BACK_PANEL), c.noBack);
        EXPECT_EQ(f->ExistsLongLocal(val::VAZ_FRONT_BOTH_FACES), c.bothFaces);
        if (c.bgap)
            EXPECT_EQ(f->F_GS(ffeat::INNENBEREICH_BGAP_ZUSATZ, ""), c.bgap);
        else
            EXPECT_FALSE(f->FeatureExists(ffeat::INNENBEREICH_BGAP_ZUSATZ));
        // Rear types request the turned back wall key.
        const std::string backKey = c.atRear ? "V1_Rueckwand_gedreht" : "V1_Rueckwand";
        EXPECT_EQ(GenlineKeys(f), c.backWall ? std::vector<std::string>{backKey} : std::vector<std::string>{});
        EXPECT_EQ(AssemblyName(f, 1, 0), c.graphic);
    }
}

TEST_F(RegalfrontDrehtuer, ARearFrontWithBackPanelShowsItsTurnOnlyOnAGlossyBackPanel) {
    LoadCatalogue();
    for (const char* back : {"Weiss_HG", "Weiss"}) {
        SCOPED_TRACE(back);
        pelvok_test::ResetHost();
        Bay b = MakeBay(DOOR, "RF_DT", 600, 350);
        SetFrontType(b.front, REAR_WITH_BACK);
        b.front->AddString(FinishKey(finish::VAZ_FARBE), back, true);
        Settle();
        // Of the two colours tried, only Weiss_HG gives the _gedreht feature; Weiss gives none.
        if (std::string(back) == "Weiss_HG")
            EXPECT_EQ(b.front->F_GS(feat::FRONT_GEDREHT_ZUSATZ_S, ""), "_gedreht");
        else
            EXPECT_FALSE(b.front->FeatureExists(feat::FRONT_GEDREHT_ZUSATZ_S));
    }
}

// A both-sided door orders its rear face; a mirrored one opens the other way
// and orders the rear article of that hinge; mirrored on a double door is
// plain both-sided.
TEST_F(RegalfrontDrehtuer, BothSidedDoorsOrderTheRearFace) {
    LoadCatalogue({{"articles.csv", Article("0", "RF_DT", "Artikel", "0", "L", "388;388", "19;19", "*;*", "DTD-L") +
                                        Article("0", "RF_DT", "Artikel", "0", "R", "388;388", "19;19", "*;*", "DTD-R")}});
    struct Case {
        double width;
        std::string type;
        std::string rearHinge, rearArticle;
        const char* graphic;
    };
    // A plain both-sided door's rear face hinges on the same side, L. Mirrored at 600 it hinges R
    // and orders DT-R. At 801 the door is double, so mirrored falls back to L, DTD-L and the plain
    // both-sided graphic.
    const std::vector<Case> cases = {
        {600, BOTH_SIDED, "L", "DT-L", "RF_DT_L_beidseitig"},
        {600, BOTH_SIDED_MIRRORED, "R", "DT-R", "RF_DT_L_beidseitig_gespiegelt"},
        {801, BOTH_SIDED_MIRRORED, "L", "DTD-L", "RF_DT_D_beidseitig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.width));
        pelvok_test::ResetHost();
        Bay b = MakeBay(DOOR, "RF_DT", c.width, 350);
        SetFrontType(b.front, c.type);
        Settle();
        CPO_QZ* f = b.front;
        EXPECT_EQ(f->GetStringLocal(val::VAZ_REAR_DOOR_HINGE, ""), c.rearHinge);
        ASSERT_NE(RearDoor(f), nullptr);
        EXPECT_EQ(RearDoor(f)->GetStringTemp(val::TMP_ARTICLE, ""), c.rearArticle);
        // The rear face is half the width for a double door (400.5 at 801), the full width
        // otherwise, and always 19 by 350.
        EXPECT_DOUBLE_EQ(RearDoor(f)->GetDoubleTemp(val::TMP_DIM_X, 0), c.width > 725 ? c.width / 2 : c.width);
        EXPECT_DOUBLE_EQ(RearDoor(f)->GetDoubleTemp(val::TMP_DIM_Y, 0), 19);
        EXPECT_DOUBLE_EQ(RearDoor(f)->GetDoubleTemp(val::TMP_DIM_Z, 0), 350);
        EXPECT_EQ(AssemblyName(f, 1, 0), c.graphic);

        // Switching back to a front with back must remove the rear door and its hinge value.
        SetFrontType(f, FRONT_WITH_BACK);
        Settle();
        EXPECT_EQ(RearDoor(f), nullptr);
        EXPECT_FALSE(f->ExistsStringLocal(val::VAZ_REAR_DOOR_HINGE));
    }
}

// A front that loses its article keeps no article number that the bill
// would price; the conflict tells a too wide leaf from a missing row.
TEST_F(RegalfrontDrehtuer, AFrontWithoutArticleDropsItsArticleNumber) {
    LoadCatalogue();
    struct Case {
        double width, height;
        const char* conflict;
    };
    // Heights below 575, including 574.5, expect TUERBREITERALSHOCH; 575 expects
    // ARTIKELNICHTGEFUNDEN.
    const std::vector<Case> cases = {{600, 574, keys::TUERBREITERALSHOCH.c_str()},
                                     {600, 575, keys::ARTIKELNICHTGEFUNDEN.c_str()},
                                     {600, 574.5, keys::TUERBREITERALSHOCH.c_str()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        pelvok_test::ResetHost();
        Bay b = MakeBay(DOOR, "RF_DT", c.width, c.height);
        Settle();
        // Each case first checks that an article was found, so there is one to lose.
        ASSERT_EQ(b.front->GetStringLocal(val::ARTICLE_NUMBER, ""), "DT-L");
        // A construction type with no catalogue rows makes the lookup fail.
        b.front->AddString(val::CONSTRUCTION_TYPE, "RF_UNBEKANNT", true);
        Settle();
        EXPECT_FALSE(b.front->ExistsStringLocal(val::ARTICLE_NUMBER));
        EXPECT_FALSE(b.front->ExistsLongLocal(pelvok::val::HAS_ARTICLE));
        EXPECT_TRUE(HasConflict(b.front, c.conflict));
    }
}

TEST_F(RegalfrontDrehtuer, ASlidingDoorInFrontHidesTheAnimationUnlessTheFrontTurnsOrHasTwoFaces) {
    LoadCatalogue();
    struct Case {
        long id;
        std::string type;
        const char* feature;  // the flap looks in front only for a front with back panel
        const char* graphic;
    };
    const std::vector<Case> cases = {
        {DOOR, FRONT_WITH_BACK, "_ohne_Animation", "RF_DT_L_ohne_Animation"},
        {DOOR, BOTH_SIDED, "_ohne_Animation", "RF_DT_L_beidseitig"},
        {DOOR, REAR_WITH_BACK, "", "RF_DT_L_gedreht"},
        {FLAP, FRONT_WITH_BACK, "_ohne_Animation", "RF_KL_U_ohne_Animation"},
        {FLAP, BOTH_SIDED, "", "RF_KL_U_beidseitig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphic);
        pelvok_test::ResetHost();
        Bay b = MakeBay(c.id, c.id == DOOR ? "RF_DT" : "RF_KL", 600, 350);
        SetFrontType(b.front, c.type);
        Settle();
        // The sliding door stands directly in front of the front, from y −60 to y 0.
        Place(cls::C_PO_VAZ_REGALFRONT_SCHIEBETUER, 25, -60, 25, 600, 60, 350);
        Run(b.front);
        // A door gets _ohne_Animation with a back panel and when both-sided, but not as a rear
        // front. A flap gets it only with a back panel.
        EXPECT_EQ(b.front->F_GS(ffeat::OHNE_ANIMATION_ZUSATZ_S, "x"), c.feature);
        EXPECT_EQ(b.front->F_GS(ffeat::HINTEN_OHNE_ANIMATION_ZUSATZ_S, "x"), "");
        // A door's graphic is the child at (1, 0) and a flap's at (651, 45).
        const long main = c.id == DOOR ? 1 : 651, sub = c.id == DOOR ? 0 : 45;
        EXPECT_EQ(AssemblyName(b.front, main, sub), c.graphic);
    }
}

TEST_F(RegalfrontDrehtuer, AFlapHingesBelowHasAStopAndOneArticle) {
    LoadCatalogue();
    Bay b = MakeBay(FLAP, "RF_KL", 800, 350);
    // Set to mirrored, the flap still ends up with the plain both-sided graphic and the both-faces
    // mark.
    SetFrontType(b.front, BOTH_SIDED_MIRRORED);  // the catalogue maps it to both-sided
    Settle();
    CPO_QZ* f = b.front;
    // A flap has no hinge option and no hinge letter.
    EXPECT_FALSE(f->IfIsKey(opt::DOOR_HINGE));
    EXPECT_FALSE(f->ExistsStringLocal(val::HINGE_LETTER));
    EXPECT_EQ(AssemblyName(f, 651, 45), "RF_KL_U_beidseitig");
    // Both-sided, the compartment loses 19 at the front and 19 for the rear face: 362 deep.
    ExpectBox(FlapCompartment(f), 0, 19, 0, 800, 400 - 38, 350);
    // The stop is a 30 high board child filling the depth between the two faces.
    CPO_QZ* stop = f->GetChildAt(8784, 5854);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->GetStringLocal(val::ASSEMBLY_NAME, ""), "Grafik_RegalbodenKlappe");
    ExpectBox(stop, 0, 19, 0, 800, 400 - 19 - 19, 30);
    EXPECT_EQ(f->GetStringLocal(val::ARTICLE_NUMBER, ""), "KL-1");
    // At 800 a flap still orders a single article and has no right leaf; its rear flap is the full
    // 800 wide.
    EXPECT_EQ(RightLeaf(f), nullptr);
    ASSERT_NE(RearFlap(f), nullptr);
    EXPECT_EQ(RearFlap(f)->GetStringTemp(val::TMP_ARTICLE, ""), "KL-1");
    EXPECT_DOUBLE_EQ(RearFlap(f)->GetDoubleTemp(val::TMP_DIM_X, 0), 800);
    EXPECT_EQ(f->GetLongLocal(val::VAZ_FRONT_BOTH_FACES, 0), 1);
}

// The flap keeps the inherited veneer direction locally and offers it; the
// door offers its own and checks the height of a crosswise veneer.
TEST_F(RegalfrontDrehtuer, VeneeredFrontsOfferTheVeneerDirection) {
    // The catalogue row caps the height of a Furnierrichtung_Quer veneer at 300, so the 350 high
    // door in the fourth case raises the conflict.
    LoadCatalogue({{"ctp.csv", "pelvok;*;Furnier;Furnierrichtung_Quer;MAXIMAL_HOEHE_QUERFURNIER_D;300\n"}});
    const long veneerKey = FinishKey(finish::VAZ_FURNIERRICHTUNG);
    struct Case {
        long id;
        const char* finish;
        const char* inherited;  // on the scene root
        const char* local;
        bool key;
        const char* stored;  // local text afterwards, nullptr: none
        const char* feature;
        bool tooHigh;
    };
    // An oak flap with nothing inherited stores Furnierrichtung_Liegend and sets no feature. An
    // inherited direction is copied locally and named in the feature. A Weiss flap loses its local
    // value. A door keeps its local value, and only an Eiche door offers the key.
    const std::vector<Case> cases = {
        {FLAP, "Eiche", "", nullptr, true, "Furnierrichtung_Liegend", nullptr, false},
        {FLAP, "Eiche", "Furnierrichtung_Aufrecht", nullptr, true, "Furnierrichtung_Aufrecht",
         "_Furnierrichtung_Aufrecht", false},
        {FLAP, "Weiss", "Furnierrichtung_Aufrecht", "Furnierrichtung_Aufrecht", false, nullptr, nullptr, false},
        {DOOR, "Eiche", "", "Furnierrichtung_Quer", true, "Furnierrichtung_Quer", "_Furnierrichtung_Quer", true},
        {DOOR, "Weiss", "", "Furnierrichtung_Quer", false, "Furnierrichtung_Quer", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.finish + c.inherited);
        pelvok_test::ResetHost();
        Bay b = MakeBay(c.id, c.id == DOOR ? "RF_DT" : "RF_KL", 600, 350);
        b.front->AddString(FinishKey(finish::VAZ_FRONT), c.finish, true);
        if (*c.inherited) Root()->AddString(veneerKey, c.inherited, true);
        if (c.local) b.front->AddString(veneerKey, c.local, true);
        Settle();
        EXPECT_EQ(b.front->IfIsKey(veneerKey), c.key);
        if (c.stored)
            EXPECT_EQ(b.front->GetStringLocal(veneerKey, ""), c.stored);
        else
            EXPECT_FALSE(b.front->ExistsStringLocal(veneerKey));
        if (c.feature)
            EXPECT_EQ(b.front->F_GS(ffeat::FRONT_FURNIER_RICHTUNG_S, ""), c.feature);
        else
            EXPECT_FALSE(b.front->FeatureExists(ffeat::FRONT_FURNIER_RICHTUNG_S));
        EXPECT_EQ(HasConflict(b.front, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN), c.tooHigh);
        // The inherited direction is removed from the root after each case.
        Root()->DelString(veneerKey);
    }
}

TEST_F(RegalfrontDrehtuer, PrintCodesNameTheFacesOfTheFront) {
    LoadCatalogue();
    struct Case {
        long id;
        double width;
        std::string type;
        const char* code;
        double x;  // text position
    };
    // The code names the front face first and the rear face second, with "-" for no back. The text
    // sits at half the width less 120 (door) or 100 (flap) when there are two faces, and less 50
    // without a back. A double door puts it at 0.7 of the width, 560 for 800.
    const std::vector<Case> cases = {
        {DOOR, 600, FRONT_WITH_BACK, "DTL/RW", 300 - 120},
        {DOOR, 600, REAR_WITH_BACK, "RW/DTL", 300 - 120},
        {DOOR, 600, FRONT_WITHOUT_BACK, "DTL/-", 300 - 50},
        {DOOR, 600, REAR_WITHOUT_BACK, "-/DTL", 300 - 50},
        {DOOR, 600, BOTH_SIDED_MIRRORED, "DTL/DTR", 300 - 120},
        // A double door has no hinge letter of its own.
        {DOOR, 800, FRONT_WITH_BACK, "DT/RW", 0.7 * 800},
        {DOOR, 800, FRONT_WITHOUT_BACK, "DT/-", 0.7 * 800},
        {FLAP, 800, FRONT_WITH_BACK, "KL/RW", 400 - 100},
        {FLAP, 800, REAR_WITH_BACK, "RW/KL", 400 - 100},
        {FLAP, 800, FRONT_WITHOUT_BACK, "KL/-", 400 - 50},
        {FLAP, 800, BOTH_SIDED, "KL/KL", 400 - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.width));
        pelvok_test::ResetHost();
        Bay b = MakeBay(c.id, c.id == DOOR ? "RF_DT" : "RF_KL", c.width, 350);
        SetFrontType(b.front, c.type);
        Settle();
        CQzExportViewData view(50);
        double m[4][4];
        CQzMath3D::Identity(m);
        b.front->EvaluateData4Print(&view, m);
        const auto& entries = view.GetGraphicObject()->Entries();
        // Exactly one text entry, 2.0 high, with three points; its first point sits at half the
        // 350 height, z 175.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].text, c.code);
        EXPECT_DOUBLE_EQ(entries[0].textSize, 2.0);
        ASSERT_EQ(entries[0].points.size(), 3u);
        EXPECT_DOUBLE_EQ(entries[0].points[0].x, c.x);
        EXPECT_DOUBLE_EQ(entries[0].points[0].z, 175);
    }
}

TEST_F(RegalfrontDrehtuer, OtherViewsAndSuppressedFrontsPrintNothing) {
    LoadCatalogue();
    Bay b = MakeBay(DOOR, "RF_DT", 600, 350);
    Settle();
    EXPECT_EQ(PrintTexts(b.front), std::vector<std::string>{"DTL/RW"});
    // View kind 51 prints nothing, and neither does a front with printing suppressed.
    EXPECT_TRUE(PrintTexts(b.front, 51).empty());
    b.front->AddLong(pelvok::val::PRINT_SUPPRESSED, 1, true);
    EXPECT_TRUE(PrintTexts(b.front).empty());
}

// Dropped on a board in basic mode the front snaps along the board on the
// grid, moves by the side's 25 and stands on the board; in variant mode it
// goes to the board's left end; without a grid the pick stays; anything else
// is the host's drop.
TEST_F(RegalfrontDrehtuer, DropOnABoardSnapsToTheGrid) {
    struct Case {
        const char* name;
        bool variant;
        bool grid;
        CQzPoint3D pick;
        CQzPoint3D at;
    };
    // The grid is 125, so a pick at 130 snaps to 125, plus the side's 25, giving x 1150 on the
    // board at 1000. 62.5 rounds up to 125. 790 is clamped to 750 on this 800 board. Every grid
    // case ends at z 25, on the board's top.
    const std::vector<Case> cases = {
        {"basic, grid", false, true, {130, 200, 25}, {1000 + 125 + 25, 0, 25}},
        {"basic, grid, ties up", false, true, {62.5, 0, 25}, {1000 + 125 + 25, 0, 25}},
        {"basic, grid, clamped", false, true, {790, 0, 25}, {1000 + 750 + 25, 0, 25}},
        // Picked on the board's front edge: the front still stands on the board.
        {"basic, grid, picked below the top", false, true, {130, 0, 12}, {1000 + 125 + 25, 0, 25}},
        {"basic, no grid", false, false, {130, 200, 12}, {1000 + 130, 0, 12}},
        {"variant", true, true, {130, 200, 12}, {1000, 0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        Files f = BaseCatalogue();
        // Removing the grid file from the catalogue makes the front keep the pick (x 1130, z 12).
        if (!c.grid) f.erase("grids.csv");
        ModuleTest::LoadCatalogue(f);
        CPO_QZ* board = Board(1000, 0, 800);
        // FITTING_WIDTH V marks the board as variant mode; the front then goes to the board's left
        // end at x 1000.
        if (c.variant) board->AddString(pelvok::val::FITTING_WIDTH, "V", true);
        CPO_QZ* front = Place(DOOR, 0, 0, 500, 600, 19, 350, "RF_DT");
        Run(front);  // its grid names come from its runs
        QzDropContext& ctx = QzHost::Instance().DropContext();
        ctx.hitGuid = board->GetGUID();
        ctx.pickLocal = c.pick;
        double m[4][4];
        CQzMath3D::Identity(m);
        EXPECT_TRUE(front->SetAlignByDrop(0, m));
        EXPECT_DOUBLE_EQ(front->GetPosX(), c.at.x);
        EXPECT_DOUBLE_EQ(front->GetPosY(), c.at.y);
        EXPECT_DOUBLE_EQ(front->GetPosZ(), c.at.z);
    }
}

TEST_F(RegalfrontDrehtuer, ADropOnAnythingButABoardIsTheHostsDrop) {
    LoadCatalogue();
    // The hit is a side, so the front takes the drop matrix's translation as it is.
    CPO_QZ* side = Side(1000, 0, 400);
    CPO_QZ* front = Place(FLAP, 0, 0, 500, 600, 19, 350, "RF_KL");
    QzHost::Instance().DropContext().hitGuid = side->GetGUID();
    double m[4][4];
    CQzMath3D::Translation(70, 80, 90, m);
    EXPECT_TRUE(front->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(front->GetPosX(), 70);
    EXPECT_DOUBLE_EQ(front->GetPosZ(), 90);
}

TEST_F(RegalfrontDrehtuer, ASettledWallOfFrontsRunsTheSameTwice) {
    LoadCatalogue();
    for (const std::string& type : {FRONT_WITH_BACK, REAR_WITHOUT_BACK, BOTH_SIDED_MIRRORED}) {
        SCOPED_TRACE(type);
        pelvok_test::ResetHost();
        // The 800 wide door bay is a double door. A flap and a board sit above it, so all three
        // front types are settled together before the final check that a further update pass
        // reports no changes.
        Bay door = MakeBay(DOOR, "RF_DT", 800, 350);
        SetFrontType(door.front, type);
        CPO_QZ* flap = Place(FLAP, 25, 0, 400, 800, 19, 300, "RF_KL");
        SetFrontType(flap, type);
        Board(25, 700, 800);
        Settle();
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
    }
}
