// The TELSAN pull-outs on their shared frame: C_FI_AUSZUGSTABLAR_TELSAN,
// C_FI_HOSENAUSZUG_TELSAN, C_FI_SCHUHAUSZUG_TELSAN and
// C_FI_INNENSCHUBLADE_TELSAN. Snapping, the top of a stack and its
// intermediate bottom, hinge-side insets and blocks by cabinet kind, the
// sliding body, covers, inserts, divisions, the carcase colour, missing
// context and repeatable runs.
#include <functional>
#include <string>

#include "core/keys.h"
#include "tests/objects/fittings/pullout_fixture.h"

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace val = pelvok::val;
using pelvok_test::HasConflict;
using pullout_test::FinishIndex;
using pullout_test::FittingScene;

namespace {

constexpr double D = FittingScene::DEPTH - FittingScene::FRONT_DEPTH;  // depth of every interior part: 580
// These three cabinet classes are what the hinge rule distinguishes. In SIDE_CASES the third class
// gets neither hinge blocks nor spacers.
constexpr long HINGED = cls::C_PO_DREHTUERENSCHRANK;
constexpr long SLIDING = cls::C_PO_SCHIEBETUERENSCHRANK;
constexpr long OTHER = cls::C_PO_KORPUS_FILK;

class TelsanPullOutTest : public pullout_test::PullOutTest {
protected:
    // Fixed child slots; a missing child reads as null. The tray and the shoe pull-out both use
    // TrayBody's slot. Bottom serves tray, shoe and trouser pull-outs; DrawerBottom serves the
    // inner drawer.
    static CPO_QZ* TrayBody(const CPO_QZ* p) { return p->GetChildAt(878, 645); }
    static CPO_QZ* TrouserBody(const CPO_QZ* p) { return p->GetChildAt(879, 2145); }
    static CPO_QZ* DrawerBody(const CPO_QZ* p) { return p->GetChildAt(48, 455); }
    static CPO_QZ* Bottom(const CPO_QZ* p) { return p->GetChildAt(6864, 2154); }
    static CPO_QZ* DrawerBottom(const CPO_QZ* p) { return p->GetChildAt(846, 215); }
    static CPO_QZ* HingeBlockLeft(const CPO_QZ* p) { return p->GetChildAt(845456, 124); }
    static CPO_QZ* HingeBlockRight(const CPO_QZ* p) { return p->GetChildAt(845457, 125); }
    static CPO_QZ* SpacerLeft(const CPO_QZ* p) { return p->GetChildAt(855, 122); }
    static CPO_QZ* SpacerRight(const CPO_QZ* p) { return p->GetChildAt(846, 212); }
    // Counts the pull-out's contact boxes marked SPACER_BLOCK. The cases expect one such box per
    // spacer block built, except on trouser pull-outs.
    static int SpacerBoxes(const CPO_QZ* p) {
        int n = 0;
        for (const QzContactBox& b : p->GetContactBoxes()) n += b.id == pelvok::mark::SPACER_BLOCK;
        return n;
    }
    // Sets the piece's FinishIndex(521) to "ST1". In SIDE_CASES a sliding wardrobe builds spacer
    // blocks only with this set.
    static void SpacerVariant(FittingScene& s) { s.piece->AddString(FinishIndex(521), "ST1", true); }
    // The body must have exactly one animation step: 200 toward the front (negative y), with no x
    // or z movement. The a, b and c values are compared as fixed numbers.
    static void ExpectOpensToTheFront(const CPO_QZ* body) {
        ASSERT_NE(body, nullptr);
        const auto& steps = body->GetAnimation();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].dx, 0);
        EXPECT_EQ(steps[0].dy, -200);
        EXPECT_EQ(steps[0].dz, 0);
        EXPECT_EQ(steps[0].a, 500);
        EXPECT_EQ(steps[0].b, 1500);
        EXPECT_EQ(steps[0].c, 3);
    }
};

// --- hinge side and blocks -------------------------------------------------------

struct SideCase {
    const char* name;
    long cabinet;
    // Whether a front stands before the interior. Without one, the hinge is written only as the
    // piece's ANSCHLAG feature, and the cases expect it to have no effect.
    bool front;
    // Hinge suffix. "" is expected to behave like "_M": blocks and insets on both sides.
    const char* hinge;
    bool spacerVariant;
    double x;  // of the pull-out in the interior
    // expected insets and blocks
    double left, right;
    // Expected body insets and blocks. The body width is 600 - left - right, e.g. 600 - 31 - 6 =
    // 563 for a left hinge.
    bool hingeLeft, hingeRight, spacerLeft, spacerRight;
};

// Plain sides are inset 6. In a hinged wardrobe with a front, a hinge side is inset 31 and gets a
// hinge block; "_M" or no code makes both sides hinge sides. In a sliding wardrobe with the spacer
// variant, a spacer side is inset 65 and gets a spacer. The last case, at x 20, gets no spacer and
// inset 6 on both sides.
const SideCase SIDE_CASES[] = {
    {"no front in front, any hinge", HINGED, false, "_L", false, 200, 6, 6, false, false, false, false},
    {"hinged wardrobe, middle hinge", HINGED, true, "_M", false, 200, 31, 31, true, true, false, false},
    {"hinged wardrobe, no side code", HINGED, true, "", false, 200, 31, 31, true, true, false, false},
    {"hinged wardrobe, left hinge", HINGED, true, "_L", false, 200, 31, 6, true, false, false, false},
    {"hinged wardrobe, right hinge", HINGED, true, "_R", false, 200, 6, 31, false, true, false, false},
    {"other cabinet", OTHER, true, "_M", false, 200, 6, 6, false, false, false, false},
    {"sliding wardrobe without spacers", SLIDING, true, "_M", false, 200, 6, 6, false, false, false, false},
    {"sliding wardrobe with spacers", SLIDING, true, "_M", true, 200, 65, 65, false, false, true, true},
    {"sliding, left hinge", SLIDING, true, "_L", true, 200, 65, 6, false, false, true, false},
    {"sliding, left hinge at the outer side", SLIDING, true, "_L", true, 20, 6, 6, false, false, false, false},
};

TEST_F(TelsanPullOutTest, TrayInsetsAndBlocksFollowTheFrontHingeAndCabinet) {
    for (const SideCase& k : SIDE_CASES) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CabinetClass(s, k.cabinet);
        if (k.front) FrontInFront(s, k.hinge);
        else s.piece->F_SS(feat::ANSCHLAG_S, k.hinge);
        if (k.spacerVariant) SpacerVariant(s);
        // The tray stands at z 500 in the interior, 600 wide and 150 high.
        CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, k.x, 500, 600, 150, pullout_test::TELSAN_TRAY);
        Settle(s);
        // The body is D - 18 = 562 deep and 150 - 59 = 91 high, at the tray's base.
        pelvok_test::ExpectBox(TrayBody(tray), k.left, 0, 0, 600 - k.left - k.right, D - 18, 150 - 59);
        EXPECT_EQ(HingeBlockLeft(tray) != nullptr, k.hingeLeft);
        EXPECT_EQ(HingeBlockRight(tray) != nullptr, k.hingeRight);
        // Hinge blocks are 25 wide, 52 high and set 5 back from the front, at the left edge or at
        // 600 - 25 = 575.
        if (k.hingeLeft) pelvok_test::ExpectBox(HingeBlockLeft(tray), 0, 5, 0, 25, D - 5, 52);
        if (k.hingeRight) pelvok_test::ExpectBox(HingeBlockRight(tray), 600 - 25, 5, 0, 25, D - 5, 52);
        EXPECT_EQ(AssemblyName(HingeBlockLeft(tray)), k.hingeLeft ? "Grafik_Klotz_seitlich" : "<none>");
        EXPECT_EQ(SpacerLeft(tray) != nullptr, k.spacerLeft);
        EXPECT_EQ(SpacerRight(tray) != nullptr, k.spacerRight);
        // Alone in its fitting: the blocks reach from the fitting's base to
        // the intermediate bottom.
        if (k.spacerLeft) pelvok_test::ExpectBox(SpacerLeft(tray), 0, 0, -500, 59, D, 150 + 500 + 15);
        if (k.spacerRight) pelvok_test::ExpectBox(SpacerRight(tray), 600 - 59, 0, -500, 59, D, 150 + 500 + 15);
        EXPECT_EQ(AssemblyName(SpacerRight(tray)),
                  k.spacerRight ? "Innenbereich_Seitlicher_Abstandsblock_R" : "<none>");
        // The spacer starts at -500, the fitting's base below a tray at 500. It is 150 + 500 + 15
        // = 665 high, ending 15 above the tray's top. Each spacer adds exactly one SPACER_BLOCK
        // box.
        EXPECT_EQ(SpacerBoxes(tray), int(k.spacerLeft) + int(k.spacerRight));
    }
}

TEST_F(TelsanPullOutTest, ShoePullOutAndInnerDrawerUseTheirOwnInsetsAndBlockHeights) {
    // Each class has its own plain inset and hinge value, block z, and bottom offset above the
    // top. Its body z, height and depth shortening are also its own.
    struct Case {
        long classId;
        double plain, hinge, blockZ, bottomAbove;
        double bodyZ, bodyHeight, bodyShorter;
    } cases[] = {
        {cls::C_FI_SCHUHAUSZUG_TELSAN, 3, 62, 5, 19, 5, 130, 6},
        {cls::C_FI_INNENSCHUBLADE_TELSAN, 3, 62, 0, 3, 0, 200 - 23, 17},
    };
    for (const Case& k : cases) {
        for (const char* hinge : {"_L", "_R"}) {
            SCOPED_TRACE(std::to_string(k.classId) + hinge);
            const bool left = std::string(hinge) == "_L";
            pelvok_test::ResetHost();
            FittingScene s;
            CabinetClass(s, HINGED);
            FrontInFront(s, hinge);
            CPO_QZ* p = s.Interior(k.classId, 200, 400, 600, 200, "X");
            Settle(s);
            CPO_QZ* body = k.classId == cls::C_FI_SCHUHAUSZUG_TELSAN ? TrayBody(p) : DrawerBody(p);
            // The hinge side's inset is the hinge value less 34, 62 - 34 = 28. For a shoe pull-out
            // with a left hinge: left 28, right 3, width 569, depth 574, height 130 at z 5.
            const double blockSide = k.hinge - 34;
            const double l = left ? blockSide : k.plain, r = left ? k.plain : blockSide;
            pelvok_test::ExpectBox(body, l, 0, k.bodyZ, 600 - l - r, D - k.bodyShorter, k.bodyHeight);
            CPO_QZ* block = left ? HingeBlockLeft(p) : HingeBlockRight(p);
            pelvok_test::ExpectBox(block, left ? 0 : 600 - 25, 5, k.blockZ, 25, D - 5, 52);
            EXPECT_EQ(left ? HingeBlockRight(p) : HingeBlockLeft(p), nullptr);
            CPO_QZ* bottom = k.classId == cls::C_FI_SCHUHAUSZUG_TELSAN ? Bottom(p) : DrawerBottom(p);
            // Each pull-out here is alone, so it closes its stack. The full 600 by D bottom, 25
            // thick, lies at 200 + 19 for the shoe pull-out and 200 + 3 for the drawer.
            pelvok_test::ExpectBox(bottom, 0, 0, 200 + k.bottomAbove, 600, D, 25);
            EXPECT_EQ(bottom->GetClassId(), cls::C_RV_ZWISCHENBODEN_TELSAN);
        }
    }
}

// --- the top of a stack ----------------------------------------------------------

TEST_F(TelsanPullOutTest, OnlyTheTopOfAStackGetsTheIntermediateBottomAndTheSpacers) {
    FittingScene s;
    CabinetClass(s, SLIDING);
    SpacerVariant(s);
    FrontInFront(s, "_M");
    // The stack touches throughout: shoe 300 to 450, tray 450 to 600, drawer 600 to 800.
    CPO_QZ* shoe = s.Interior(cls::C_FI_SCHUHAUSZUG_TELSAN, 200, 300, 600, 150, pullout_test::SHOE);
    CPO_QZ* lower = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 200, 450, 600, 150, pullout_test::TELSAN_TRAY);
    CPO_QZ* top = s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 200, 600, 600, 200, pullout_test::TELSAN_DRAWER);
    Settle(s);
    // Only the drawer at the top builds the bottom and spacers. The lower members build none and
    // carry no spacer boxes.
    for (CPO_QZ* p : {shoe, lower}) {
        EXPECT_EQ(Bottom(p), nullptr);
        EXPECT_EQ(SpacerLeft(p), nullptr);
        EXPECT_EQ(SpacerRight(p), nullptr);
        EXPECT_EQ(SpacerBoxes(p), 0);
    }
    // The members below keep the spacer insets of the hinge rule.
    EXPECT_NEAR(TrayBody(lower)->GetPosX(), 65, 1e-9);
    EXPECT_NEAR(TrayBody(shoe)->GetPosX(), 62, 1e-9);
    // The drawer's bottom lies at 200 + 3. Its spacers start at the fitting's base (-600 from the
    // drawer) and are 200 + 600 + 3 = 803 high, ending at z 203 where the bottom begins.
    pelvok_test::ExpectBox(DrawerBottom(top), 0, 0, 203, 600, D, 25);
    pelvok_test::ExpectBox(SpacerLeft(top), 0, 0, -600, 59, D, 200 + 600 + 3);
    EXPECT_EQ(SpacerBoxes(top), 2);
}

TEST_F(TelsanPullOutTest, SpacersOfTheTopReachDownToATrouserPullOut) {
    struct Case {
        const char* name;
        // Trouser height 0 means no trouser pull-out is placed. blockBase is counted from the
        // tray's base at 1000.
        double trouserHeight;  // trouser pull-out at 0; 0 for none
        double blockBase;
    } cases[] = {
        {"no trouser pull-out", 0, -1000},
        {"trouser pull-out right below", 1000, 0},
        {"trouser pull-out 150 below", 850, -150},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CabinetClass(s, SLIDING);
        SpacerVariant(s);
        FrontInFront(s, "_M");
        if (k.trouserHeight > 0)
            s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 0, 600, k.trouserHeight, pullout_test::TROUSER);
        CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 200, 1000, 600, 150, pullout_test::TELSAN_TRAY);
        Settle(s);
        // The spacer starts at the top of a trouser pull-out below, or else at the fitting's base.
        // Its height is 150 - base + 15: a trouser ending at 850 gives base -150 and height 315.
        pelvok_test::ExpectBox(SpacerRight(tray), 600 - 59, 0, k.blockBase, 59, D, 150 - k.blockBase + 15);
    }
}

TEST_F(TelsanPullOutTest, APullOutHighAboveTheFittingsBaseClosesItsStack) {
    // The probe for a pull-out above ends 1200 above the fitting's base,
    // counted from the pull-out's own base.
    struct Case {
        double z, aboveZ;  // both 100 high, too far apart to snap
        bool bottom;
    } cases[] = {
        {1000, 1210, false},  // reach 200 from its top at 1100
        {1000, 1310, true},
        {1050, 1260, false},  // reach 150 from its top at 1150
        {1050, 1310, true},
    };
    // In both z cases the probe ends at 1300. A pull-out at 1310 lies past it, so the tray closes
    // its stack; one at 1210 or 1260 lies within it, so the tray does not.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 0, k.z, 600, 100, pullout_test::TELSAN_TRAY);
        s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 0, k.aboveZ, 600, 100, pullout_test::TELSAN_TRAY);
        Settle(s);
        EXPECT_EQ(Bottom(tray) != nullptr, k.bottom);
    }
}

// --- the tray's cover, article and marks -------------------------------------------

TEST_F(TelsanPullOutTest, ACoverRenamesTheBodyAndAddsItsSurchargeUntilItIsCleared) {
    FittingScene s;
    CabinetClass(s, HINGED);
    CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 200, 500, 600, 150, pullout_test::TELSAN_TRAY);
    Settle(s);
    // The cover option and its pick box are offered before any cover is chosen. The body is then
    // named by the type code alone, and there is no cover child.
    EXPECT_TRUE(tray->IfIsKey(pelvok::opt::TELSAN_TRAY_COVER));
    EXPECT_TRUE(HasPickBox(tray, pelvok::opt::TELSAN_TRAY_COVER));
    EXPECT_EQ(AssemblyName(TrayBody(tray)), "TA");
    EXPECT_EQ(tray->GetChildAt(75246, 25), nullptr);

    // "Glasdeckel" has an article in the test catalogue. It renames the body and adds a cover
    // child sized by the tray's width.
    tray->AddString(pelvok::opt::TELSAN_TRAY_COVER, "Glasdeckel", true);
    Settle(s);
    EXPECT_EQ(AssemblyName(TrayBody(tray)), "Glasdeckel");
    CPO_QZ* cover = tray->GetChildAt(75246, 25);
    EXPECT_EQ(Article(cover), "GD-1");
    ASSERT_NE(cover, nullptr);
    EXPECT_DOUBLE_EQ(cover->GetDoubleTemp(val::TMP_DIM_X, 0), 600);
    EXPECT_EQ(cover->GetDoubleTemp(val::TMP_DIM_Y, -1), -1);  // ordered by its width alone
    // The tray's own surcharge "TA-1" stays beside the cover's.
    EXPECT_EQ(Article(Surcharge(tray, 68786, 655)), "TA-1");

    tray->AddString(pelvok::opt::TELSAN_TRAY_COVER, "Holzdeckel", true);  // no article
    Settle(s);
    EXPECT_EQ(AssemblyName(TrayBody(tray)), "Holzdeckel");
    // The body takes the cover's name even though no article exists. The missing article leaves no
    // cover child and raises the conflict.
    EXPECT_EQ(tray->GetChildAt(75246, 25), nullptr);
    EXPECT_TRUE(HasConflict(tray, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));

    tray->DelString(pelvok::opt::TELSAN_TRAY_COVER);
    Settle(s);
    // Deleting the choice restores the type-code name, leaves no cover child and clears the
    // conflict.
    EXPECT_EQ(AssemblyName(TrayBody(tray)), "TA");
    EXPECT_EQ(tray->GetChildAt(75246, 25), nullptr);
    EXPECT_FALSE(HasConflict(tray, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
}

TEST_F(TelsanPullOutTest, TheCoverIsQueriedForTheBodyWidthThreeDeepAndBelowTheBody) {
    // The catalogue is copied and extended with a row whose ranges admit only 588 wide, 3 deep and
    // 54 high. It is loaded before the scene is built.
    auto catalogue = pullout_test::Catalogue();
    // Body 600 - 12 = 588 wide and 150 - 59 = 91 high: the cover 588 by 3 by 54.
    catalogue["articles.csv"] += "pelvok;*;0;Exakt;;;;;*;;;;;;;588;588;3;3;54;54;EX-1\n";
    LoadCatalogue(catalogue);
    FittingScene s;
    CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 200, 500, 600, 150, pullout_test::TELSAN_TRAY);
    tray->AddString(pelvok::opt::TELSAN_TRAY_COVER, "Exakt", true);
    Settle(s);
    // EX-1 can match only if the cover is queried with exactly those three values.
    EXPECT_EQ(Article(tray->GetChildAt(75246, 25)), "EX-1");
}

TEST_F(TelsanPullOutTest, TheMarksTheArticleAndTheOpeningOfEachPullOut) {
    struct Case {
        long classId;
        const char* typeCode;
        long bodyMain, bodySub, surchargeMain, surchargeSub;
        const char* article;
        // Height the surcharge is ordered with: tray 150 - 59 = 91, trouser fixed at 86.6, shoe
        // 130, drawer 150 - 23 = 127.
        double articleHeight;
        bool pullOutBox, long3;
    } cases[] = {
        {cls::C_FI_AUSZUGSTABLAR_TELSAN, "TA", 878, 645, 68786, 655, "TA-1", 150 - 59, true, true},
        {cls::C_FI_HOSENAUSZUG_TELSAN, "HA", 879, 2145, 1554, 655, "HA-1", 86.6, false, true},
        {cls::C_FI_SCHUHAUSZUG_TELSAN, "SA", 878, 645, 68786, 655, "SA-1", 130, true, true},
        {cls::C_FI_INNENSCHUBLADE_TELSAN, "ISD", 48, 455, 878674, 545, "ISD-1", 150 - 23, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typeCode);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = s.Interior(k.classId, 200, 500, 600, 150, k.typeCode);
        Settle(s);
        // Local long 3 is expected to be 3 on every class here except the inner drawer, which is
        // expected 0.
        EXPECT_EQ(p->GetLongLocal(3, 0), k.long3 ? 3 : 0);
        EXPECT_TRUE(HasContactBox(p, k.classId));
        EXPECT_TRUE(HasContactBox(p, pelvok::mark::INTERIOR_PART));
        // Every class marks itself with its class id and INTERIOR_PART. The PULLOUT box is
        // expected on all but the trouser pull-out.
        EXPECT_EQ(HasContactBox(p, pelvok::mark::PULLOUT), k.pullOutBox);
        CPO_QZ* body = p->GetChildAt(k.bodyMain, k.bodySub);
        EXPECT_EQ(AssemblyName(body), k.typeCode);
        ExpectOpensToTheFront(body);
        CPO_QZ* surcharge = Surcharge(p, k.surchargeMain, k.surchargeSub);
        EXPECT_EQ(Article(surcharge), k.article);
        ASSERT_NE(surcharge, nullptr);
        // The surcharge is ordered with the pull-out's width, the interior depth D and the class's
        // own height.
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_X, 0), 600);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Y, 0), D);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Z, 0), k.articleHeight);
        EXPECT_FALSE(HasConflict(p, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));

        // Too wide for any article: the conflict, no surcharge, the body all the same.
        p->GetParent()->SetDimX(1300);
        // With the parent widened to 1300, no catalogue article fits. The surcharge disappears and
        // the conflict is raised, but the body is still built and still animates.
        Settle(s);
        EXPECT_EQ(Surcharge(p, k.surchargeMain, k.surchargeSub), nullptr);
        EXPECT_TRUE(HasConflict(p, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        ExpectOpensToTheFront(p->GetChildAt(k.bodyMain, k.bodySub));
    }
}

TEST_F(TelsanPullOutTest, TheShoePullOutMarksItselfAndLooksForItsOwnClass) {
    FittingScene s;
    CPO_QZ* shoe = s.Interior(cls::C_FI_SCHUHAUSZUG_TELSAN, 0, 0, 600, 150, pullout_test::SHOE);
    // The class key and PIECE_KIND_CODE 12 are present directly after placement, before any
    // Settle.
    EXPECT_TRUE(shoe->IfIsKey(cls::C_FI_SCHUHAUSZUG_TELSAN));
    EXPECT_EQ(shoe->GetLongLocal(val::PIECE_KIND_CODE, 0), 12);
    // Its own neighbour filter finds a shoe pull-out beside it, nothing else.
    CPO_QZ* next = s.Interior(cls::C_FI_SCHUHAUSZUG_TELSAN, 600, 0, 400, 150, pullout_test::SHOE);
    CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 0, 150, 600, 150, pullout_test::TELSAN_TRAY);
    Settle(s);
    bool flag = false;
    // Fills the piece's neighbour tables "Nachbarn_Rechts" and "Nachbarn_Oben". The flag's value
    // is not checked.
    GetBasicTools()->CheckNeighboursAndWriteToTable(shoe, false, flag);
    const CJxStringDataTable* right = shoe->GetTableContainer()->GetTablePointer("Nachbarn_Rechts");
    const CJxStringDataTable* above = shoe->GetTableContainer()->GetTablePointer("Nachbarn_Oben");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(above, nullptr);
    // The second shoe pull-out at x 600 is listed on the right. The tray directly above is not
    // listed, because the shoe's filter admits only its own class.
    EXPECT_TRUE(right->ContainsInColumn(0, next->GetGUID()));
    EXPECT_FALSE(above->ContainsInColumn(0, tray->GetGUID()));
}

// --- the trouser pull-out ----------------------------------------------------------

TEST_F(TelsanPullOutTest, StackedTrouserPullOutsShareTheBlocksOfTheLowest) {
    FittingScene s;
    CabinetClass(s, SLIDING);
    SpacerVariant(s);
    FrontInFront(s, "_M");
    // Lower trouser pull-out 0 to 900, upper 900 to 1700, touching.
    CPO_QZ* lower = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 0, 600, 900, pullout_test::TROUSER);
    CPO_QZ* upper = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 900, 600, 800, pullout_test::TROUSER);
    Settle(s);
    // The lowest member carries the spacers for the whole stack: from 0 up to 900 + 800 - 25 =
    // 1675, where the upper's bottom begins.
    pelvok_test::ExpectBox(SpacerLeft(lower), 0, 0, 0, 59, D, 900 + 800 - 25);
    pelvok_test::ExpectBox(SpacerRight(lower), 600 - 59, 0, 0, 59, D, 900 + 800 - 25);
    EXPECT_EQ(SpacerBoxes(lower), 0);  // the trouser's blocks carry no boxes
    EXPECT_EQ(SpacerLeft(upper), nullptr);
    EXPECT_EQ(SpacerRight(upper), nullptr);
    // Both keep the hinge insets; the body hangs at 670, always 86.6 high.
    pelvok_test::ExpectBox(TrouserBody(lower), 63, 0, 670, 600 - 126, D - 2, 86.6);
    pelvok_test::ExpectBox(TrouserBody(upper), 63, 0, 670, 600 - 126, D - 2, 86.6);
    // Only the upper one closes the stack, inside its own top.
    EXPECT_EQ(Bottom(lower), nullptr);
    // The upper's bottom lies inside it, 25 below its top at 800.
    pelvok_test::ExpectBox(Bottom(upper), 0, 0, 800 - 25, 600, D, 25);
}

TEST_F(TelsanPullOutTest, AShoePullOutRightAboveClosesTheTrouserStackInstead) {
    struct Case {
        const char* name;
        double gap;  // between the trouser's top and the shoe pull-out
        bool bottom;
    } cases[] = {{"touching", 0, false}, {"within 25.001", 25, false}, {"further", 26, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* trouser = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 0, 0, 600, 900, pullout_test::TROUSER);
        s.Interior(cls::C_FI_SCHUHAUSZUG_TELSAN, 0, 900 + k.gap, 600, 150, pullout_test::SHOE);
        Settle(s);
        EXPECT_EQ(Bottom(trouser) != nullptr, k.bottom);
    }
}

TEST_F(TelsanPullOutTest, TrouserBlocksInAHingedWardrobeSitBesideTheBody) {
    FittingScene s;
    CabinetClass(s, HINGED);
    FrontInFront(s, "_R");
    CPO_QZ* trouser = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 0, 600, 900, pullout_test::TROUSER);
    Settle(s);
    // With a right hinge, the block sits at 575 at the body's height of 670. The body is inset 4
    // on the left and 29 on the right, 567 wide.
    pelvok_test::ExpectBox(HingeBlockRight(trouser), 600 - 25, 5, 670, 25, D - 5, 52);
    EXPECT_EQ(HingeBlockLeft(trouser), nullptr);
    pelvok_test::ExpectBox(TrouserBody(trouser), 4, 0, 670, 600 - 4 - 29, D - 2, 86.6);
}

TEST_F(TelsanPullOutTest, TrouserGraphicNameAndInsert) {
    struct Case {
        const char* name;
        double width;
        const char* insert;
        const char* graphic;
        const char* insertArticle;  // "<none>" for no insert surcharge
        bool conflict;
    } cases[] = {
        {"narrow, no insert", 600, "", "Hosenauszug", "<none>", false},
        {"wide, no insert", 800, "", "Hosenauszug_breit", "<none>", false},
        {"insert with an article", 600, "Leder", "Hosenauszug_Einlage", "HL-1", false},
        {"insert without an article", 800, "Filz", "Hosenauszug_breit_Einlage", "<none>", true},
    };
    // The graphic name adds "_breit" at 800 wide and "_Einlage" when an insert is chosen. The
    // insert surcharge is ordered by width with no height. An insert without an article raises the
    // conflict but keeps the trouser's own surcharge.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* trouser = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 0, 0, k.width, 900, pullout_test::TROUSER);
        // An empty insert string leaves the option unset, but it is still offered.
        if (*k.insert) trouser->AddString(pelvok::opt::TROUSER_PULLOUT_INSERT, k.insert, true);
        Settle(s);
        EXPECT_TRUE(trouser->IfIsKey(pelvok::opt::TROUSER_PULLOUT_INSERT));
        EXPECT_EQ(trouser->F_GS("PELVOK_GRAFIKNAME_S", ""), k.graphic);
        CPO_QZ* insert = trouser->GetChildAt(789874, 674);
        EXPECT_EQ(Article(insert), k.insertArticle);
        if (insert) {
            EXPECT_DOUBLE_EQ(insert->GetDoubleTemp(val::TMP_DIM_X, 0), k.width);
            EXPECT_EQ(insert->GetDoubleTemp(val::TMP_DIM_Z, -1), -1);
        }
        EXPECT_EQ(HasConflict(trouser, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), k.conflict);
        EXPECT_EQ(Article(Surcharge(trouser, 1554, 655)), "HA-1");  // the main surcharge stays
    }
}

TEST_F(TelsanPullOutTest, TheInsertIsNotLookedUpWithoutThePullOutsArticle) {
    // Scene "M2" and type code "HX" have no trouser article. The added insert row matches any
    // size.
    FittingScene s("M2");
    // No trouser article for this type code; the insert's would exist.
    auto catalogue = pullout_test::Catalogue();
    catalogue["articles.csv"] += "pelvok;*;0;HX_Leder;;;;;*;;;;;;;*;*;*;*;*;*;HXL-1\n";
    LoadCatalogue(catalogue);
    CPO_QZ* trouser = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 0, 0, 600, 900, "HX");
    trouser->AddString(pelvok::opt::TROUSER_PULLOUT_INSERT, "Leder", true);
    Settle(s);
    // Without the pull-out's article, neither surcharge is built, and exactly one red-box entry is
    // raised.
    EXPECT_EQ(trouser->GetChildAt(789874, 674), nullptr);
    EXPECT_EQ(trouser->GetChildAt(1554, 655), nullptr);
    EXPECT_EQ(trouser->RedBoxGetEntries().size(), 1u);
}

TEST_F(TelsanPullOutTest, TheWalkUpATrouserStackEndsAtAPullOutAlreadyMet) {
    // Two inserts of no height at the same level find each other above; the
    // walk from the lowest one must still end.
    FittingScene s;
    CabinetClass(s, SLIDING);
    SpacerVariant(s);
    FrontInFront(s, "_M");
    CPO_QZ* lowest = s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 0, 600, 900, pullout_test::TROUSER);
    s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 900, 600, 0, pullout_test::TROUSER);
    s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 200, 900, 600, 0, pullout_test::TROUSER);
    Settle(s);
    // The walk ends, and the lowest member's spacer still ends at 900 - 25 = 875.
    pelvok_test::ExpectBox(SpacerLeft(lowest), 0, 0, 0, 59, D, 900 - 25);
}

// --- the inner drawer ----------------------------------------------------------------

TEST_F(TelsanPullOutTest, InnerDrawerDivisionIsOfferedOnlyInADeepCabinet) {
    // The division is offered only when the cabinet is deeper than 380; 380.5 is enough.
    struct Case {
        double cabinetDepth;
        bool offered;
    } cases[] = {{380, false}, {380.5, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cabinetDepth);
        pelvok_test::ResetHost();
        FittingScene s;
        s.piece->SetDimY(k.cabinetDepth);
        CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 0, 0, 506, 200, pullout_test::TELSAN_DRAWER);
        Settle(s);
        EXPECT_EQ(drawer->IfIsKey(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION), k.offered);
        EXPECT_EQ(HasPickBox(drawer, pelvok::opt::TELSAN_INNER_DRAWER_DIVISION), k.offered);
        // These two features hold fixed values, offered or not.
        EXPECT_DOUBLE_EQ(drawer->F_GD("PELVOK_ZARGENEINSTAND_SEITLICH_D", 0), 1);
        EXPECT_DOUBLE_EQ(drawer->F_GD("PELVOK_INNENSCHUBLADE_FRONT_DY_D", 0), 19);
    }
}

TEST_F(TelsanPullOutTest, AChosenDivisionIsDescribedSoldAndGoesWithTheChoiceOrTheDepth) {
    const std::string features[] = {"PELVOK_SK_EINTEILUNG_DX_D", "PELVOK_SK_EINTEILUNG_DY_D",
                                    "PELVOK_SK_EINTEILUNG_DZ_D", "PELVOK_SK_EINTEILUNG_POSX_D",
                                    "PELVOK_ZARGEN_BREITE_ZUSATZ_S"};
    FittingScene s;
    // The drawer becomes 500 deep through the inner fitting's parent.
    s.innerFitting->GetParent()->SetDimY(500);  // a drawer 500 deep
    // 506 wide with plain insets of 3: a body 500 wide.
    CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 0, 0, 506, 200, pullout_test::TELSAN_DRAWER);
    drawer->AddString(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION, "Besteck", true);
    Settle(s);
    // The division is 472 by 444 by 59, and its x position 14 is half of 500 - 472. The same three
    // sizes order the division article.
    EXPECT_DOUBLE_EQ(drawer->F_GD(features[0], 0), 472);
    EXPECT_DOUBLE_EQ(drawer->F_GD(features[1], 0), 444);
    EXPECT_DOUBLE_EQ(drawer->F_GD(features[2], 0), 59);
    EXPECT_DOUBLE_EQ(drawer->F_GD(features[3], 0), 14);
    // The width suffix becomes "_B", and the body is named the type code, "_" and the division.
    EXPECT_EQ(drawer->F_GS(features[4], "x"), "_B");
    EXPECT_EQ(AssemblyName(DrawerBody(drawer)), "ISD_Besteck");
    CPO_QZ* division = drawer->GetChildAt(18716, 546);
    EXPECT_EQ(Article(division), "BE-1");
    ASSERT_NE(division, nullptr);
    EXPECT_DOUBLE_EQ(division->GetDoubleTemp(val::TMP_DIM_X, 0), 472);
    EXPECT_DOUBLE_EQ(division->GetDoubleTemp(val::TMP_DIM_Y, 0), 444);
    EXPECT_DOUBLE_EQ(division->GetDoubleTemp(val::TMP_DIM_Z, 0), 59);

    struct Change {
        const char* name;
        std::function<void()> apply;
        bool choiceKept;
    } changes[] = {
        {"cabinet too shallow", [&] { s.piece->SetDimY(380); }, true},
        {"choice cleared", [&] { drawer->DelString(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION); }, false},
    };
    // Before each change, depth and choice are reset and a division is asserted in place. A
    // too-shallow cabinet drops the features, the article and the name but keeps the chosen value;
    // clearing the choice drops everything.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        s.piece->SetDimY(FittingScene::DEPTH);
        drawer->AddString(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION, "Besteck", true);
        Settle(s);
        ASSERT_TRUE(drawer->FeatureExists(features[0]));
        c.apply();
        Settle(s);
        for (const std::string& f : features) EXPECT_FALSE(drawer->FeatureExists(f)) << f;
        EXPECT_EQ(AssemblyName(DrawerBody(drawer)), "ISD");
        EXPECT_EQ(drawer->GetChildAt(18716, 546), nullptr);
        EXPECT_EQ(drawer->GetStringLocal(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION, "") == "Besteck", c.choiceKept);
    }
}

TEST_F(TelsanPullOutTest, ADivisionWithoutArticleIsAConflictButStillDrawn) {
    FittingScene s;
    CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 0, 0, 506, 200, pullout_test::TELSAN_DRAWER);
    drawer->AddString(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION, "Gewuerz", true);
    Settle(s);
    // "Gewuerz" has no article: the conflict is raised and no division child is built. The body
    // name still carries the division. The width suffix feature exists but is empty, and the
    // drawer's own "ISD-1" stays.
    EXPECT_TRUE(HasConflict(drawer, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_EQ(drawer->GetChildAt(18716, 546), nullptr);
    EXPECT_EQ(AssemblyName(DrawerBody(drawer)), "ISD_Gewuerz");
    EXPECT_EQ(drawer->F_GS("PELVOK_ZARGEN_BREITE_ZUSATZ_S", "x"), "");
    EXPECT_EQ(Article(drawer->GetChildAt(878674, 545)), "ISD-1");
}

TEST_F(TelsanPullOutTest, InnerDrawerTakesTheCarcaseColourOnlyWhenTheCabinetAsksForIt) {
    FittingScene s;
    // "Korpusfarbe" in the piece's 516 makes the drawer store the piece's 505 value locally. Any
    // other value removes that local copy, so the piece's 516 value is inherited.
    s.piece->AddString(FinishIndex(505), "Weiss", true);
    s.piece->AddString(FinishIndex(516), "Korpusfarbe", true);
    CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 0, 0, 506, 200, pullout_test::TELSAN_DRAWER);
    Settle(s);
    EXPECT_EQ(drawer->GetStringLocal(FinishIndex(516), "<none>"), "Weiss");
    s.piece->AddString(FinishIndex(516), "Eiche", true);
    Settle(s);
    EXPECT_EQ(drawer->GetStringLocal(FinishIndex(516), "<none>"), "<none>");
    EXPECT_EQ(drawer->GetStringGlobal(FinishIndex(516), "", 0), "Eiche");  // inherited again
}

// --- snapping, missing context, repeatability ---------------------------------------

TEST_F(TelsanPullOutTest, OnlyTraysAndInnerDrawersSnapOntoTheInsertBelow) {
    struct Case {
        long classId;
        // The trouser pull-out below ends at 500. Trays and inner drawers move down onto it; shoe
        // and trouser pull-outs stay at 540.
        double z;  // after the runs; placed at 540 above an insert ending at 500
    } cases[] = {
        {cls::C_FI_AUSZUGSTABLAR_TELSAN, 500},
        {cls::C_FI_INNENSCHUBLADE_TELSAN, 500},
        {cls::C_FI_SCHUHAUSZUG_TELSAN, 540},
        {cls::C_FI_HOSENAUSZUG_TELSAN, 540},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.classId);
        pelvok_test::ResetHost();
        FittingScene s;
        // A trouser pull-out below: it does not snap up to the one above itself.
        s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 0, 0, 600, 500, pullout_test::TROUSER);
        CPO_QZ* p = s.Interior(k.classId, 0, 540, 600, 150, "X");
        Settle(s);
        // InsertOf gives the insert holding the pull-out, whose z is what snapping moves.
        EXPECT_NEAR(FittingScene::InsertOf(p)->GetPosZ(), k.z, 1e-9);
    }
}

TEST_F(TelsanPullOutTest, PullOutsOutsideAnAreaBuildNothing) {
    for (long classId : {cls::C_FI_AUSZUGSTABLAR_TELSAN, cls::C_FI_HOSENAUSZUG_TELSAN,
                         cls::C_FI_SCHUHAUSZUG_TELSAN, cls::C_FI_INNENSCHUBLADE_TELSAN}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        // Outside an area, a pull-out must build no children, set no contact boxes and raise no
        // red-box entries.
        CPO_QZ* p = OutsideAnArea(s, classId);
        ASSERT_NE(p, nullptr);
        Settle(s);
        EXPECT_EQ(p->GetChildCount(), 0);
        EXPECT_TRUE(p->GetContactBoxes().empty());
        EXPECT_TRUE(p->RedBoxGetEntries().empty());
    }
}

TEST_F(TelsanPullOutTest, ASecondRunChangesNothing) {
    for (long cabinet : {HINGED, SLIDING}) {
        SCOPED_TRACE(cabinet);
        pelvok_test::ResetHost();
        // A mixed stack with every option set, in a hinged and a sliding wardrobe. The explicit
        // first run brings the scene to rest; the run inside SecondRunChanges must then change
        // nothing.
        FittingScene s;
        CabinetClass(s, cabinet);
        SpacerVariant(s);
        FrontInFront(s, "_L");
        s.piece->AddString(FinishIndex(516), "Korpusfarbe", true);
        s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 100, 0, 600, 900, pullout_test::TROUSER)
            ->AddString(pelvok::opt::TROUSER_PULLOUT_INSERT, "Leder", true);
        s.Interior(cls::C_FI_HOSENAUSZUG_TELSAN, 100, 900, 600, 800, pullout_test::TROUSER);
        s.Interior(cls::C_FI_SCHUHAUSZUG_TELSAN, 100, 1800, 600, 150, pullout_test::SHOE);
        s.Interior(cls::C_FI_AUSZUGSTABLAR_TELSAN, 700, 0, 300, 150, pullout_test::TELSAN_TRAY)
            ->AddString(pelvok::opt::TELSAN_TRAY_COVER, "Glasdeckel", true);
        s.Interior(cls::C_FI_INNENSCHUBLADE_TELSAN, 700, 150, 300, 200, pullout_test::TELSAN_DRAWER)
            ->AddString(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION, "Besteck", true);
        QzHost::Instance().RunObject(s.piece);
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
    }
}

}  // namespace
