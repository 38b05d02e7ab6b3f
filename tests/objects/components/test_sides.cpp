// Outer side, middle side and plinth components: assemblies, colours, the
// corner-side article, conflicts and repeated runs. The sides hang under real
// pieces at the pairs the wardrobes use and carry the values a wardrobe writes.
#include <string>
#include <vector>

#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace val = pelvok::val;

namespace {

constexpr long MODEL_NR = 3000;  // finish keys are MODEL_NR + finish number

// Child pairs of the components as the cabinets and the classes use them.
constexpr long LEFT_SIDE_MAIN = 84635, LEFT_SIDE_SUB = 849;
// Left and right sides sit at different pairs, and the OuterSide helper chooses between them by
// direction.
constexpr long RIGHT_SIDE_MAIN = 84636, RIGHT_SIDE_SUB = 850;
constexpr long MIDDLE_SIDE_MAIN = 84634, MIDDLE_SIDE_SUB = 848;
constexpr long PLINTH_MAIN = 500, PLINTH_SUB = 1;
// These are the pairs where each component keeps its assembly. ARTICLE_MAIN/SUB is where the
// corner-side surcharge appears.
constexpr long SIDE_BG_MAIN = 87845, SIDE_BG_SUB = 5145;
constexpr long ARTICLE_MAIN = 846465, ARTICLE_SUB = 555;
constexpr long MIDDLE_BG_MAIN = 874654, MIDDLE_BG_SUB = 5512;
constexpr long PLINTH_BG_MAIN = 8745, PLINTH_BG_SUB = 12;
// The developer child of the plinth is expected at PLINTH_BG_SUB plus this offset.
constexpr long DEV_SUB_OFFSET = 987654;

// The DA_MODELL_NR_L value of 3000 here equals MODEL_NR, which FinishKey below adds to every
// finish number.
const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
const std::string kArticleHeader =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
// A side of 19 x 600 x 2200 of the plain type and of a named assembly type.
const std::string kArticles = kArticleHeader +
                              "pelvok;M1;0;Aussenseite;;;;;*;;;;;;;19;19;600;600;2200;2200;AS-600\n"
                              "pelvok;M1;0;Seite_Rechts;;;;;*;;;;;;;19;19;600;600;2200;2200;ASR-600\n";
// This row is what puts a finish key on the AS-600 surcharge; the corner-side article test checks
// that key.
const std::string kPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;AS-600;508\n";
// Eiche_Dekor is the only colour in the Dekor family. Together with the ctp row for Schraeg, it is
// what makes the bevelled-front conflict appear.
const std::string kFamilies = "manufacturer;model;finish;text;family\npelvok;*;500;Eiche_Dekor;Dekor\n";
const std::string kCtp = "manufacturer;model;entry;part;column;value\npelvok;*;Schraeg;Dekor;REDBOX_ERZEUGEN_L;1\n";

// Passing only kArticleHeader gives a catalogue with no article rows, so every article lookup
// fails.
Files Catalogue(const std::string& articles = kArticles) {
    return Files{{"prog_info.csv", kProgInfo},   {"articles.csv", articles}, {"property_keys.csv", kPropertyKeys},
                 {"families.csv", kFamilies}, {"ctp.csv", kCtp}};
}

long FinishKey(long number) { return MODEL_NR + number; }

// A missing child or a child of another class returns "<no assembly>". A comparison then fails
// with a readable value instead of dereferencing null.
std::string AssemblyName(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* bg = owner->GetChildAt(main, sub);
    if (bg == nullptr || bg->GetClassId() != pelvok::kind::ASSEMBLY) return "<no assembly>";
    return bg->GetStringLocal(val::ASSEMBLY_NAME, "");
}

class SidesTest : public DaUtilTest {
protected:
    // A placed cabinet of model M1, 1000 x 600 x 2200.
    static CPO_QZ* Cabinet(long classId = cls::C_PO_DREHTUERENSCHRANK) {
        // Each call places a new piece, so tests that loop call it once per case.
        CPO_QZ* c = QzHost::Instance().PlacePiece(classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(c, nullptr);
        c->AddString(val::MODEL, "M1", true);
        c->SetDim(1000, 600, 2200);
        return c;
    }
    static CPO_QZ* Component(CPO_QZ* parent, long main, long sub, long classId) {
        // This returns the child at the pair, creating it if absent. The class check catches a
        // pair already held by another class.
        CPO_QZ* c = GetQzMc()->CreateOrGetChildLO(main, sub, parent, classId, pelvok::names::MANUFACTURER, nullptr);
        EXPECT_NE(c, nullptr);
        EXPECT_EQ(c->GetClassId(), classId);
        return c;
    }
    // An outer side as the wardrobe builds it: 19 wide, the cabinet's depth and height.
    static CPO_QZ* OuterSide(CPO_QZ* cabinet, const std::string& direction) {
        // Only the exact text "_Rechts" selects the right pair. "_Links" and "" both use the left
        // pair.
        const bool right = direction == "_Rechts";
        CPO_QZ* s = Component(cabinet, right ? RIGHT_SIDE_MAIN : LEFT_SIDE_MAIN, right ? RIGHT_SIDE_SUB : LEFT_SIDE_SUB,
                              cls::C_RV_AUSSENSEITE);
        s->SetDim(19, cabinet->GetDimY(), cabinet->GetDimZ());
        // The side is placed outside the carcase, at x = 1000 on the right and x = -19 on the left
        // of the 1000-wide cabinet.
        s->SetPos(right ? cabinet->GetDimX() : -19, 0, 0);
        // An empty direction writes nothing, which lets the assembly name decide the side.
        if (!direction.empty()) s->F_SS(feat::AUSSENSEITE_RICHTUNG_S, direction);
        return s;
    }
    static void SetFinish(CPO_QZ* obj, long number, const std::string& text) {
        obj->AddString(FinishKey(number), text, true);
    }
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    // Runs twice and checks the second run changes nothing.
    static void RunTwiceSame(CPO_QZ* obj) {
        // SecondRunChanges returns "" when the second run changes nothing. On failure the object's
        // dump is printed.
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
};

// ---------------------------------------------------------------------------
// Outer side

TEST_F(SidesTest, OuterSideConstructorCarriesItsClassIdAsKey) {
    CPO_QZ* side = OuterSide(Cabinet(), "_Links");
    // The outer side holds its own class id as a key. The middle side, checked next, does not.
    EXPECT_TRUE(side->IfIsKey(cls::C_RV_AUSSENSEITE));
    EXPECT_EQ(side->GetTypeText(), "PELVOK_C_RV_AUSSENSEITE");
    CPO_QZ* middle = Component(Cabinet(), MIDDLE_SIDE_MAIN, MIDDLE_SIDE_SUB, cls::C_RV_MITTELSEITE);
    EXPECT_FALSE(middle->IfIsKey(cls::C_RV_MITTELSEITE));
}

TEST_F(SidesTest, OuterSideAssemblyNameFollowsDirectionCornerAndLighting) {
    LoadCatalogue(Catalogue());
    struct Case {
        long cabinetClass;
        const char* direction;  // "" = none written
        const char* bgName;     // value 14099 on the side, "" = none
        const char* expected;
    } cases[] = {
        {cls::C_PO_DREHTUERENSCHRANK, "_Rechts", "", "Grafik_Aussenseite_LED"},
        {cls::C_PO_DREHTUERENSCHRANK, "_Links", "", "Grafik_Aussenseite"},
        // no direction: the assembly name's ending decides
        {cls::C_PO_DREHTUERENSCHRANK, "", "Seite_Rechts", "Grafik_Seite_Rechts_LED"},
        {cls::C_PO_DREHTUERENSCHRANK, "", "Rechts", "Grafik_Rechts"},
        {cls::C_PO_DREHTUERENSCHRANK, "", "Seite_Links", "Grafik_Seite_Links"},
        // a written left direction does not stop the name from making a right side
        {cls::C_PO_DREHTUERENSCHRANK, "_Links", "Seite_Rechts", "Grafik_Seite_Rechts_LED"},
        {cls::C_PO_DREHTUERENSCHRANK_ECK, "_Rechts", "", "Grafik_Aussenseite_Eck_LED"},
        {cls::C_PO_DREHTUERENSCHRANK_ECK, "_Links", "", "Grafik_Aussenseite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + "|" + c.bgName + "|" + std::to_string(c.cabinetClass));
        CPO_QZ* cabinet = Cabinet(c.cabinetClass);
        // the side lighting option lives on the cabinet and reaches the side
        cabinet->F_SS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "_LED");
        CPO_QZ* side = OuterSide(cabinet, c.direction);
        // An empty bgName leaves COMPONENT_BG_NAME unwritten on the side.
        if (*c.bgName) side->AddString(val::COMPONENT_BG_NAME, c.bgName, true);
        Run(side);
        EXPECT_EQ(AssemblyName(side, SIDE_BG_MAIN, SIDE_BG_SUB), c.expected);
    }
}

TEST_F(SidesTest, OuterSideTakesTheCabinetsOuterSideColour) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet();
    SetFinish(cabinet, finish::KORPUSFARBE, "Weiss");
    CPO_QZ* side = OuterSide(cabinet, "_Links");
    // Mark 0 keeps this side from making its corner-side article, so only the colour is under
    // test.
    side->AddLong(val::CORNER_SIDE_ARTICLE, 0);

    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Eiche");
    // The outer-side colour is settled into the side's own string.
    RunTwiceSame(side);
    EXPECT_EQ(side->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Eiche");

    // "Korpusfarbe" stands for the carcase colour the side inherits
    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Korpusfarbe");
    RunTwiceSame(side);
    // Worked example: "Korpusfarbe" on the cabinet resolves to the cabinet's KORPUSFARBE, so the
    // side stores "Weiss".
    EXPECT_EQ(side->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Weiss");

    // a carcase colour of the side's own wins over the cabinet's
    SetFinish(side, finish::KORPUSFARBE, "Grau");
    Run(side);
    EXPECT_EQ(side->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Grau");

    // and a later choice on the cabinet replaces the earlier one
    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Nussbaum");
    Run(side);
    // The settled "Grau" does not stick; the next run writes the cabinet's new choice over it.
    EXPECT_EQ(side->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Nussbaum");
}

TEST_F(SidesTest, CornerSideArticleIsASurchargeWithTheSidesSizes) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet();
    // Default size 19 x 600 x 2200 matches the AS-600 row exactly. That gives a surcharge with
    // count 1, surcharge type 0, the side's three sizes and no conflict.
    CPO_QZ* side = OuterSide(cabinet, "_Rechts");  // no 22001019 anywhere: default 1
    RunTwiceSame(side);
    CPO_QZ* s = side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), pelvok::kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "AS-600");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);
    EXPECT_EQ(s->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 19);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 600);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 2200);
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::FRONTFARBE)));  // property keys of the article
    EXPECT_TRUE(side->RedBoxGetEntries().empty());

    // the assembly name picks the article type
    side->AddString(val::COMPONENT_BG_NAME, "Seite_Rechts", true);
    Run(side);
    ASSERT_NE(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    // "Seite_Rechts" matches the t1 column of ASR-600, so the named type replaces the plain one.
    EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB)->GetStringTemp(val::TMP_ARTICLE, ""), "ASR-600");
}

TEST_F(SidesTest, CornerSideArticleOnlyWhenTheMarkIsOne) {
    // With no article rows, every lookup fails. A failed lookup shows as the INNENEINTEILUNG
    // conflict, never as ARTIKELNICHTGEFUNDEN, so the conflict tells whether a lookup ran.
    LoadCatalogue(Catalogue(kArticleHeader));  // no article at all
    struct Case {
        const char* where;  // "side", "cabinet" or "" (not written)
        long value;
        bool looksUp;
    } cases[] = {{"", 0, true}, {"side", 1, true}, {"side", 0, false}, {"cabinet", 0, false}, {"side", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + "=" + std::to_string(c.value));
        CPO_QZ* cabinet = Cabinet();
        CPO_QZ* side = OuterSide(cabinet, "_Rechts");
        if (std::string(c.where) == "side") side->AddLong(val::CORNER_SIDE_ARTICLE, c.value);
        if (std::string(c.where) == "cabinet") cabinet->AddLong(val::CORNER_SIDE_ARTICLE, c.value);
        RunTwiceSame(side);
        EXPECT_EQ(HasConflict(side, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), c.looksUp);
        EXPECT_FALSE(HasConflict(side, keys::ARTIKELNICHTGEFUNDEN));
        // No child appears in any case, since there is no article to find.
        EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    }
}

TEST_F(SidesTest, SurchargeGoesWhenTheSideIsNoLongerSoldOnItsOwn) {
    LoadCatalogue(Catalogue());
    CPO_QZ* side = OuterSide(Cabinet(), "_Rechts");
    Run(side);
    ASSERT_NE(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    // Mark 0 removes a surcharge that already exists and leaves no conflict.
    side->AddLong(val::CORNER_SIDE_ARTICLE, 0);
    Run(side);
    EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_TRUE(side->RedBoxGetEntries().empty());
    // a size without an article: the surcharge goes and the conflict comes
    side->AddLong(val::CORNER_SIDE_ARTICLE, 1);
    Run(side);
    ASSERT_NE(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    side->SetDimZ(2100);
    Run(side);
    // Worked example: a height of 2100 is outside the row's hmin/hmax of 2200 to 2200, so the
    // lookup fails. The surcharge is removed and the conflict is raised.
    EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_TRUE(HasConflict(side, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
}

TEST_F(SidesTest, CornerRightSideLooksUpWithWidthAndDepthSwapped) {
    // only a 600 wide, 19 deep article exists
    LoadCatalogue(Catalogue(kArticleHeader + "pelvok;M1;0;Aussenseite;;;;;*;;;;;;;600;600;19;19;2200;2200;ASE-600\n"));
    CPO_QZ* side = OuterSide(Cabinet(cls::C_PO_DREHTUERENSCHRANK_ECK), "_Rechts");
    Run(side);
    // A side measuring 19 x 600 does not match wmin 600 and dmin 19 without the flag.
    EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_TRUE(HasConflict(side, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR));

    // With the flag the lookup uses width 600 and depth 19, which matches ASE-600. The surcharge
    // still records X 19 and Y 600.
    side->F_SL(feat::AUSSENSEITE_ECK_RECHTS_L, 1);
    RunTwiceSame(side);
    CPO_QZ* s = side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "ASE-600");
    // the surcharge keeps the side's own X, Y, Z
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 19);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 600);
    EXPECT_TRUE(side->RedBoxGetEntries().empty());
}

TEST_F(SidesTest, MiddleConstructionBottomAddsNoSurchargeAndNoConflict) {
    for (const bool articleExists : {true, false}) {
        SCOPED_TRACE(articleExists);
        // The host is reset each pass, so the second catalogue fully replaces the first.
        pelvok_test::ResetHost();
        LoadCatalogue(articleExists ? Catalogue() : Catalogue(kArticleHeader));
        CPO_QZ* cabinet = Cabinet();
        CPO_QZ* side = OuterSide(cabinet, "_Rechts");
        Run(side);
        EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB) != nullptr, articleExists);
        EXPECT_EQ(HasConflict(side, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), !articleExists);
        // the mark is inherited from above
        cabinet->AddLong(val::MIDDLE_CONSTRUCTION_BOTTOM, 1);
        RunTwiceSame(side);
        EXPECT_EQ(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
        EXPECT_TRUE(side->RedBoxGetEntries().empty());
    }
}

TEST_F(SidesTest, DecorOnBevelledFrontVariantIsAConflict) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* cabinetColour;
        const char* carcaseColour;
        const char* frontVariant;
        bool conflict;
    } cases[] = {
        {"Eiche_Dekor", "Weiss", "Schraeg", true},
        {"Korpusfarbe", "Eiche_Dekor", "Schraeg", true},  // the settled colour counts
        {"Eiche_Dekor", "Weiss", "Gerade", false},
        {"Eiche_Dekor", "Weiss", "", false},
        {"Weiss", "Eiche_Dekor", "Schraeg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cabinetColour) + "|" + c.frontVariant);
        CPO_QZ* cabinet = Cabinet();
        SetFinish(cabinet, finish::AUSSENSEITENFARBE, c.cabinetColour);
        SetFinish(cabinet, finish::KORPUSFARBE, c.carcaseColour);
        if (*c.frontVariant) cabinet->F_SS(feat::FRONTVARIANTE_S, c.frontVariant);
        CPO_QZ* side = OuterSide(cabinet, "_Links");
        RunTwiceSame(side);
        EXPECT_EQ(HasConflict(side, keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR), c.conflict);
    }
}

TEST_F(SidesTest, OuterSideWithoutCabinetKeepsItsOwnColour) {
    LoadCatalogue(Catalogue());
    // The side hangs directly under the scene root at 7, 0, with no cabinet above it.
    CPO_QZ* side = GetQzMc()->CreateOrGetChildLO(7, 0, SceneRoot(), cls::C_RV_AUSSENSEITE,
                                                 pelvok::names::MANUFACTURER, nullptr);
    ASSERT_NE(side, nullptr);
    side->AddString(val::MODEL, "M1", true);
    side->SetDim(19, 600, 2200);
    SetFinish(side, finish::AUSSENSEITENFARBE, "Korpusfarbe");
    EXPECT_NO_THROW(RunTwiceSame(side));
    // Without a cabinet, "Korpusfarbe" stays unresolved, while the plain assembly name and the
    // AS-600 surcharge still appear.
    EXPECT_EQ(side->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Korpusfarbe");
    EXPECT_EQ(AssemblyName(side, SIDE_BG_MAIN, SIDE_BG_SUB), "Grafik_Aussenseite");
    EXPECT_NE(side->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
}

TEST_F(SidesTest, RunsInsideTheFrameWithTheirOwnTraceLine) {
    CPO_QZ* cabinet = Cabinet();
    std::vector<CPO_QZ*> parts = {
        OuterSide(cabinet, "_Links"),
        Component(cabinet, MIDDLE_SIDE_MAIN, MIDDLE_SIDE_SUB, cls::C_RV_MITTELSEITE),
        Component(cabinet, PLINTH_MAIN, PLINTH_SUB, cls::C_RV_SOCKEL),
    };
    // Tracing is switched on for all three runs. The logs are cleared before each run, so lines[0]
    // is that part's first line.
    QzHost::Instance().SetTrace(true);
    std::vector<long> own;
    for (CPO_QZ* p : parts) {
        QzHost::Instance().Logs().Clear();
        Run(p);
        const auto& lines = QzHost::Instance().Logs().traceLines;
        // the class's own line first, then the base run's
        ASSERT_GE(lines.size(), 2u) << p->I(false);
        // The first line of each part is negative and differs from the second. Only neighbouring
        // parts are compared, so the first and third parts may share a line.
        EXPECT_LT(lines[0], 0);
        EXPECT_NE(lines[0], lines[1]);
        own.push_back(lines[0]);
    }
    EXPECT_NE(own[0], own[1]);
    EXPECT_NE(own[1], own[2]);
    EXPECT_TRUE(QzHost::Instance().Logs().errorReports.empty());
}

// ---------------------------------------------------------------------------
// Middle side

TEST_F(SidesTest, MiddleSideAssemblyTakesTheSlidingDoorLighting) {
    struct Case {
        long cabinetClass;
        const char* bgName;  // 14099 on the middle side
        const char* expected;
    } cases[] = {
        {cls::C_PO_DREHTUERENSCHRANK, "", "Grafik_Mittelseite"},
        {cls::C_PO_DREHTUERENSCHRANK, "_LED", "Grafik_Mittelseite_LED"},
        {cls::C_PO_SCHIEBETUERENSCHRANK, "", "Grafik_Mittelseite_Spot"},
        {cls::C_PO_SCHIEBETUERENSCHRANK, "_A", "Grafik_Mittelseite_A_Spot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cabinetClass) + "|" + c.bgName);
        CPO_QZ* cabinet = Cabinet(c.cabinetClass);
        cabinet->F_SS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "_Spot");
        CPO_QZ* middle = Component(cabinet, MIDDLE_SIDE_MAIN, MIDDLE_SIDE_SUB, cls::C_RV_MITTELSEITE);
        middle->SetDim(19, 600, 2200);
        if (*c.bgName) middle->AddString(val::COMPONENT_BG_NAME, c.bgName, true);
        RunTwiceSame(middle);
        EXPECT_EQ(AssemblyName(middle, MIDDLE_BG_MAIN, MIDDLE_BG_SUB), c.expected);
        EXPECT_TRUE(middle->RedBoxGetEntries().empty());
    }
}

TEST_F(SidesTest, MiddleSideLightingFollowsTheCabinetFromRunToRun) {
    CPO_QZ* cabinet = Cabinet(cls::C_PO_SCHIEBETUERENSCHRANK);
    CPO_QZ* middle = Component(cabinet, MIDDLE_SIDE_MAIN, MIDDLE_SIDE_SUB, cls::C_RV_MITTELSEITE);
    cabinet->F_SS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "_Spot");
    Run(middle);
    EXPECT_EQ(AssemblyName(middle, MIDDLE_BG_MAIN, MIDDLE_BG_SUB), "Grafik_Mittelseite_Spot");
    cabinet->FeatureDelFeature(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S);
    // Once the cabinet feature is deleted, the next run drops _Spot, so the middle side keeps no
    // copy of the lighting.
    Run(middle);
    EXPECT_EQ(AssemblyName(middle, MIDDLE_BG_MAIN, MIDDLE_BG_SUB), "Grafik_Mittelseite");
}

// ---------------------------------------------------------------------------
// Plinth

TEST_F(SidesTest, PlinthSettlesAColourTheCabinetNamesByReference) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* cabinetPlinth;
        const char* outer;
        const char* carcase;
        const char* local;     // the plinth's own 503 afterwards, "" = none
        const char* effective; // inherited 503 of the plinth
    } cases[] = {
        {"Aussenseitenfarbe", "Eiche", "Weiss", "Eiche", "Eiche"},
        {"Korpusfarbe", "Eiche", "Weiss", "Weiss", "Weiss"},
        // an outer-side colour that is itself the carcase colour
        {"Aussenseitenfarbe", "Korpusfarbe", "Grau", "Grau", "Grau"},
        {"Schwarz", "Eiche", "Weiss", "", "Schwarz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cabinetPlinth);
        CPO_QZ* cabinet = Cabinet();
        SetFinish(cabinet, finish::SOCKELFARBE, c.cabinetPlinth);
        SetFinish(cabinet, finish::AUSSENSEITENFARBE, c.outer);
        SetFinish(cabinet, finish::KORPUSFARBE, c.carcase);
        CPO_QZ* plinth = Component(cabinet, PLINTH_MAIN, PLINTH_SUB, cls::C_RV_SOCKEL);
        RunTwiceSame(plinth);
        EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), c.local);
        EXPECT_EQ(plinth->ExistsStringLocal(FinishKey(finish::SOCKELFARBE)), *c.local != '\0');
        EXPECT_EQ(GetDaUtil()->GetAusfuehrung(plinth, finish::SOCKELFARBE, false), c.effective);
    }
}

TEST_F(SidesTest, PlinthDropsASettledColourWhenTheCabinetChoosesAnotherOne) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet();
    SetFinish(cabinet, finish::KORPUSFARBE, "Weiss");
    SetFinish(cabinet, finish::SOCKELFARBE, "Korpusfarbe");
    CPO_QZ* plinth = Component(cabinet, PLINTH_MAIN, PLINTH_SUB, cls::C_RV_SOCKEL);
    Run(plinth);
    ASSERT_EQ(GetDaUtil()->GetAusfuehrung(plinth, finish::SOCKELFARBE, false), "Weiss");

    // the user picks a plain colour on the cabinet: the old settled one must not hide it
    SetFinish(cabinet, finish::SOCKELFARBE, "Schwarz");
    RunTwiceSame(plinth);
    // A local "Weiss" left from the earlier run would shadow the cabinet's "Schwarz", so the run
    // deletes it.
    EXPECT_FALSE(plinth->ExistsStringLocal(FinishKey(finish::SOCKELFARBE)));
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(plinth, finish::SOCKELFARBE, false), "Schwarz");
    SetFinish(cabinet, finish::SOCKELFARBE, "Anthrazit");
    Run(plinth);
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(plinth, finish::SOCKELFARBE, false), "Anthrazit");

    // and back to the reference
    SetFinish(cabinet, finish::SOCKELFARBE, "Aussenseitenfarbe");
    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Eiche");
    Run(plinth);
    // Returning to a reference writes a settled value locally again.
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Eiche");
}

TEST_F(SidesTest, PlinthWithoutCabinetKeepsItsOwnColour) {
    LoadCatalogue(Catalogue());
    CPO_QZ* plinth =
        GetQzMc()->CreateOrGetChildLO(7, 0, SceneRoot(), cls::C_RV_SOCKEL, pelvok::names::MANUFACTURER, nullptr);
    ASSERT_NE(plinth, nullptr);
    plinth->AddString(val::MODEL, "M1", true);
    SetFinish(plinth, finish::SOCKELFARBE, "Schwarz");
    RunTwiceSame(plinth);
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Schwarz");
}

TEST_F(SidesTest, PlinthAssemblyIsTheInheritedNameOrAPlaceholder) {
    CPO_QZ* cabinet = Cabinet();
    CPO_QZ* plinth = Component(cabinet, PLINTH_MAIN, PLINTH_SUB, cls::C_RV_SOCKEL);
    plinth->SetDim(1000, 600, 30);
    Run(plinth);
    // no name: a plain placeholder and no conflict
    CPO_QZ* placeholder = plinth->GetChildAt(PLINTH_BG_MAIN, PLINTH_BG_SUB);
    ASSERT_NE(placeholder, nullptr);
    // With no name, the child is a placeholder, not an assembly, and raises no conflict.
    EXPECT_EQ(placeholder->GetClassId(), pelvok::kind::PLACEHOLDER);
    EXPECT_TRUE(plinth->RedBoxGetEntries().empty());

    cabinet->AddString(val::COMPONENT_BG_NAME, "Sockel_Standard", true);
    RunTwiceSame(plinth);
    EXPECT_EQ(AssemblyName(plinth, PLINTH_BG_MAIN, PLINTH_BG_SUB), "Sockel_Standard");
    // The named assembly takes the plinth's height of 30.
    EXPECT_DOUBLE_EQ(plinth->GetChildAt(PLINTH_BG_MAIN, PLINTH_BG_SUB)->GetDimZ(), 30);

    // with the developer switch the missing name is told in a developer child
    cabinet->DelString(val::COMPONENT_BG_NAME);
    QzHost::Instance().SetDeveloperMode(true);
    Run(plinth);
    // In developer mode the missing name is reported in a DEV_INFO child at the offset sub.
    CPO_QZ* dev = plinth->GetChildAt(PLINTH_BG_MAIN, PLINTH_BG_SUB + DEV_SUB_OFFSET);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->GetClassId(), pelvok::kind::DEV_INFO);
}

// ---------------------------------------------------------------------------
// A whole cabinet's components together

TEST_F(SidesTest, AllComponentsOfACabinetRunTwiceToTheSameTree) {
    LoadCatalogue(Catalogue());
    CPO_QZ* cabinet = Cabinet();
    // The chain resolves Korpusfarbe to Eiche_Dekor, and the plinth's Aussenseitenfarbe resolves
    // through the same chain.
    SetFinish(cabinet, finish::AUSSENSEITENFARBE, "Korpusfarbe");
    SetFinish(cabinet, finish::KORPUSFARBE, "Eiche_Dekor");
    SetFinish(cabinet, finish::SOCKELFARBE, "Aussenseitenfarbe");
    cabinet->F_SS(feat::FRONTVARIANTE_S, "Schraeg");
    CPO_QZ* left = OuterSide(cabinet, "_Links");
    left->AddLong(val::CORNER_SIDE_ARTICLE, 0);
    CPO_QZ* right = OuterSide(cabinet, "_Rechts");
    CPO_QZ* middle = Component(cabinet, MIDDLE_SIDE_MAIN, MIDDLE_SIDE_SUB, cls::C_RV_MITTELSEITE);
    CPO_QZ* plinth = Component(cabinet, PLINTH_MAIN, PLINTH_SUB, cls::C_RV_SOCKEL);
    // All four parts run inside one lambda, so the second pass must leave the whole tree
    // unchanged, not just each part on its own.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] {
                  for (CPO_QZ* p : {left, right, middle, plinth}) Run(p);
              }),
              "");

    EXPECT_EQ(left->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_NE(right->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    // Both sides inherit Eiche_Dekor and Schraeg, so mark 0 on the left side does not prevent the
    // decor conflict.
    EXPECT_TRUE(HasConflict(left, keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR));
    EXPECT_TRUE(HasConflict(right, keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR));
    EXPECT_EQ(plinth->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Eiche_Dekor");
}

TEST_F(SidesTest, FreeStandingWardrobeSellsOnlyItsRightOuterSide) {
    LoadCatalogue(Catalogue());
    CPO_QZ* wardrobe = Cabinet();
    SetFinish(wardrobe, finish::AUSSENSEITENFARBE, "Eiche");
    // Running the wardrobe itself creates both sides at their pairs, with no OuterSide call.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(wardrobe); }), "");

    CPO_QZ* left = wardrobe->GetChildAt(LEFT_SIDE_MAIN, LEFT_SIDE_SUB);
    CPO_QZ* right = wardrobe->GetChildAt(RIGHT_SIDE_MAIN, RIGHT_SIDE_SUB);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Only the right side carries AS-600. The left has no surcharge and no conflict, and neither
    // name gets a lighting suffix because the cabinet sets none.
    EXPECT_EQ(left->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_TRUE(left->RedBoxGetEntries().empty());
    ASSERT_NE(right->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB), nullptr);
    EXPECT_EQ(right->GetChildAt(ARTICLE_MAIN, ARTICLE_SUB)->GetStringTemp(val::TMP_ARTICLE, ""), "AS-600");
    EXPECT_EQ(AssemblyName(left, SIDE_BG_MAIN, SIDE_BG_SUB), "Grafik_Aussenseite");
    EXPECT_EQ(AssemblyName(right, SIDE_BG_MAIN, SIDE_BG_SUB), "Grafik_Aussenseite");
    EXPECT_EQ(right->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Eiche");
}

}  // namespace
