// The plinth along a row of cabinets: plates per cabinet and per middle side,
// feet, open ends, colour references, the plinth article over the row, castor
// packs, conflicts and repeated runs. Owners are plain pieces; the part gets
// its owners written as the genline builder writes them.
#include <string>
#include <vector>

#include "objects/components/genline_part_common.h"
#include "tests/objects/components/genline_fixture.h"

using namespace genline_test;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace val = pelvok::val;

namespace {

// Child pairs of the plinth.
constexpr long PLINTH_MAIN = 6844, PLINTH_SUB = 545;
// Cabinet plates sit at sub 545 plus the row index counted from 0. They are next to the plinth's
// own 6844|545, so the first cabinet's plate does not take the plinth's pair.
constexpr long OWNER_PLATE_MAIN = 6845, OWNER_PLATE_SUB = 545;
// Middle-side plates are offset by the middle-side number, counted from 1, in the main index, and
// by the row index, counted from 0, in the sub index.
constexpr long MIDDLE_PLATE_MAIN = 4854, MIDDLE_PLATE_SUB = 2151;
constexpr long FEET_MAIN = 2335, FEET_SUB = 643;
// The plinth article's surcharge. Castor packs share its main index but use a sub of their own.
constexpr long ARTICLE_MAIN = 8746, ARTICLE_SUB = 5454;
// A pack of n castors sits at 8746 + n | 98784 + n, so packs of different sizes never share a
// pair; Pack() reads them back the same way.
constexpr long PACK_MAIN = 8746, PACK_SUB = 98784;
// The colour surcharge, linked to the article surcharge by GUID.
constexpr long COLOUR_MAIN = 8784, COLOUR_SUB = 512;
// The outer-side colour surcharge, linked to the cabinet by GUID.
constexpr long OUTER_COLOUR_MAIN = 4645, OUTER_COLOUR_SUB = 1367;

// Every cabinet made by Cabinet() gets this class.
constexpr long OWNER_CLASS = cls::C_PO_DREHTUERENSCHRANK;

const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
// The family of the 503 text decides price group and colour surcharge. Eiche under 500 gives
// Furnier, the family the outer-side colour is priced by.
const std::string kFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;503;Eiche;Holz\n"
    "pelvok;*;503;Weiss;Lack\n"
    "pelvok;*;503;Hochglanz;Lack_hg\n"
    "pelvok;*;500;Eiche;Furnier\n";
// Plate sizes per variant, feet, the article switch, price groups, colour
// surcharges, coating maximum and impossible combinations.
const std::string kCtp =
    "manufacturer;model;entry;part;column;value\n"
    "pelvok;*;Plattenfuss_120_120;;DIMX_D;120\n"
    "pelvok;*;Plattenfuss_120_120;;DIMY_D;120\n"
    "pelvok;*;Rollen_klein;;DIMX_D;80\n"
    "pelvok;*;Rollen_klein;;DIMY_D;400\n"
    "pelvok;*;Standard;;DIMX_D;100\n"
    "pelvok;*;Laenge;;DIMX_D;100\n"
    "pelvok;*;Fuesse;Sockelfuesse;DIMZ_D;30\n"
    "pelvok;*;Laenge;;SOCKEL_GRAFIKWECHSEL_NACH_LAENGE_L;1\n"
    "pelvok;*;Ohne;22000021;AUFPREIS_NOTWENDIG_L;0\n"
    "pelvok;*;22000021;Verboten;SOCKEL_NICHT_MOEGLICH_L;1\n"
    "pelvok;*;22000021;ArtikelsucheKorrektur;DIMY_D;20\n"
    "pelvok;*;Standard;Holz;PREISGRUPPE_L;3\n"
    "pelvok;*;Standard;Furnier;PREISGRUPPE_L;5\n"
    "pelvok;*;Standard;Holz;AUFPREIS_ARTIKELNUMMER_S;FARBE-HOLZ\n"
    "pelvok;*;Standard;Moebelfarbe;AUFPREIS_ARTIKELNUMMER_S;FARBE-MOEBEL\n"
    "pelvok;*;SockelInAussenseitenfarbe;Furnier;AUFPREIS_ARTIKELNUMMER_S;AUSSEN-FURNIER\n"
    "pelvok;*;Lack_hg;BeschichtungMaximalmass;DIMX_D;1500\n"
    "pelvok;*;Standard;Hochglanz;AUSFUEHRUNG_NICHT_MOEGLICH_L;1\n";
// For the Laenge entry, a first size from 0 to 1000 yields the suffix "_kurz". The length-graphic
// test expects 1000 to take it and 1200 not, so 1000 lies inside the range.
const std::string kTwoRange =
    "manufacturer;model;table;entry;min1;max1;min2;max2;value\n"
    "pelvok;*;-aufpreis;Laenge;0;1000;*;*;_kurz\n";
// The castor article answers any-size queries only, so it stands first.
const std::string kArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;Rollen_klein;;;;;*;;;;;;;0;0;0;0;0;0;ROLLE-4\n"
    "pelvok;M1;0;Rollen_klein;;;;;*;;;;;;;*;*;*;*;*;*;SR\n"
    "pelvok;M1;0;Rollen_gross;;;;;*;;;;;;;0;0;0;0;0;0;ROLLE-G\n"
    "pelvok;M1;0;Rollen_gross;;;;;*;;;;;;;*;*;*;*;*;*;SRG\n"
    "pelvok;M1;0;Standard;;;;;*;;;;;;;1;1999;560;560;100;100;S-KURZ\n"
    "pelvok;M1;0;Standard;;;;;*;;;;;;;2000;4000;560;560;100;100;S-LANG\n"
    "pelvok;M1;0;Fuesse;;;;;*;;;;;;;*;*;*;*;*;*;S-FUSS\n"
    "pelvok;M1;0;Laenge;;;;;*;;;;;;;*;*;*;*;*;*;S-LAENGE\n"
    "pelvok;M1;0;Plattenfuss_120_120;;;;;*;;;;;;;*;*;*;*;*;*;S-PF\n"
    "pelvok;M1;0;Verboten;;;;;*;;;;;;;*;*;*;*;*;*;S-V\n";
// ROLLE-4 carries finish 502, which the pack test reads as the SOCKELVARIANTE key. S-KURZ carries
// 503.
const std::string kPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;S-KURZ;503\npelvok;M1;ROLLE-4;502\n";

// The default article info is only a header, so no article states included castors unless a test
// passes rows.
Files Catalogue(const std::string& articleInfo = "manufacturer;model;article;column;value\n") {
    return Files{{"prog_info.csv", kProgInfo}, {"families.csv", kFamilies},     {"ctp.csv", kCtp},
                 {"two_range.csv", kTwoRange}, {"articles.csv", kArticles},     {"property_keys.csv", kPropertyKeys},
                 {"article_info.csv", articleInfo}};
}

std::string AssemblyName(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* bg = owner->GetChildAt(main, sub);
    if (bg == nullptr) return "<none>";
    if (bg->GetClassId() != pelvok::kind::ASSEMBLY) return "<kind " + std::to_string(bg->GetClassId()) + ">";
    return bg->GetStringLocal(val::ASSEMBLY_NAME, "");
}

// Article of the surcharge at (main, sub), "<none>" without one.
std::string ArticleAt(const CPO_QZ* obj, long main, long sub) {
    const CPO_QZ* s = obj->GetChildAt(main, sub);
    // Reads any child at the pair whatever its kind; a child without the temp article yields "".
    return s == nullptr ? "<none>" : s->GetStringTemp(val::TMP_ARTICLE, "");
}

// The children of a kind, as "main|sub" texts, in pair order.
std::vector<std::string> PairsOfKind(const CPO_QZ* obj, long kind) {
    std::vector<std::string> out;
    for (const CPO_QZ* c : obj->GetChildren())
        if (c->GetClassId() == kind) out.push_back(std::to_string(c->GetMainIndex()) + "|" + std::to_string(c->GetSubIndex()));
    return out;
}

class PlinthTest : public GenlineTest {
protected:
    // A cabinet of the row: class, variant, colour and middle sides.
    static ScriptedPiece* Cabinet(long main, double x, double w, const std::string& variant,
                                  const std::vector<double>& middleSides = {}) {
        // Each cabinet is 580 deep and 2000 high at the given x and width. Depth can be changed
        // afterwards with SetDimY.
        ScriptedPiece* c = Owner(main, x, w, 580.0, 2000.0);
        c->SetClassId(OWNER_CLASS);
        SetFinish(c, finish::SOCKELVARIANTE, variant);
        // The count is the full list size, even beyond five, while at most five positions are
        // written. A sixth middle side therefore has a count but no position.
        if (!middleSides.empty()) c->F_SL(feat::ANZAHL_MITTELSEITEN_L, static_cast<long>(middleSides.size()));
        const std::string* positions[] = {&feat::POS_MITTELSEITE_1_D, &feat::POS_MITTELSEITE_2_D,
                                          &feat::POS_MITTELSEITE_3_D, &feat::POS_MITTELSEITE_4_D,
                                          &feat::POS_MITTELSEITE_5_D};
        for (size_t k = 0; k < middleSides.size() && k < 5; ++k) c->F_SD(*positions[k], middleSides[k]);
        return c;
    }
    // The row's plinth, from the first cabinet's left face to the last's
    // right face, 560 deep and 100 high below the cabinets.
    static CPO_QZ* Plinth(const std::vector<CPO_QZ*>& row, long sub = 1) {
        // Spans from the first row's left face to the last row's right face. For cabinets at 0
        // wide 1000 and at 1000 wide 1200 it is 2200 long.
        const double x0 = row.front()->GetPosX();
        const double x1 = row.back()->GetPosX() + row.back()->GetDimX();
        CPO_QZ* p = Part(cls::C_GL_SOCKEL, sub, x1 - x0, 560.0, 100.0);
        // z -100 puts the plinth directly below cabinets that stand at 0.
        p->SetPos(x0, 0.0, -100.0);
        // The row is written in order, so its first entry is the first owner.
        WriteOwners(p, row);
        return p;
    }
    // Null when no pack of that size exists.
    static const CPO_QZ* Pack(const CPO_QZ* plinth, long size) {
        return plinth->GetChildAt(PACK_MAIN + size, PACK_SUB + size);
    }
};

// ---------------------------------------------------------------------------
// Owners

TEST_F(PlinthTest, WithoutItsFirstOwnerThePlinthDoesNothing) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet(1, 0, 1000, "Standard");
    CPO_QZ* plinth = Plinth({cabinet});
    // The first owner goes before any run, so the plinth gets no children, no model and no
    // conflict.
    QzHost::Instance().DeleteObject(cabinet);
    RunTwiceSame(plinth);
    EXPECT_EQ(plinth->GetChildCount(), 0);
    EXPECT_FALSE(plinth->ExistsStringLocal(val::MODEL));
    EXPECT_TRUE(plinth->RedBoxGetEntries().empty());

    // a plinth built for a cabinet that is gone is left as it is until the
    // genline builder takes it away
    CPO_QZ* other = Cabinet(2, 0, 1000, "Standard");
    // A left overhang on the sole cabinet makes the assembly Standard_Offen_Links, which the end
    // of the test checks is still there.
    other->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D, 10.0);
    WriteOwners(plinth, {other});
    Run(plinth);
    const long built = plinth->GetChildCount();
    ASSERT_GT(built, 0);
    // Snapshots of the whole host compare state before and after the deletion.
    const std::string before = QzHost::Instance().Snapshot();
    QzHost::Instance().DeleteObject(other);
    const std::string afterDelete = QzHost::Instance().Snapshot();
    // Running with the first owner gone must change nothing. The snapshot after the run equals the
    // one taken after the deletion, and the earlier child count and assembly name stay.
    Run(plinth);
    EXPECT_EQ(QzHost::Instance().Snapshot(), afterDelete);
    EXPECT_NE(afterDelete, before);
    EXPECT_EQ(plinth->GetChildCount(), built);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Standard_Offen_Links");
}

TEST_F(PlinthTest, RowsOfGoneCabinetsAreSkippedAndAGoneFarEndHasNoOverhang) {
    LoadCatalogue(Catalogue());
    CPO_QZ* a = Cabinet(1, 0, 1000, "Standard");
    CPO_QZ* b = Cabinet(2, 1000, 600, "Standard");
    CPO_QZ* c = Cabinet(3, 1600, 600, "Standard");
    // Every cabinet gets a right overhang, but only the far end's counts, hence Offen_Rechts. The
    // row is 2200 long, so S-LANG (2000 to 4000).
    for (CPO_QZ* o : {a, b, c}) o->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, 40.0);
    CPO_QZ* plinth = Plinth({a, b, c});
    RunTwiceSame(plinth);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Standard_Offen_Rechts");
    EXPECT_EQ(ArticleAt(plinth, ARTICLE_MAIN, ARTICLE_SUB), "S-LANG");

    // the far end goes: its overhang with it; the row's length is what is left
    QzHost::Instance().DeleteObject(c);
    // With c gone the far end is gone, so there is no overhang, and the length is 1600, giving
    // S-KURZ (1 to 1999).
    RunTwiceSame(plinth);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Standard");
    EXPECT_EQ(ArticleAt(plinth, ARTICLE_MAIN, ARTICLE_SUB), "S-KURZ");
    EXPECT_EQ(PairsOfKind(plinth, pelvok::kind::ASSEMBLY).size(), 3u);  // two cabinet plates and the plinth

    // a gone middle cabinet is no row either
    c = Cabinet(3, 1600, 600, "Standard");
    c->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, 40.0);
    // The table lists a, b and c again; b is then deleted, so the remaining rows are a and c.
    WriteOwners(plinth, {a, b, c});
    QzHost::Instance().DeleteObject(b);
    RunTwiceSame(plinth);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Standard_Offen_Rechts");
    // The length is 1600, from a's 1000 and c's 600, not the 2200 span from 0; the gap left by b
    // is not counted.
    EXPECT_EQ(ArticleAt(plinth, ARTICLE_MAIN, ARTICLE_SUB), "S-KURZ");
    // c's plate sits at sub 546, because the index counts the remaining rows and not c's place in
    // the table.
    EXPECT_EQ(AssemblyName(plinth, OWNER_PLATE_MAIN, OWNER_PLATE_SUB + 1), "Standard_M");
    const CPO_QZ* plate = plinth->GetChildAt(OWNER_PLATE_MAIN, OWNER_PLATE_SUB + 1);
    ASSERT_NE(plate, nullptr);
    // Standard's plate is 100 wide from the ctp table and centred on c's left face: 1600 - 50 =
    // 1550.
    EXPECT_DOUBLE_EQ(plate->GetPosX(), 1600 - 0.5 * 100);
}

// ---------------------------------------------------------------------------
// Plates, feet and open ends

TEST_F(PlinthTest, PlatesSitAtEveryCabinetAndUnderEveryMiddleSideApartFromThePlinth) {
    LoadCatalogue(Catalogue());
    // Plattenfuss plates are 120 x 120 from ctp and centred on each cabinet face, so the cabinet
    // at 1000 gets its plate at 940.
    CPO_QZ* a = Cabinet(1, 0, 1000, "Plattenfuss_120_120", {471.5});
    CPO_QZ* b = Cabinet(2, 1000, 1200, "Plattenfuss_120_120", {371.5, 771.5});
    CPO_QZ* c = Cabinet(3, 2200, 801, "Plattenfuss_120_120", {371.5});  // not wider than 801
    CPO_QZ* plinth = Plinth({a, b, c});
    RunTwiceSame(plinth);

    // the plinth keeps its own pair; the first cabinet's plate is beside it
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Plattenfuss_120_120");
    struct Plate {
        long main, sub;
        double x;  // left edge along the plinth
    } plates[] = {
        {OWNER_PLATE_MAIN, OWNER_PLATE_SUB + 0, 0 - 60},
        {OWNER_PLATE_MAIN, OWNER_PLATE_SUB + 1, 1000 - 60},
        {OWNER_PLATE_MAIN, OWNER_PLATE_SUB + 2, 2200 - 60},
        {MIDDLE_PLATE_MAIN + 1, MIDDLE_PLATE_SUB + 0, 471.5 + 28.5 - 60},
        {MIDDLE_PLATE_MAIN + 1, MIDDLE_PLATE_SUB + 1, 1000 + 371.5 + 28.5 - 60},
        {MIDDLE_PLATE_MAIN + 2, MIDDLE_PLATE_SUB + 1, 1000 + 771.5 + 28.5 - 60},
    };
    // Middle-side plates sit at the side position plus 28.5 from the cabinet's left, less half the
    // plate. a's side at 471.5 gives 440, and b's at 771.5 gives 1000 + 740 = 1740.
    for (const Plate& p : plates) {
        SCOPED_TRACE(std::to_string(p.main) + "|" + std::to_string(p.sub));
        const CPO_QZ* bg = plinth->GetChildAt(p.main, p.sub);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(AssemblyName(plinth, p.main, p.sub), "Plattenfuss_120_120_M_2");  // cabinets deeper than 500
        EXPECT_DOUBLE_EQ(bg->GetPosX(), p.x);
        EXPECT_DOUBLE_EQ(bg->GetDimX(), 120);
        EXPECT_DOUBLE_EQ(bg->GetDimY(), 120);
        // Plate height is the plinth's full 100.
        EXPECT_DOUBLE_EQ(bg->GetDimZ(), 100);
    }
    // the plinth, three cabinet plates, three middle-side plates: nothing else
    EXPECT_EQ(PairsOfKind(plinth, pelvok::kind::ASSEMBLY).size(), 7u);
}

TEST_F(PlinthTest, ShallowCabinetsAndOtherVariantsHaveThePlainPlate) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* variant;
        double depth;
        const char* plate;  // "" none
        double plateW;      // from the table
        double plateD;      // from the table, else the plinth's depth
    } cases[] = {
        {"Plattenfuss_120_120", 580, "Plattenfuss_120_120_M_2", 120, 120},
        {"Plattenfuss_120_120", 500, "Plattenfuss_120_120_M", 120, 120},
        {"Rollen_klein", 580, "Rollen_klein_M", 80, 400},
        {"Standard", 580, "Standard_M", 100, 560},
        // no plate width in the table: no plate to draw
        {"Glatt", 580, "", 0, 0},
    };
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + std::to_string(c.depth));
        ScriptedPiece* cabinet = Cabinet(++main, 0, 1000, c.variant);
        // Depth 500 gives the plain _M name and 580 the _M_2 name. Standard has no DIMY row, so
        // its plate takes the plinth's 560 depth.
        cabinet->SetDimY(c.depth);
        // Each case has its own cabinet and plinth sub, so earlier cases' plinths are left as they
        // are.
        CPO_QZ* plinth = Plinth({cabinet}, main);
        Run(plinth);
        const CPO_QZ* plate = plinth->GetChildAt(OWNER_PLATE_MAIN, OWNER_PLATE_SUB);
        // Glatt has no ctp row at all, and the test expects no plate for it.
        ASSERT_EQ(plate != nullptr, *c.plate != 0);
        if (plate == nullptr) continue;
        EXPECT_EQ(AssemblyName(plinth, OWNER_PLATE_MAIN, OWNER_PLATE_SUB), c.plate);
        EXPECT_DOUBLE_EQ(plate->GetDimX(), c.plateW);
        EXPECT_DOUBLE_EQ(plate->GetDimY(), c.plateD);
    }
}

TEST_F(PlinthTest, ALengthGraphicReplacesThePlates) {
    LoadCatalogue(Catalogue());
    struct Case {
        double width;
        const char* name;
        bool plates;
    } cases[] = {{1000, "Laenge_kurz", false}, {1200, "Laenge", true}};
    // Laenge switches its graphic by length. At 1000 it takes the "_kurz" name and the test
    // expects no cabinet or middle-side plate; at 1200 it keeps the Laenge name and its plates.
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CPO_QZ* cabinet = Cabinet(++main, 0, c.width, "Laenge", {471.5});
        CPO_QZ* plinth = Plinth({cabinet}, main);
        RunTwiceSame(plinth);
        EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), c.name);
        EXPECT_EQ(plinth->GetChildAt(OWNER_PLATE_MAIN, OWNER_PLATE_SUB) != nullptr, c.plates);
        EXPECT_EQ(plinth->GetChildAt(MIDDLE_PLATE_MAIN + 1, MIDDLE_PLATE_SUB) != nullptr, c.plates);
    }
}

TEST_F(PlinthTest, OpenEndsFollowTheOverhangsAtEitherEnd) {
    LoadCatalogue(Catalogue());
    struct Case {
        double firstLeft, firstRight, lastLeft, lastRight;
        const char* name;
    } cases[] = {
        {0, 0, 0, 0, "Standard"},
        {20, 0, 0, 0, "Standard_Offen_Links"},
        {0, 0, 0, 20, "Standard_Offen_Rechts"},
        {20, 0, 0, 20, "Standard_Offen_Links_Offen_Rechts"},
        // only the first cabinet's left and the last one's right count
        {0, 20, 20, 0, "Standard"},
        {-5, 0, 0, -5, "Standard"},
    };
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* a = Cabinet(++main, 0, 600, "Standard");
        CPO_QZ* b = Cabinet(++main, 600, 600, "Standard");
        // Worked: a 20 left overhang on a, with none on b's right, gives Offen_Links. A right
        // overhang on a or a left one on b changes nothing, and -5 at either end counts as no
        // overhang.
        a->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D, c.firstLeft);
        a->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, c.firstRight);
        b->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D, c.lastLeft);
        b->F_SD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, c.lastRight);
        CPO_QZ* plinth = Plinth({a, b}, main);
        RunTwiceSame(plinth);
        EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), c.name);
    }
}

TEST_F(PlinthTest, FeetLiftThePlinthOnlyWhenItIsWideEnough) {
    LoadCatalogue(Catalogue());
    struct Case {
        double width;
        bool feet;
    } cases[] = {{600, true}, {200, false}, {200.0005, false}, {201, true}};
    // Fuesse feet are 30 high from ctp. With feet, the body becomes 100 - 30 = 70 high and sits at
    // z 30. Widths 200 and 200.0005 get no feet while 201 does, so a width only a fraction over
    // 200 is still taken as 200.
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CPO_QZ* cabinet = Cabinet(++main, 0, c.width, "Fuesse");
        CPO_QZ* plinth = Plinth({cabinet}, main);
        RunTwiceSame(plinth);
        const CPO_QZ* bg = plinth->GetChildAt(PLINTH_MAIN, PLINTH_SUB);
        ASSERT_NE(bg, nullptr);
        EXPECT_DOUBLE_EQ(bg->GetDimZ(), c.feet ? 70 : 100);
        EXPECT_DOUBLE_EQ(bg->GetPosZ(), c.feet ? 30 : 0);
        // Feet or not, the body keeps the full width.
        EXPECT_DOUBLE_EQ(bg->GetDimX(), c.width);
        const CPO_QZ* feet = plinth->GetChildAt(FEET_MAIN, FEET_SUB);
        ASSERT_EQ(feet != nullptr, c.feet);
        if (feet) {
            EXPECT_DOUBLE_EQ(feet->GetDimZ(), 30);
        }
        // the article is asked with the part's height, feet or not
        EXPECT_EQ(ArticleAt(plinth, ARTICLE_MAIN, ARTICLE_SUB), "S-FUSS");
    }
}

TEST_F(PlinthTest, FeetGoWhenTheVariantNoLongerHasThem) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet(1, 0, 1000, "Fuesse");
    CPO_QZ* plinth = Plinth({cabinet});
    Run(plinth);
    ASSERT_NE(plinth->GetChildAt(FEET_MAIN, FEET_SUB), nullptr);
    // Switching the variant and running again must remove the feet child and give the body back
    // its height of 100.
    SetFinish(cabinet, finish::SOCKELVARIANTE, "Standard");
    RunTwiceSame(plinth);
    EXPECT_EQ(plinth->GetChildAt(FEET_MAIN, FEET_SUB), nullptr);
    ASSERT_NE(plinth->GetChildAt(PLINTH_MAIN, PLINTH_SUB), nullptr);
    EXPECT_DOUBLE_EQ(plinth->GetChildAt(PLINTH_MAIN, PLINTH_SUB)->GetDimZ(), 100);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), "Standard");
}

// ---------------------------------------------------------------------------
// Castors

TEST_F(PlinthTest, CastorsAreSoldInPacksPerPlateUnderTheMiddleSides) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* name;
        std::vector<std::vector<double>> cabinets;  // width, then middle-side positions
        std::vector<std::pair<long, long>> packs;   // pack size, count; ascending
    } cases[] = {
        {"900 wide with two middle sides", {{900, 271.5, 571.5}}, {{8, 1}}},
        {"801 wide: no middle-side plates", {{801, 271.5, 571.5}}, {{4, 1}}},
        {"three middle sides", {{1200, 271.5, 571.5, 871.5}}, {{10, 1}}},
        {"a sixth middle side has no plate", {{3000, 400, 800, 1200, 1600, 2000, 2400}}, {{4, 1}, {10, 1}}},
        // every cabinet's middle sides count, each with its own plates
        {"two cabinets", {{1000, 471.5, 771.5, 871.5}, {900, 271.5, 571.5}}, {{4, 1}, {10, 1}}},
        {"no middle sides", {{600}}, {{4, 1}}},
    };
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPO_QZ*> row;
        double x = 0;
        for (const std::vector<double>& cab : c.cabinets) {
            // Cabinets are laid side by side from x 0, each starting where the one before ended,
            // so x ends as the row's length. Everything after the width goes in as middle-side
            // positions, and a list of six still writes only five positions.
            row.push_back(Cabinet(++main, x, cab[0], "Rollen_klein", std::vector<double>(cab.begin() + 1, cab.end())));
            x += cab[0];
        }
        CPO_QZ* plinth = Plinth(row, main);
        RunTwiceSame(plinth);
        std::vector<std::string> expected;
        // Each expected pack must be a surcharge for ROLLE-4, which the zero-size row answers. It
        // must carry the row's length, 560 and 100 as sizes, and the given count.
        for (const auto& [size, count] : c.packs) {
            const CPO_QZ* pack = Pack(plinth, size);
            ASSERT_NE(pack, nullptr) << size;
            EXPECT_EQ(pack->GetClassId(), pelvok::kind::SURCHARGE);
            EXPECT_EQ(pack->GetStringTemp(val::TMP_ARTICLE, ""), "ROLLE-4");
            EXPECT_EQ(pack->GetLongTemp(val::TMP_COUNT, -1), count);
            EXPECT_DOUBLE_EQ(pack->GetDoubleTemp(val::TMP_DIM_X, 0), x);
            EXPECT_DOUBLE_EQ(pack->GetDoubleTemp(val::TMP_DIM_Y, 0), 560);
            EXPECT_DOUBLE_EQ(pack->GetDoubleTemp(val::TMP_DIM_Z, 0), 100);
            EXPECT_TRUE(pack->IfIsKey(FinishKey(finish::SOCKELVARIANTE)));
            expected.push_back(std::to_string(PACK_MAIN + size) + "|" + std::to_string(PACK_SUB + size));
        }
        // the packs and nothing else are priced: not the plinth article
        EXPECT_EQ(PairsOfKind(plinth, pelvok::kind::SURCHARGE), expected);
        // Pricing packs instead of the plinth article must not raise the missing-size conflict.
        EXPECT_FALSE(HasConflict(plinth, keys::SOCKEL_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    }
}

TEST_F(PlinthTest, CastorsIncludedInTheArticleAreNotSoldAgain) {
    struct Case {
        const char* info;  // article info column 24 of the plinth article, "" none
        bool packs;
    } cases[] = {{"", true}, {"4", true}, {"8", false}, {"12", false}, {"123", true}, {"1 2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Reset because each case loads a different article info table.
        pelvok_test::ResetHost();
        std::string info = "manufacturer;model;article;column;value\n";
        // The row is for SR, the any-size article that a Rollen_klein plinth finds.
        if (*c.info) info += std::string("pelvok;M1;SR;24;") + c.info + "\n";
        LoadCatalogue(Catalogue(info));
        CPO_QZ* cabinet = Cabinet(1, 0, 900, "Rollen_klein", {271.5, 571.5});  // 8 castors
        CPO_QZ* plinth = Plinth({cabinet});
        RunTwiceSame(plinth);
        // Among these values, only 8 and 12 make the test expect the packs to go and SR to be
        // priced instead. Empty, 4, 123 and "1 2" keep the packs.
        EXPECT_EQ(Pack(plinth, 8) != nullptr, c.packs);
        const CPO_QZ* article = plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB);
        ASSERT_EQ(article != nullptr, !c.packs);
        if (article) {
            EXPECT_EQ(article->GetStringTemp(val::TMP_ARTICLE, ""), "SR");
        }
    }
}

TEST_F(PlinthTest, CastorsAreCountedWhereNoPlateIsDrawn) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet(1, 0, 1200, "Rollen_gross", {371.5, 771.5, 871.5});  // 10 castors
    CPO_QZ* plinth = Plinth({cabinet});
    RunTwiceSame(plinth);
    // Rollen_gross has no ctp sizes, so no plate is drawn. Its castors are still counted into a
    // pack of 10 with its own article, ROLLE-G.
    EXPECT_EQ(plinth->GetChildAt(OWNER_PLATE_MAIN, OWNER_PLATE_SUB), nullptr);
    EXPECT_EQ(plinth->GetChildAt(MIDDLE_PLATE_MAIN + 1, MIDDLE_PLATE_SUB), nullptr);
    // Only the plinth's own assembly remains.
    EXPECT_EQ(PairsOfKind(plinth, pelvok::kind::ASSEMBLY), std::vector<std::string>{"6844|545"});
    ASSERT_NE(Pack(plinth, 10), nullptr);
    EXPECT_EQ(Pack(plinth, 10)->GetStringTemp(val::TMP_ARTICLE, ""), "ROLLE-G");
    EXPECT_EQ(PairsOfKind(plinth, pelvok::kind::SURCHARGE).size(), 1u);
}

TEST_F(PlinthTest, CastorPacksFollowAChangeOfTheRow) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet(1, 0, 1200, "Rollen_klein", {371.5, 771.5, 871.5});
    CPO_QZ* plinth = Plinth({cabinet});
    Run(plinth);
    ASSERT_NE(Pack(plinth, 10), nullptr);
    // With one middle side instead of three, the pack of 10 gives way to a pack of 6, and the
    // second middle-side plate goes too.
    cabinet->F_SL(feat::ANZAHL_MITTELSEITEN_L, 1);
    RunTwiceSame(plinth);
    EXPECT_EQ(Pack(plinth, 10), nullptr);
    ASSERT_NE(Pack(plinth, 6), nullptr);
    EXPECT_EQ(plinth->GetChildAt(MIDDLE_PLATE_MAIN + 2, MIDDLE_PLATE_SUB), nullptr);
    // another variant: the packs go, the plinth article is priced
    SetFinish(cabinet, finish::SOCKELVARIANTE, "Standard");
    // Standard has no castors, so the packs go and the plinth article comes back.
    RunTwiceSame(plinth);
    EXPECT_EQ(Pack(plinth, 6), nullptr);
    EXPECT_NE(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
}

// ---------------------------------------------------------------------------
// Article, price group and colour

TEST_F(PlinthTest, OneArticleOverTheRowWithPriceGroupAndColourSurcharge) {
    LoadCatalogue(Catalogue());
    CPO_QZ* a = Cabinet(1, 0, 1000, "Standard");
    CPO_QZ* b = Cabinet(2, 1000, 1200, "Standard");
    // Only a's colour is set; the plinth takes its finishes from the first owner.
    SetFinish(a, finish::SOCKELFARBE, "Eiche");
    CPO_QZ* plinth = Plinth({a, b});
    RunTwiceSame(plinth);
    const CPO_QZ* s = plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB);
    ASSERT_NE(s, nullptr);
    // 2200 long, 580 - 20 deep
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "S-LANG");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 2200);
    // Eiche under 503 is Holz, and Standard with Holz has price group 3 and colour surcharge
    // FARBE-HOLZ.
    EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, -1), 3);
    const CPO_QZ* colour = plinth->GetChildAt(COLOUR_MAIN, COLOUR_SUB);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetStringTemp(val::TMP_ARTICLE, ""), "FARBE-HOLZ");
    // The colour surcharge points at the article surcharge through FRONT_SURCHARGE_GUID.
    EXPECT_EQ(colour->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), s->GetGUID());
    EXPECT_EQ(plinth->GetStringLocal(val::MODEL, ""), "M1");
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELVARIANTE), ""), "Standard");
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Eiche");

    // a colour of another family: no price group, no colour surcharge
    SetFinish(a, finish::SOCKELFARBE, "Weiss");
    // Weiss is Lack, which has neither a price group nor a surcharge row under Standard, so both
    // go on the rerun.
    RunTwiceSame(plinth);
    ASSERT_NE(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_FALSE(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB)->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_EQ(plinth->GetChildAt(COLOUR_MAIN, COLOUR_SUB), nullptr);
}

TEST_F(PlinthTest, MissingArticleOrNoArticleNeeded) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* variant;
        double width;
        bool conflict;
    } cases[] = {
        {"Standard", 1000, false},
        {"Standard", 4500, true},  // no article that long
        {"Unbekannt", 1000, true},
        {"Ohne", 1000, false},  // sold with the cabinet
    };
    // 4500 is beyond S-LANG's 4000 and Unbekannt has no article row, so both give
    // SOCKEL_IN_DIESEM_MASS_NICHT_VERFUEGBAR and never ARTIKELNICHTGEFUNDEN. The Ohne row with
    // AUFPREIS_NOTWENDIG_L 0 needs no surcharge and raises no conflict.
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + std::to_string(c.width));
        CPO_QZ* cabinet = Cabinet(++main, 0, c.width, c.variant);
        CPO_QZ* plinth = Plinth({cabinet}, main);
        RunTwiceSame(plinth);
        EXPECT_EQ(HasConflict(plinth, keys::SOCKEL_IN_DIESEM_MASS_NICHT_VERFUEGBAR), c.conflict);
        EXPECT_FALSE(HasConflict(plinth, keys::ARTIKELNICHTGEFUNDEN));
        // A surcharge is expected only when there is no conflict and the variant is not Ohne.
        const bool priced = !c.conflict && std::string(c.variant) != "Ohne";
        EXPECT_EQ(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB) != nullptr, priced);
        // the plinth is built in any case
        EXPECT_EQ(AssemblyName(plinth, PLINTH_MAIN, PLINTH_SUB), c.variant);
    }
}

TEST_F(PlinthTest, ColourReferencesBecomeTheCabinetsFinish) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* choice;
        const char* colour;          // the plinth's finish 503 after the run
        const char* colourArticle;   // colour surcharge, "" none
        long priceGroup;             // -1 none
        bool outerSurcharge;
    } cases[] = {
        {"Eiche", "Eiche", "FARBE-HOLZ", 3, false},
        {"Korpusfarbe", "Weiss", "FARBE-MOEBEL", -1, false},
        {"Regalfarbe", "Buche", "FARBE-MOEBEL", -1, false},
        {"Moebelfarbe", "Eiche", "FARBE-MOEBEL", -1, false},
        // the outer-side colour prices by the outer-side family
        {"Aussenseitenfarbe", "Eiche", "FARBE-MOEBEL", 5, true},
    };
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        CPO_QZ* cabinet = Cabinet(++main, 0, 1000, "Standard");
        // The choice goes on the cabinet's plinth colour, with outer Eiche, carcase Weiss and
        // REGALFARBE_SOCKEL Buche to settle against.
        SetFinish(cabinet, finish::SOCKELFARBE, c.choice);
        SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Eiche");
        SetFinish(cabinet, finish::KORPUSFARBE, "Weiss");
        SetFinish(cabinet, finish::REGALFARBE_SOCKEL, "Buche");
        CPO_QZ* plinth = Plinth({cabinet}, main);
        RunTwiceSame(plinth);
        // A reference is replaced on the plinth by the colour it settles to, so Korpusfarbe leaves
        // Weiss.
        EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), c.colour);
        const CPO_QZ* s = plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB);
        ASSERT_NE(s, nullptr);
        // A direct colour is priced by its family: Eiche is Holz, group 3. References other than
        // Aussenseitenfarbe take the Moebelfarbe surcharge and no price group. Aussenseitenfarbe
        // takes group 5 from Furnier, the 500 family of Eiche, and an extra AUSSEN-FURNIER
        // surcharge linked to the cabinet.
        EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, -1), c.priceGroup);
        const CPO_QZ* colour = plinth->GetChildAt(COLOUR_MAIN, COLOUR_SUB);
        EXPECT_EQ(colour ? colour->GetStringTemp(val::TMP_ARTICLE, "") : "", c.colourArticle);
        const CPO_QZ* outer = plinth->GetChildAt(OUTER_COLOUR_MAIN, OUTER_COLOUR_SUB);
        ASSERT_EQ(outer != nullptr, c.outerSurcharge);
        if (outer) {
            EXPECT_EQ(outer->GetStringTemp(val::TMP_ARTICLE, ""), "AUSSEN-FURNIER");
            EXPECT_EQ(outer->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), cabinet->GetGUID());
        }
        EXPECT_TRUE(plinth->RedBoxGetEntries().empty()) << plinth->RedBoxGetEntries().front();
    }
}

TEST_F(PlinthTest, AnOuterSideColourThatCannotBeSettledLeavesNothingPriced) {
    LoadCatalogue(Catalogue());
    // Feet and a middle side make sure there are children to lose when the colour cannot be
    // settled.
    CPO_QZ* cabinet = Cabinet(1, 0, 1000, "Fuesse", {471.5});
    SetFinish(cabinet, finish::SOCKELFARBE, "Eiche");
    CPO_QZ* plinth = Plinth({cabinet});
    Run(plinth);
    ASSERT_NE(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    ASSERT_NE(plinth->GetChildAt(FEET_MAIN, FEET_SUB), nullptr);

    // outer-side colour named as the carcase colour, and no outer side to ask
    SetFinish(cabinet, finish::SOCKELFARBE, "Aussenseitenfarbe");
    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Korpusfarbe");
    // Unsettled, every child goes, feet and article included, and FARBE_NICHT_MOEGLICH is raised.
    RunTwiceSame(plinth);
    EXPECT_EQ(plinth->GetChildCount(), 0);
    EXPECT_TRUE(HasConflict(plinth, keys::FARBE_NICHT_MOEGLICH));

    // an outer side under the cabinet settles it again
    CPO_QZ* side = GetQzMc()->CreateOrGetChildLO(84635, 849, cabinet, cls::C_RV_AUSSENSEITE, "pelvok", nullptr);
    // This side hangs directly under the cabinet, with no level between.
    ASSERT_NE(side, nullptr);
    SetFinish(side, finish::AUSSENSEITENFARBE, "Eiche");
    RunTwiceSame(plinth);
    EXPECT_FALSE(HasConflict(plinth, keys::FARBE_NICHT_MOEGLICH));
    // Settled again, the plinth takes the side's Eiche, and the article and outer-side surcharges
    // return.
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Eiche");
    EXPECT_NE(plinth->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_NE(plinth->GetChildAt(OUTER_COLOUR_MAIN, OUTER_COLOUR_SUB), nullptr);
}

// ---------------------------------------------------------------------------
// Conflicts

TEST_F(PlinthTest, VariantColourAndLengthConflicts) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* variant;
        const char* colour;
        double width;
        std::vector<std::string> conflicts;
    } cases[] = {
        {"Standard", "Eiche", 1000, {}},
        {"Verboten", "Eiche", 1000, {keys::SOCKELVARIANTE_NICHT_MOEGLICH}},
        {"Standard", "Hochglanz", 1000, {keys::OBERFLAECHE_BEI_DIESER_SOCKELVARIANTE_NICHT_MOEGLICH}},
        {"Standard", "Hochglanz", 1500, {keys::OBERFLAECHE_BEI_DIESER_SOCKELVARIANTE_NICHT_MOEGLICH}},
        {"Standard", "Hochglanz", 1600,
         {keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR, keys::OBERFLAECHE_BEI_DIESER_SOCKELVARIANTE_NICHT_MOEGLICH}},
        // no coating maximum for this family
        {"Standard", "Eiche", 3000, {}},
    };
    // Verboten is barred by SOCKEL_NICHT_MOEGLICH_L. Hochglanz is Lack_hg, barred for Standard by
    // AUSFUEHRUNG_NICHT_MOEGLICH_L at any length, and its coating maximum of 1500 adds the length
    // conflict only above 1500. Eiche is Holz, which has no maximum.
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.colour + " " + std::to_string(c.width));
        CPO_QZ* cabinet = Cabinet(++main, 0, c.width, c.variant);
        SetFinish(cabinet, finish::SOCKELFARBE, c.colour);
        CPO_QZ* plinth = Plinth({cabinet}, main);
        RunTwiceSame(plinth);
        // The entries are compared as a whole vector, so order matters: the length conflict is
        // expected before the surface conflict.
        EXPECT_EQ(plinth->RedBoxGetEntries(), c.conflicts);
    }
}

}  // namespace
