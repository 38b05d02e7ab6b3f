// The drawer fittings C_FI_SCHUBKASTEN and C_FI_SCHUBKASTEN_DREN: box sizes
// from the two-range table, frame corrections and gaps, the handle groove,
// the shortening surcharge and its tolerance, the interior shortening, the
// DREN placeholder and the middle bottom of a drawers-only area, repeatable
// runs.
#include <string>

#include "core/keys.h"
#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/front_fitting_fixture.h"

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace features = pelvok::fitting::features;
using fitting_test::FittingScene;
using front_fittings_test::FinishIndex;
using pelvok_test::HasConflict;

namespace {

// Gap between neighbouring fronts that the expected sizes are built from. Half of it comes off at
// each open side and at the top, and the lowest standard drawer loses a further full gap below. A
// 600 x 200 lowest drawer with open sides therefore has a 597 x 194 box at x 1.5, z 4.5.
constexpr double GAP = 3;
// Feature names of the frame corrections. A drawer carries each one only when a middle side stands
// on that side, and the tests then expect 7.5.
const std::string CORRECTION_LEFT = "PELVOK_ZARGE_POSX_KORREKTUR_LINKS_D";
const std::string CORRECTION_RIGHT = "PELVOK_ZARGE_POSX_KORREKTUR_RECHTS_D";

// Fixture for both drawer classes. Its accessors look children up by fixed key pairs, and a null
// result is how the tests tell that a run did not build a part or removed it.
class DrawerTest : public front_fittings_test::FrontFittingTest {
protected:
    static CPO_QZ* Assembly(CPO_QZ* d) { return d->GetChildAt(1, 0); }
    static CPO_QZ* FrontSurcharge(CPO_QZ* d) { return d->GetChildAt(3321, 445); }
    static CPO_QZ* Shortening(CPO_QZ* d) { return d->GetChildAt(545, 351); }
    static CPO_QZ* MiddleBottom(CPO_QZ* d) { return d->GetChildAt(75445, 874); }
    // Links the front fitting to the interior fitting, as the carcase's run does.
    static void Link(FittingScene& s) {
        // Reset before AddRow leaves the interior fitting's GUID as the table's one row, which the
        // placeholder and middle-bottom tests read.
        CJxStringDataTable* t = s.frontFitting->GetTableContainer()->CreateTable(pelvok::names::LINKFITTINGS);
        t->Reset();
        t->AddRow({s.innerFitting->GetGUID()});
    }
};

// One front position with the box it should get. width, leafHeight, x and leafZ are the box's size
// and place, and bottomShift is the expected ZARGE_UNTEN_VERSCHUB_DZ_D.
struct GapCase {
    const char* name;
    long classId;
    double z;
    bool middleLeft, middleRight;
    double width, leafHeight, x, leafZ, bottomShift;
};

TEST_F(DrawerTest, FrameCorrectionsAndGapsFollowMiddleSidesAndTheAreaBottom) {
    // A raised drawer loses only one gap in height (200 - 3 = 197 at z 1.5). A middle side takes
    // away that side's half gap, so one on the right gives 598.5 at x 1.5. The DREN drawer keeps
    // its full 600 width at x 0 even with open sides. When lowest, it gets no extra gap below but
    // a bottom shift of 22 where the standard drawer has 16.
    const GapCase cases[] = {
        {"lowest, open sides", cls::C_FI_SCHUBKASTEN, 0, false, false, 600 - GAP, 200 - 2 * GAP, GAP / 2,
         GAP / 2 + GAP, 16},
        {"raised, both middle sides", cls::C_FI_SCHUBKASTEN, 500, true, true, 600, 200 - GAP, 0, GAP / 2, 0},
        {"raised, right middle side", cls::C_FI_SCHUBKASTEN, 500, false, true, 600 - GAP / 2, 200 - GAP, GAP / 2,
         GAP / 2, 0},
        {"DREN lowest", cls::C_FI_SCHUBKASTEN_DREN, 0, false, false, 600, 200 - GAP, 0, GAP / 2, 22},
        {"DREN raised, left middle side", cls::C_FI_SCHUBKASTEN_DREN, 500, true, false, 600, 200 - GAP, 0, GAP / 2,
         0},
    };
    for (const GapCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // The drawer spans x 200 to 800, so middle sides at 200 and 800 stand at its left and
        // right edges.
        CPO_QZ* d = s.Front(k.classId, 200, k.z, 600, 200, "SK");
        if (k.middleLeft) s.MiddleSide(200);
        if (k.middleRight) s.MiddleSide(800);
        Settle(s);
        CPO_QZ* bg = Assembly(d);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->GetStringLocal(pelvok::val::ASSEMBLY_NAME, ""), "Schubkasten");
        EXPECT_NEAR(bg->GetDimX(), k.width, 1e-9);
        EXPECT_NEAR(bg->GetDimZ(), k.leafHeight, 1e-9);
        EXPECT_NEAR(bg->GetPosX(), k.x, 1e-9);
        EXPECT_NEAR(bg->GetPosZ(), k.leafZ, 1e-9);
        // The default -1 makes a missing feature fail, including in the raised cases that expect
        // 0.
        EXPECT_DOUBLE_EQ(d->F_GD(feat::ZARGE_UNTEN_VERSCHUB_DZ_D, -1), k.bottomShift);
        EXPECT_EQ(d->FeatureExists(CORRECTION_LEFT), k.middleLeft);
        EXPECT_EQ(d->FeatureExists(CORRECTION_RIGHT), k.middleRight);
        if (k.middleLeft) {
            EXPECT_DOUBLE_EQ(d->F_GD(CORRECTION_LEFT, 0), 7.5);
        }
        if (k.middleRight) {
            EXPECT_DOUBLE_EQ(d->F_GD(CORRECTION_RIGHT, 0), 7.5);
        }
        EXPECT_TRUE(d->IfIsKey(k.classId));
        EXPECT_EQ(d->GetStringLocal(pelvok::val::FRONT_KIND, ""), "SCHUBKASTEN");
    }
}

// sideHeight is the expected ZARGE_DZ_D; boxDepth is the depth of the box and of the front
// surcharge's TMP_DIM_Y.
struct BoxCase {
    const char* name;
    const char* model;
    double drawerWidth, drawerHeight, cabinetDepth;
    double sideHeight, boxDepth;
    const char* shortening;  // article of the shortening surcharge, "" for none
    bool missingShortening;  // the conflict that the table has none
};

TEST_F(DrawerTest, BoxSizesAndTheShorteningSurcharge) {
    // Side heights follow the drawer height: 150 high gives 86, and 200 or 250 high gives 150.
    // With a table depth (500 for the 900 wide drawer) the box uses it, even in a 550 cabinet.
    // Otherwise the box is the cabinet depth less 39. A shortening surcharge is added once the
    // cabinet differs from 600 by more than the tolerance: 600.5 stays without one, while 600.6
    // and 550 get KA-SK. Model M2 raises the missing-article conflict instead.
    const BoxCase cases[] = {
        {"box depth from the table", "M1", 900, 250, 600, 150, 500, "", false},
        {"no table depth, standard cabinet", "M1", 600, 150, 600, 86, 600 - 39, "", false},
        {"no table depth, within the tolerance", "M1", 600, 150, 600.5, 86, 600.5 - 39, "", false},
        {"no table depth, beyond the tolerance", "M1", 600, 150, 600.6, 86, 600.6 - 39, "KA-SK", false},
        {"shallower cabinet", "M1", 600, 200, 550, 150, 550 - 39, "KA-SK", false},
        {"model without a shortening article", "M2", 600, 200, 550, 150, 550 - 39, "", true},
        {"table depth never shortens", "M2", 900, 200, 550, 150, 500, "", false},
    };
    // Both drawer classes must give the same sizes and surcharges in every case.
    for (long classId : {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        for (const BoxCase& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(classId));
            pelvok_test::ResetHost();
            FittingScene s(k.model);
            // The cabinet depth is set on the piece before the drawer is placed at z 500, so the
            // drawer is not the lowest front.
            s.piece->SetDimY(k.cabinetDepth);
            CPO_QZ* d = s.Front(classId, 0, 500, k.drawerWidth, k.drawerHeight, "SK");
            Settle(s);
            EXPECT_DOUBLE_EQ(d->F_GD(feat::ZARGE_DZ_D, -1), k.sideHeight);
            ASSERT_NE(Assembly(d), nullptr);
            EXPECT_NEAR(Assembly(d)->GetDimY(), k.boxDepth, 1e-9);
            CPO_QZ* front = FrontSurcharge(d);
            ASSERT_NE(front, nullptr);
            // For type code SK both models give the article SK-1.
            EXPECT_EQ(front->GetStringTemp(pelvok::val::TMP_ARTICLE, ""), "SK-1");
            EXPECT_NEAR(front->GetDoubleTemp(pelvok::val::TMP_DIM_Y, 0), k.boxDepth, 1e-9);
            CPO_QZ* shortening = Shortening(d);
            EXPECT_EQ(shortening != nullptr, std::string(k.shortening) != "");
            if (shortening) {
                EXPECT_EQ(shortening->GetStringTemp(pelvok::val::TMP_ARTICLE, ""), k.shortening);
                // The shortening surcharge points at the front surcharge through that surcharge's
                // GUID.
                EXPECT_EQ(shortening->GetStringLocal(pelvok::val::FRONT_SURCHARGE_GUID, ""), front->GetGUID());
            }
            EXPECT_EQ(HasConflict(d, keys::KUERZUNGSAUFPREIS_NICHT_HINTERLEGT), k.missingShortening);
        }
    }
}

TEST_F(DrawerTest, ADrawerWithoutArticleIsBuiltWithoutSurchargesAndDropsItsSurchargeLink) {
    for (long classId : {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        s.piece->SetDimY(620);  // shortened
        CPO_QZ* d = s.Front(classId, 0, 500, 600, 200, "SK");
        // The first settle builds the shortening surcharge, so its removal can be checked after
        // the resize.
        Settle(s);
        ASSERT_NE(Shortening(d), nullptr);
        ASSERT_TRUE(d->FeatureExists(feat::FRONTAUFPREISGUID));
        d->GetParent()->SetDimZ(450);  // higher than every drawer article
        // The run after the height change finds no article. Both surcharges and the
        // FRONTAUFPREISGUID feature go, while the box and its side height stay.
        Settle(s);
        EXPECT_TRUE(HasConflict(d, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        EXPECT_EQ(FrontSurcharge(d), nullptr);
        EXPECT_EQ(Shortening(d), nullptr);
        EXPECT_FALSE(d->FeatureExists(feat::FRONTAUFPREISGUID));
        EXPECT_NE(Assembly(d), nullptr);
        EXPECT_TRUE(d->FeatureExists(feat::ZARGE_DZ_D));
    }
}

TEST_F(DrawerTest, AnInteriorThatMustBeShortenedIsReportedButTheDrawerIsStillPriced) {
    for (long classId : {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        for (double shortening : {0.0, 40.0}) {
            SCOPED_TRACE(std::to_string(classId) + " " + std::to_string(shortening));
            pelvok_test::ResetHost();
            FittingScene s;
            CPO_QZ* compartment =
                s.Box(cls::C_RV_FACHBEREICH, 0, FittingScene::FRONT_DEPTH, 0, 1000, 500, FittingScene::HEIGHT);
            // The compartment behind the front gets an interior shortening of 0 or 40.
            compartment->F_SD(feat::INNENBEREICH_KUERZUNG_D, shortening);
            CPO_QZ* d = s.Front(classId, 0, 500, 600, 200, "SK");
            Settle(s);
            // Any shortening above 0 raises the conflict. The front surcharge stays, and the box
            // keeps DEPTH - 39 rather than being shortened.
            EXPECT_EQ(HasConflict(d, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH), shortening > 0);
            EXPECT_NE(FrontSurcharge(d), nullptr);
            ASSERT_NE(Assembly(d), nullptr);
            EXPECT_NEAR(Assembly(d)->GetDimY(), FittingScene::DEPTH - 39, 1e-9);
        }
    }
}

TEST_F(DrawerTest, HandleGrooveBelowDropsTheTopDistanceAndMarksTheCode) {
    // The drawer at z 0 fills its area, and its groove ends up on top although unten was chosen:
    // 2000 - 6 - 20 = 1974. The raised drawers are topmost in the area and give 197 with the
    // groove below and 177 with it on top.
    struct Case {
        const char* name;
        double z;
        const char* chosen;
        const char* position;
        double leafHeight;
    } cases[] = {
        // The highest drawer of the area: z + 200 = 2000.
        {"lowest and highest, groove on top", 0, "unten", "oben", 2000 - 2 * GAP - 20},
        {"raised, groove below", 1800, "unten", "unten", 200 - GAP},
        {"raised, groove on top", 1800, "oben", "oben", 200 - GAP - 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // Height 2000 at z 0 makes the first drawer fill the area; the others are 200 high.
        const double h = k.z == 0 ? 2000 : 200;
        CPO_QZ* d = s.Front(cls::C_FI_SCHUBKASTEN, 0, k.z, 600, h, "SK");
        d->AddString(FinishIndex(511), "Griff_Nut", true);
        d->AddString(pelvok::val::HANDLE_GROOVE_POSITION, k.chosen, true);
        Settle(s);
        EXPECT_EQ(d->F_GS(feat::GRIFF_NUT_POSITION_S, ""), k.position);
        ASSERT_NE(Assembly(d), nullptr);
        EXPECT_NEAR(Assembly(d)->GetDimZ(), k.leafHeight, 1e-9);
        const std::string code = d->F_GS(features::FRONT_CODE_S, "");
        const bool below = std::string(k.position) == "unten";
        // The front code carries _unten exactly when the settled groove position is below.
        EXPECT_EQ(code.find("_unten") != std::string::npos, below) << code;
    }
}

TEST_F(DrawerTest, DrenDrawerKeepsAPlaceholderOfItsBoxInTheLinkedFitting) {
    FittingScene s;
    Link(s);
    CPO_QZ* d = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 0, 600, 150, "SK");
    Settle(s);
    // Takes the last placeholder among the interior fitting's children; the test needs at least
    // one.
    CPO_QZ* placeholder = nullptr;
    for (CPO_QZ* c : s.innerFitting->GetChildren())
        if (c->GetClassId() == pelvok::kind::LINKED_PLACEHOLDER) placeholder = c;
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetLongLocal(22001001, 0), cls::C_FI_SCHUBKASTEN_DREN);
    // Lowest drawer: shift 22 plus the box sides of a 150 high drawer (86).
    EXPECT_NEAR(placeholder->GetDimZ(), 22 + 86, 1e-9);
    // The placeholder spans the interior fitting's full width rather than the drawer's 600, and it
    // records the drawer's class and GUID.
    EXPECT_NEAR(placeholder->GetDimX(), FittingScene::WIDTH, 1e-9);
    EXPECT_EQ(placeholder->GetStringLocal(2300, ""), d->GetGUID());
    // The standard drawer keeps none.
    pelvok_test::ResetHost();
    FittingScene t;
    Link(t);
    t.Front(cls::C_FI_SCHUBKASTEN, 0, 0, 600, 150, "SK");
    Settle(t);
    for (CPO_QZ* c : t.innerFitting->GetChildren()) {
        EXPECT_NE(c->GetClassId(), pelvok::kind::LINKED_PLACEHOLDER);
    }
}

// z places the 200 high drawer, and link selects how the link table is filled.
struct MiddleBottomCase {
    const char* name;
    bool drawersOnly;
    double z;  // the drawer is 200 high in a fitting 2000 high
    int link;  // 0 none, 1 the interior fitting, 2 a GUID no object has
    bool bottom;
};

TEST_F(DrawerTest, MiddleBottomOnlyInADrawersOnlyAreaWithALinkedFitting) {
    // The cases put the middle point at 1000.2. A drawer whose bottom edge sits there gets the
    // bottom. One whose top edge reaches it (800.2 + 200) does not, and a drawer from 500 to 700
    // lies wholly below.
    const MiddleBottomCase cases[] = {
        {"drawer across the middle", true, 900, 1, true},
        {"middle point at the drawer's bottom edge", true, 1000.2, 1, true},
        {"middle point at the drawer's top edge", true, 800.2, 1, false},
        {"drawer below the middle", true, 500, 1, false},
        {"area not drawers only", false, 900, 1, false},
        {"no linked fitting", true, 900, 0, false},
        {"linked fitting gone", true, 900, 2, false},
    };
    for (const MiddleBottomCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        if (k.link == 1) Link(s);
        // The link exists but resolves to no object, which must give no bottom, just as with no
        // link at all.
        if (k.link == 2)
            s.frontFitting->GetTableContainer()->CreateTable(pelvok::names::LINKFITTINGS)->AddRow(
                {"{00000000-0000-4000-8000-00000000BEEF}"});
        CPO_QZ* d = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, k.z, 600, 200, "SK");
        // The drawers-only flag sits on the drawer's parent fitting.
        if (k.drawersOnly) d->GetParent()->F_SL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, 1);
        Settle(s);
        CPO_QZ* bottom = MiddleBottom(d);
        EXPECT_EQ(bottom != nullptr, k.bottom);
        if (!bottom) continue;
        EXPECT_EQ(bottom->GetClassId(), cls::C_RV_MITTELBODEN);
        EXPECT_EQ(bottom->F_GL(feat::BIN_MITTELBODEN_L, 0), 1);
        EXPECT_EQ(bottom->GetStringLocal(pelvok::val::ASSEMBLY_NAME, ""), "MITTELBODEN");
        // It spans the interior fitting, 8.4 behind its front edge, right below the drawer.
        const double innerDepth = FittingScene::DEPTH - FittingScene::FRONT_DEPTH;
        EXPECT_NEAR(bottom->GetDimX(), FittingScene::WIDTH, 1e-9);
        EXPECT_NEAR(bottom->GetDimY(), innerDepth - 8.4, 1e-9);
        EXPECT_NEAR(bottom->GetDimZ(), 12.4, 1e-9);
        EXPECT_NEAR(bottom->GetPosX(), 0, 1e-9);
        EXPECT_NEAR(bottom->GetPosY(), 8.4 + FittingScene::FRONT_DEPTH, 1e-9);
        // With a thickness of 12.4 at z -12.4, the bottom's top face lies at z 0.
        EXPECT_NEAR(bottom->GetPosZ(), -12.4, 1e-9);
    }
}

TEST_F(DrawerTest, TheMiddleBottomGoesWithTheLink) {
    FittingScene s;
    Link(s);
    CPO_QZ* d = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 900, 600, 200, "SK");
    d->GetParent()->F_SL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, 1);
    Settle(s);
    ASSERT_NE(MiddleBottom(d), nullptr);
    // Emptying the link table on a settled scene must remove the middle bottom on the next settle.
    s.frontFitting->GetTableContainer()->CreateTable(pelvok::names::LINKFITTINGS)->Reset();
    Settle(s);
    EXPECT_EQ(MiddleBottom(d), nullptr);
}

// Model M2 with finish 508 set to Rot on the piece. The standard drawer builds no colour
// surcharge, and the DREN drawer builds one tied to its front surcharge's GUID.
TEST_F(DrawerTest, OnlyTheDrenDrawerPricesItsFrontColour) {
    for (long classId : {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s("M2");
        s.piece->AddString(FinishIndex(508), "Rot", true);
        CPO_QZ* d = s.Front(classId, 0, 500, 600, 200, "SK");
        Settle(s);
        ASSERT_NE(FrontSurcharge(d), nullptr);
        CPO_QZ* colour = d->GetChildAt(8448, 4412);
        EXPECT_EQ(colour != nullptr, classId == cls::C_FI_SCHUBKASTEN_DREN);
        if (colour) {
            EXPECT_EQ(colour->GetStringLocal(pelvok::val::FRONT_SURCHARGE_GUID, ""), FrontSurcharge(d)->GetGUID());
        }
    }
}

TEST_F(DrawerTest, ASecondRunChangesNothing) {
    FittingScene s;
    Link(s);
    // A 620 deep piece makes the drawers build shortening surcharges.
    s.piece->SetDimY(620);
    s.piece->AddString(FinishIndex(508), "Eiche", true);
    s.MiddleSide(600);
    s.Front(cls::C_FI_SCHUBKASTEN, 0, 0, 600, 200, "SK");
    s.Front(cls::C_FI_SCHUBKASTEN, 0, 200, 600, 200, "SK");
    // A DREN drawer at x 600, z 900, 400 wide, in a drawers-only area, so the middle bottom is
    // built.
    CPO_QZ* dren = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 600, 900, 400, 200, "SK");
    dren->GetParent()->F_SL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, 1);
    s.Front(cls::C_FI_SCHUBKASTEN_DREN, 600, 0, 400, 200, "SK");
    // One run first, so the diff compares a run against an already run scene.
    QzHost::Instance().RunObject(s.piece);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
    EXPECT_NE(MiddleBottom(dren), nullptr);
}

}  // namespace
