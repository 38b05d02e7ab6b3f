// Carcase option transfers of CDaUtil: lighting, back walls, hanging rail,
// side lighting, visible back wall, shelf as middle bottom, mirror and
// swivelling tray of the metal structure.
#include <algorithm>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace opt = pelvok::opt;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace kind = pelvok::kind;

namespace {

using Files = std::map<std::string, std::string>;

// Header of the article table that each Article row fills column by column; a row matches a piece
// only when every column matches, so rows here use "*" for everything they do not test.
const std::string ARTICLES =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
// Header of the table of entry values; an entry's own values use the part "\"\"", and a named part
// such as Position or SP carries values for that part alone.
const std::string CTP = "manufacturer;model;entry;part;column;value\n";
// Gives model M1 the number that finish keys are built on; the tests that check finish keys or
// colour keys load this table, and the others leave it out.
const std::string PROG_INFO = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n";
constexpr long MODEL_NUMBER = 1000;  // finish keys of model M1 are 1000 + finish

// An article row for first text t1, second text t2 ("*" any, "\"\"" empty)
// and exact sizes ("*" any).
std::string Article(const std::string& t1, const std::string& t2, const std::string& w, const std::string& d,
                    const std::string& h, const std::string& article) {
    // Each size goes into both its min and max column, so a number matches that one size only and
    // "*" matches any; all texts after t2 are always any.
    return "pelvok;*;0;" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;" + w + ";" + w + ";" + d + ";" + d + ";" + h + ";" +
           h + ";" + article + "\n";
}

// Linear search over the object's pick boxes; returns the first box with the key, or nullptr when
// the option has no pick box.
const QzPickBox* PickBox(const CPO_QZ* obj, long key) {
    for (const QzPickBox& b : obj->GetPickBoxes())
        if (b.key == key) return &b;
    return nullptr;
}

// ASSERT_NE in a void helper returns only from the helper, so on a missing child the calling test
// goes on with a failure already recorded; the other checks allow an error of 1e-9.
void ExpectBox(const CPO_QZ* c, double x, double y, double z, double dx, double dy, double dz) {
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->GetPosX(), x, 1e-9);
    EXPECT_NEAR(c->GetPosY(), y, 1e-9);
    EXPECT_NEAR(c->GetPosZ(), z, 1e-9);
    EXPECT_NEAR(c->GetDimX(), dx, 1e-9);
    EXPECT_NEAR(c->GetDimY(), dy, 1e-9);
    EXPECT_NEAR(c->GetDimZ(), dz, 1e-9);
}

// A surcharge carries the size its article was looked up with in temporary values; the default of
// -1 makes a missing value fail instead of passing as zero.
void ExpectOrderSize(const CPO_QZ* s, double w, double d, double h) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_X, -1), w, 1e-9);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_Y, -1), d, 1e-9);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_Z, -1), h, 1e-9);
}

// A wall box (id 20) on the scene root, in world coordinates.
void AddWall(double x, double y, double z, double dx, double dy, double dz) {
    QzContactBox b;
    // The wall mark is what the visible back wall checks behind the wardrobe; see the test with a
    // wall 15 and 25 behind.
    b.id = pelvok::mark::WALL;
    b.x = x, b.y = y, b.z = z, b.dx = dx, b.dy = dy, b.dz = dz;
    QzHost::Instance().AddFixedBox(nullptr, b);
}

// Empty subclass: the tests get their own suite name and reuse the DaUtilTest setup and helpers
// unchanged.
class DaUtilOptions : public DaUtilTest {};

}  // namespace

// --- interior lighting --------------------------------------------------------

TEST_F(DaUtilOptions, LightingBuildsProfileAndOrdersItAtTheTopOfTheCompartment) {
    // LED1 gets depth 20 and height 10 in its own rows and y 70 for its Position part; the only
    // article row is for exactly 1000 x 20 x 10.
    pelvok_test::TempCatalogue cat(Files{
        {"ctp.csv", CTP + "pelvok;*;LED1;\"\";DIMY_D;20\npelvok;*;LED1;Position;DIMY_D;70\n"
                          "pelvok;*;LED1;\"\";DIMZ_D;10\n"},
        {"articles.csv", ARTICLES + Article("LED1", "\"\"", "1000", "20", "10", "LED-1000")}});
    cat.Load();
    // A width of 999.6 is not whole, so finding LED-1000 shows the lookup rounds 999.6 to 1000.
    ScriptedPiece* fach = AddScriptedPiece(1, "M1", 999.6, 500, 400);
    fach->SetClassId(cls::C_RV_FACHBEREICH);
    // The 380 passed here, not the piece height 400, is the height the lighting works with: it
    // sets the pick box height and the profile's top.
    fach->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungInnenbeleuchtungFachbereich(&self, 380); };
    fach->AddString(opt::COMPARTMENT_LIGHTING, "LED1");

    // Running twice and comparing snapshots checks that a repeated transfer adds or changes
    // nothing.
    const std::string first = RunAndSnapshot(fach);
    EXPECT_TRUE(fach->IfIsKey(opt::COMPARTMENT_LIGHTING));
    const QzPickBox* pick = PickBox(fach, opt::COMPARTMENT_LIGHTING);
    ASSERT_NE(pick, nullptr);
    // The pick box covers the compartment's full width and depth from z 0 up to the passed 380;
    // its last field is false, unlike the hanging rail's whole-object box.
    EXPECT_EQ(*pick, (QzPickBox{opt::COMPARTMENT_LIGHTING, 0, 0, 0, 999.6, 500, 380, false}));
    CPO_QZ* profile = fach->GetChildAt(1, 1);
    ASSERT_NE(profile, nullptr);
    // y 70 comes from the Position part row, and z 370 is 380 minus the table height 10, so the
    // profile hangs from the top of the height it was given.
    ExpectBox(profile, 0, 70, 370, 999.6, 20, 60);
    EXPECT_EQ(profile->GetStringLocal(val::ASSEMBLY_NAME, ""), "LED1");
    // The article is looked up with the width rounded to whole millimetres.
    CPO_QZ* s = fach->GetChildAt(5001, 1001);
    ASSERT_NE(s, nullptr);
    // The surcharge keeps the exact width 999.6, although the article was found with the rounded
    // width.
    ExpectOrderSize(s, 999.6, 20, 8.5);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "LED-1000");
    // A found article leaves no conflict entries on the compartment.
    EXPECT_TRUE(fach->RedBoxGetEntries().empty());
    EXPECT_EQ(RunAndSnapshot(fach), first);

    // Nothing chosen any more: the profile and its surcharge go, the offer stays.
    fach->DelString(opt::COMPARTMENT_LIGHTING);
    QzHost::Instance().RunObject(fach);
    // Deleting the choice removes only the parts; the key stays, so the option is still offered.
    EXPECT_TRUE(fach->IfIsKey(opt::COMPARTMENT_LIGHTING));
    EXPECT_EQ(fach->GetChildAt(1, 1), nullptr);
    EXPECT_EQ(fach->GetChildAt(5001, 1001), nullptr);
}

TEST_F(DaUtilOptions, LightingOnAMiddleBottomSitsOnTopAndUsesDefaultsWithoutTableRows) {
    // A middle bottom 19 thick; no catalogue is loaded for this test, so no table rows and no
    // article exist.
    ScriptedPiece* boden = AddScriptedPiece(1, "M1", 800, 500, 19);
    boden->SetClassId(cls::C_RV_MITTELBODEN);
    boden->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungInnenbeleuchtungFachbereich(&self, 300); };
    boden->AddString(opt::COMPARTMENT_LIGHTING, "LED2");
    QzHost::Instance().RunObject(boden);

    const QzPickBox* pick = PickBox(boden, opt::COMPARTMENT_LIGHTING);
    ASSERT_NE(pick, nullptr);
    // On a middle bottom the pick box starts at its top, z 19, not at 0; the profile below it lies
    // at z 19 + 300 - 9 = 310.
    EXPECT_DOUBLE_EQ(pick->z, 19);
    // Depth 18, position 83 and height 9 when the table has no row.
    ExpectBox(boden->GetChildAt(1, 1), 0, 83, 19 + 300 - 9, 800, 18, 59);
    // No article: conflict on the bottom, no surcharge.
    EXPECT_TRUE(HasConflict(boden, keys::ARTIKELNICHTGEFUNDEN));
    // With no article the conflict goes on the bottom itself and no surcharge child is made.
    EXPECT_EQ(boden->GetChildAt(5001, 1001), nullptr);
}

// --- mirror back wall -----------------------------------------------------------

TEST_F(DaUtilOptions, MirrorBackWallIsOfferedOnlyInItsSizes) {
    // An article for any size, so the size rules alone decide whether the option is offered.
    pelvok_test::TempCatalogue cat(Files{{"articles.csv", ARTICLES + Article("SPR", "\"\"", "*", "*", "*", "SPR-1")}});
    cat.Load();
    struct Case {
        double width, height;
        bool offered;
    };
    // Widths up to 1200 are offered at heights 380 and 400 and refused at 1201 and 1300; narrow
    // walls of 350 and 400 are offered up to height 2000 and refused at 2100; height 0 is always
    // refused.
    const Case cases[] = {{1000, 380, true},  {1300, 380, false}, {350, 1900, true}, {350, 2100, false},
                          {1200, 400, true},  {1201, 400, false}, {400, 2000, true}, {1000, 0, false}};
    // The host is not reset between cases, so each case gets its own main number.
    long main = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ScriptedPiece* fach = AddScriptedPiece(main++, "M1", c.width, 500, 2200);
        double depth = -1;
        const double h = c.height;
        // The lambda writes the depth the wall takes into the local variable: 4 when offered, with
        // no table row giving a depth, and 0 when refused.
        fach->body = [&depth, h](CPO_QZ& self) { depth = GetDaUtil()->UebertragungSpiegelrueckwand(&self, 12, h); };
        fach->AddString(opt::MIRROR_BACK_WALL, "SPR");
        QzHost::Instance().RunObject(fach);
        // Unlike the lighting, a refused size takes the key away as well as the pick box and the
        // parts.
        EXPECT_EQ(fach->IfIsKey(opt::MIRROR_BACK_WALL), c.offered);
        EXPECT_EQ(PickBox(fach, opt::MIRROR_BACK_WALL) != nullptr, c.offered);
        EXPECT_EQ(fach->GetChildAt(2, 2) != nullptr, c.offered);
        EXPECT_EQ(fach->GetChildAt(5002, 1002) != nullptr, c.offered);
        EXPECT_DOUBLE_EQ(depth, c.offered ? 4.0 : 0.0);
    }
}

TEST_F(DaUtilOptions, MirrorBackWallStandsInFrontOfTheOffsetAndIsWithdrawnWhenTheCompartmentGrows) {
    // Depth 6 comes from the table, and the only article is exactly 1000 x 6 x 380.
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", CTP + "pelvok;*;SPR;\"\";DIMY_D;6\n"},
                                         {"articles.csv", ARTICLES + Article("SPR", "\"\"", "1000", "6", "380", "SPR-1000")}});
    cat.Load();
    ScriptedPiece* fach = AddScriptedPiece(1, "M1", 1000, 500, 380);
    double h = 380, depth = -1;
    // The lambda holds h and depth by reference, so setting h between runs changes the height of
    // the next run; 30 is the offset.
    fach->body = [&](CPO_QZ& self) { depth = GetDaUtil()->UebertragungSpiegelrueckwand(&self, 30, h); };
    fach->AddString(opt::MIRROR_BACK_WALL, "SPR");
    const std::string first = RunAndSnapshot(fach);
    EXPECT_DOUBLE_EQ(depth, 6);
    // y = 500 - (6 + 30) = 464: the wall's back face stands the offset 30 in front of the
    // compartment's back at depth 500.
    ExpectBox(fach->GetChildAt(2, 2), 0, 500 - (6 + 30), 0, 1000, 6, 380);
    ExpectOrderSize(fach->GetChildAt(5002, 1002), 1000, 6, 380);
    EXPECT_EQ(RunAndSnapshot(fach), first);

    // Too high for a mirror back wall: key, wall and surcharge go in this run;
    // the user's choice stays for when the size fits again.
    h = 420;
    // At width 1000 a height of 420 is refused, so this run withdraws the option.
    QzHost::Instance().RunObject(fach);
    EXPECT_DOUBLE_EQ(depth, 0);
    EXPECT_FALSE(fach->IfIsKey(opt::MIRROR_BACK_WALL));
    EXPECT_EQ(fach->GetChildAt(2, 2), nullptr);
    EXPECT_EQ(fach->GetChildAt(5002, 1002), nullptr);
    // The chosen value itself survives the withdrawal, so a later run can offer the option again.
    EXPECT_EQ(fach->GetStringLocal(opt::MIRROR_BACK_WALL, ""), "SPR");

    // Fitting again: the option comes back from the kept choice.
    h = 380;
    // The restored state is checked against its own repeat run and is not compared with the first
    // snapshot.
    const std::string again = RunAndSnapshot(fach);
    EXPECT_TRUE(fach->IfIsKey(opt::MIRROR_BACK_WALL));
    ExpectBox(fach->GetChildAt(2, 2), 0, 500 - (6 + 30), 0, 1000, 6, 380);
    EXPECT_NE(fach->GetChildAt(5002, 1002), nullptr);
    EXPECT_EQ(RunAndSnapshot(fach), again);
}

// No catalogue: the wall is still built, but without an article.
TEST_F(DaUtilOptions, MirrorBackWallWithoutArticleReportsOnTheWall) {
    ScriptedPiece* fach = AddScriptedPiece(1, "M1", 1000, 500, 380);
    fach->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungSpiegelrueckwand(&self, 0, 380); };
    fach->AddString(opt::MIRROR_BACK_WALL, "SPR");
    QzHost::Instance().RunObject(fach);
    CPO_QZ* wall = fach->GetChildAt(2, 2);
    ASSERT_NE(wall, nullptr);
    // The conflict sits on the wall child, not on the compartment as it did for lighting on a
    // middle bottom.
    EXPECT_TRUE(HasConflict(wall, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_FALSE(HasConflict(fach, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(fach->GetChildAt(5002, 1002), nullptr);
}

// --- double back wall -----------------------------------------------------------

TEST_F(DaUtilOptions, DoubleBackWallStandsAtTheBackAndCarriesTheFinishKey) {
    // The program table lets the finish key 1000 + DOPPELTE_RUECKWAND exist; the only article is
    // exactly 800 x 30 x 600.
    pelvok_test::TempCatalogue cat(
        Files{{"prog_info.csv", PROG_INFO},
              {"articles.csv", ARTICLES + Article("DRW", "\"\"", "800", "30", "600", "DRW-800")}});
    cat.Load();
    ScriptedPiece* boden = AddScriptedPiece(1, "M1", 800, 500, 19);
    boden->SetClassId(cls::C_RV_MITTELBODEN);
    double depth = -1;
    // Offset 40 and height 600 are passed; the return value is the depth the wall takes.
    boden->body = [&](CPO_QZ& self) { depth = GetDaUtil()->UbertragungDoppelteRueckwand(&self, 40, 600); };
    boden->AddString(opt::DOUBLE_BACK_WALL, "DRW");
    const std::string first = RunAndSnapshot(boden);
    const long finishKey = MODEL_NUMBER + pelvok::finish::DOPPELTE_RUECKWAND;
    EXPECT_DOUBLE_EQ(depth, 30);
    // The finish key is set only while the double back wall is chosen; the wall lies at y = 500 -
    // 30 = 470 and z 19, so the offset 40 does not move it.
    EXPECT_TRUE(boden->IfIsKey(finishKey));
    // The offset does not move it; on a middle bottom it starts on the bottom.
    ExpectBox(boden->GetChildAt(3, 3), 0, 470, 19, 800, 30, 600);
    ExpectOrderSize(boden->GetChildAt(5003, 1003), 800, 30, 600);
    EXPECT_EQ(RunAndSnapshot(boden), first);

    // Deleting the choice gives depth 0 and drops the finish key and both children, but the option
    // key stays offered.
    boden->DelString(opt::DOUBLE_BACK_WALL);
    QzHost::Instance().RunObject(boden);
    EXPECT_DOUBLE_EQ(depth, 0);
    EXPECT_FALSE(boden->IfIsKey(finishKey));
    EXPECT_TRUE(boden->IfIsKey(opt::DOUBLE_BACK_WALL));
    EXPECT_EQ(boden->GetChildAt(3, 3), nullptr);
    EXPECT_EQ(boden->GetChildAt(5003, 1003), nullptr);
}

// --- hanging rail below a bottom --------------------------------------------------

namespace {

// A TELSAN bottom at height 1000 with an interior part whose top lies `gap`
// below it (no part when gap < 0).
ScriptedPiece* RailScene(double gap) {
    // A bottom 900 wide, 520 deep and 25 high whose underside sits at z 1000.
    ScriptedPiece* boden = AddScriptedPiece(1, "M1", 900, 520, 25);
    boden->SetClassId(cls::C_RV_BODEN_TELSAN);
    boden->SetPos(0, 0, 1000);
    boden->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungUnterBodenKleiderstange(&self); };
    // A negative gap means nothing stands below the bottom.
    if (gap >= 0) {
        CPO_QZ* shelf = QzHost::Instance().PlacePiece(cls::C_FI_EINLEGEBODEN, pelvok::names::MANUFACTURER);
        shelf->SetDim(900, 520, 20);
        // z = 1000 - gap - 20 puts the shelf's top face exactly gap below the bottom's underside.
        shelf->SetPos(0, 0, 1000 - gap - 20);
        // The interior-part mark on the shelf's contact box is what takes room from the rail; the
        // box spans the shelf at its own origin.
        QzContactBox b;
        b.id = pelvok::mark::INTERIOR_PART;
        b.dx = 900, b.dy = 520, b.dz = 20;
        QzHost::Instance().AddFixedBox(shelf, b);
    }
    return boden;
}

}  // namespace

TEST_F(DaUtilOptions, HangingRailHangsBelowTheBottomWhenThereIsRoom) {
    pelvok_test::TempCatalogue cat(Files{{"articles.csv", ARTICLES + Article("KS", "\"\"", "899", "20", "81", "KS-1")}});
    cat.Load();
    // The rail is 81 high, so no part at all and a part 81.01 below must both leave room for it.
    for (double gap : {-1.0, 81.01}) {
        SCOPED_TRACE(gap);
        // Both cases use main number 1, so the host is reset before each scene is built.
        pelvok_test::ResetHost();
        ScriptedPiece* boden = RailScene(gap);
        boden->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "KS");
        const std::string first = RunAndSnapshot(boden);
        EXPECT_TRUE(boden->IfIsKey(opt::HANGING_RAIL_BELOW_BOTTOM));
        const QzPickBox* pick = PickBox(boden, opt::HANGING_RAIL_BELOW_BOTTOM);
        ASSERT_NE(pick, nullptr);
        // The rail's pick box is a whole-object box, unlike the full-size boxes of the lighting
        // and shelf options.
        EXPECT_TRUE(pick->wholeObject);
        // x 0.5 = (900 - 899) / 2 and y 250 = (520 - 20) / 2, so the rail is centred, and z -81
        // hangs its full height below the bottom.
        ExpectBox(boden->GetChildAt(55445, 87887), 0.5, 250, -81, 899, 20, 81);
        ExpectOrderSize(boden->GetChildAt(865454, 13453), 899, 20, 81);
        EXPECT_EQ(RunAndSnapshot(boden), first);
    }
}

TEST_F(DaUtilOptions, HangingRailIsWithdrawnWithItsChoiceWhenSomethingStandsBelow) {
    pelvok_test::TempCatalogue cat(Files{{"articles.csv", ARTICLES + Article("KS", "\"\"", "*", "*", "*", "KS-1")}});
    cat.Load();
    ScriptedPiece* boden = RailScene(-1);
    boden->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "KS");
    QzHost::Instance().RunObject(boden);
    ASSERT_NE(boden->GetChildAt(865454, 13453), nullptr);

    // A shelf put in 60 below the bottom takes the room of the rail.
    CPO_QZ* shelf = QzHost::Instance().PlacePiece(cls::C_FI_EINLEGEBODEN, pelvok::names::MANUFACTURER);
    shelf->SetDim(900, 520, 20);
    shelf->SetPos(0, 0, 1000 - 60 - 20);
    QzContactBox b;
    b.id = pelvok::mark::INTERIOR_PART;
    b.dx = 900, b.dy = 520, b.dz = 20;
    QzHost::Instance().AddFixedBox(shelf, b);
    QzHost::Instance().RunObject(boden);
    EXPECT_FALSE(boden->IfIsKey(opt::HANGING_RAIL_BELOW_BOTTOM));
    // Unlike the mirror back wall, the user's choice is deleted too, so the rail will not come
    // back by itself.
    EXPECT_FALSE(boden->ExistsStringLocal(opt::HANGING_RAIL_BELOW_BOTTOM));
    EXPECT_EQ(PickBox(boden, opt::HANGING_RAIL_BELOW_BOTTOM), nullptr);
    EXPECT_EQ(boden->GetChildAt(55445, 87887), nullptr);
    EXPECT_EQ(boden->GetChildAt(865454, 13453), nullptr);
}

TEST_F(DaUtilOptions, HangingRailWithoutArticleReportsTheSizeAndKeepsTheRail) {
    // No catalogue: the conflict names the size rather than a missing article, the rail part stays
    // and no surcharge is made.
    ScriptedPiece* boden = RailScene(-1);
    boden->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "KS");
    QzHost::Instance().RunObject(boden);
    EXPECT_TRUE(HasConflict(boden, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_NE(boden->GetChildAt(55445, 87887), nullptr);
    EXPECT_EQ(boden->GetChildAt(865454, 13453), nullptr);
}

// --- side lighting of a wardrobe -----------------------------------------------------

TEST_F(DaUtilOptions, SideLightingTakesTheVariantFromTheWardrobeType) {
    // Two rows for LI that differ only in the second text, 1 and 3.
    pelvok_test::TempCatalogue cat(Files{
        {"articles.csv", ARTICLES + Article("LI", "1", "*", "*", "*", "LI-1") + Article("LI", "3", "*", "*", "*", "LI-3")}});
    cat.Load();
    struct Case {
        long classId;
        std::string article;
    };
    // A hinged-door wardrobe must order LI-1 and a sliding-door wardrobe LI-3, with the same plan
    // type ST3 set on both.
    const Case cases[] = {{cls::C_PO_DREHTUERENSCHRANK, "LI-1"}, {cls::C_PO_SCHIEBETUERENSCHRANK, "LI-3"}};
    long main = 1;
    for (const Case& c : cases) {
        ScriptedPiece* schrank = AddScriptedPiece(main++, "M1", 1500, 600, 2200);
        schrank->SetClassId(c.classId);
        schrank->F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, "ST3");
        schrank->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungBeleuchtungSchrankSeitlich(&self); };
        schrank->AddString(opt::WARDROBE_SIDE_LIGHTING, "LI");
        const std::string first = RunAndSnapshot(schrank);
        // The choice also marks the wardrobe through a feature value _LI.
        EXPECT_EQ(schrank->F_GS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, ""), "_LI");
        CPO_QZ* s = schrank->GetChildAt(154, 18553);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
        // The surcharge carries only the wardrobe height 2200 and no width.
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 2200);
        EXPECT_FALSE(s->ExistsDoubleTemp(val::TMP_DIM_X));
        EXPECT_EQ(RunAndSnapshot(schrank), first);

        // Deleting the choice clears the feature and the surcharge but keeps the option offered.
        schrank->DelString(opt::WARDROBE_SIDE_LIGHTING);
        QzHost::Instance().RunObject(schrank);
        EXPECT_FALSE(schrank->FeatureExists(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S));
        EXPECT_EQ(schrank->GetChildAt(154, 18553), nullptr);
        EXPECT_TRUE(schrank->IfIsKey(opt::WARDROBE_SIDE_LIGHTING));
    }
}

// --- visible back wall -----------------------------------------------------------------

namespace {

// Articles for SRW and SRW_3 in any size, plus the program table for the colour keys.
Files VisibleWallCatalogue() {
    return Files{{"prog_info.csv", PROG_INFO},
                 {"articles.csv", ARTICLES + Article("SRW", "\"\"", "*", "*", "*", "SRW-1") +
                                      Article("SRW_3", "\"\"", "*", "*", "*", "SRW-S")}};
}

// The lambda holds result by reference, so the caller's variable must outlive every run of the
// returned wardrobe; left and right are passed through unchanged.
ScriptedPiece* Wardrobe(long classId, bool left, bool right, double& result) {
    ScriptedPiece* schrank = AddScriptedPiece(1, "M1", 1000, 600, 2200);
    schrank->SetClassId(classId);
    schrank->body = [&result, left, right](CPO_QZ& self) {
        result = GetDaUtil()->UebertragungSichtrueckwand(&self, left, right);
    };
    schrank->AddString(opt::VISIBLE_BACK_WALL, "SRW");
    return schrank;
}

}  // namespace

TEST_F(DaUtilOptions, VisibleBackWallReachesToTheMiddleOfAdjacentMiddleSides) {
    pelvok_test::TempCatalogue cat(VisibleWallCatalogue());
    cat.Load();
    double result = -1;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, true, false, result);
    // A middle side 25 thick on the left: the panel starts at x -12.5 and is 1000 + 12.5 = 1012.5
    // wide, reaching to that side's middle.
    schrank->F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 25);
    const std::string first = RunAndSnapshot(schrank);
    // The result 20 is the depth the visible back wall takes, while the panel itself is 19 deep
    // and sits at y 600, behind the 600-deep wardrobe.
    EXPECT_DOUBLE_EQ(result, 20);
    EXPECT_TRUE(schrank->IfIsKey(opt::VISIBLE_BACK_WALL));
    ExpectBox(schrank->GetChildAt(68468, 15687), -12.5, 600, 0, 1012.5, 19, 2200);
    EXPECT_EQ(schrank->GetChildAt(87984468, 68468546), nullptr);
    CPO_QZ* s = schrank->GetChildAt(3545, 553);
    ASSERT_NE(s, nullptr);
    ExpectOrderSize(s, 1012.5, 19, 2200);
    // A single panel gives a count of 1; no corner panel exists here.
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 1);
    EXPECT_EQ(RunAndSnapshot(schrank), first);
}

TEST_F(DaUtilOptions, VisibleBackWallOfASlidingDoorWardrobeSitsBetweenItsSides) {
    pelvok_test::TempCatalogue cat(VisibleWallCatalogue());
    cat.Load();
    double result = -1;
    // Both sides are flagged, yet a sliding-door wardrobe gets no extensions.
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_SCHIEBETUERENSCHRANK, true, true, result);
    schrank->F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, "ST3");
    QzHost::Instance().RunObject(schrank);
    EXPECT_DOUBLE_EQ(result, 20);
    CPO_QZ* panel = schrank->GetChildAt(68468, 15687);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(schrank->GetChildAt(3545, 553), nullptr);
    // The panel stands 19 in from each side, so it is 1000 - 38 wide, and it uses the SRW_3
    // assembly and its article.
    ExpectBox(panel, 19, 600, 0, 1000 - 38, 19, 2200);
    EXPECT_EQ(panel->GetStringLocal(val::ASSEMBLY_NAME, ""), "SRW_3");
    EXPECT_EQ(schrank->GetChildAt(3545, 553)->GetStringTemp(val::TMP_ARTICLE, ""), "SRW-S");
}

TEST_F(DaUtilOptions, VisibleBackWallOfTheCornerWardrobeAddsTheTurnedCornerPanel) {
    pelvok_test::TempCatalogue cat(VisibleWallCatalogue());
    cat.Load();
    double result = -1;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK_ECK, false, true, result);
    // A right middle side 19 thick gives an extension of 9.5.
    schrank->F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 19);
    const std::string first = RunAndSnapshot(schrank);
    EXPECT_DOUBLE_EQ(result, 20);
    CPO_QZ* corner = schrank->GetChildAt(87984468, 68468546);
    ASSERT_NE(corner, nullptr);
    // The corner panel is turned 90 degrees, lies at x 1019, the main panel's right end, and is
    // 1009.5 long, starting 9.5 behind the front.
    ExpectBox(corner, 1019, -9.5, 0, 1009.5, 19, 2200);
    EXPECT_DOUBLE_EQ(corner->GetRotZ(), 90);
    // Main panel: width + right extension, then 19 - right extension more.
    ExpectBox(schrank->GetChildAt(68468, 15687), 0, 600, 0, 1000 + 9.5 + 19 - 9.5, 19, 2200);
    CPO_QZ* s = schrank->GetChildAt(3545, 553);
    ASSERT_NE(s, nullptr);
    // Two panels give a count of 2, and the corner panel's size goes into one order text.
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 2);
    ASSERT_EQ(s->GetOrderTexts().size(), 1u);
    EXPECT_EQ(s->GetOrderTexts()[0], "Maße Rechts: 1009.5x19x2200");
    EXPECT_EQ(RunAndSnapshot(schrank), first);
}

TEST_F(DaUtilOptions, VisibleBackWallTakesTheOuterSideColourOnlyWhenSoChosen) {
    pelvok_test::TempCatalogue cat(VisibleWallCatalogue());
    cat.Load();
    // Colour keys of model M1, built on its number 1000.
    const long k500 = MODEL_NUMBER + 500, k501 = MODEL_NUMBER + 501, k505 = MODEL_NUMBER + 505;
    double result = -1;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, false, false, result);
    schrank->AddString(k501, "Aussenseitenfarbe");
    schrank->AddString(k500, "Korpusfarbe");
    schrank->AddString(k505, "Eiche");
    QzHost::Instance().RunObject(schrank);
    CPO_QZ* panel = schrank->GetChildAt(68468, 15687);
    CPO_QZ* s = schrank->GetChildAt(3545, 553);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(s, nullptr);
    // With k501 set to Aussenseitenfarbe and k500 set to Korpusfarbe, both panel and surcharge
    // take the k505 value.
    EXPECT_EQ(panel->GetStringLocal(k501, ""), "Eiche");
    EXPECT_EQ(s->GetStringLocal(k501, ""), "Eiche");

    // Overwriting k500 with Weiss makes the panel take k500's own value; the test reads the same
    // panel pointer, so it relies on the panel persisting across runs.
    schrank->AddString(k500, "Weiss");
    QzHost::Instance().RunObject(schrank);
    EXPECT_EQ(panel->GetStringLocal(k501, ""), "Weiss");

    // An own back-wall colour: the panels carry none of their own.
    schrank->AddString(k501, "Grau");
    // With any other k501 value, the panel and surcharge carry no k501 of their own.
    QzHost::Instance().RunObject(schrank);
    EXPECT_FALSE(panel->ExistsStringLocal(k501));
    EXPECT_FALSE(s->ExistsStringLocal(k501));
}

TEST_F(DaUtilOptions, VisibleBackWallIsWithdrawnWhenAWallStandsBehind) {
    pelvok_test::TempCatalogue cat(VisibleWallCatalogue());
    cat.Load();
    double result = -1;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK_ECK, false, false, result);
    // The corner wardrobe first builds both panels and the surcharge.
    QzHost::Instance().RunObject(schrank);
    ASSERT_NE(schrank->GetChildAt(3545, 553), nullptr);
    ASSERT_NE(schrank->GetChildAt(87984468, 68468546), nullptr);

    // A wall 15 behind the right back corner only.
    AddWall(900, 615, 0, 500, 100, 3000);
    QzHost::Instance().RunObject(schrank);
    // Even this partial cover withdraws the whole option: result 0, no key, no pick box and no
    // children.
    EXPECT_DOUBLE_EQ(result, 0);
    EXPECT_FALSE(schrank->IfIsKey(opt::VISIBLE_BACK_WALL));
    EXPECT_EQ(PickBox(schrank, opt::VISIBLE_BACK_WALL), nullptr);
    for (auto [m, s] : {std::pair{68468L, 15687L}, {87984468L, 68468546L}, {3545L, 553L}})
        EXPECT_EQ(schrank->GetChildAt(m, s), nullptr) << m << "," << s;
}

TEST_F(DaUtilOptions, VisibleBackWallWithoutArticleStillTakesItsDepth) {
    double result = -1;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, false, false, result);
    // A wall that far back does not count, so the panel is still built.
    AddWall(0, 625, 0, 1000, 100, 3000);  // 25 behind: beyond the search
    QzHost::Instance().RunObject(schrank);
    EXPECT_DOUBLE_EQ(result, 20);
    // No catalogue: the depth 20 is still returned and the panel built, with the conflict on the
    // wardrobe and no surcharge.
    EXPECT_TRUE(HasConflict(schrank, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_NE(schrank->GetChildAt(68468, 15687), nullptr);
    EXPECT_EQ(schrank->GetChildAt(3545, 553), nullptr);

    // Deleting the choice gives 0 and removes the panel.
    schrank->DelString(opt::VISIBLE_BACK_WALL);
    QzHost::Instance().RunObject(schrank);
    EXPECT_DOUBLE_EQ(result, 0);
    EXPECT_EQ(schrank->GetChildAt(68468, 15687), nullptr);
}

// --- shelf as middle bottom ---------------------------------------------------------------

TEST_F(DaUtilOptions, ShelfToMiddleBottomReturnsTheChoiceOrTheDefault) {
    // Called directly, outside any run, so the returned value can be checked after each call.
    CPO_QZ* shelf = AddScriptedPiece(1, "M1", 700, 480, 19);
    // With nothing set, the passed default comes back, and the call still sets the key and a pick
    // box over the full 700 x 480 x 19 shelf.
    EXPECT_EQ(GetDaUtil()->UebertragungTablarZuMittelboden(shelf, "Nein"), "Nein");
    EXPECT_TRUE(shelf->IfIsKey(opt::SHELF_AS_MIDDLE_BOTTOM));
    const QzPickBox* pick = PickBox(shelf, opt::SHELF_AS_MIDDLE_BOTTOM);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(*pick, (QzPickBox{opt::SHELF_AS_MIDDLE_BOTTOM, 0, 0, 0, 700, 480, 19, false}));
    SceneRoot()->AddString(opt::SHELF_AS_MIDDLE_BOTTOM, "Ja");  // inherited from above
    // A value set on the scene root overrides the default, and the call adds no children.
    EXPECT_EQ(GetDaUtil()->UebertragungTablarZuMittelboden(shelf, "Nein"), "Ja");
    EXPECT_EQ(shelf->GetChildCount(), 0);
}

// --- mirror and swivelling tray ---------------------------------------------------------------

namespace {

Files MetalCatalogue() {
    // MOXA_1 allows both mirror and swivelling tray and gives the sizes of the SP and AB parts;
    // MOXA_2 allows no mirror.
    return Files{{"ctp.csv", CTP + "pelvok;*;MOXA_1;\"\";SPIEGEL_MOEGLICH_L;1\n"
                                   "pelvok;*;MOXA_1;\"\";ABLAGE_DREHBAR_MOEGLICH_L;1\n"
                                   "pelvok;*;MOXA_2;\"\";SPIEGEL_MOEGLICH_L;0\n"
                                   "pelvok;*;MOXA_1;SP;DIMX_D;400\npelvok;*;MOXA_1;SP;DIMY_D;5\n"
                                   "pelvok;*;MOXA_1;SP;DIMZ_D;900\npelvok;*;MOXA_1;AB;DIMX_D;300\n"
                                   "pelvok;*;MOXA_1;AB;DIMY_D;250\npelvok;*;MOXA_1;AB;DIMZ_D;20\n"},
                 {"articles.csv", ARTICLES + Article("SP", "\"\"", "400", "5", "900", "SP400EIG") +
                                      Article("AB", "\"\"", "300", "250", "20", "AB300")}};
}

}  // namespace

TEST_F(DaUtilOptions, MirrorOrdersAComposedArticleWithoutItsEnding) {
    pelvok_test::TempCatalogue cat(MetalCatalogue());
    cat.Load();
    std::string row = "MOXA_1";
    ScriptedPiece* moxa = AddScriptedPiece(1, "M1", 800, 400, 1800);
    moxa->SetClassId(cls::C_PO_METALLSTRUKTUR_MOXA);
    // The row name is held by reference, so changing it switches the structure type on the next
    // run.
    moxa->body = [&row](CPO_QZ& self) { GetDaUtil()->UebertragungSpiegel(&self, row); };
    moxa->AddString(opt::MIRROR, "SP");
    const std::string first = RunAndSnapshot(moxa);
    CPO_QZ* mirror = moxa->GetChildAt(5445, 532213);
    ASSERT_NE(mirror, nullptr);
    ExpectBox(mirror, 0, 0, 0, 800, 400, 1800);
    // The mirror fills the whole structure, and its assembly name is the row name joined to the
    // choice with an underscore.
    EXPECT_EQ(mirror->GetStringLocal(val::ASSEMBLY_NAME, ""), "MOXA_1_SP");
    CPO_QZ* s = moxa->GetChildAt(546546, 754);
    ASSERT_NE(s, nullptr);
    ExpectOrderSize(s, 400, 5, 900);
    // The surcharge orders SP400, shorter than the found SP400EIG, which stays whole in the
    // composition text.
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "SP400");
    EXPECT_EQ(s->GetStringLocal(val::COMPOSITION_TEXT, ""), "SP400EIG");
    EXPECT_EQ(RunAndSnapshot(moxa), first);

    // A structure type without a mirror: the option goes with its parts.
    row = "MOXA_2";
    // With MOXA_2 the mirror is not allowed, so the key goes together with both children.
    QzHost::Instance().RunObject(moxa);
    EXPECT_FALSE(moxa->IfIsKey(opt::MIRROR));
    EXPECT_EQ(moxa->GetChildAt(5445, 532213), nullptr);
    EXPECT_EQ(moxa->GetChildAt(546546, 754), nullptr);
}

TEST_F(DaUtilOptions, SwivellingTrayOrdersItsArticleAndLogsEachStep) {
    pelvok_test::TempCatalogue cat(MetalCatalogue());
    cat.Load();
    ScriptedPiece* moxa = AddScriptedPiece(1, "M1", 800, 400, 1800);
    // The class is left unset here; only the row name given to the call is set.
    moxa->body = [](CPO_QZ& self) { GetDaUtil()->UebertragungAblageDrehbar(&self, "MOXA_1"); };
    moxa->AddString(opt::SWIVEL_TRAY, "AB");
    QzHost::Instance().RunObject(moxa);
    EXPECT_TRUE(moxa->IfIsKey(opt::SWIVEL_TRAY));
    ASSERT_NE(moxa->GetChildAt(5464253, 54619478), nullptr);
    ASSERT_NE(moxa->GetChildAt(546798546, 752584), nullptr);
    EXPECT_EQ(moxa->GetChildAt(5464253, 54619478)->GetStringLocal(val::ASSEMBLY_NAME, ""), "MOXA_1_AB");
    CPO_QZ* s = moxa->GetChildAt(546798546, 752584);
    ExpectOrderSize(s, 300, 250, 20);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "AB300");
    // Unlike the mirror, the tray orders its article as found and sets no composition text.
    EXPECT_FALSE(s->ExistsStringLocal(val::COMPOSITION_TEXT));
    const std::vector<std::string> expected = {
        "CDaUtil::UebertragungAblageDrehbar: moeglich: 1",
        "CDaUtil::UebertragungAblageDrehbar: uebertragung: AB",
        "CDaUtil::UebertragungAblageDrehbar: dimX: 300.000000 \t dimY: 250.000000 \t dimZ: 20.000000",
        "CDaUtil::UebertragungAblageDrehbar: artikelnummer: AB300"};
    // The whole log is compared, so any other line logged during the run, or a change in the
    // six-decimal size format, fails this test.
    EXPECT_EQ(QzHost::Instance().Logs().loggerLines, expected);
}
