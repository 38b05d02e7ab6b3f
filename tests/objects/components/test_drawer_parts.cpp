// The TELSAN drawer front (colour offer, veneer and graphic features, front
// assembly, veneer symbol in the front view) and the four drawer boxes (box
// assembly, top part and back piece options with and without table rows,
// missing articles, withdrawn offers); repeated runs.
#include <string>
#include <vector>

#include "core/veneer_print.h"
#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

namespace {

// Tests the drawer front class and the four drawer box classes. Each part is placed as child (10,
// 0) of a scripted M1 piece, run through the host, and checked for the children, features, keys,
// pick boxes and conflicts it leaves behind. SetUp loads the same small catalogue for every test,
// so the article, ctp, family and line-style rows below are all the parts can find. Children are
// looked up by their (main, sub) pair, so the pair constants here must match the pairs the classes
// create. Most cases end with RunTwiceSame, which fails if a second run still changes anything.
constexpr long MODEL_NR = 3000;
// Finish keys are MODEL_NR plus a finish number, and MODEL_NR has to equal DA_MODELL_NR_L in
// prog_info.csv; for example 3000 + 508 = 3508, the key that finish 508 in families.csv and
// property_keys.csv ends up on.
constexpr long FRONT_COLOUR = MODEL_NR + 508;
constexpr long HANDLE_MODEL = MODEL_NR + 511;
constexpr long HANDLE_COLOUR = MODEL_NR + 512;
constexpr long VENEER = MODEL_NR + 538;
constexpr long BACK_FINISH = MODEL_NR + 576;
// (main, sub) pair of the front's assembly child.
constexpr long FRONT_BG_MAIN = 9884, FRONT_BG_SUB = 456;
// Top part assembly and surcharge pairs, the same for every box class tested with a top part; the
// back piece pairs, by contrast, differ between classes.
constexpr long TOP_BG_MAIN = 546, TOP_BG_SUB = 21, TOP_SC_MAIN = 7565, TOP_SC_SUB = 21;

// Column layout of articles.csv: 22 semicolon-separated columns, the article number last.
const std::string kArticleHeader =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";

// Builds an articles.csv row for model M1 that names the part only in t1. It leaves t2 to t5 and
// t6 empty and puts '*' in l2, t7 to t11 and all six size columns, so the row is found for the 800
// x 450 x 150 boxes used here.
std::string Article(const std::string& name, const std::string& article) {
    return "pelvok;M1;0;" + name + ";\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;" + article + "\n";
}

Files Catalogue() {
    Files f;
    // Model number 3000 for M1; the finish-key constants above depend on it.
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
    // Rows are manufacturer;model;entry;part;column;value. Schubkasten/K1 gives the front's
    // graphic suffix for handle model K1, and K1/Chrom its handle texture. The Rueckteil rows
    // carry both a back-row depth (Hinterstueck DIMY_D 40) and a depth position (POSY_D 60).
    f["ctp.csv"] =
        "manufacturer;model;entry;part;column;value\n"
        "pelvok;*;Schubkasten;K1;GRAFIK_ZUSATZ_S;_SKG\n"
        "pelvok;*;K1;Chrom;BG_TEXTURE_ZUSATZ_S;_CHROM\n"
        // a top part with its row: 10 in from each side, 2 above the top, 20 deep, 25 high
        "pelvok;*;Reling;\"\";POSX_D;10\n"
        "pelvok;*;Reling;\"\";POSZ_D;2\n"
        "pelvok;*;Reling;\"\";DIMY_D;20\n"
        "pelvok;*;Reling;\"\";DIMZ_D;25\n"
        // a back piece with its rows: 15 in, 5 up, 40 off the rear, 100 high
        "pelvok;*;Rueckteil;\"\";POSX_D;15\n"
        "pelvok;*;Rueckteil;\"\";POSZ_D;5\n"
        "pelvok;*;Rueckteil;Hinterstueck;DIMY_D;40\n"
        "pelvok;*;Rueckteil;\"\";POSY_D;60\n"
        "pelvok;*;Rueckteil;\"\";DIMZ_D;100\n";
    // Reling and Rueckteil have sizing rows in ctp.csv, Stange and Einsatz have none, so both
    // sizing paths are covered; no row exists for 'Unbekannt'.
    f["articles.csv"] = kArticleHeader + Article("Reling", "TOP-1") + Article("Stange", "TOP-0") +
                        Article("Rueckteil", "BACK-1") + Article("Einsatz", "BACK-0");
    // Ties article BACK-1 to finish 508, whose key is FRONT_COLOUR (3508).
    f["property_keys.csv"] = "manufacturer;model;article;finish\npelvok;M1;BACK-1;508\n";
    // Finish 508 texts: Eiche belongs to family Furnier, Weiss to Lack; only the Furnier colour is
    // expected to get veneer features and the veneer print.
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\n";
    // Handle 7 is the style every printed veneer stroke is expected to carry.
    f["line_styles.csv"] = "name;handle\nCONTINUOUS01;7\n";
    return f;
}

// Null when no child sits at the pair, which the EXPECT_EQ(..., nullptr) checks rely on.
const CPO_QZ* Child(const CPO_QZ* owner, long main, long sub) { return owner->GetChildAt(main, sub); }

// False for null, so ASSERT_TRUE(IsKind(...)) stops the test instead of dereferencing a missing
// child.
bool IsKind(const CPO_QZ* c, long kind) { return c != nullptr && c->GetClassId() == kind; }

class DrawerPartsTest : public DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // Places a part of classId as child (10, 0) of a new scripted M1 piece of the same size, then
    // sizes the part again with w as width, d as depth and h as height. The piece's
    // COMPONENT_BG_NAME 'Zarge' is the name fronts and boxes are expected to give their assembly
    // child.
    static CPO_QZ* Part(long classId, double w, double d, double h) {
        ScriptedPiece* drawer = AddScriptedPiece(1, "M1", w, d, h);
        drawer->AddString(val::COMPONENT_BG_NAME, "Zarge", true);
        CPO_QZ* part = QzHost::Instance().PlaceObject(drawer, 10, 0, classId, "pelvok");
        EXPECT_NE(part, nullptr);
        part->SetDim(w, d, h);
        return part;
    }
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    // Runs the object once more and expects SecondRunChanges to report nothing; on failure the
    // object's I(false) dump is printed.
    static void RunTwiceSame(CPO_QZ* obj) {
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
    // Checks that a pick box with the key exists exactly when the key is set, then returns whether
    // it is set; callers compare that with the expected offer.
    static bool Offers(const CPO_QZ* obj, long key) {
        bool box = false;
        for (const QzPickBox& b : obj->GetPickBoxes())
            if (b.key == key) box = true;
        EXPECT_EQ(box, obj->IfIsKey(key)) << key;
        return obj->IfIsKey(key);
    }
};

// ---------------------------------------------------------------------------
// Drawer front

TEST_F(DrawerPartsTest, DrawerFrontWritesVeneerAndGraphicFeaturesAndBuildsItsAssembly) {
    // Each case pairs the chosen colour, veneer direction and handle colour with the direction and
    // texture features expected after the run.
    struct Case {
        const char* colour;
        const char* veneer;
        const char* direction;  // "" = feature deleted
        const char* handleColour;
        const char* texture;    // "" = feature deleted
    };
    // Only the Furnier colour Eiche with an upright direction keeps a direction feature. Schwarz
    // has no K1 texture row, so the texture feature is deleted.
    const Case cases[] = {
        {"Eiche", "Furnierrichtung_Aufrecht", "_Furnierrichtung_Aufrecht", "Chrom", "_CHROM"},
        {"Eiche", "Furnierrichtung_Liegend", "", "Chrom", "_CHROM"},
        {"Weiss", "Furnierrichtung_Aufrecht", "", "Schwarz", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << " " << c.veneer);
        // Each case starts from an empty host, so no child from a previous case can be found.
        pelvok_test::ResetHost();
        CPO_QZ* front = Part(cls::C_RV_SCHUBKASTEN_TELSAN, 600, 20, 250);
        // Checked before any run, so the key has to come from placing the front.
        EXPECT_TRUE(front->IfIsKey(mark::LOWEST_PRICE_GROUP_FRONT));
        front->AddString(FRONT_COLOUR, c.colour, true);
        front->AddString(VENEER, c.veneer, true);
        front->AddString(HANDLE_MODEL, "K1", true);
        front->AddString(HANDLE_COLOUR, c.handleColour, true);
        // Stale values as from an earlier run; each must be overwritten or deleted, never left as
        // _OLD.
        front->F_SS("PELVOK_FRONT_FURNIER_RICHTUNG_S", "_OLD");
        front->F_SS("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S", "_OLD");
        Run(front);
        EXPECT_TRUE(front->IfIsKey(FRONT_COLOUR));
        EXPECT_EQ(front->FeatureExists("PELVOK_FRONT_FURNIER_RICHTUNG_S"), *c.direction != '\0');
        if (*c.direction) {
            EXPECT_EQ(front->F_GS("PELVOK_FRONT_FURNIER_RICHTUNG_S", "", 0, true), c.direction);
        }
        // The Schubkasten/K1 ctp row gives this suffix whatever colour is chosen.
        EXPECT_EQ(front->F_GS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "", 0, true), "_SKG");
        EXPECT_EQ(front->FeatureExists("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S"), *c.texture != '\0');
        if (*c.texture) {
            EXPECT_EQ(front->F_GS("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S", "", 0, true), c.texture);
        }
        const CPO_QZ* bg = Child(front, FRONT_BG_MAIN, FRONT_BG_SUB);
        ASSERT_TRUE(IsKind(bg, pelvok::kind::ASSEMBLY));
        EXPECT_EQ(bg->GetStringLocal(val::ASSEMBLY_NAME, ""), "Zarge");
        // The front must offer a pick box with key 1 spanning its 600 width and 250 height.
        bool pickBox = false;
        for (const QzPickBox& b : front->GetPickBoxes())
            if (b.key == 1 && b.dx == 600 && b.dz == 250) pickBox = true;
        EXPECT_TRUE(pickBox);
        RunTwiceSame(front);
    }
}

TEST_F(DrawerPartsTest, DrawerFrontPrintsItsVeneerDirectionByHeight) {
    // offset shifts all three strokes in z; lines is the expected entry count, zero where nothing
    // is drawn.
    struct Case {
        const char* name;
        const char* colour;
        const char* veneer;
        double height;
        long viewKind;
        bool lying;
        double offset;
        size_t lines;
    };
    // 240 and 240.0005 give the same offset of -5, 300 gives -45 and the low upright 200 gives 15.
    // A lacquered colour, the Quer direction and view kind 51 draw nothing.
    const Case cases[] = {
        {"high lying", "Eiche", "Furnierrichtung_Liegend", 300, pelvok::FRONT_VIEW, true, -45, 3},
        {"exactly 240 lying", "Eiche", "Furnierrichtung_Liegend", 240, pelvok::FRONT_VIEW, true, -5, 3},
        {"within tolerance of 240", "Eiche", "Furnierrichtung_Liegend", 240.0005, pelvok::FRONT_VIEW, true, -5, 3},
        {"low upright", "Eiche", "Furnierrichtung_Aufrecht", 200, pelvok::FRONT_VIEW, false, 15, 3},
        {"high upright", "Eiche", "Furnierrichtung_Aufrecht", 300, pelvok::FRONT_VIEW, false, -45, 3},
        {"lacquered", "Weiss", "Furnierrichtung_Liegend", 300, pelvok::FRONT_VIEW, true, 0, 0},
        {"other direction", "Eiche", "Furnierrichtung_Quer", 300, pelvok::FRONT_VIEW, true, 0, 0},
        {"other view", "Eiche", "Furnierrichtung_Liegend", 300, 51, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* front = Part(cls::C_RV_SCHUBKASTEN_TELSAN, 600, 20, c.height);
        front->AddString(FRONT_COLOUR, c.colour, true);
        front->AddString(VENEER, c.veneer, true);
        // The front is printed without a run and with an identity matrix, so the strokes come out
        // in the front's own coordinates.
        double m[4][4];
        CQzMath3D::Identity(m);
        CQzExportViewData view(c.viewKind);
        EXPECT_TRUE(front->EvaluateData4Print(&view, m));
        const std::vector<QzGraphicEntry>& lines = view.GetGraphicObject()->Entries();
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines == 0) continue;
        // Strokes are measured from the top right corner (W, H). For the high lying case, with W =
        // 600, H = 300 and o = -45, the middle stroke runs from x 450 to 550 at z 300 - 50 - 45 =
        // 205.
        const double W = 600, H = c.height, o = c.offset;
        struct Stroke {
            double x0, z0, x1, z1;
        };
        std::vector<Stroke> expected;
        // Lying strokes are horizontal, 50, 100 and 50 long and 25 apart. Upright strokes have the
        // same lengths standing vertically, 25 apart, with the middle one at x = W - 75.
        if (c.lying)
            expected = {{W - 125, H - 25 + o, W - 75, H - 25 + o},
                        {W - 150, H - 50 + o, W - 50, H - 50 + o},
                        {W - 125, H - 75 + o, W - 75, H - 75 + o}};
        else
            expected = {{W - 100, H - 100 + o, W - 100, H - 50 + o},
                        {W - 75, H - 125 + o, W - 75, H - 25 + o},
                        {W - 50, H - 100 + o, W - 50, H - 50 + o}};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(lines[i].points[0].x, expected[i].x0, 1e-9);
            EXPECT_NEAR(lines[i].points[0].z, expected[i].z0, 1e-9);
            EXPECT_NEAR(lines[i].points[1].x, expected[i].x1, 1e-9);
            EXPECT_NEAR(lines[i].points[1].z, expected[i].z1, 1e-9);
            EXPECT_EQ(lines[i].style, 7);
            EXPECT_EQ(lines[i].numbers, (std::vector<double>{-11.0, -1.0}));
        }
    }
}

TEST_F(DrawerPartsTest, DrawerFrontWithItsPrintFlagSetDrawsNothing) {
    CPO_QZ* front = Part(cls::C_RV_SCHUBKASTEN_TELSAN, 600, 20, 300);
    front->AddString(FRONT_COLOUR, "Eiche", true);
    front->AddString(VENEER, "Furnierrichtung_Liegend", true);
    // With PRINT_SUPPRESSED at 1 the call still returns true but adds no entry, although the same
    // front prints three strokes in the high lying case.
    front->AddLong(pelvok::val::PRINT_SUPPRESSED, 1, true);
    double m[4][4];
    CQzMath3D::Identity(m);
    CQzExportViewData view(pelvok::FRONT_VIEW);
    EXPECT_TRUE(front->EvaluateData4Print(&view, m));
    EXPECT_TRUE(view.GetGraphicObject()->Entries().empty());
}

// ---------------------------------------------------------------------------
// Drawer boxes

struct BoxClass {
    long classId;
    // (main, sub) of the box's assembly child.
    long boxMain, boxSub;
    // Whether the box itself offers a pick box with key 1.
    bool pickBox;
    bool topOffered;  // on a box 800 wide
    bool backOffered;
};
// DREN and FILK share one assembly pair, VAZ and TELSAN another. On an 800 wide box TELSAN offers
// no top part and DREN no back piece, and only FILK has a key 1 pick box.
const BoxClass kBoxes[] = {
    {cls::C_RV_SCHUBKASTEN_ZARGE_DREN, 87452, 123, false, true, false},
    {cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, 8746, 213, false, true, true},
    {cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN, 8746, 213, false, false, true},
    {cls::C_RV_SCHUBKASTEN_ZARGE_FILK, 87452, 123, true, true, true},
};

TEST_F(DrawerPartsTest, EveryBoxBuildsItsAssemblyAndOffersItsParts) {
    for (const BoxClass& b : kBoxes) {
        SCOPED_TRACE(b.classId);
        pelvok_test::ResetHost();
        // An 800 x 450 x 150 box with nothing chosen.
        CPO_QZ* box = Part(b.classId, 800, 450, 150);
        Run(box);
        const CPO_QZ* bg = Child(box, b.boxMain, b.boxSub);
        ASSERT_TRUE(IsKind(bg, pelvok::kind::ASSEMBLY));
        EXPECT_EQ(bg->GetStringLocal(val::ASSEMBLY_NAME, ""), "Zarge");
        bool plainPick = false;
        for (const QzPickBox& p : box->GetPickBoxes())
            if (p.key == 1) plainPick = true;
        EXPECT_EQ(plainPick, b.pickBox);
        EXPECT_EQ(Offers(box, opt::DRAWER_TOP_PART), b.topOffered);
        EXPECT_EQ(Offers(box, opt::DRAWER_BACK_PIECE), b.backOffered);
        // Nothing chosen: no parts, no conflicts.
        EXPECT_EQ(box->GetChildCount(), 1);
        EXPECT_TRUE(box->RedBoxGetEntries().empty());
        RunTwiceSame(box);
    }
}

TEST_F(DrawerPartsTest, TopPartLiesAcrossTheTopOfTheBox) {
    struct Case {
        const char* choice;
        const char* article;
        double x, y, z, w, d, h;
    };
    // Box 800 x 450 x 150.
    const Case cases[] = {
        {"Reling", "TOP-1", 10, 215, 152, 780, 20, 25},
        // Without a row: a 17 x 20 bar over the full width, centred, on the top edge.
        {"Stange", "TOP-0", 0, 216.5, 150, 800, 17, 20},
    };
    // TELSAN is left out because it offers no top part. With a row the part has x 10 and width 800
    // - 2 * 10 = 780, sits at z 150 + 2 = 152, and its depth of 20 is centred at y = (450 - 20) /
    // 2 = 215. The bar without a row is centred the same way: (450 - 17) / 2 = 216.5.
    for (const long classId :
         {cls::C_RV_SCHUBKASTEN_ZARGE_DREN, cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, cls::C_RV_SCHUBKASTEN_ZARGE_FILK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << classId << " " << c.choice);
            pelvok_test::ResetHost();
            CPO_QZ* box = Part(classId, 800, 450, 150);
            // The choice is stored on the scripted piece rather than the box, and the box still
            // picks it up when it runs.
            box->GetParent()->AddString(opt::DRAWER_TOP_PART, c.choice, true);
            Run(box);
            const CPO_QZ* part = Child(box, TOP_BG_MAIN, TOP_BG_SUB);
            ASSERT_TRUE(IsKind(part, pelvok::kind::ASSEMBLY));
            EXPECT_EQ(part->GetStringLocal(val::ASSEMBLY_NAME, ""), c.choice);
            pelvok_test::ExpectBox(part, c.x, c.y, c.z, c.w, c.d, c.h);
            const CPO_QZ* s = Child(box, TOP_SC_MAIN, TOP_SC_SUB);
            ASSERT_TRUE(IsKind(s, pelvok::kind::SURCHARGE));
            EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
            // One top part is sold per box, with the part's own size as the surcharge size.
            EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 1);
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), c.w);
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), c.d);
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), c.h);
            RunTwiceSame(box);
        }
    }
}

TEST_F(DrawerPartsTest, BackPieceStandsInsideTheBox) {
    struct Case {
        long classId;
        const char* choice;
        long bgMain, bgSub, scMain, scSub;
        const char* article;
        double x, z, w, d, h;
    };
    // Box 800 x 450 x 150. With a row: 15 in, 5 up; VAZ and TELSAN take 40 off
    // the rear from the back row, FILK 60 from the row's position in depth.
    const Case cases[] = {
        {cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, "Rueckteil", 54, 125, 854, 54, "BACK-1", 15, 5, 770, 410, 100},
        {cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN, "Rueckteil", 54, 125, 854, 54, "BACK-1", 15, 5, 770, 410, 100},
        {cls::C_RV_SCHUBKASTEN_ZARGE_FILK, "Rueckteil", 6465, 21, 5656578, 21, "BACK-1", 15, 5, 770, 390, 100},
        // Without a row: as high and deep as the box, FILK 20 high.
        {cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, "Einsatz", 54, 125, 854, 54, "BACK-0", 0, 0, 800, 450, 150},
        {cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN, "Einsatz", 54, 125, 854, 54, "BACK-0", 0, 0, 800, 450, 150},
        {cls::C_RV_SCHUBKASTEN_ZARGE_FILK, "Einsatz", 6465, 21, 5656578, 21, "BACK-0", 0, 0, 800, 450, 20},
    };
    // Worked numbers for the cases with a row: width 800 - 2 * 15 = 770 and height 100 from
    // DIMZ_D. Depth is 450 - 40 = 410 for VAZ and TELSAN and 450 - 60 = 390 for FILK. FILK also
    // puts both children at other pairs than VAZ and TELSAN.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.classId << " " << c.choice);
        pelvok_test::ResetHost();
        CPO_QZ* box = Part(c.classId, 800, 450, 150);
        box->GetParent()->AddString(opt::DRAWER_BACK_PIECE, c.choice, true);
        Run(box);
        const CPO_QZ* part = Child(box, c.bgMain, c.bgSub);
        ASSERT_TRUE(IsKind(part, pelvok::kind::ASSEMBLY));
        EXPECT_EQ(part->GetStringLocal(val::ASSEMBLY_NAME, ""), c.choice);
        pelvok_test::ExpectBox(part, c.x, 0, c.z, c.w, c.d, c.h);
        const CPO_QZ* s = Child(box, c.scMain, c.scSub);
        ASSERT_TRUE(IsKind(s, pelvok::kind::SURCHARGE));
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), c.w);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), c.d);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), c.h);
        // Only the VAZ piece's surcharge takes the article's finish keys.
        const bool vaz = c.classId == cls::C_RV_SCHUBKASTEN_ZARGE_VAZ && std::string(c.article) == "BACK-1";
        // BACK-1's property_keys row resolves to key 3508, so FRONT_COLOUR is the key to look for;
        // Einsatz (BACK-0) has no such row.
        EXPECT_EQ(s->IfIsKey(FRONT_COLOUR), vaz);
        // The FILK box and its surcharge carry the back piece's finish.
        const bool filk = c.classId == cls::C_RV_SCHUBKASTEN_ZARGE_FILK;
        // Expected for FILK with both the row-built Rueckteil and the plain Einsatz.
        EXPECT_EQ(box->IfIsKey(BACK_FINISH), filk);
        EXPECT_EQ(s->IfIsKey(BACK_FINISH), filk);
        RunTwiceSame(box);
    }
}

TEST_F(DrawerPartsTest, ChosenPartWithoutArticleIsAConflictAndTheOtherPartIsStillBuilt) {
    for (const long classId : {cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, cls::C_RV_SCHUBKASTEN_ZARGE_FILK}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        CPO_QZ* box = Part(classId, 800, 450, 150);
        // 'Unbekannt' has no articles.csv row, which is expected to raise ARTIKELNICHTGEFUNDEN and
        // leave out both top-part children.
        box->GetParent()->AddString(opt::DRAWER_TOP_PART, "Unbekannt", true);
        box->GetParent()->AddString(opt::DRAWER_BACK_PIECE, "Rueckteil", true);
        Run(box);
        EXPECT_TRUE(HasConflict(box, keys::ARTIKELNICHTGEFUNDEN));
        EXPECT_EQ(Child(box, TOP_BG_MAIN, TOP_BG_SUB), nullptr);
        EXPECT_EQ(Child(box, TOP_SC_MAIN, TOP_SC_SUB), nullptr);
        // The back piece's surcharge is there.
        long surcharges = 0;
        // Counting surcharges instead of checking one pair works for both VAZ and FILK, whose back
        // piece pairs differ.
        for (const CPO_QZ* c : box->GetChildren())
            if (c->GetClassId() == pelvok::kind::SURCHARGE) ++surcharges;
        EXPECT_EQ(surcharges, 1);
    }
}

TEST_F(DrawerPartsTest, DrenTopPartIsWithdrawnFromWideBoxesAndComesBackWhenTheBoxNarrows) {
    struct Case {
        double width;
        bool offered;
    };
    // The limit lies between 1014.9 and 1015: 1014.9 still offers the top part, while 1015 and
    // above do not.
    const Case cases[] = {{1014.9, true}, {1015, false}, {1200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        pelvok_test::ResetHost();
        CPO_QZ* box = Part(cls::C_RV_SCHUBKASTEN_ZARGE_DREN, 800, 450, 150);
        // Here the choice sits on the box itself, not on its parent piece.
        box->AddString(opt::DRAWER_TOP_PART, "Reling", true);
        Run(box);
        ASSERT_TRUE(Offers(box, opt::DRAWER_TOP_PART));
        ASSERT_NE(Child(box, TOP_BG_MAIN, TOP_BG_SUB), nullptr);
        // The box grows: an offer made in the earlier run goes in this one.
        box->SetDim(c.width, 450, 150);
        Run(box);
        EXPECT_EQ(Offers(box, opt::DRAWER_TOP_PART), c.offered);
        EXPECT_EQ(Child(box, TOP_BG_MAIN, TOP_BG_SUB) != nullptr, c.offered);
        EXPECT_EQ(Child(box, TOP_SC_MAIN, TOP_SC_SUB) != nullptr, c.offered);
        // The choice stays, so the part comes back when the box narrows again.
        EXPECT_EQ(box->GetStringLocal(opt::DRAWER_TOP_PART, ""), "Reling");
        box->SetDim(800, 450, 150);
        Run(box);
        EXPECT_TRUE(Offers(box, opt::DRAWER_TOP_PART));
        EXPECT_NE(Child(box, TOP_BG_MAIN, TOP_BG_SUB), nullptr);
    }
}

TEST_F(DrawerPartsTest, FilkBackPieceFinishGoesWithThePiece) {
    CPO_QZ* box = Part(cls::C_RV_SCHUBKASTEN_ZARGE_FILK, 800, 450, 150);
    box->AddString(opt::DRAWER_BACK_PIECE, "Rueckteil", true);
    Run(box);
    EXPECT_TRUE(box->IfIsKey(BACK_FINISH));
    // An empty choice counts as none, so the finish key and both back piece children (assembly
    // 6465/21, surcharge 5656578/21) must go.
    box->AddString(opt::DRAWER_BACK_PIECE, "", true);
    Run(box);
    EXPECT_FALSE(box->IfIsKey(BACK_FINISH));
    EXPECT_EQ(Child(box, 6465, 21), nullptr);
    EXPECT_EQ(Child(box, 5656578, 21), nullptr);
}

}  // namespace
