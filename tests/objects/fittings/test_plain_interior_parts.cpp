// The plain pull-out tray C_FI_AUSZUGSTABLAR and the plain inner drawer
// C_FI_INNENSCHUBLADE: sizes from the construction values, allowances beside
// middle sides, set-backs behind glass doors and DREN fronts, shortened
// compartments, rounded article queries, the counterweight of a standing
// carcase, the switched-off tray, fittings outside an area, repeatable runs.
#include <string>

#include "core/keys.h"
#include "tests/objects/fittings/pullout_fixture.h"

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
using pelvok_test::HasConflict;
using pullout_test::FinishIndex;
using pullout_test::FittingScene;

namespace {

constexpr double INNER_DEPTH = FittingScene::DEPTH - FittingScene::FRONT_DEPTH;  // 580

class PlainPartTest : public pullout_test::PullOutTest {
protected:
    // Each accessor returns null when that child is absent, and the tests compare the result with
    // nullptr.
    static CPO_QZ* Assembly(const CPO_QZ* part) { return part->GetChildAt(1, 0); }
    static CPO_QZ* TraySurcharge(const CPO_QZ* tray) { return tray->GetChildAt(8464, 1255); }
    static CPO_QZ* DrawerSurcharge(const CPO_QZ* drawer) { return drawer->GetChildAt(484, 525); }
    static CPO_QZ* Counterweight(const CPO_QZ* drawer) { return drawer->GetChildAt(867546, 12); }
    // A glass door standing in the front area across the whole width.
    static void GlassDoor(FittingScene& s) {
        // The door covers the whole front area and is flagged as glass. That flag moves trays and
        // drawers backwards in the cases below.
        s.Box(cls::C_FI_DREHTUER, 0, 0, 0, FittingScene::WIDTH, FittingScene::FRONT_DEPTH, FittingScene::HEIGHT)
            ->AddLong(pelvok::val::GLASS_FRONT, 1, true);
    }
    // The compartment fills the whole inner space and carries the shortening that parts inside it
    // must respect.
    static void Compartment(FittingScene& s, double shortening) {
        s.Box(cls::C_RV_FACHBEREICH, 0, FittingScene::FRONT_DEPTH, 0, FittingScene::WIDTH, INNER_DEPTH,
              FittingScene::HEIGHT)
            ->F_SD(feat::INNENBEREICH_KUERZUNG_D, shortening);
    }
};

struct TrayCase {
    const char* name;
    const char* model;
    const char* carcaseVariant;  // finish 501 of the cabinet
    bool middleLeft, glass;
    double shortening;
    // expected
    double width, depth, x, y, articleWidth;
};

TEST_F(PlainPartTest, TraySizeAndArticleFollowTheConstructionValues) {
    // Defaults: width 600 - 2 x 3 = 594, front 8 and depth 580 - 43 - 8 = 529. "Holz" adds 5 to
    // the depth. A glass door adds 10 to the front (y 18, depth 519). M2 gives 600 - 10 = 590 and
    // 580 - 30 - 12 = 538. A shortening of 40 takes 40 off the depth.
    const TrayCase cases[] = {
        // Defaults: thickness 19, gap 3, rear 43, front 8, no addition.
        {"defaults", "M1", "", false, false, 0, 600 - 6, INNER_DEPTH - 51, 3, 8, 632},
        {"depth addition of the carcase variant", "M1", "Holz", false, false, 0, 594, INNER_DEPTH - 51 + 5, 3, 8, 632},
        {"behind a glass door", "M1", "", false, true, 0, 594, INNER_DEPTH - 61, 3, 18, 632},
        {"beside a middle side", "M1", "", true, false, 0, 594, INNER_DEPTH - 51, 3, 8, 624},
        {"model rows: thickness 25, gap 5, rear 30, front 12", "M2", "", false, false, 0, 590, INNER_DEPTH - 42, 5, 12,
         640},
        {"shortened compartment", "M1", "", false, false, 40, 594, INNER_DEPTH - 51 - 40, 3, 8, 632},
    };
    for (const TrayCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s(k.model);
        if (*k.carcaseVariant) s.piece->AddString(FinishIndex(501), k.carcaseVariant, true);
        if (k.middleLeft) s.MiddleSide(100 - 9.5);
        if (k.glass) GlassDoor(s);
        if (k.shortening > 0) Compartment(s, k.shortening);
        // The tray is placed at x 100 and z 500, 600 wide and 100 high; every case uses the same
        // size.
        CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR, 100, 500, 600, 100, pullout_test::TRAY);
        Settle(s);
        pelvok_test::ExpectBox(Assembly(tray), k.x, k.y, 0, k.width, k.depth, 100);
        EXPECT_EQ(AssemblyName(Assembly(tray)), "AT");
        // A shortened compartment raises a conflict, yet the tray is still built at the reduced
        // depth.
        EXPECT_EQ(HasConflict(tray, keys::AUSZUGSTABLAR_HIER_NICHT_MOEGLICH), k.shortening > 0);
        CPO_QZ* s1 = TraySurcharge(tray);
        ASSERT_NE(s1, nullptr);
        EXPECT_EQ(Article(s1), "AT-1");
        // The ordered width is the tray's 600, not the body's reduced width; the ordered depth is
        // the reduced one.
        EXPECT_DOUBLE_EQ(s1->GetDoubleTemp(pelvok::val::TMP_DIM_X, 0), 600);
        EXPECT_DOUBLE_EQ(s1->GetDoubleTemp(pelvok::val::TMP_DIM_Y, 0), k.depth);
        EXPECT_DOUBLE_EQ(s1->GetDoubleTemp(pelvok::val::TMP_DIM_Z, 0), 100);
        EXPECT_TRUE(HasContactBox(tray, cls::C_FI_AUSZUGSTABLAR));
    }
}

TEST_F(PlainPartTest, TheArticleQueryRoundsWidthAndCabinetDepth) {
    // 450.4 + 32 rounds to 482, the cabinet's 600.6 to 601: an article sold
    // only up to 482 wide and 601 deep is found, one from 483 is not.
    const std::string rows[] = {
        "pelvok;*;0;AR;;;;;*;;;;;;;482;482;601;601;*;*;AR-482\n",
        "pelvok;*;0;AR;;;;;*;;;;;;;483;483;601;601;*;*;AR-483\n",
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        // The catalogue is copied for each row, so each run sees exactly one of the two extra
        // articles.
        auto catalogue = pullout_test::Catalogue();
        catalogue["articles.csv"] += row;
        LoadCatalogue(catalogue);
        pelvok_test::ResetHost();
        FittingScene s;
        // The cabinet is made 600.6 deep, which the query rounds to 601.
        s.piece->SetDimY(600.6);
        CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR, 0, 500, 450.4, 100, "AR");
        CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE, 0, 800, 450.4, 100, "AR");
        Settle(s);
        const bool found = row.find("AR-482") != std::string::npos;
        EXPECT_EQ(Article(TraySurcharge(tray)), found ? "AR-482" : "<none>");
        EXPECT_EQ(Article(DrawerSurcharge(drawer)), found ? "AR-482" : "<none>");
        EXPECT_EQ(HasConflict(tray, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !found);
        EXPECT_EQ(HasConflict(drawer, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !found);
    }
}

TEST_F(PlainPartTest, ATrayBehindADrawerFrontIsSwitchedOffAndDropsWhatItBuilt) {
    FittingScene s;
    // This first scene has no drawer front, to show that the tray normally builds its body and
    // surcharge.
    CPO_QZ* tray = s.Interior(cls::C_FI_AUSZUGSTABLAR, 100, 500, 600, 100, pullout_test::TRAY);
    s.Interior(cls::C_FI_AUSZUGSTABLAR, 100, 1500, 600, 100, pullout_test::TRAY);  // not behind the drawer
    Settle(s);
    ASSERT_NE(Assembly(tray), nullptr);
    ASSERT_NE(TraySurcharge(tray), nullptr);
    for (long drawerClass : {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        SCOPED_TRACE(drawerClass);
        pelvok_test::ResetHost();
        FittingScene t;
        CPO_QZ* off = t.Interior(cls::C_FI_AUSZUGSTABLAR, 100, 500, 600, 100, pullout_test::TRAY);
        CPO_QZ* other = t.Interior(cls::C_FI_AUSZUGSTABLAR, 100, 1500, 600, 100, pullout_test::TRAY);
        off->GetParent()->SetDimZ(500);  // too high for an article: a conflict to drop
        Settle(t);
        ASSERT_NE(Assembly(off), nullptr);
        ASSERT_TRUE(HasConflict(off, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        // The front box spans z 400 to 800, covering the tray at z 500 but not the other tray at z
        // 1500.
        t.Box(drawerClass, 0, 0, 400, FittingScene::WIDTH, FittingScene::FRONT_DEPTH, 400);
        Settle(t);
        // Everything the tray built is removed, including its red-box entries and contact boxes,
        // while the tray elsewhere keeps its own.
        EXPECT_EQ(Assembly(off), nullptr);
        EXPECT_EQ(TraySurcharge(off), nullptr);
        EXPECT_TRUE(off->RedBoxGetEntries().empty());
        EXPECT_TRUE(off->GetContactBoxes().empty());
        EXPECT_NE(Assembly(other), nullptr);
        EXPECT_NE(TraySurcharge(other), nullptr);
    }
}

struct DrawerCase {
    const char* name;
    bool glass, drenFront, hangs;
    const char* model;
    double shortening;
    // expected
    double depth, y;
    const char* counterweight;  // article, "" for none
    bool missingCounterweight;
};

TEST_F(PlainPartTest, InnerDrawerSetBacksCounterweightAndShortening) {
    const double d = INNER_DEPTH + 7;  // depth addition of "IS" in "Holz"
    // A glass door sets the drawer back 10 and a DREN front sets it back 13. A wall-hung carcase
    // gets no counterweight and no conflict. Model M2 has no counterweight article, so it raises a
    // conflict.
    const DrawerCase cases[] = {
        {"standing carcase", false, false, false, "M1", 0, d, 0, "GG-1", false},
        {"wall-hung carcase", false, false, true, "M1", 0, d, 0, "", false},
        {"behind a glass door", true, false, false, "M1", 0, d - 10, 10, "GG-1", false},
        {"behind a DREN front", false, true, false, "M1", 0, d - 13, 13, "GG-1", false},
        {"shortened compartment", false, false, false, "M1", 30, d - 30, 0, "GG-1", false},
        {"model without a counterweight", false, false, false, "M2", 0, d, 0, "", true},
    };
    for (const DrawerCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s(k.model);
        // Every case uses the "Holz" variant, so d includes its depth addition of 7.
        s.piece->AddString(FinishIndex(501), "Holz", true);
        // CARCASE_HANGS marks the cabinet as wall-hung, and that suppresses the counterweight.
        if (k.hangs) s.piece->AddLong(pelvok::val::CARCASE_HANGS, 1, true);
        if (k.glass) GlassDoor(s);
        if (k.drenFront)
            s.Box(cls::C_FI_SCHUBKASTEN_DREN, 0, 0, 0, FittingScene::WIDTH, FittingScene::FRONT_DEPTH, 300);
        if (k.shortening > 0) Compartment(s, k.shortening);
        CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE, 100, 100, 600, 150, pullout_test::DRAWER);
        Settle(s);
        pelvok_test::ExpectBox(Assembly(drawer), 0, k.y, 0, 600, k.depth, 150);
        EXPECT_EQ(AssemblyName(Assembly(drawer)), "IS");
        // Only the shortened compartment raises this key; the drawer is still built at d - 30.
        EXPECT_EQ(HasConflict(drawer, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH), k.shortening > 0);
        EXPECT_EQ(HasConflict(drawer, keys::ARTIKELNICHTGEFUNDEN), k.missingCounterweight);
        CPO_QZ* weight = Counterweight(drawer);
        EXPECT_EQ(Article(weight), *k.counterweight ? k.counterweight : "<none>");
        if (weight) {
            // Ordered as one piece, with no sizes of its own.
            EXPECT_EQ(weight->GetLongTemp(pelvok::val::TMP_COUNT, 0), 1);
            EXPECT_EQ(weight->GetDoubleTemp(pelvok::val::TMP_DIM_X, -1), -1);
        }
        CPO_QZ* main = DrawerSurcharge(drawer);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Article(main), "IS-1");
        // The drawer's ordered depth follows the set-backs and shortening, matching the body's
        // depth.
        EXPECT_DOUBLE_EQ(main->GetDoubleTemp(pelvok::val::TMP_DIM_Y, 0), k.depth);
    }
}

TEST_F(PlainPartTest, TheCounterweightIsQueriedByTheDrawersWidthAlone) {
    auto catalogue = pullout_test::Catalogue();
    // Sold 0 deep and 0 high: found only by a query of depth and height -1
    // (any size) and width 600.
    catalogue["articles.csv"] += "pelvok;M2;0;INNENSCHUBLADE_GEGENGEWICHT;;;;;*;;;;;;;600;600;0;0;0;0;GG-600\n";
    LoadCatalogue(catalogue);
    // Only 600 matches, because the article row has both width bounds at 600; 601 finds nothing.
    for (double width : {600.0, 601.0}) {
        SCOPED_TRACE(width);
        pelvok_test::ResetHost();
        FittingScene s("M2");
        CPO_QZ* drawer = s.Interior(cls::C_FI_INNENSCHUBLADE, 0, 100, width, 150, pullout_test::DRAWER);
        Settle(s);
        EXPECT_EQ(Article(Counterweight(drawer)), width == 600.0 ? "GG-600" : "<none>");
    }
}

TEST_F(PlainPartTest, PartsOutsideAnAreaBuildNothingButRunTheirChildren) {
    for (long classId : {cls::C_FI_AUSZUGSTABLAR, cls::C_FI_INNENSCHUBLADE}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* part = OutsideAnArea(s, classId);
        ASSERT_NE(part, nullptr);
        // A child is placed inside the part to show that the part still runs its children even
        // though it builds nothing itself.
        CPO_QZ* child = QzHost::Instance().PlaceObject(part, 5, 0, cls::C_RV_ZWISCHENBODEN_TELSAN,
                                                       pelvok::names::MANUFACTURER);
        ASSERT_NE(child, nullptr);
        Settle(s);
        EXPECT_EQ(Assembly(part), nullptr);
        // Nothing is built, and no conflict is raised on the part itself.
        EXPECT_TRUE(part->RedBoxGetEntries().empty());
        // The child ran: it looked for its article and found none.
        EXPECT_TRUE(HasConflict(child, keys::ARTIKELNICHTGEFUNDEN));
    }
}

TEST_F(PlainPartTest, ASecondRunChangesNothing) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "Holz", true);
    // This setup combines a middle side, a glass door and a compartment shortened by 20, so trays
    // and drawers take every allowance on the first run.
    s.MiddleSide(500);
    GlassDoor(s);
    Compartment(s, 20);
    s.Interior(cls::C_FI_AUSZUGSTABLAR, 0, 500, 490.5, 100, pullout_test::TRAY);
    s.Interior(cls::C_FI_INNENSCHUBLADE, 509.5, 100, 490.5, 150, pullout_test::DRAWER);
    s.Interior(cls::C_FI_INNENSCHUBLADE, 0, 100, 490.5, 450, pullout_test::DRAWER);  // no article
    // The scene runs once directly, and the next run is then compared against that result.
    QzHost::Instance().RunObject(s.piece);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
