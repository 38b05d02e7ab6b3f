// The hinged door fitting: single, double and glass doors, the hinge option,
// leaf sizes and codes, the door too wide for its height, the front surcharge
// with the leaves' price groups and colour contrast, a door without an
// article, the surface of picker colours, a door outside an area and the
// finishes it hands to its leaves before the first run.
#include <algorithm>
#include <string>
#include <vector>

#include "objects/fittings/C_FI_DREHTUER.h"
#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/fitting_scene.h"

namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
namespace opt = pelvok::opt;
namespace feat = pelvok::feat;
namespace features = pelvok::fitting::features;
using fitting_test::FittingScene;
using fitting_test::MODEL_NR;
using fitting_test::FittingTest;
using pelvok_test::HasConflict;

namespace {

// Finish keys offset from MODEL_NR. The door carries them as finish values, and the tests check
// through IfIsKey which of them it offers as options.
constexpr long FRONT_COLOUR = MODEL_NR + 508;
constexpr long GLASS = MODEL_NR + 509;
constexpr long HANDLE = MODEL_NR + 511;
constexpr long HANDLE_COLOUR = MODEL_NR + 512;
constexpr long SURFACE = MODEL_NR + 520;
constexpr long VENEER = MODEL_NR + 538;

// Catalogue rows as CSV text; SetUp loads them under the file names given in Catalogue.
const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
// Each row sets a column for a type code or finish value. GLAS makes a glass front and SONDER adds
// the _Spiegel suffix seen in the assembly name. Griff_Nut gives the _Nut code suffix, the _110
// suffix and the 12 taken off at the top. Hochglanz gives the texture suffix, and TIEF lets the
// article be looked up with the cabinet depth.
const std::string kCtp =
    "manufacturer;model;entry;part;column;value\n"
    "pelvok;*;GLAS;;ISTGLASFRONT_L;1\n"
    "pelvok;*;SONDER;;SONDERFRONTTYP_S;_Spiegel\n"
    "pelvok;*;Griff_Nut;;GRAFIK_ZUSATZ_S;_Nut\n"
    "pelvok;*;Griff_Nut;;BGAP_DREHWINKEL_ZUSATZ_S;_110\n"
    "pelvok;*;Griff_Nut;SonderabstandZurSchraege;DIMZ_D;12\n"
    "pelvok;*;Hochglanz;;KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_Hochglanz\n"
    "pelvok;*;TIEF;dimYVonKorpusNutzen;ARTIKELSUCHE_FREIGABE_L;1\n";
// Weiss_HG belongs to the Hochglanz family, which is where its _Hochglanz texture suffix comes
// from; unlisted colours get an empty suffix.
const std::string kFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;508;Weiss_HG;Hochglanz\n"
    "pelvok;*;508;Eiche;Furnier\n";
// Single doors up to 787 (looked up 5 narrower above 600), double doors from
// 600; no article for the type code NIX.
const std::string kArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;TUER;;;;;*;L;;;;;;300;787;0;20;300;2500;TUER-L\n"
    "pelvok;M1;0;TUER;;;;;*;R;;;;;;300;787;0;20;300;2500;TUER-R\n"
    "pelvok;M1;0;TUER;;;;;*;D;;;;;;600;2000;0;20;300;2500;TUER-D\n"
    "pelvok;M1;0;GLAS;;;;;*;L;;;;;;300;795;0;20;300;2500;GLAS-L\n"
    "pelvok;M1;0;TIEF;;;;;*;L;;;;;;300;795;600;600;300;2500;TIEF-L\n"
    "pelvok;M1;0;NURD;;;;;*;D;;;;;;300;2000;0;20;300;2500;NURD-D\n";
// Weiss and Grau are group 2 and Eiche is group 4. The row keyed 2-4 supplies the 5 that the
// contrast surcharge carries for a door mixing groups 2 and 4. Lila is absent, so a leaf in that
// colour has no group.
const std::string kPriceGroups =
    "manufacturer;model;colour;group\n"
    "pelvok;M1;Weiss;2\npelvok;M1;Grau;2\npelvok;M1;Eiche;4\npelvok;M1;2-4;5\n";
// Texts for the order lines: a leaf's colour text, followed by its veneer direction text after a
// semicolon.
const std::string kDirectory =
    "manufacturer;directory;key;text\n"
    "pelvok;finish;Weiss;Weiss Lack\npelvok;finish;Grau;Grau Lack\npelvok;finish;Eiche;Eiche furniert\n"
    "pelvok;finish;Furnierrichtung_Stehend;stehend\n";
// The double door's assembly holds three leaves: two of group 2, one of 4.
const std::string kAssemblies =
    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
    "DREHTUER_D;1;1;;0;;0;0;0;0.25*W;;;;;;22003491;3508:S=Weiss;;\n"
    "DREHTUER_D;1;2;;0;;0.25*W;0;0;0.25*W;;;;;;22003491;3508:S=Grau;;\n"
    "DREHTUER_D;1;3;;0;;0.5*W;0;0;0.5*W;;;;;;22003491;3508:S=Eiche|3538:S=Furnierrichtung_Stehend;;\n"
    "DREHTUER_L;1;1;;0;;0;0;0;;;;;;;22003491;;;\n";

using Files = std::map<std::string, std::string>;
// Maps each catalogue file name to its content, building a fresh map on each call.
Files Catalogue() {
    return {{"prog_info.csv", kProgInfo},       {"ctp.csv", kCtp},           {"families.csv", kFamilies},
            {"articles.csv", kArticles},        {"price_groups.csv", kPriceGroups},
            {"directory.csv", kDirectory},      {"assemblies.csv", kAssemblies}};
}

class DrehtuerTest : public FittingTest {
protected:
    // The base SetUp runs first, then the catalogue is loaded, so each test starts from these
    // rows.
    void SetUp() override {
        FittingTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // The accessors reach children by fixed key pairs; null means the run did not build that part
    // or removed it.
    static CPO_QZ* Assembly(CPO_QZ* door) { return door->GetChildAt(78784, 2121); }
    static std::string AssemblyName(CPO_QZ* door) { return FittingTest::AssemblyName(door, 78784, 2121); }
    static CPO_QZ* Surcharge(CPO_QZ* door) { return door->GetChildAt(7848, 211); }
    // The hinge the door settled on: L, R, D for a double door, or empty.
    static std::string Hinge(const CPO_QZ* door) { return HingeSide(door); }
};

// ---------------------------------------------------------------------------
// Marks and the double-door rule

TEST_F(DrehtuerTest, ConstructorMarksAFrontFitting) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "TUER", "L");
    EXPECT_EQ(door->GetTypeText(), "PELVOK_C_FI_DREHTUER");
    EXPECT_EQ(door->GetStringLocal(val::FRONT_KIND, ""), "DREHTUER");
    EXPECT_TRUE(door->IfIsKey(mark::FRONT_FITTING));
}

TEST_F(DrehtuerTest, DoubleDoorByWidthOrByTheFlagWhenWiderThanHigh) {
    // Widths from 800 up give a double door at any height, while 790 stays single. DOOR_TOO_WIDE
    // makes a 700 x 600 door double but not a 500 x 700 one, which is narrower than it is high.
    // Otherwise the area's hinge is used. An empty area hinge leaves the door no hinge letter and
    // the assembly name DREHTUER_ with no suffix.
    struct Case {
        const char* what;
        double w, h;
        long flag;
        const char* areaHinge;
        const char* hinge;
        const char* ownHinge;  // value 22001012 after the run, "-" none
    } cases[] = {
        {"800 wide, any height", 800, 2000, 0, "L", "D", "D"},
        {"790 wide stays single", 790, 2000, 0, "L", "L", "L"},
        {"700 x 600 without the flag", 700, 600, 0, "L", "L", "L"},
        {"700 x 600 with the flag", 700, 600, 1, "L", "D", "D"},
        {"500 x 700 with the flag stays single", 500, 700, 1, "L", "L", "L"},
        {"the area's hinge", 500, 700, 0, "R", "R", "R"},
        {"area without hinge keeps no hinge of the door's own", 500, 700, 0, "", "", "-"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, k.w, k.h, "TUER", k.areaHinge);
        // The flag is only written when set, so the unflagged cases start without the value.
        if (k.flag) door->AddLong(val::DOOR_TOO_WIDE, k.flag, true);
        Run(door);
        EXPECT_EQ(Hinge(door), k.hinge);
        EXPECT_EQ(door->GetStringLocal(val::HINGE_LETTER, "-"), k.ownHinge);
        EXPECT_EQ(AssemblyName(door), std::string("DREHTUER_") + k.hinge);
    }
}

TEST_F(DrehtuerTest, NarrowDoorDropsAnInheritedDoubleDoor) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "TUER", "L");
    // A stored D on a 500 wide door is replaced by the area's L, and the replacement is written
    // back.
    door->AddString(val::HINGE_LETTER, "D", true);
    Run(door);
    EXPECT_EQ(Hinge(door), "L");
    EXPECT_EQ(door->GetStringLocal(val::HINGE_LETTER, ""), "L");
}

TEST_F(DrehtuerTest, SingleDoorTooWideIsFlaggedAndBecomesADoubleDoor) {
    FittingScene s;
    // Alone in the area: leaf 697 wide, 594 high; 697 > 594 + 19.
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 700, 600, "TUER", "L");
    // The first run only reports the conflict and sets the flag, keeping L. The second run turns
    // the flagged door into a double door, and the conflict is gone.
    Run(door);
    EXPECT_EQ(Hinge(door), "L");
    EXPECT_TRUE(HasConflict(door, keys::TUERBREITERALSHOCH));
    EXPECT_EQ(door->GetLongLocal(val::DOOR_TOO_WIDE, 0), 1);
    Run(door);
    EXPECT_EQ(Hinge(door), "D");
    EXPECT_FALSE(HasConflict(door, keys::TUERBREITERALSHOCH));
    // After settling, further runs must change nothing.
    Settle();
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(door); }), "");
}

TEST_F(DrehtuerTest, TooWideAtTheEdgeOfTheRule) {
    // The door stands at the bottom of its area, 600 or 700 high: its leaf is
    // 3 narrower and 6 lower, and the rule allows the leaf height plus 19.
    struct Case {
        // conflict is the expected TUERBREITERALSHOCH and flag the expected DOOR_TOO_WIDE after a
        // single run.
        double w, h;
        bool conflict;
        long flag;
    } cases[] = {
        {616, 600, false, 0},    // single: 613 against 613
        {616.1, 600, true, 1},   // single: 613.1 against 613
        {1439, 700, false, 0},   // double: 1436 / 2 - 5 = 713 against 713
        {1440, 700, true, 0},    // double: 713.5; a double door is not flagged
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.w);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, k.w, k.h, "TUER", "L");
        Run(door);
        EXPECT_EQ(HasConflict(door, keys::TUERBREITERALSHOCH), k.conflict);
        EXPECT_EQ(door->GetLongLocal(val::DOOR_TOO_WIDE, 0), k.flag);
    }
}

// ---------------------------------------------------------------------------
// Options

TEST_F(DrehtuerTest, HingeOptionOnlyOnASingleDoorAndItsChoiceWins) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "TUER", "L");
    Run(door);
    // The hinge option is offered after the first run of a single door, and a chosen R overrides
    // the area's L.
    EXPECT_TRUE(door->IfIsKey(opt::DOOR_HINGE));
    door->AddString(opt::DOOR_HINGE, "R", true);
    Run(door);
    EXPECT_EQ(Hinge(door), "R");
    EXPECT_EQ(AssemblyName(door), "DREHTUER_R");

    // Widened to a double door: no hinge side to choose, the choice stays.
    door->SetDimX(900);
    // The door is widened together with its insert to 900, above the double-door width.
    FittingScene::InsertOf(door)->SetDimX(900);
    Run(door);
    EXPECT_EQ(Hinge(door), "D");
    EXPECT_FALSE(door->IfIsKey(opt::DOOR_HINGE));
    EXPECT_EQ(door->GetStringLocal(opt::DOOR_HINGE, ""), "R");
    // The option is withdrawn and has no pick box, yet its stored R is kept.
    EXPECT_FALSE(HasPickBox(door, opt::DOOR_HINGE));
}

TEST_F(DrehtuerTest, FinishOptionsAndTheGlassSwitch) {
    FittingScene s;
    // With the GLAS type code the door becomes a glass front. It offers the glass and handle
    // finishes but not the front colour, and it shows pick box 1.
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "GLAS", "L");
    Run(door);
    EXPECT_EQ(door->GetLongLocal(val::GLASS_FRONT, 0), 1);
    EXPECT_TRUE(door->IfIsKey(mark::GLASS_FRONT));
    EXPECT_TRUE(door->IfIsKey(GLASS));
    EXPECT_FALSE(door->IfIsKey(FRONT_COLOUR));
    EXPECT_TRUE(door->IfIsKey(HANDLE));
    EXPECT_TRUE(door->IfIsKey(HANDLE_COLOUR));
    EXPECT_TRUE(HasPickBox(door, 1));

    // The same door as a plain front.
    FittingScene::InsertOf(door)->AddString(val::TYPE_CODE, "TUER", true);
    Run(door);
    EXPECT_FALSE(door->ExistsLongLocal(val::GLASS_FRONT));
    EXPECT_FALSE(door->IfIsKey(mark::GLASS_FRONT));
    EXPECT_FALSE(door->IfIsKey(GLASS));
    EXPECT_TRUE(door->IfIsKey(FRONT_COLOUR));
    EXPECT_FALSE(HasPickBox(door, 1));
}

// ---------------------------------------------------------------------------
// Leaf, codes and features

TEST_F(DrehtuerTest, LeafWithinTheGapsAndTheGlassOverlaps) {
    // For the lowest glass leaf: 600 - 3 - 19 - 19 = 559 at x 1.5 + 19 = 20.5, and 2000 - 6 - 19 -
    // 19 = 1956 at z 4.5 + 19 = 23.5. Beside a middle side the width is 600 - 1.5 - 19 - 11 =
    // 568.5 at x 11. In the middle of the area the glass leaf is 22 lower than the plain 697 and
    // starts 11 higher.
    struct Case {
        const char* what;
        const char* typeCode;
        double z, h;
        bool middleLeft;
        double w, height, x, y, zPos;
    } cases[] = {
        // plain: gap 3, 1.5 at each side, 3 more below as the lowest front
        {"plain, lowest and highest", "TUER", 0, 2000, false, 597, 1994, 1.5, 0, 4.5},
        {"plain, middle side on the left", "TUER", 0, 2000, true, 598.5, 1994, 0, 0, 4.5},
        {"plain, in the middle of the area", "TUER", 500, 700, false, 597, 697, 1.5, 0, 1.5},
        // glass: overlaps 19 at open sides, 11 beside a middle side, 19 below
        // the lowest, top overlap 0 + 19 at the top of the area, set back 19
        {"glass, lowest and highest", "GLAS", 0, 2000, false, 559, 1956, 20.5, 19, 23.5},
        {"glass, middle side on the left", "GLAS", 0, 2000, true, 568.5, 1956, 11, 19, 23.5},
        {"glass, in the middle", "GLAS", 500, 700, false, 559, 675, 20.5, 19, 12.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        if (k.middleLeft) s.MiddleSide(200);
        // The door stands at x 200, so a middle side at 200 is its left edge.
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 200, k.z, 600, k.h, k.typeCode, "L");
        Run(door);
        CPO_QZ* a = Assembly(door);
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->GetDimX(), k.w);
        // Glass leaves keep the front depth; only their y position moves back.
        EXPECT_DOUBLE_EQ(a->GetDimY(), FittingScene::FRONT_DEPTH);
        EXPECT_DOUBLE_EQ(a->GetDimZ(), k.height);
        EXPECT_DOUBLE_EQ(a->GetPosX(), k.x);
        EXPECT_DOUBLE_EQ(a->GetPosY(), k.y);
        EXPECT_DOUBLE_EQ(a->GetPosZ(), k.zPos);
    }
}

TEST_F(DrehtuerTest, TopGapOfTheHandleAndTheSideGroove) {
    // The door fills its 2000 high area. A groove on top takes 12 off the height (1994 - 12 =
    // 1982). A side groove takes 10.5 from the width at the side opposite the hinge, so a door
    // hinged right has its leaf start at 1.5 + 10.5 = 12.
    struct Case {
        const char* what;
        const char* groove;  // chosen groove position, "" none
        const char* hinge;
        double w, leftGap, height;
        double topFeature;  // "PELVOK_FRONTABZUG_OBEN_GRIFF_D", -1 absent
    } cases[] = {
        // at the top of its area the handle's top distance (12) comes off
        {"groove on top", "oben", "L", 597, 1.5, 1982, 12},
        // a side groove frees the top edge and takes its room at the handle side
        {"side groove, hinged left", "seitlich", "L", 586.5, 1.5, 1994, 0},
        {"side groove, hinged right", "seitlich", "R", 586.5, 12, 1994, 0},
        {"groove below", "unten", "L", 597, 1.5, 1994, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 200, 0, 600, 2000, "TUER", k.hinge);
        door->AddString(HANDLE, "Griff_Nut", true);
        door->AddString(val::HANDLE_GROOVE_POSITION, k.groove, true);
        Run(door);
        // The groove position feature keeps the chosen value.
        EXPECT_EQ(door->F_GS(feat::GRIFF_NUT_POSITION_S, ""), k.groove);
        CPO_QZ* a = Assembly(door);
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->GetDimX(), k.w);
        EXPECT_DOUBLE_EQ(a->GetPosX(), k.leftGap);
        EXPECT_DOUBLE_EQ(a->GetDimZ(), k.height);
        EXPECT_DOUBLE_EQ(door->F_GD(features::FRONTABZUG_OBEN_GRIFF_D, -1), k.topFeature);
        // The _110 suffix comes from the Griff_Nut row of kCtp and is expected for each groove
        // position here.
        EXPECT_EQ(door->F_GS(features::BGAP_DREHWINKEL_ZUSATZ_S, ""), "_110");
    }
}

TEST_F(DrehtuerTest, GrooveFeatureAndOptionsGoWithTheGrooveHandle) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 500, 500, 700, "TUER", "L");
    door->AddString(HANDLE, "Griff_Nut", true);
    // With no position chosen the groove defaults to oben. Changing the handle afterwards removes
    // the feature and both groove options.
    Run(door);
    EXPECT_EQ(door->F_GS(feat::GRIFF_NUT_POSITION_S, ""), "oben");
    EXPECT_TRUE(door->IfIsKey(opt::HANDLE_GROOVE_1));
    EXPECT_TRUE(door->IfIsKey(opt::HANDLE_GROOVE_2));  // above the bottom of its area
    door->AddString(HANDLE, "Griff_Stange", true);
    Run(door);
    EXPECT_FALSE(door->FeatureExists(feat::GRIFF_NUT_POSITION_S));
    EXPECT_FALSE(door->IfIsKey(opt::HANDLE_GROOVE_1));
    EXPECT_FALSE(door->IfIsKey(opt::HANDLE_GROOVE_2));
}

TEST_F(DrehtuerTest, LeafCodesBySingleOrDoubleDoorAndGroove) {
    // The door fills its area; its code is _LSRSOSUS.
    struct Case {
        const char* what;
        double w;
        const char* handle;
        const char* groove;
        const char* code;
        const char* left;
        const char* right;
    } cases[] = {
        {"single, plain handle", 600, "", "", "_LSRSOSUS", "_LSRSOSUS", "_LSRSOSUS"},
        {"single, groove on top", 600, "Griff_Nut", "oben", "_LSRSOSUS_Nut", "_LSRSOSUS_Nut", "_LSRSOSUS_Nut"},
        {"single, side groove", 600, "Griff_Nut", "seitlich", "_LSRSOSUS_Nut", "_LSRSOSUS_Nut_R",
         "_LSRSOSUS_Nut_L"},
        {"single, groove below", 600, "Griff_Nut", "unten", "_LSRSOSUS_Nut_unten", "_LSRSOSUS_Nut_unten",
         "_LSRSOSUS_Nut_unten"},
        {"double, plain handle", 1000, "", "", "_LSRSOSUS", "_LSRGOSUS", "_LGRSOSUS"},
        {"double, side groove", 1000, "Griff_Nut", "seitlich", "_LSRSOSUS_Nut", "_LSRGOSUS_Nut_R_klein",
         "_LGRSOSUS_Nut_L_klein"},
    };
    // A single door's side groove marks the left code with _Nut_R and the right with _Nut_L, while
    // FRONT_CODE_S keeps only _Nut. A groove below appears in all three codes. A double door's
    // left leaf gets _LSRGOSUS and its right leaf _LGRSOSUS, and a side groove adds _klein to
    // each.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, k.w, 2000, "TUER", "L");
        door->AddString(HANDLE, k.handle, true);
        door->AddString(val::HANDLE_GROOVE_POSITION, k.groove, true);
        Run(door);
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_S, ""), k.code);
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_LINKS_S, ""), k.left);
        EXPECT_EQ(door->F_GS(features::FRONT_CODE_RECHTS_S, ""), k.right);
    }
}

TEST_F(DrehtuerTest, TextureSuffixOfTheFrontColoursFamily) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "TUER", "L");
    Run(door);  // after the first run the door's colour stays on the door
    door->AddString(FRONT_COLOUR, "Weiss_HG", true);
    Run(door);
    EXPECT_EQ(door->F_GS(features::BG_TEXTURES_FRONT_ZUSATZ_S, "-"), "_Hochglanz");
    door->AddString(FRONT_COLOUR, "Weiss", true);
    Run(door);
    // Weiss has no family row, so the feature stays present with an empty value; the - default
    // would show only if it were removed.
    EXPECT_EQ(door->F_GS(features::BG_TEXTURES_FRONT_ZUSATZ_S, "-"), "");
}

// ---------------------------------------------------------------------------
// Article, price groups, colour contrast

TEST_F(DrehtuerTest, ArticleByWidthHingeAndDepth) {
    struct Case {
        const char* what;
        const char* typeCode;
        double w;
        const char* article;
        double depth;
    } cases[] = {
        {"single", "TUER", 500, "TUER-L", 20},
        // a single door above 600 is looked up 5 narrower: 790 itself is not in the table
        {"single, 5 narrower", "TUER", 790, "TUER-L", 20},
        {"double", "TUER", 1000, "TUER-D", 20},
        {"glass", "GLAS", 500, "GLAS-L", 20},
        {"depth of the cabinet", "TIEF", 500, "TIEF-L", 600},
    };
    // 790 is looked up as 785, inside TUER-L's 300 to 787 range, and 1000 gives the double
    // article. TIEF-L accepts only depth 600, which its kCtp row lets the lookup use; the other
    // articles carry 20.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, k.w, 2000, k.typeCode, "L");
        Run(door);
        CPO_QZ* surcharge = Surcharge(door);
        ASSERT_NE(surcharge, nullptr);
        EXPECT_EQ(surcharge->GetStringTemp(val::TMP_ARTICLE, ""), k.article);
        // The surcharge carries the leaf's width and height from the assembly.
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_X, 0), Assembly(door)->GetDimX());
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Y, 0), k.depth);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Z, 0), Assembly(door)->GetDimZ());
        // The door records the surcharge's GUID, which later removals must drop.
        EXPECT_EQ(door->F_GS(feat::FRONTAUFPREISGUID, ""), surcharge->GetGUID());
        EXPECT_FALSE(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    }
}

TEST_F(DrehtuerTest, TipOnHandleNamedOnTheSurcharge) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, "TUER", "L");
    door->AddString(HANDLE, "Griff_TipOn", true);
    Run(door);
    ASSERT_NE(Surcharge(door), nullptr);
    const auto& texts = Surcharge(door)->GetOrderTexts();
    // The TipOn handle adds its own order text to the surcharge.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Griffvariante: grifflos mit TipOn"), texts.end());
}

TEST_F(DrehtuerTest, LowestLeafPriceGroupAndOneContrastSurchargeForTheDearerLeaf) {
    FittingScene s;
    // At 1000 wide the door is double, and its three leaves come from the DREHTUER_D rows.
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 1000, 2000, "TUER", "L");
    Settle();
    CPO_QZ* surcharge = Surcharge(door);
    ASSERT_NE(surcharge, nullptr);
    // The surcharge takes the lowest group among its leaves: 2, not Eiche's 4.
    EXPECT_EQ(surcharge->GetLongLocal(val::PRICE_GROUP, 0), 2);
    const std::vector<std::string> texts = surcharge->GetOrderTexts();
    const std::vector<std::string> expected = {"Drehtuer 1: Weiss Lack", "Drehtuer 2: Grau Lack",
                                               "Drehtuer 3: Eiche furniert; stehend"};
    // There is one order text per leaf in assembly order, and the third has its veneer direction
    // text appended.
    EXPECT_EQ(texts, expected);

    // Only the third leaf (group 4) differs; its surcharge is for its own area.
    EXPECT_EQ(door->GetChildAt(6757, 345), nullptr);
    EXPECT_EQ(door->GetChildAt(6758, 346), nullptr);
    CPO_QZ* contrast = door->GetChildAt(6759, 347);
    ASSERT_NE(contrast, nullptr);
    CSearchLOList leaves;
    // The test takes the third match as the Eiche leaf.
    leaves.SearchKeyRecursivDown(mark::DOOR_LEAF, door, false, false);
    ASSERT_EQ(leaves.GetCount(), 3);
    CPO_QZ* third = leaves.GetLO(2);
    EXPECT_EQ(contrast->GetStringTemp(val::TMP_ARTICLE, ""), "APFARBABSETZUNG");
    // The quantity is the third leaf's width times height scaled by 1e-6, which is smaller than
    // the whole assembly's area.
    EXPECT_NEAR(contrast->GetDoubleTemp(val::TMP_QUANTITY, 0), third->GetDimX() * third->GetDimZ() * 1e-6, 1e-9);
    EXPECT_LT(contrast->GetDoubleTemp(val::TMP_QUANTITY, 0),
              Assembly(door)->GetDimX() * Assembly(door)->GetDimZ() * 1e-6);
    EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_X, 0), third->GetDimX());
    EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_Z, 0), third->GetDimZ());
    // Group 5 comes from the 2-4 row of the price groups.
    EXPECT_EQ(contrast->GetLongLocal(val::PRICE_GROUP, 0), 5);
    EXPECT_EQ(contrast->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), surcharge->GetGUID());
    // An update pass on the settled door must change nothing, contrast surcharge included.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");

    // Every leaf in one group: no contrast surcharge is left over.
    third->AddString(FRONT_COLOUR, "Weiss", true);
    Settle();
    EXPECT_EQ(door->GetChildAt(6759, 347), nullptr);
    EXPECT_EQ(Surcharge(door)->GetLongLocal(val::PRICE_GROUP, 0), 2);
}

TEST_F(DrehtuerTest, LeavesOfUnknownColoursLeaveNoPriceGroup) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, "TUER", "L");
    door->AddString(FRONT_COLOUR, "Weiss", true);  // handed to the leaf before the first run
    Settle();
    ASSERT_NE(Surcharge(door), nullptr);
    EXPECT_EQ(Surcharge(door)->GetLongLocal(val::PRICE_GROUP, 0), 2);
    CSearchLOList leaves;
    leaves.SearchKeyRecursivDown(mark::DOOR_LEAF, door, false, false);
    ASSERT_EQ(leaves.GetCount(), 1);
    EXPECT_EQ(leaves.GetLO(0)->GetStringLocal(FRONT_COLOUR, ""), "Weiss");
    // Lila has no price group, so the surcharge loses its PRICE_GROUP value instead of keeping 2.
    leaves.GetLO(0)->AddString(FRONT_COLOUR, "Lila", true);
    Settle();
    EXPECT_FALSE(Surcharge(door)->ExistsLongLocal(val::PRICE_GROUP));
}

// ---------------------------------------------------------------------------
// Without an article

TEST_F(DrehtuerTest, WithoutArticleTheSurchargeAndItsGuidGo) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, "TUER", "L");
    Run(door);
    ASSERT_NE(Surcharge(door), nullptr);
    // NIX has no article row at any size.
    FittingScene::InsertOf(door)->AddString(val::TYPE_CODE, "NIX", true);
    Run(door);
    EXPECT_EQ(Surcharge(door), nullptr);
    EXPECT_FALSE(door->FeatureExists(feat::FRONTAUFPREISGUID));
    EXPECT_TRUE(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    // The assembly is still built even though the article is missing.
    EXPECT_EQ(AssemblyName(door), "DREHTUER_L");  // still built
}

TEST_F(DrehtuerTest, DoorWithoutArticleSettlesInOneFormWithItsConflict) {
    struct Case {
        const char* what;
        const char* typeCode;
        double w, h;
        long flag;
        const char* hinge;  // after settling
        // flag is set before the first run, and settledFlag is the DOOR_TOO_WIDE value expected
        // after settling.
        long settledFlag;
    } cases[] = {
        // nearly square, no article in either form: it used to flip between a
        // silent double door and a single door with a conflict
        {"590 x 600, flagged", "NIX", 590, 600, 1, "L", 0},
        {"590 x 600", "NIX", 590, 600, 0, "L", 0},
        {"605 x 600", "NIX", 605, 600, 0, "D", 1},
        {"605 x 600, flagged", "NIX", 605, 600, 1, "D", 1},
        // an article only as a double door: the flag makes it one and keeps it
        {"650 x 600, double only", "NURD", 650, 600, 0, "D", 1},
    };
    // The 590 wide door settles single with the flag cleared even if it was set, and the 605 wide
    // one settles double with the flag set; both keep the conflict. The NURD door finds its only
    // article as a double door, so the conflict goes once it settles.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, k.w, k.h, k.typeCode, "L");
        if (k.flag) door->AddLong(val::DOOR_TOO_WIDE, 1, true);
        Run(door);
        EXPECT_TRUE(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        Settle();
        EXPECT_EQ(Hinge(door), k.hinge);
        EXPECT_EQ(door->GetLongLocal(val::DOOR_TOO_WIDE, 0), k.settledFlag);
        const bool found = std::string(k.typeCode) == "NURD";
        EXPECT_EQ(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !found);
        // Three further runs must each leave the door unchanged, with the conflict as settled.
        for (int run = 0; run < 3; ++run) {
            EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(door); }), "");
            EXPECT_EQ(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !found);
        }
    }
}

// ---------------------------------------------------------------------------
// Surface, a door outside an area, the first run

TEST_F(DrehtuerTest, PickerColourSurfaceGoesWithThePickerColour) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 700, "TUER", "L");
    Run(door);
    door->AddString(FRONT_COLOUR, "RAL_9010_HG", true);
    Run(door);
    // The picker colour RAL_9010_HG writes the surface RAL_9010_MATT, and switching back to Weiss
    // removes it.
    EXPECT_EQ(door->GetStringLocal(SURFACE, ""), "RAL_9010_MATT");
    door->AddString(FRONT_COLOUR, "Weiss", true);
    Run(door);
    EXPECT_FALSE(door->ExistsStringLocal(SURFACE));
}

TEST_F(DrehtuerTest, DoorOutsideAnAreaBuildsNothingFromMissingObjects) {
    FittingScene s;
    // The door has no area. The run must not throw, must build no assembly or surcharge and must
    // log no error report.
    CPO_QZ* door = OutsideAnArea(s, cls::C_FI_DREHTUER);
    ASSERT_NE(door, nullptr);
    EXPECT_NO_THROW(Run(door));
    EXPECT_EQ(Assembly(door), nullptr);
    EXPECT_EQ(Surcharge(door), nullptr);
    EXPECT_TRUE(QzHost::Instance().Logs().errorReports.empty());
    Settle();
}

TEST_F(DrehtuerTest, FirstRunHandsTheDoorsColourAndVeneerToItsLeaves) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, "TUER", "L");
    door->AddString(FRONT_COLOUR, "Eiche", true);
    door->AddString(VENEER, "Furnierrichtung_Liegend", true);
    // PreFirstRun moves the colour and veneer off the door onto its one leaf.
    door->PreFirstRun();
    EXPECT_FALSE(door->ExistsStringLocal(FRONT_COLOUR));
    EXPECT_FALSE(door->ExistsStringLocal(VENEER));
    CSearchLOList leaves;
    leaves.SearchKeyRecursivDown(mark::DOOR_LEAF, door, false, false);
    ASSERT_EQ(leaves.GetCount(), 1);
    EXPECT_EQ(leaves.GetLO(0)->GetStringLocal(FRONT_COLOUR, ""), "Eiche");
    EXPECT_EQ(leaves.GetLO(0)->GetStringLocal(VENEER, ""), "Furnierrichtung_Liegend");
}

TEST_F(DrehtuerTest, SpecialFrontKeepsItsColour) {
    FittingScene s;
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, "SONDER", "L");
    door->AddString(FRONT_COLOUR, "Eiche", true);
    // For the SONDER type code the colour stays on the door, and the assembly name gets kCtp's
    // _Spiegel suffix.
    door->PreFirstRun();
    EXPECT_EQ(door->GetStringLocal(FRONT_COLOUR, ""), "Eiche");
    Run(door);
    EXPECT_EQ(AssemblyName(door), "DREHTUER_L_Spiegel");
    EXPECT_TRUE(HasPickBox(door, 1));
}

TEST_F(DrehtuerTest, InteriorFittingsBehindTheDoorSeeItThroughItsContactBox) {
    struct Case {
        const char* typeCode;
        double setBack;
    } cases[] = {{"GLAS", 10}, {"TUER", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typeCode);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000, k.typeCode, "L");
        CPO_QZ* shelf = s.Interior(cls::C_FI_KABELDURCHLASS, 50, 800, 400, 20);
        Run(door);
        // The fitting behind the glass door sees a set-back of 10, and behind the plain door 0. It
        // finds the door when asked for C_FI_DREHTUER, finds nothing for C_FI_KLAPPE, and is not
        // switched off.
        EXPECT_DOUBLE_EQ(pelvok::fitting::GlassDoorSetBack(*shelf), k.setBack);
        EXPECT_EQ(pelvok::fitting::FrontInFront(*shelf, {cls::C_FI_DREHTUER}), door);
        EXPECT_EQ(pelvok::fitting::FrontInFront(*shelf, {cls::C_FI_KLAPPE}), nullptr);
        EXPECT_FALSE(pelvok::fitting::SwitchedOff(*shelf));
    }
}

TEST_F(DrehtuerTest, ASettledDoorRunsTheSameTwice) {
    FittingScene s;
    s.MiddleSide(500);
    s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 1000, "TUER", "L");
    s.Front(cls::C_FI_DREHTUER, 500, 0, 500, 1000, "GLAS", "R");
    // Two doors beside a middle side, one of them glass and hinged right, and a full-width door
    // above with an empty hinge; after settling, an update pass changes nothing.
    s.Front(cls::C_FI_DREHTUER, 0, 1000, 1000, 1000, "TUER", "");
    Settle();
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().UpdatePass(); }), "");
}

}  // namespace
