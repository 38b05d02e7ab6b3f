// The shelving back wall (colour, gloss side, veneer direction, article by
// the back panel's sizes, price group, finish keys on the surcharge) and the
// cover top (thickness from the two-range table or the owner, order text,
// coating length), each driven by an owner that stands in for its piece.
#include <string>
#include <vector>

#include "tests/objects/components/genline_fixture.h"

using namespace genline_test;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace val = pelvok::val;

namespace {

const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";

// ---------------------------------------------------------------------------
// Back wall

constexpr long WALL_BG_MAIN = 78784, WALL_BG_SUB = 12521;
// Slot (main, sub) of the wall's surcharge child; the Surcharge helper looks the child up here,
// and the missing-article check expects this slot to be empty.
constexpr long WALL_MAIN = 7847, WALL_SUB = 45542;
// Finish feature numbers; FinishKey turns each into the key that is read on the part and tested as
// an offered key on the surcharge.
constexpr long F528 = 528, F529 = 529, F530 = 530, F531 = 531, F534 = 534;

// Maps each colour text given on finish 528 to a family, and the family drives the rest. For
// example, "Weiss_HG" becomes Lack_hochglanz, which gives price group 3 and the gloss-side
// feature, while "Eiche" becomes Furnier, which gives price group 5 and offers key 531.
const std::string kWallFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;528;Weiss_HG;Lack_hochglanz\n"
    "pelvok;*;528;Eiche;Furnier\n"
    "pelvok;*;528;Grau;Lack_matt\n"
    "pelvok;*;528;Beton;Dekor\n";
// Priced as the back panel: (depth + 25, height, width + 25).
const std::string kWallArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;22000045;Rueckwand;Artikel;;;;*;;;;;;;44;44;2000;2000;1025;1025;RW-1000\n";
// Price groups per family for the Rueckwand entry. Lack_matt and Dekor have no row here, and the
// cases expect price group 1 for them.
const std::string kWallCtp =
    "manufacturer;model;entry;part;column;value\n"
    "pelvok;*;Rueckwand;Furnier;PREISGRUPPE_L;5\n"
    "pelvok;*;Rueckwand;Lack_hochglanz;PREISGRUPPE_L;3\n";

// Loads the back-wall tables before every test, so each test and each case starts from the same
// catalogue.
class BackWallTest : public GenlineTest {
protected:
    void SetUp() override {
        GenlineTest::SetUp();
        // The base SetUp runs first, then the four tables are handed over under fixed file names.
        LoadCatalogue(Files{{"prog_info.csv", kProgInfo},
                            {"families.csv", kWallFamilies},
                            {"articles.csv", kWallArticles},
                            {"ctp.csv", kWallCtp}});
    }
    // A shelf front that asks for the back wall, and the wall 1000 x 19 x 2000.
    static std::pair<CPO_QZ*, CPO_QZ*> MakeWall(double x = 1000) {
        CPO_QZ* owner = Owner(1, 0, 1000, 400, 2000);
        // With the default width 1000 this part matches the single article row. The query is depth
        // 19 + 25 = 44, height 2000, and width 1000 + 25 = 1025, which equals wmin/wmax, dmin/dmax
        // and hmin/hmax, so the result is RW-1000.
        CPO_QZ* part = Part(cls::C_GL_RUECKWAND, 1, x, 19, 2000);
        // Without a written owner a run builds nothing, as the constructor test shows.
        WriteOwners(part, {owner});
        return {owner, part};
    }
    static CPO_QZ* Surcharge(CPO_QZ* part) {
        CPO_QZ* s = part->GetChildAt(WALL_MAIN, WALL_SUB);
        // Any object of another class in this slot counts as no surcharge, so the assertions fail
        // rather than read a wrong child.
        return s != nullptr && s->GetClassId() == pelvok::kind::SURCHARGE ? s : nullptr;
    }
    static std::string Graphic(CPO_QZ* part) {
        CPO_QZ* bg = part->GetChildAt(WALL_BG_MAIN, WALL_BG_SUB);
        return bg != nullptr && bg->GetClassId() == pelvok::kind::ASSEMBLY ? bg->GetStringLocal(val::ASSEMBLY_NAME, "")
                                                                           : "<none>";
    }
};

TEST_F(BackWallTest, ConstructorMarksABackPanel) {
    CPO_QZ* part = Part(cls::C_GL_RUECKWAND, 1, 1000, 19, 2000);
    // The constructor sets the BACK_PANEL mark as a key, not the part's own class id.
    EXPECT_TRUE(part->IfIsKey(pelvok::mark::BACK_PANEL));
    EXPECT_FALSE(part->IfIsKey(cls::C_GL_RUECKWAND));
    // Even without an owner the run must leave the mark in place and add no children and no model
    // string.
    Run(part);  // no owner: nothing built, the mark stays
    EXPECT_TRUE(part->IfIsKey(pelvok::mark::BACK_PANEL));
    EXPECT_TRUE(part->GetChildren().empty());
    EXPECT_FALSE(part->ExistsStringLocal(val::MODEL));
}

struct WallCase {
    const char* name;
    const char* colour;     // owner's 528
    const char* gloss;      // owner's 530
    const char* own531;     // the owner's own 531 ("" = none)
    const char* inherited;  // the owner's 534
    const char* part531;    // "<none>" = not on the part
    // Expected assembly name returned by Graphic.
    const char* graphic;
    const char* glossFeature;  // "" = removed
    // Expected PRICE_GROUP long on the surcharge.
    long priceGroup;
    bool key528, key530, key531;  // finish keys offered on the surcharge
};

TEST_F(BackWallTest, ColourFamilyDecidesVeneerGraphicPriceGroupAndKeys) {
    const WallCase cases[] = {
        {"gloss lacquer", "Weiss_HG", "Aussen", "", "Furnierrichtung_Stehend", "<none>",
         "Grafik_Genline_Regalrueckwand", "_Hochglanz_Aussen", 3, true, true, false},
        {"veneer, inherited direction", "Eiche", "", "", "Furnierrichtung_Stehend", "Furnierrichtung_Stehend",
         "Grafik_Genline_Regalrueckwand_Furnierrichtung_Stehend", "", 5, true, false, true},
        {"veneer, own lying direction", "Eiche", "", "Furnierrichtung_Liegend", "Furnierrichtung_Stehend",
         "Furnierrichtung_Liegend", "Grafik_Genline_Regalrueckwand", "", 5, true, false, true},
        {"veneer without direction", "Eiche", "", "", "", "", "Grafik_Genline_Regalrueckwand", "", 5, true, false,
         true},
        {"matt lacquer, no price-group row", "Grau", "", "Furnierrichtung_Liegend", "", "<none>",
         "Grafik_Genline_Regalrueckwand", "", 1, true, false, false},
        {"decor", "Beton", "", "", "", "<none>", "Grafik_Genline_Regalrueckwand", "", 1, false, false, false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh owner and part, and the reset keeps the objects of earlier
        // cases out of this one.
        pelvok_test::ResetHost();
        auto [owner, part] = MakeWall();
        // A veneered start leaves a direction, a gloss side and a turned front
        // behind that a later colour must clear.
        SetFinish(owner, F528, "Eiche");
        SetFinish(owner, F530, "Aussen");
        SetFinish(owner, F534, "Furnierrichtung_Quer");
        owner->F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, "_Gedreht");
        Run(part);
        // The owner has no 531 of its own here, so its 534 value arrives on the part as 531.
        EXPECT_EQ(part->GetStringLocal(FinishKey(F531), "<none>"), "Furnierrichtung_Quer");
        EXPECT_EQ(part->F_GS(feat::FRONT_GEDREHT_ZUSATZ_S, ""), "_Gedreht");

        SetFinish(owner, F528, c.colour);
        SetFinish(owner, F529, "Kante");
        SetFinish(owner, F530, c.gloss);
        SetFinish(owner, F534, c.inherited);
        // An empty own531 leaves the owner without a 531, so the inherited 534 decides.
        if (*c.own531) SetFinish(owner, F531, c.own531);
        // Removing the turned-front feature from the owner must also clear the copy the first run
        // put on the part.
        owner->FeatureDelFeature(feat::FRONT_GEDREHT_ZUSATZ_S);
        Run(part);

        EXPECT_EQ(part->GetStringLocal(FinishKey(F528), ""), c.colour);
        EXPECT_EQ(part->GetStringLocal(FinishKey(F529), ""), "Kante");
        EXPECT_EQ(part->GetStringLocal(FinishKey(F530), ""), c.gloss);
        EXPECT_EQ(part->GetStringLocal(FinishKey(F531), "<none>"), c.part531);
        // The direction suffix appears only when the direction is inherited as Stehend; an owner's
        // own Liegend gives the plain graphic.
        EXPECT_EQ(Graphic(part), c.graphic);
        // For gloss lacquer the feature is "_Hochglanz_" followed by the gloss side, for example
        // "_Hochglanz_Aussen"; every other family removes it.
        EXPECT_EQ(part->F_GS("PELVOK_RUECKWAND_HG_SEITE_S", ""), c.glossFeature);
        EXPECT_EQ(part->F_GS(feat::FRONT_GEDREHT_ZUSATZ_S, ""), "");
        CPO_QZ* s = Surcharge(part);
        ASSERT_NE(s, nullptr);
        // A default of -1 separates a missing price group from the fallback 1 used when a family
        // has no ctp row.
        EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, -1), c.priceGroup);
        EXPECT_EQ(s->IfIsKey(FinishKey(F528)), c.key528);
        EXPECT_EQ(s->IfIsKey(FinishKey(F530)), c.key530);
        // Only veneer offers 531; only gloss lacquer offers 530; every family except decor offers
        // 528.
        EXPECT_EQ(s->IfIsKey(FinishKey(F531)), c.key531);
        RunTwiceSame(part);
    }
}

TEST_F(BackWallTest, ArticleBySizesOfTheBackPanelAndSurchargeData) {
    auto [owner, part] = MakeWall();
    SetFinish(owner, F528, "Weiss_HG");
    owner->F_SS(feat::FRONT_GEDREHT_ZUSATZ_S, "_Gedreht");
    Run(part);

    CPO_QZ* s = Surcharge(part);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "RW-1000");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);
    // depth, height, width as they are, without the allowance of the query
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 19);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 2000);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 1000);
    // The surcharge points back to the owner by its GUID.
    EXPECT_EQ(s->GetStringLocal(val::RELATED_SURCHARGE_GUID, ""), owner->GetGUID());
    EXPECT_EQ(s->GetLongLocal(10535, 0), 1);
    // The owner's turned-front feature is copied to the part.
    EXPECT_EQ(part->F_GS(feat::FRONT_GEDREHT_ZUSATZ_S, ""), "_Gedreht");
    EXPECT_EQ(part->GetStringLocal(val::MODEL, ""), "M1");
    // the wall's contact box carries its class id over its whole box
    const auto& boxes = part->GetContactBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // One contact box carries the wall's class id and spans the part's x of 1000 and z of 2000.
    EXPECT_EQ(boxes[0].id, cls::C_GL_RUECKWAND);
    EXPECT_DOUBLE_EQ(boxes[0].dx, 1000);
    EXPECT_DOUBLE_EQ(boxes[0].dz, 2000);
    // No red-box entries means this run raised no conflict.
    EXPECT_TRUE(part->RedBoxGetEntries().empty());
    RunTwiceSame(part);

    // Another width has no article: the surcharge goes, the graphic stays.
    part->SetDimX(1200);
    Run(part);
    // At width 1200 the query height is 1225, which lies outside hmin/hmax 1025, so no row
    // matches.
    EXPECT_TRUE(HasConflict(part, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(part->GetChildAt(WALL_MAIN, WALL_SUB), nullptr);
    EXPECT_EQ(Graphic(part), "Grafik_Genline_Regalrueckwand");
    RunTwiceSame(part);
}

// ---------------------------------------------------------------------------
// Cover top

constexpr long TOP_BG_MAIN = 6844, TOP_BG_SUB = 545;
// Slot (main, sub) of the cover top's surcharge child.
constexpr long TOP_MAIN = 8746, TOP_SUB = 5454;
// 506 is the variant, 507 the colour and 518 the edge; MakeTop sets all three on the owner.
constexpr long F506 = 506, F507 = 507, F518 = 518;

// Weiss maps to family Lack and Eiche to Holz. Only Lack has ctp rows for the texture suffix and
// the coating limit.
const std::string kTopFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;507;Weiss;Lack\n"
    "pelvok;*;507;Eiche;Holz\n";
// Glass tops are 12 thick up to 2000 long.
const std::string kTopTwoRange =
    "manufacturer;model;table;entry;min1;max1;min2;max2;value\n"
    "pelvok;*;-aufpreis;Abdeckplatte_Glas;0;2000;*;*;12\n"
    "pelvok;*;-aufpreis;Abdeckplatte_Text;*;*;*;*;dick\n";
// Articles are chosen by the thickness passed as height (hmin/hmax). Glass 12 gives AG-12 and
// glass 25 gives AG-25, wood takes any thickness, and the text variant needs 0. No row exists for
// Abdeckplatte_Stein.
const std::string kTopArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;Abdeckplatte_Glas;;;;;*;;;;;;;*;*;*;*;12;12;AG-12\n"
    "pelvok;M1;0;Abdeckplatte_Glas;;;;;*;;;;;;;*;*;*;*;25;25;AG-25\n"
    "pelvok;M1;0;Abdeckplatte_Holz;;;;;*;;;;;;;*;*;*;*;*;*;AH\n"
    "pelvok;M1;0;Abdeckplatte_Text;;;;;*;;;;;;;*;*;*;*;0;0;AT-0\n";
// Only the two glass articles carry finish 507 among the property keys.
const std::string kTopPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;AG-12;507\npelvok;M1;AG-25;507\n";
// An order line is the group text, ": ", then an entry text. "Abdeckplatte_Glas_12" covers glass
// at table thickness 12, and "Abdeckplatte_Glas_Lack" covers the case named by family. Glass at 25
// from the owner has no entry, so that case expects no line.
const std::string kTopDirectory =
    "manufacturer;directory;key;text\n"
    "pelvok;finish;Abdeckplatte_Glas_12;Glas 12 mm\n"
    "pelvok;finish;Abdeckplatte_Glas_Lack;Glas lackiert\n"
    "pelvok;finish-groups;3506;Abdeckplatte\n";
// Lacquer is coated up to 2000; wood has no limit.
const std::string kTopCtp =
    "manufacturer;model;entry;part;column;value\n"
    "pelvok;*;Lack;\"\";KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_Lack\n"
    "pelvok;*;Lack;BeschichtungMaximalmass;DIMX_D;2000\n";

class CoverTopTest : public GenlineTest {
protected:
    void SetUp() override {
        GenlineTest::SetUp();
        // The cover-top tests need seven tables, including the two-range thickness table and the
        // directory for order texts.
        LoadCatalogue(Files{{"prog_info.csv", kProgInfo},
                            {"families.csv", kTopFamilies},
                            {"two_range.csv", kTopTwoRange},
                            {"articles.csv", kTopArticles},
                            {"property_keys.csv", kTopPropertyKeys},
                            {"directory.csv", kTopDirectory},
                            {"ctp.csv", kTopCtp}});
    }
    // A carcase that asks for the cover top, and the top (x, 600, 25) on it.
    static std::pair<CPO_QZ*, CPO_QZ*> MakeTop(const std::string& variant, const std::string& colour, double x,
                                               long heightFromOwner) {
        // The owner's width follows x, so the top and its owner always agree on length.
        CPO_QZ* owner = Owner(1, 0, x, 600, 800);
        SetFinish(owner, F506, variant);
        SetFinish(owner, F507, colour);
        SetFinish(owner, F518, "Kante_ABS");
        // A negative heightFromOwner leaves COVER_TOP_FROM_PART unset. The cases show that 1 makes
        // the top keep its own 25 even where the table has 12, while 0 still uses the table.
        if (heightFromOwner >= 0) owner->AddLong(val::COVER_TOP_FROM_PART, heightFromOwner, true);
        // The part is always 25 high; the expected thickness comes from the table or stays at this
        // 25.
        CPO_QZ* part = Part(cls::C_GL_ABDECKBLATT, 1, x, 600, 25);
        WriteOwners(part, {owner});
        return {owner, part};
    }
    static CPO_QZ* Surcharge(CPO_QZ* part) {
        CPO_QZ* s = part->GetChildAt(TOP_MAIN, TOP_SUB);
        // Like the wall helper, a child of another class in the slot counts as none.
        return s != nullptr && s->GetClassId() == pelvok::kind::SURCHARGE ? s : nullptr;
    }
};

struct TopCase {
    const char* name;
    const char* variant;
    const char* colour;
    long fromOwner;  // the owner's long 22001031, -1 = none
    double x;
    double height;       // of the assembly, the query and the surcharge
    const char* article;  // "" = none found
    const char* orderLine;  // "" = none
    // Expected texture feature: "_Lack" for the Lack family, from the ctp row whose part is "",
    // and "" for Holz.
    const char* texture;
    // Expected when x exceeds the family's BeschichtungMaximalmass DIMX_D.
    bool coatingConflict;
};

TEST_F(CoverTopTest, ThicknessArticleOrderTextAndCoating) {
    const TopCase cases[] = {
        {"glass, table thickness", "Abdeckplatte_Glas", "Weiss", -1, 1200, 12, "AG-12", "Abdeckplatte: Glas 12 mm",
         "_Lack", false},
        {"owner took the height: own thickness, name by family", "Abdeckplatte_Glas", "Weiss", 1, 1200, 25, "AG-25",
         "Abdeckplatte: Glas lackiert", "_Lack", false},
        {"glass beyond the table's range", "Abdeckplatte_Glas", "Weiss", 0, 2400, 25, "AG-25", "", "_Lack", true},
        {"wood: no table row, no name, no coating limit", "Abdeckplatte_Holz", "Eiche", 0, 2400, 25, "AH", "", "",
         false},
        {"table text that is no number", "Abdeckplatte_Text", "Eiche", 0, 1200, 0, "AT-0", "", "", false},
        {"no article", "Abdeckplatte_Stein", "Weiss", 0, 1200, 25, "", "", "_Lack", false},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        auto [owner, part] = MakeTop(c.variant, c.colour, c.x, c.fromOwner);
        Run(part);

        EXPECT_EQ(part->GetStringLocal(val::MODEL, ""), "M1");
        // Variant, colour and edge are copied from the owner onto the part.
        EXPECT_EQ(part->GetStringLocal(FinishKey(F506), ""), c.variant);
        EXPECT_EQ(part->GetStringLocal(FinishKey(F507), ""), c.colour);
        EXPECT_EQ(part->GetStringLocal(FinishKey(F518), ""), "Kante_ABS");
        EXPECT_EQ(part->F_GS("PELVOK_BG_TEXTURES_ABDECKPLATTE_ZUSATZ_S", "<none>"), c.texture);
        CPO_QZ* bg = part->GetChildAt(TOP_BG_MAIN, TOP_BG_SUB);
        ASSERT_NE(bg, nullptr);
        // The assembly is named after the variant and sized x by 600 by the chosen thickness.
        EXPECT_EQ(bg->GetStringLocal(val::ASSEMBLY_NAME, ""), c.variant);
        EXPECT_DOUBLE_EQ(bg->GetDimX(), c.x);
        EXPECT_DOUBLE_EQ(bg->GetDimY(), 600);
        EXPECT_DOUBLE_EQ(bg->GetDimZ(), c.height);
        // The part keeps its own size; the thickness lives in its children.
        EXPECT_DOUBLE_EQ(part->GetDimZ(), 25);

        CPO_QZ* s = Surcharge(part);
        // The conflict is raised exactly when no article is found.
        EXPECT_EQ(HasConflict(part, keys::ABDECKBLATT_IN_DIESEM_MASS_NICHT_VERFUEGBAR), *c.article == '\0');
        if (*c.article) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), c.x);
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 600);
            // A default of -1 keeps a real thickness of 0, as in the text case, apart from a
            // missing value.
            EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, -1), c.height);
            EXPECT_EQ(s->GetOrderTexts(),
                      *c.orderLine ? std::vector<std::string>{c.orderLine} : std::vector<std::string>{});
        } else {
            // Without an article the slot is left empty, not filled with another object.
            EXPECT_EQ(part->GetChildAt(TOP_MAIN, TOP_SUB), nullptr);
        }
        EXPECT_EQ(HasConflict(part, keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR), c.coatingConflict);
        RunTwiceSame(part);
    }
}

// The coating limit belongs to the colour the top has in this run, not to
// the one it had before.
TEST_F(CoverTopTest, CoatingCheckFollowsAColourChangeInTheSameRun) {
    // Wood has no coating limit, so 2400 passes at first; switching to Weiss (Lack) brings in the
    // 2000 limit within the same run, and switching back clears it and the texture.
    auto [owner, part] = MakeTop("Abdeckplatte_Holz", "Eiche", 2400, 0);
    Run(part);
    EXPECT_FALSE(HasConflict(part, keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR));
    SetFinish(owner, F507, "Weiss");
    Run(part);
    EXPECT_TRUE(HasConflict(part, keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR));
    EXPECT_EQ(part->F_GS("PELVOK_BG_TEXTURES_ABDECKPLATTE_ZUSATZ_S", "<none>"), "_Lack");
    SetFinish(owner, F507, "Eiche");
    Run(part);
    EXPECT_FALSE(HasConflict(part, keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR));
    EXPECT_EQ(part->F_GS("PELVOK_BG_TEXTURES_ABDECKPLATTE_ZUSATZ_S", "<none>"), "");
}

TEST_F(CoverTopTest, WithoutItsFirstOwnerThePartBuildsNothing) {
    // No owners are written to this part, so the run must build nothing and report nothing.
    CPO_QZ* part = Part(cls::C_GL_ABDECKBLATT, 2, 1200, 600, 25);
    Run(part);
    EXPECT_TRUE(part->GetChildren().empty());
    EXPECT_FALSE(part->ExistsStringLocal(val::MODEL));
    EXPECT_TRUE(part->RedBoxGetEntries().empty());
}

}  // namespace
