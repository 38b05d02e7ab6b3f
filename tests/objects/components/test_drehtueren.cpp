// Hinged doors of the TELSAN, DREN and FILK lines: constructor keys, leaf
// assembly and graphic features, the accessory options of the TELSAN door,
// front colour variant and veneer direction of the DREN and FILK doors, the
// DREN door's article and conflicts, both prints and repeated runs.
#include <string>
#include <vector>

#include "core/veneer_print.h"
#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

namespace {

// Tests the hinged door classes of three lines, each created as child (7000, sub) of a placed M1
// cabinet. It covers keys set at construction, the leaf assembly with its graphic and texture
// features, the TELSAN accessory and panel options, colour variants and veneer direction, articles
// and conflicts, and the front-view print. SetUp loads the catalogue below for every test. The ctp
// rows supply suffixes, depths and colour-group values, articles.csv the sold articles by text and
// size, and assemblies.csv one door row with a hinge. Children are looked up by fixed (main, sub)
// pairs, and most tests finish by checking that a second run changes nothing.
constexpr long MODEL_NR = 3000;  // finish keys are MODEL_NR + finish number
// Turns a finish number into its key, e.g. FinishKey(512) = 3512, the key that carries the handle
// colour Chrom below; 3000 must match DA_MODELL_NR_L in prog_info.csv.
long FinishKey(long number) { return MODEL_NR + number; }
const long FRONT_COLOUR = FinishKey(finish::FRONTFARBE);
const long HANDLE_MODEL = FinishKey(finish::GRIFFMODELL);
const long FRONT_KIND = FinishKey(finish::FRONTTYP);
const long VENEER = FinishKey(finish::FURNIERRICHTUNG);
const long COLOUR_VARIANT = FinishKey(520);
const long SECOND_FRONT = FinishKey(540);

// Child pairs the doors use.
constexpr long LEAF_MAIN = 87489485, LEAF_SUB = 651;
// The FILK leaf uses its own main number together with the shared LEAF_SUB.
constexpr long FILK_LEAF_MAIN = 856465;
constexpr long INNER_BG_MAIN = 4564, INNER_BG_SUB = 11, INNER_SC_MAIN = 8546, INNER_SC_SUB = 8745;
// Panel pairs; each number is one above its inner-accessory counterpart.
constexpr long PANEL_BG_MAIN = 4565, PANEL_BG_SUB = 12, PANEL_SC_MAIN = 8547, PANEL_SC_SUB = 8746;
// Surcharge of the DREN door's article; the colour-group surcharge below is tied to it.
constexpr long DREN_SC_MAIN = 7848, DREN_SC_SUB = 211;
constexpr long COLOUR_SC_MAIN = 8448, COLOUR_SC_SUB = 4412;
// Main number under which Door creates every door in its cabinet.
constexpr long DOOR_MAIN = 7000;

// 22-column article layout; the columns after t1 narrow the match, and wmin/wmax, dmin/dmax and
// hmin/hmax act as size ranges.
const std::string kArticleHeader =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
const std::string kCtpHeader = "manufacturer;model;entry;part;column;value\n";

Files Catalogue() {
    Files f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
    // Drehtuer and Front_Mix give the Griff_A graphic suffix by front kind, ZusatzTiefe adds 25 to
    // the leaf depth, and Chrom gives the handle texture. The Furnier rows make the direction
    // matter for the colour group, cap Furnierrichtung_Quer at 1800 high, and give the _FUR suffix
    // and colour group FG1.
    f["ctp.csv"] = kCtpHeader +
                   "pelvok;*;Drehtuer;Griff_A;GRAFIK_ZUSATZ_S;_GA\n"
                   "pelvok;*;Front_Mix;Griff_A;GRAFIK_ZUSATZ_S;_MIX\n"
                   "pelvok;*;Griff_A;ZusatzTiefe;DIMY_D;25\n"
                   "pelvok;*;Griff_A;Chrom;BG_TEXTURE_ZUSATZ_S;_CHROM\n"
                   "pelvok;*;Furnier;\"\";FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L;1\n"
                   "pelvok;*;Furnier;Furnierrichtung_Quer;MAXIMAL_HOEHE_QUERFURNIER_D;1800\n"
                   "pelvok;*;Furnier;\"\";KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_FUR\n"
                   "pelvok;*;Furnier;\"\";FARBGRUPPE_FRONTAUFPREISE_S;FG1\n";
    // Spiegel is found only for a part exactly 400 x 3 x 2000, the mirror on a 600 x 2200 door,
    // while Paneel matches any width and height at depth 3. Both DT rows end at 600 wide, and FG1
    // sells FARB-1.
    f["articles.csv"] = kArticleHeader +
                        // accessories of the TELSAN door by option text and size
                        "pelvok;M1;0;Spiegel;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;400;400;3;3;2000;2000;SP-400\n"
                        "pelvok;M1;0;Paneel;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;3;3;*;*;PA-1\n"
                        // DREN doors by type code and hinge, up to 600 wide
                        "pelvok;M1;0;DT;\"\";\"\";\"\";\"\";*;R;*;*;*;*;*;0;600;*;*;*;*;DT-R\n"
                        "pelvok;M1;0;DT;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;0;600;*;*;*;*;DT-0\n"
                        // colour surcharge of the veneer colour group
                        "pelvok;M1;0;FG1;\"\";*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;FARB-1\n";
    // Eiche is a Furnier colour and Weiss a Lack colour; only the Furnier colour is expected to
    // get veneer offers and prints.
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\n";
    // Texts for hinge suffixes: _L reads 'links', as in the mirror's order text 'Position: links'.
    f["directory.csv"] =
        "manufacturer;directory;key;text\npelvok;pelvok-global;_L;links\npelvok;pelvok-global;_R;rechts\n";
    f["line_styles.csv"] = "name;handle\nCONTINUOUS01;7\n";
    // One assembly row, Tuer_Rechts, with a child at (1, 0) whose data column carries the value R;
    // the DREN test builds it to get article DT-R.
    f["assemblies.csv"] =
        "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
        "Tuer_Rechts;1;0;;22000065;pelvok;;;;;;;;;;;;22001011=R;\n";
    return f;
}

// Null when no child sits at the pair; the two helpers below turn that into a readable
// placeholder.
CPO_QZ* Child(const CPO_QZ* owner, long main, long sub) { return owner->GetChildAt(main, sub); }

// Returns '<no assembly>' when the child is absent or not an assembly, so a missing part fails as
// a string mismatch instead of a null dereference.
std::string AssemblyName(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* bg = Child(owner, main, sub);
    if (bg == nullptr || bg->GetClassId() != pelvok::kind::ASSEMBLY) return "<no assembly>";
    return bg->GetStringLocal(val::ASSEMBLY_NAME, "");
}

// Returns the surcharge's temporary article, or '<no surcharge>' for a missing or non-surcharge
// child.
std::string Article(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* s = Child(owner, main, sub);
    if (s == nullptr || s->GetClassId() != pelvok::kind::SURCHARGE) return "<no surcharge>";
    return s->GetStringTemp(val::TMP_ARTICLE, "");
}

// Looks only at the pick boxes, so it can be checked separately from IfIsKey.
bool HasOptionBox(const CPO_QZ* obj, long key) {
    for (const QzPickBox& b : obj->GetPickBoxes())
        if (b.key == key) return true;
    return false;
}

class DoorsTest : public DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // A placed cabinet of model M1.
    static CPO_QZ* Cabinet(long classId = cls::C_PO_DREHTUERENSCHRANK, double w = 1000, double x = 0) {
        // The cabinet has model M1 and front kind Front_Tuer unless a test overrides it; it is 600
        // deep and 2300 high and placed at (x, 0, 0).
        CPO_QZ* c = QzHost::Instance().PlacePiece(classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(c, nullptr);
        c->AddString(val::MODEL, "M1", true);
        c->AddString(FRONT_KIND, "Front_Tuer", true);
        c->SetDim(w, 600, 2300);
        c->SetPos(x, 0, 0);
        return c;
    }
    // Creates or reuses the door child (7000, sub) of parent, 19 deep and placed at (x, -19, 0),
    // one door thickness in negative y.
    static CPO_QZ* Door(CPO_QZ* parent, long classId, double w, double h, double x = 0, long sub = 0) {
        CPO_QZ* d =
            GetQzMc()->CreateOrGetChildLO(DOOR_MAIN, sub, parent, classId, pelvok::names::MANUFACTURER, nullptr);
        EXPECT_NE(d, nullptr);
        d->SetDim(w, 19, h);
        d->SetPos(x, -19, 0);
        return d;
    }
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    static void RunTwiceSame(CPO_QZ* obj) {
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
    // Entries are in the object's own coordinates because of the identity matrix. They are
    // returned by value because view is destroyed when the function returns.
    static std::vector<QzGraphicEntry> Print(CPO_QZ* obj, long viewKind = pelvok::FRONT_VIEW) {
        double m[4][4];
        CQzMath3D::Identity(m);
        CQzExportViewData view(viewKind);
        EXPECT_TRUE(obj->EvaluateData4Print(&view, m));
        return view.GetGraphicObject()->Entries();
    }
};

}  // namespace

TEST_F(DoorsTest, ConstructorsMarkPriceGroupFrontsAndDoorLeaves) {
    struct Case {
        long classId;
        bool priceGroupFront, doorLeaf;
    };
    const Case cases[] = {{cls::C_RV_DREHTUER_TELSAN, true, false},
                          {cls::C_RV_DREHTUER_DREN, false, false},
                          {cls::C_RV_DREHTUER_FILK, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        // Keys are checked before the first run, so they must come from construction, and again
        // after it.
        CPO_QZ* door = Door(Cabinet(), c.classId, 500, 2000);
        EXPECT_EQ(door->IfIsKey(mark::LOWEST_PRICE_GROUP_FRONT), c.priceGroupFront);
        EXPECT_EQ(door->IfIsKey(mark::DOOR_LEAF), c.doorLeaf);
        Run(door);
        EXPECT_EQ(door->IfIsKey(mark::LOWEST_PRICE_GROUP_FRONT), c.priceGroupFront);
        EXPECT_TRUE(door->IfIsKey(FRONT_COLOUR));
    }
}

// ---------------------------------------------------------------------------
// TELSAN door

TEST_F(DoorsTest, TelsanGraphicSuffixComesFromTheFrontKindExceptUnderTheCornerWardrobe) {
    struct Case {
        long cabinetClass;
        const char* frontKind;
        bool ownDepthKey;
        const char* suffix;  // "" = features deleted
        double extraDepth;
    };
    // Under the corner wardrobe ECK the Front_Mix row is passed over and the Drehtuer suffix _GA
    // is used. Front_Leer has no row, so both features go and no extra depth is added. The
    // TELSAN_DOOR_OWN_DEPTH key keeps the suffix but drops the extra 25.
    const Case cases[] = {
        {cls::C_PO_DREHTUERENSCHRANK, "Front_Tuer", false, "_GA", 25},
        {cls::C_PO_DREHTUERENSCHRANK, "Front_Mix", false, "_MIX", 25},
        {cls::C_PO_DREHTUERENSCHRANK_ECK, "Front_Mix", false, "_GA", 25},
        {cls::C_PO_DREHTUERENSCHRANK, "Front_Leer", false, "", 0},
        {cls::C_PO_DREHTUERENSCHRANK, "Front_Tuer", true, "_GA", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cabinetClass << " " << c.frontKind << " own depth " << c.ownDepthKey);
        pelvok_test::ResetHost();
        CPO_QZ* cabinet = Cabinet(c.cabinetClass);
        cabinet->AddString(FRONT_KIND, c.frontKind, true);
        cabinet->AddString(HANDLE_MODEL, "Griff_A", true);
        cabinet->AddString(FinishKey(512), "Chrom", true);
        // The leaf assembly takes its name from this cabinet value.
        cabinet->AddString(val::COMPONENT_BG_NAME, "Tuer_TELSAN", true);
        CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_TELSAN, 500, 2000);
        // An earlier run's suffix must not survive a front kind without one.
        door->F_SS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "_OLD");
        door->F_SS("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S", "_OLD");
        if (c.ownDepthKey) door->AddKey(mark::TELSAN_DOOR_OWN_DEPTH);
        Run(door);
        const std::string suffix = c.suffix;
        EXPECT_EQ(door->FeatureExists("PELVOK_GRAFIK_ZUSATZ_FRONT_S"), !suffix.empty());
        EXPECT_EQ(door->FeatureExists("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S"), !suffix.empty());
        if (!suffix.empty()) {
            EXPECT_EQ(door->F_GS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "", 0, true), suffix);
            // The cabinet has no hinge feature, and the hinge suffix is expected to be _L.
            EXPECT_EQ(door->F_GS("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S", "", 0, true), "_L");
        }
        EXPECT_EQ(door->F_GS("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S", "", 0, true), "_CHROM");
        EXPECT_EQ(AssemblyName(door, LEAF_MAIN, LEAF_SUB), "Tuer_TELSAN");
        const CPO_QZ* leaf = Child(door, LEAF_MAIN, LEAF_SUB);
        ASSERT_NE(leaf, nullptr);
        // With extra depth 25 the leaf starts at y = -25 and is 19 + 25 = 44 deep, spanning y -25
        // to 19.
        EXPECT_DOUBLE_EQ(leaf->GetPosY(), -c.extraDepth);
        EXPECT_DOUBLE_EQ(leaf->GetDimY(), 19 + c.extraDepth);
        EXPECT_DOUBLE_EQ(leaf->GetDimX(), 500);
        EXPECT_DOUBLE_EQ(leaf->GetDimZ(), 2000);
    }
}

TEST_F(DoorsTest, TelsanHandleTextureGoesWithAHandleColourWithoutRow) {
    CPO_QZ* cabinet = Cabinet();
    cabinet->AddString(HANDLE_MODEL, "Griff_A", true);
    cabinet->AddString(FinishKey(512), "Chrom", true);
    CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_TELSAN, 500, 2000);
    Run(door);
    EXPECT_EQ(door->F_GS("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S", "", 0, true), "_CHROM");
    // Messing has no Griff_A row, so the next run deletes the texture feature rather than keeping
    // _CHROM.
    cabinet->AddString(FinishKey(512), "Messing", true);
    Run(door);
    EXPECT_FALSE(door->FeatureExists("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S"));
}

TEST_F(DoorsTest, TelsanInnerPartIsOfferedOnlyAboveBothLimits) {
    struct Case {
        double w, h;
        bool offered;
    };
    // Both limits must be exceeded: 480 wide or 2100 high is not enough, while 480.5 x 2100.5 is;
    // every case asks for the mirror.
    const Case cases[] = {
        {600, 2200, true}, {600, 2100, false}, {480, 2200, false}, {480.5, 2100.5, true}, {400, 1800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        pelvok_test::ResetHost();
        CPO_QZ* door = Door(Cabinet(), cls::C_RV_DREHTUER_TELSAN, c.w, c.h);
        door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Spiegel", true);
        Run(door);
        EXPECT_EQ(door->IfIsKey(opt::TELSAN_DOOR_ACCESSORY), c.offered);
        EXPECT_EQ(HasOptionBox(door, opt::TELSAN_DOOR_ACCESSORY), c.offered);
        // Not offered: the stored choice goes with the offer.
        EXPECT_EQ(door->ExistsStringLocal(opt::TELSAN_DOOR_ACCESSORY), c.offered);
        // The assembly is named after the choice, Spiegel.
        EXPECT_EQ(AssemblyName(door, INNER_BG_MAIN, INNER_BG_SUB), c.offered ? "Spiegel" : "<no assembly>");
    }
}

TEST_F(DoorsTest, TelsanChosenMirrorIsBuiltOnTheInnerFaceAndSoldWithThePosition) {
    struct Case {
        const char* cabinetHinge;  // "" = none
        std::vector<std::string> orderTexts;
    };
    // Without a cabinet hinge the order text 'Position: links' comes from the directory; a right
    // hinge _R gives no order text.
    const Case cases[] = {{"", {"Position: links"}}, {"_R", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cabinetHinge);
        pelvok_test::ResetHost();
        CPO_QZ* cabinet = Cabinet();
        if (*c.cabinetHinge) cabinet->F_SS(feat::ANSCHLAG_S, c.cabinetHinge);
        cabinet->F_SS(feat::FRONTAUFPREISGUID, "FRONT-SURCHARGE-GUID");
        // The door stands at x 500 in the cabinet, but the mirror positions below are in the
        // door's own frame.
        CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_TELSAN, 600, 2200, 500);
        door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Spiegel", true);
        Run(door);
        const CPO_QZ* part = Child(door, INNER_BG_MAIN, INNER_BG_SUB);
        ASSERT_NE(part, nullptr);
        // Inset 100 on each side gives width 600 - 200 = 400 and height 2200 - 200 = 2000, the
        // only size SP-400 matches; y = 19 is the door's far face.
        EXPECT_DOUBLE_EQ(part->GetPosX(), 100);
        EXPECT_DOUBLE_EQ(part->GetPosY(), 19);
        EXPECT_DOUBLE_EQ(part->GetPosZ(), 100);
        EXPECT_DOUBLE_EQ(part->GetDimX(), 400);
        EXPECT_DOUBLE_EQ(part->GetDimY(), 3);
        EXPECT_DOUBLE_EQ(part->GetDimZ(), 2000);
        ASSERT_EQ(Article(door, INNER_SC_MAIN, INNER_SC_SUB), "SP-400");
        const CPO_QZ* surcharge = Child(door, INNER_SC_MAIN, INNER_SC_SUB);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_X, 0), 400);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Y, 0), 3);
        EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Z, 0), 2000);
        // Copied from the cabinet's FRONTAUFPREISGUID feature.
        EXPECT_EQ(surcharge->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), "FRONT-SURCHARGE-GUID");
        EXPECT_EQ(surcharge->GetOrderTexts(), c.orderTexts);
        // The mirror has an article, so no size conflict may be raised.
        EXPECT_FALSE(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        RunTwiceSame(door);
    }
}

TEST_F(DoorsTest, TelsanAccessoryWithoutArticleKeepsThePartAndReportsTheConflict) {
    CPO_QZ* door = Door(Cabinet(), cls::C_RV_DREHTUER_TELSAN, 600, 2200);
    // Haken has no articles.csv row, so the part is still built but nothing is sold, and the size
    // conflict is reported instead.
    door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Haken", true);
    Run(door);
    EXPECT_EQ(AssemblyName(door, INNER_BG_MAIN, INNER_BG_SUB), "Haken");
    EXPECT_EQ(Child(door, INNER_SC_MAIN, INNER_SC_SUB), nullptr);
    EXPECT_TRUE(HasConflict(door, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
}

TEST_F(DoorsTest, TelsanDoorThatShrinksBelowTheLimitsLosesItsMirror) {
    CPO_QZ* door = Door(Cabinet(), cls::C_RV_DREHTUER_TELSAN, 600, 2200);
    door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Spiegel", true);
    Run(door);
    ASSERT_EQ(Article(door, INNER_SC_MAIN, INNER_SC_SUB), "SP-400");
    // At 2000 high the door falls below the 2100 limit, so the offer, the part and its surcharge
    // are all removed.
    door->SetDimZ(2000);
    Run(door);
    EXPECT_FALSE(door->IfIsKey(opt::TELSAN_DOOR_ACCESSORY));
    EXPECT_EQ(Child(door, INNER_BG_MAIN, INNER_BG_SUB), nullptr);
    EXPECT_EQ(Child(door, INNER_SC_MAIN, INNER_SC_SUB), nullptr);
    // Grown again, the door is offered the mirror but has no choice.
    door->SetDimZ(2200);
    Run(door);
    EXPECT_TRUE(door->IfIsKey(opt::TELSAN_DOOR_ACCESSORY));
    EXPECT_EQ(Child(door, INNER_BG_MAIN, INNER_BG_SUB), nullptr);
}

TEST_F(DoorsTest, TelsanPanelIsOfferedToADoorInTheLeftHalfOfAWideCabinetOrWithTipOn) {
    struct Case {
        double cabinetWidth, doorX;
        const char* handle;
        bool offered;
    };
    // In a 1000 wide cabinet x 0 and 499 lie in the left half and 500 does not. A 541 wide cabinet
    // is too narrow even at x 0, while 541.5 is wide enough. Handle Griff_TipOn gets the panel at
    // any place, even in a 400 wide cabinet.
    const Case cases[] = {
        {1000, 0, "Griff_A", true},    {1000, 499, "Griff_A", true}, {1000, 500, "Griff_A", false},
        {541, 0, "Griff_A", false},    {541.5, 0, "Griff_A", true},  {1000, 500, "Griff_TipOn", true},
        {400, 0, "Griff_TipOn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cabinetWidth << " at " << c.doorX << " " << c.handle);
        pelvok_test::ResetHost();
        // The cabinet stands away from the origin: the door's place counts in its frame.
        CPO_QZ* cabinet = Cabinet(cls::C_PO_DREHTUERENSCHRANK, c.cabinetWidth, 3000);
        cabinet->AddString(HANDLE_MODEL, c.handle, true);
        CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_TELSAN, 400, 2000, c.doorX);
        door->AddString(opt::TELSAN_DOOR_PANEL, "Paneel", true);
        Run(door);
        EXPECT_EQ(door->IfIsKey(opt::TELSAN_DOOR_PANEL), c.offered);
        EXPECT_EQ(door->ExistsStringLocal(opt::TELSAN_DOOR_PANEL), c.offered);
        // Offered panels are sold as PA-1, which matches any size at depth 3.
        EXPECT_EQ(Article(door, PANEL_SC_MAIN, PANEL_SC_SUB), c.offered ? "PA-1" : "<no surcharge>");
        if (!c.offered) continue;
        const CPO_QZ* panel = Child(door, PANEL_BG_MAIN, PANEL_BG_SUB);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetStringLocal(val::ASSEMBLY_NAME, ""), "Paneel");
        // The panel lies in front of the door at y = -3, 3 deep, with the full door width and
        // height.
        EXPECT_DOUBLE_EQ(panel->GetPosY(), -3);
        EXPECT_DOUBLE_EQ(panel->GetDimX(), 400);
        EXPECT_DOUBLE_EQ(panel->GetDimY(), 3);
        EXPECT_DOUBLE_EQ(panel->GetDimZ(), 2000);
    }
}

TEST_F(DoorsTest, TelsanPrintDrawsStandingStrokesOnAVeneeredDoorInTheFrontView) {
    using P = CQzPoint3D;
    struct Case {
        const char* colour;
        long viewKind;
        long printFlag;
        bool lines;
    };
    // Only view kind 50 with an Eiche door and flag 0 draws; a lacquered colour, view 51 or the
    // flag leave the print empty.
    const Case cases[] = {
        {"Eiche", 50, 0, true}, {"Weiss", 50, 0, false}, {"Eiche", 51, 0, false}, {"Eiche", 50, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << " view " << c.viewKind << " flag " << c.printFlag);
        pelvok_test::ResetHost();
        // The door stands at x 100, but with the identity matrix the strokes stay in its own
        // frame.
        CPO_QZ* door = Door(Cabinet(), cls::C_RV_DREHTUER_TELSAN, 500, 2000, 100);
        door->AddString(FRONT_COLOUR, c.colour, true);
        door->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlag, true);
        const auto entries = Print(door, c.viewKind);
        if (!c.lines) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        // Corner 2 is (500, 0, 0), corner 6 (500, 0, 2000) of the door's own box.
        const std::vector<std::pair<P, P>> expected = {
            {P(400, 0, 1800), P(400, 0, 1850)}, {P(425, 0, 1775), P(425, 0, 1875)}, {P(450, 0, 1800), P(450, 0, 1850)}};
        // There are three standing strokes measured from corner 6. The middle one is at x 500 - 75
        // = 425 and runs from z 2000 - 225 = 1775 to 1875; the outer ones are at x 400 and 450 and
        // run from 1800 to 1850.
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            // Each entry is a line with style 7 from CONTINUOUS01 and the number pair -11, -1.
            EXPECT_EQ(entries[i].kind, "line");
            EXPECT_EQ(entries[i].points[0], expected[i].first) << i;
            EXPECT_EQ(entries[i].points[1], expected[i].second) << i;
            EXPECT_EQ(entries[i].style, 7);
            EXPECT_EQ(entries[i].numbers, (std::vector<double>{-11.0, -1.0}));
        }
    }
}

TEST_F(DoorsTest, TelsanDoorWithEverythingChosenRunsTheSameTwice) {
    CPO_QZ* cabinet = Cabinet();
    cabinet->AddString(HANDLE_MODEL, "Griff_A", true);
    cabinet->AddString(FinishKey(512), "Chrom", true);
    CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_TELSAN, 600, 2200);
    // Here the leaf name is set on the door itself rather than on the cabinet.
    door->AddString(val::COMPONENT_BG_NAME, "Tuer_TELSAN", true);
    door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Spiegel", true);
    door->AddString(opt::TELSAN_DOOR_PANEL, "Paneel", true);
    Run(door);
    // The panel and the inner accessory are both sold on the same 600 x 2200 door.
    ASSERT_EQ(Article(door, PANEL_SC_MAIN, PANEL_SC_SUB), "PA-1");
    ASSERT_EQ(Article(door, INNER_SC_MAIN, INNER_SC_SUB), "SP-400");
    RunTwiceSame(door);
}

// ---------------------------------------------------------------------------
// DREN and FILK doors

TEST_F(DoorsTest, ColourVariantFollowsOnlyAColourPickerColour) {
    struct Case {
        const char* colour;
        const char* ownVariantBefore;  // "" = none
        const char* variant;           // expected own variant, "" = none
    };
    // In these cases each HG in a picker colour becomes MATT, and RAL_5000 has none and stays as
    // it is. Weiss and Eiche get no own variant, and a stale one is removed.
    const Case cases[] = {
        {"RAL_9010_HG", "", "RAL_9010_MATT"},
        {"RAL_5000", "", "RAL_5000"},
        {"NCS_HG_S0500_HG", "", "NCS_MATT_S0500_MATT"},
        // a variant of an earlier picker colour never outlives it
        {"Weiss", "RAL_9010_MATT", ""},
        {"Eiche", "", ""},
    };
    for (long classId : {cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << classId << " " << c.colour);
            pelvok_test::ResetHost();
            // A DREN cabinet (KORPUS_DREN) with a 700 high door.
            CPO_QZ* door = Door(Cabinet(cls::C_PO_KORPUS_DREN), classId, 500, 700);
            door->AddString(FRONT_COLOUR, c.colour, true);
            if (*c.ownVariantBefore) door->AddString(COLOUR_VARIANT, c.ownVariantBefore, true);
            Run(door);
            EXPECT_EQ(door->GetStringLocal(COLOUR_VARIANT, "<none>"), *c.variant ? c.variant : "<none>");
        }
    }
}

TEST_F(DoorsTest, ADoorThatLosesItsPickerColourGetsTheInheritedVariantBack) {
    for (long classId : {cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_DREN);
        cabinet->AddString(COLOUR_VARIANT, "Weiss_matt", true);
        cabinet->AddString(FRONT_COLOUR, "Weiss", true);
        CPO_QZ* door = Door(cabinet, classId, 500, 700);
        // The door's own picker colour first, then its own plain colour.
        door->AddString(FRONT_COLOUR, "RAL_3000_HG", true);
        Run(door);
        // The variant derived from the door's own picker colour wins over the cabinet's
        // Weiss_matt.
        EXPECT_EQ(door->GetStringGlobal(COLOUR_VARIANT, "", 0), "RAL_3000_MATT");
        door->AddString(FRONT_COLOUR, "Eiche", true);
        Run(door);
        // Switching to Eiche deletes the door's own variant, so the global lookup falls back to
        // the cabinet's value.
        EXPECT_FALSE(door->ExistsStringLocal(COLOUR_VARIANT));
        EXPECT_EQ(door->GetStringGlobal(COLOUR_VARIANT, "", 0), "Weiss_matt");
        RunTwiceSame(door);
    }
}

TEST_F(DoorsTest, VeneerDirectionIsOfferedWhereTheFamilyAsksForIt) {
    struct Case {
        const char* colour;
        const char* direction;
        bool offered;
        const char* feature;  // "" = none
        bool tooHigh;
    };
    // Eiche is a Furnier colour, so the direction is offered. Liegend gives no feature, while
    // Aufrecht and Quer give a feature named after the direction, and Quer on a 2000 high door
    // exceeds the 1800 cap. Weiss gets no offer.
    const Case cases[] = {
        {"Eiche", "Furnierrichtung_Aufrecht", true, "_Furnierrichtung_Aufrecht", false},
        {"Eiche", "Furnierrichtung_Liegend", true, "", false},
        {"Eiche", "Furnierrichtung_Quer", true, "_Furnierrichtung_Quer", true},
        {"Weiss", "Furnierrichtung_Aufrecht", false, "", false},
    };
    for (long classId : {cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << classId << " " << c.colour << " " << c.direction);
            pelvok_test::ResetHost();
            CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_DREN);
            cabinet->AddString(VENEER, c.direction, true);
            CPO_QZ* door = Door(cabinet, classId, 500, 2000);
            door->AddString(FRONT_COLOUR, c.colour, true);
            // An earlier run's offer and feature go where they no longer apply.
            door->AddKey(VENEER);
            door->F_SS("PELVOK_FRONT_FURNIER_RICHTUNG_S", "_Furnierrichtung_Alt");
            Run(door);
            EXPECT_EQ(door->IfIsKey(VENEER), c.offered);
            EXPECT_EQ(door->F_GS("PELVOK_FRONT_FURNIER_RICHTUNG_S", "<none>", 0, true),
                      *c.feature ? c.feature : "<none>");
            EXPECT_EQ(HasConflict(door, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN), c.tooHigh);
            EXPECT_EQ(door->F_GS("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", "<none>", 0, true), c.offered ? "_FUR" : "");
        }
    }
}

TEST_F(DoorsTest, DrenDoorSellsItselfByTypeCodeAndHinge) {
    CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_DREN);
    // Type code DT selects the DT article rows.
    cabinet->AddString(val::TYPE_CODE, "DT", true);
    CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_DREN, 500, 700);
    door->AddString(val::COMPONENT_BG_NAME, "Tuer_DREN", true);
    Run(door);
    EXPECT_EQ(AssemblyName(door, LEAF_MAIN, LEAF_SUB), "Tuer_DREN");
    // The door was placed directly without a hinge, so DT-0 matches, and width 500 lies within 0
    // to 600.
    ASSERT_EQ(Article(door, DREN_SC_MAIN, DREN_SC_SUB), "DT-0");
    const CPO_QZ* surcharge = Child(door, DREN_SC_MAIN, DREN_SC_SUB);
    EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_X, 0), 500);
    EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Y, 0), 19);
    EXPECT_DOUBLE_EQ(surcharge->GetDoubleTemp(val::TMP_DIM_Z, 0), 700);
    EXPECT_TRUE(door->RedBoxGetEntries().empty());
    // Exactly one pick box, key 1, spanning the whole 500 x 19 x 700 door.
    EXPECT_EQ(door->GetPickBoxes(), (std::vector<QzPickBox>{{1, 0, 0, 0, 500, 19, 700, false}}));
    // A plain colour costs nothing extra.
    EXPECT_EQ(Child(door, COLOUR_SC_MAIN, COLOUR_SC_SUB), nullptr);
    RunTwiceSame(door);

    // A veneer colour adds its colour surcharge, tied to the door's surcharge.
    door->AddString(FRONT_COLOUR, "Eiche", true);
    Run(door);
    ASSERT_EQ(Article(door, COLOUR_SC_MAIN, COLOUR_SC_SUB), "FARB-1");
    // The colour surcharge points at the door surcharge through its FRONT_SURCHARGE_GUID.
    EXPECT_EQ(Child(door, COLOUR_SC_MAIN, COLOUR_SC_SUB)->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""),
              Child(door, DREN_SC_MAIN, DREN_SC_SUB)->GetGUID());
    RunTwiceSame(door);

    // A door made from an assembly row reads its hinge from the row.
    auto* piece = AddScriptedPiece(900, "M1", 500, 400, 700);
    piece->AddString(val::TYPE_CODE, "DT", true);
    // The piece's body builds the Tuer_Rechts assembly as child (10, 0), and RunUntilSettled lets
    // the row's door at (1, 0) run with the row data.
    piece->body = [](CPO_QZ& p) { GetDaUtil()->ErstelleBaugruppe(&p, "Tuer_Rechts", 10, 0); };
    QzHost::Instance().RunUntilSettled();
    CPO_QZ* bg = piece->GetChildAt(10, 0);
    ASSERT_NE(bg, nullptr);
    CPO_QZ* hinged = bg->GetChildAt(1, 0);
    ASSERT_NE(hinged, nullptr);
    // The R from the row data matches the DT-R article row.
    EXPECT_EQ(Article(hinged, DREN_SC_MAIN, DREN_SC_SUB), "DT-R");
}

TEST_F(DoorsTest, DrenDoorWithoutArticleTellsADoorWiderThanHighApart) {
    struct Case {
        double w, h;
        const char* conflict;
    };
    // Every width is above 600, so no DT row matches. Wider than high gives TUERBREITERALSHOCH,
    // otherwise the size conflict is raised; 700.0005 against 700 counts as equal and 700.002 as
    // wider.
    const Case cases[] = {{800, 600, "TUERBREITERALSHOCH"},
                          {700, 700, "FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR"},
                          {700.0005, 700, "FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR"},
                          {700.002, 700, "TUERBREITERALSHOCH"},
                          {650, 900, "FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        pelvok_test::ResetHost();
        CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_DREN);
        cabinet->AddString(val::TYPE_CODE, "DT", true);
        CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_DREN, c.w, c.h);
        Run(door);
        // Exactly one conflict is reported, never both.
        EXPECT_EQ(door->RedBoxGetEntries(), std::vector<std::string>{c.conflict});
        EXPECT_EQ(Child(door, DREN_SC_MAIN, DREN_SC_SUB), nullptr);
    }
}

TEST_F(DoorsTest, FilkLeafOffersBothFrontFinishesAndSellsNothing) {
    CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_FILK);
    cabinet->AddString(val::TYPE_CODE, "DT", true);
    // A FILK cabinet with type code DT; the FILK leaf is still expected to sell nothing.
    CPO_QZ* door = Door(cabinet, cls::C_RV_DREHTUER_FILK, 500, 700);
    door->AddString(val::COMPONENT_BG_NAME, "Tuer_FILK", true);
    Run(door);
    EXPECT_TRUE(door->IfIsKey(FRONT_COLOUR));
    EXPECT_TRUE(door->IfIsKey(SECOND_FRONT));
    EXPECT_EQ(AssemblyName(door, FILK_LEAF_MAIN, LEAF_SUB), "Tuer_FILK");
    const CPO_QZ* leaf = Child(door, FILK_LEAF_MAIN, LEAF_SUB);
    EXPECT_DOUBLE_EQ(leaf->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(leaf->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(leaf->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(leaf->GetDimY(), 19);
    EXPECT_DOUBLE_EQ(leaf->GetDimZ(), 700);
    // The leaf is the only child, with no surcharge and no other part.
    EXPECT_EQ(door->GetChildCount(), 1);
    EXPECT_TRUE(door->RedBoxGetEntries().empty());
    RunTwiceSame(door);
}

TEST_F(DoorsTest, DrenAndFilkPrintTheirVeneerDirectionInTheFrontViewOnly) {
    struct Case {
        long viewKind;
        long printFlag;
        size_t lines;
    };
    const Case cases[] = {{50, 0, 3}, {50, 1, 0}, {51, 0, 0}};
    for (long classId : {cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << classId << " view " << c.viewKind << " flag " << c.printFlag);
            pelvok_test::ResetHost();
            CPO_QZ* cabinet = Cabinet(cls::C_PO_KORPUS_DREN);
            cabinet->AddString(VENEER, "Furnierrichtung_Aufrecht", true);
            CPO_QZ* door = Door(cabinet, classId, 500, 700);
            door->AddString(FRONT_COLOUR, "Eiche", true);
            // The run comes before printing and must leave VENEER offered; the print flag is set
            // only afterwards.
            Run(door);
            ASSERT_TRUE(door->IfIsKey(VENEER));
            door->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlag, true);
            // View 50 with flag 0 draws the three strokes, while flag 1 or view 51 draws none.
            EXPECT_EQ(Print(door, c.viewKind).size(), c.lines);
        }
    }
}
