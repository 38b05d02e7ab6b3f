// Front areas: the graphic variants and the drawers-only flag the hinged-door
// and drawer area tells its fittings; the sliding-door area's front type,
// running direction, assembly, article, lowest price group with its colour
// contrasts, decor check and what it leaves behind when the article or the
// price groups go.
#include <map>
#include <string>
#include <vector>

#include "compartment_fixture.h"

using namespace compartment_test;
namespace mark = pelvok::mark;

namespace {

// Feature names the tests read by their string: the hinged area writes its variant suffixes into
// ZUSATZ and ZUSATZ_TIEFE, the sliding area its type into FRONTTYP, and the cabinet carries
// LAUFRICHTUNG, as the checks below read it there.
const std::string ZUSATZ = "PELVOK_FRONT_FITTING_ZUSATZ_S";
const std::string ZUSATZ_TIEFE = "PELVOK_FRONT_FITTING_ZUSATZ_TIEFE_S";
const std::string LAUFRICHTUNG = "PELVOK_SCHIEBETUER_LAUFRICHTUNG_S";
const std::string FRONTTYP = "PELVOK_FRONTTYP_S";

constexpr long AREA_MAIN = 10;
// The front surcharge is looked up at this child pair of the area. The contrast surcharge of door
// n sits at CONTRAST_MAIN + n and CONTRAST_SUB + n, so door 2's is at 6758 and 346.
constexpr long FRONT_SURCHARGE_MAIN = 5546, FRONT_SURCHARGE_SUB = 66;
constexpr long CONTRAST_MAIN = 6756, CONTRAST_SUB = 344;

const long FRONT_COLOUR = FinishKey(finish::FRONTFARBE);
const long RUNNING_DIRECTION = FinishKey(522);

std::map<std::string, std::string> Catalogue() {
    std::map<std::string, std::string> f;
    f["prog_info.csv"] = PROG_INFO;
    // The depth row sets the border of the shallow test, where 349 counts as shallow and 350 does
    // not; the height row sets the limit of the drawers-only test, where an area of 1200 qualifies
    // and one of 1000 does not.
    f["ctp.csv"] = CTP_HEADER +
                   "pelvok;*;Schubkasten;MindesttiefeKorpus;DIMY_D;350\n"
                   "pelvok;*;FittingVollfleachigSchubkasten;AbDemZusatzBoden;DIMZ_D;1000\n"
                   // the two-door left-running assembly has a suffix of its own
                   "pelvok;*;SZ2;ST1_Links;BG_ZUSATZ_S;_L\n"
                   "pelvok;*;SZ2;STB1_Links;BG_ZUSATZ_S;_LB\n"
                   // a veneer decor is ruled out on the bevelled variant
                   "pelvok;*;STB1;Furnier;REDBOX_ERZEUGEN_L;1\n";
    // Each article row is matched by the variant and direction, giving SF-ST1-L, SF-ST1 or
    // SF-STB1-L. No row names ST9, so that variant finds no article in the last sliding test.
    f["articles.csv"] = ARTICLE_HEADER + Article("ST1", "Links", "*", "*", "*", "SF-ST1-L") +
                        Article("ST1", "\"\"", "*", "*", "*", "SF-ST1") +
                        Article("STB1", "Links", "*", "*", "*", "SF-STB1-L");
    // Rot and Blau have no row, so doors in those colours carry no group. White with oak or walnut
    // gives a lowest group of 3, and oak with walnut gives 5.
    f["price_groups.csv"] =
        "manufacturer;model;colour;group\n"
        "pelvok;*;Weiss;3\npelvok;*;Eiche;5\npelvok;*;Nuss;5\npelvok;*;3-5;8\n";
    // Eiche falls in the Furnier family and Weiss in Lack; with the STB1 row in ctp.csv, only an
    // Eiche decor on STB1 raises the decor conflict.
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\n";
    // These texts appear in the surcharge's order texts, e.g. "Schiebetuer 1: Weiss matt".
    f["directory.csv"] = "manufacturer;directory;key;text\npelvok;finish;Weiss;Weiss matt\npelvok;finish;Eiche;Eiche natur\n"
                         "pelvok;finish;Nuss;Nussbaum\n";
    // The one assembly row puts Frontbereich at child 1,0 of a hinged area, with the fitting that
    // FittingOf reads.
    f["assemblies.csv"] =
        "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
        "Frontbereich;1;0;;100030;_global;;;;;;;;;;;;;FITTING_KORPUS_FRONT\n";
    return f;
}

class FrontAreaTest : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        // Each test gets this catalogue loaded after the base set-up.
        LoadCatalogue(Catalogue());
    }

    // A hinged-door front area filling a FILK carcase of the depth.
    static CPO_QZ* HingedArea(double depth, double height) {
        // Only the carcase takes the depth, which is what the shallow test varies; the area always
        // fills the 600 width at the origin.
        CPO_QZ* carcase = Carcase(600, depth, height);
        return Part(carcase, cls::C_RV_FRONTBEREICH, AREA_MAIN, 0, 0, 0, 600, 20, height);
    }

    // The fitting object the area's assembly made (after a first run).
    static CPO_QZ* FittingOf(CPO_QZ* area) {
        // There are two levels, the assembly object at 1,0 and its fitting at 1,0 below it. The
        // result is null before the first run has made them.
        CPO_QZ* bg = area->GetChildAt(1, 0);
        return bg != nullptr ? bg->GetChildAt(1, 0) : nullptr;
    }

    // A fitting element of the class as the host inserts it, without the
    // module's body (only its class id counts here).
    static void Insert(CPO_QZ* fitting, long classId, double z, double h) {
        // The element spans the full 600 width from height z with height h. A null result fails
        // the assertion and ends this helper.
        ASSERT_NE(Host().InsertFittingElement(fitting, classId, 0, z, 600, h, "SK", "", pelvok::names::GLOBAL),
                  nullptr);
    }

    // A sliding-door wardrobe of model M1 with its construction type and
    // running direction, and its front area.
    static CPO_QZ* SlidingArea(const std::string& constructionType, const std::string& direction = "Links") {
        // The scene is closed first because the loops call this once per case and each case must
        // start from one cabinet only.
        Host().CloseScene();
        CPO_QZ* cabinet = Host().PlacePiece(cls::C_PO_SCHIEBETUERENSCHRANK, pelvok::names::MANUFACTURER);
        EXPECT_NE(cabinet, nullptr);
        cabinet->AddString(val::MODEL, "M1", true);
        cabinet->SetDim(2000, 650, 2300);
        // The tests expect the construction type to set the door count in the assembly name, e.g.
        // SZ2 gives ST1_2_L and SZ3 gives ST1_3.
        cabinet->F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);
        cabinet->AddString(RUNNING_DIRECTION, direction, true);
        // The area measures 2000 by 2200, which are the widths the front surcharge is expected to
        // carry.
        return Part(cabinet, cls::C_RV_FRONTBEREICH_SCHIEBETUEREN, AREA_MAIN, 0, -20, 0, 2000, 20, 2200);
    }

    // A door stand-in: a plain part that sets a price group by its front colour.
    static CPO_QZ* SlidingDoor(CPO_QZ* area, long sub, const std::string& colour, double w, double h) {
        // Doors sit at main 20 with their list index as sub, so the doors at 0 and 1 are numbers 1
        // and 2 in the order texts and the contrast positions.
        CPO_QZ* d = Host().PlaceObject(area, 20, sub, kind::PLACEHOLDER, pelvok::names::GLOBAL);
        EXPECT_NE(d, nullptr);
        d->AddKey(mark::LOWEST_PRICE_GROUP_FRONT);
        d->AddString(FRONT_COLOUR, colour, true);
        d->SetDim(w, 20, h);
        return d;
    }
};

// ---------------------------------------------------------------------------
// Hinged-door and drawer front area

TEST_F(FrontAreaTest, SingleCompartmentVariantFollowsMiddleSidesGlassAndLinkedFittings) {
    struct Case {
        long middleSides;
        bool glass, linked;
        const char* expected;  // "" = feature deleted
    };
    // A variant is written only with zero middle sides. Glass wins over linked, so 0/true/true
    // gives _GLAS. Any middle sides delete the feature even with glass.
    const Case cases[] = {
        {0, true, true, "_EINZELFACH_GLAS"},  {0, false, true, "_EINZELFACH_STANDARD"},
        {0, false, false, "_EINZELFACH"},     {2, true, false, ""},
        {1, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middleSides << " glass " << c.glass << " linked " << c.linked);
        CPO_QZ* area = HingedArea(600, 800);
        area->F_SL(feat::ANZAHL_MITTELSEITEN_L, c.middleSides);
        // An earlier run's variant must not survive middle sides.
        area->F_SS(ZUSATZ, "_OLD");
        // Both marks lie deeper than the area's own children.
        CPO_QZ* holder = Host().PlaceObject(area, 30, 0, kind::PLACEHOLDER, pelvok::names::GLOBAL);
        // The glass mark and the linked placeholder go one level under the holder, not directly
        // under the area.
        if (c.glass) Host().PlaceObject(holder, 1, 0, kind::PLACEHOLDER, pelvok::names::GLOBAL)->AddKey(mark::GLASS_FRONT);
        if (c.linked) Host().PlaceObject(holder, 2, 0, kind::LINKED_PLACEHOLDER, pelvok::names::GLOBAL);
        Run(area);
        const std::string expected = c.expected;
        EXPECT_EQ(area->FeatureExists(ZUSATZ), !expected.empty());
        if (!expected.empty()) {
            EXPECT_EQ(area->F_GS(ZUSATZ, "", 0, true), expected);
        }
        // The assembly keeps its name whichever variant is written.
        EXPECT_EQ(AssemblyAt(area, 1, 0), "Frontbereich");
        // RunTwiceSame checks that a second run changes nothing.
        RunTwiceSame(area);
    }
}

TEST_F(FrontAreaTest, ShallowCarcaseVariantBelowTheLeastDrawerDepth) {
    struct Case {
        double depth;
        bool shallow;
    };
    // The cases straddle the 350 row, so 349 is shallow and 350 is not.
    const Case cases[] = {{300, true}, {349, true}, {350, false}, {600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        CPO_QZ* area = HingedArea(c.depth, 800);
        // The value is set before the run, so the deep cases show that the run deletes it. The
        // shallow cases expect the same value afterwards.
        area->F_SS(ZUSATZ_TIEFE, "_T300");
        Run(area);
        EXPECT_EQ(area->FeatureExists(ZUSATZ_TIEFE), c.shallow);
        if (c.shallow) {
            EXPECT_EQ(area->F_GS(ZUSATZ_TIEFE, "", 0, true), "_T300");
        }
    }
}

TEST_F(FrontAreaTest, DrawersOnlyWhenTheFittingIsFilledWithDrenDrawersAboveTheLimit) {
    struct Element {
        long classId;
        double z, h;
    };
    struct Case {
        const char* name;
        double areaHeight;
        std::vector<Element> elements;
        long flag;
    };
    const long DREN = cls::C_FI_SCHUBKASTEN_DREN, STANDARD = cls::C_FI_SCHUBKASTEN;
    // Only a fitting filled to the full area height by DREN drawers alone, in an area higher than
    // 1000, sets the flag. For example, 600 + 600 fills 1200, but one drawer of 600 leaves half of
    // it empty.
    const Case cases[] = {
        {"two DREN drawers fill it", 1200, {{DREN, 0, 600}, {DREN, 600, 600}}, 1},
        {"one DREN drawer fills it", 1200, {{DREN, 0, 1200}}, 1},
        {"a standard drawer among them", 1200, {{DREN, 0, 600}, {STANDARD, 600, 600}}, 0},
        {"half the area empty", 1200, {{DREN, 0, 600}}, 0},
        {"the fitting alone", 1200, {}, 0},
        {"not higher than the limit", 1000, {{DREN, 0, 500}, {DREN, 500, 500}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* area = HingedArea(600, c.areaHeight);
        // A first run is needed to create the fitting that the elements are inserted into.
        Run(area);
        CPO_QZ* fitting = FittingOf(area);
        ASSERT_NE(fitting, nullptr);
        for (const Element& e : c.elements) Insert(fitting, e.classId, e.z, e.h);
        // A flag of an earlier run is written over either way.
        area->F_SL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, 1 - c.flag);
        Run(area);
        // A default of -1 keeps a missing feature apart from a written 0.
        EXPECT_EQ(area->F_GL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, -1, 0, true), c.flag);
        RunTwiceSame(area);
    }
}

// ---------------------------------------------------------------------------
// Sliding-door front area

TEST_F(FrontAreaTest, SlidingAreaNamesTypeDirectionAssemblyAndArticle) {
    struct Case {
        const char* constructionType;
        const char* areaVariant;  // "" = none, the default ST1
        const char* direction;    // on the cabinet
        const char* assembly;
        const char* article;
    };
    // SZ2 with Links takes the _L suffix row, or _LB with STB1. SZ3 keeps the helper's default
    // Links, yet the cabinet is expected to read 3erKombi.
    const Case cases[] = {
        {"SZ2", "", "Links", "ST1_2_L", "SF-ST1-L"},
        {"SZ3", "", "3erKombi", "ST1_3", "SF-ST1"},
        {"SZ2", "STB1", "Links", "STB1_2_LB", "SF-STB1-L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.constructionType << " " << c.areaVariant);
        CPO_QZ* area = SlidingArea(c.constructionType);
        if (*c.areaVariant != '\0') area->F_SS(feat::FRONTVARIANTE_S, c.areaVariant);
        CPO_QZ* cabinet = area->GetParent();
        Run(area);
        EXPECT_EQ(area->F_GS(FRONTTYP, "", 0, true), "_Schiebetuer");
        EXPECT_EQ(cabinet->F_GS(LAUFRICHTUNG, "", 0, true), c.direction);
        EXPECT_EQ(AssemblyAt(area, 1, 0), c.assembly);
        EXPECT_EQ(ArticleAt(area, FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB), c.article);
        const CPO_QZ* s = area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB);
        ASSERT_NE(s, nullptr);
        // The surcharge takes the area's width and height and no depth.
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, -1), 2000);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, -1), 2200);
        EXPECT_FALSE(s->ExistsDoubleTemp(val::TMP_DIM_Y));
        // The GUIDs point both ways: the surcharge names the cabinet, and the cabinet names the
        // surcharge.
        EXPECT_EQ(s->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), cabinet->GetGUID());
        EXPECT_EQ(cabinet->F_GS(feat::FRONTAUFPREISGUID, "", 0, true), s->GetGUID());
        // An article was found, so there is no size conflict.
        EXPECT_FALSE(HasConflict(area, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        RunTwiceSame(area);
    }
}

TEST_F(FrontAreaTest, FrontIsPricedAtTheLowestDoorGroupWithAContrastPerDearerDoor) {
    struct Door {
        const char* colour;
        double w;
    };
    struct Contrast {
        long n;  // number of the door in the list
        double w;
    };
    struct Case {
        const char* name;
        std::vector<Door> doors;
        long group;  // -1 = none on the front surcharge
        std::vector<Contrast> contrasts;
        std::vector<std::string> orderTexts;
    };
    // The front is priced at the lowest group. The door in a dearer group gets a contrast at its
    // own number and width: oak is door 2 at 900 in the first case and door 1 at 1000 in the
    // second.
    const Case cases[] = {
        {"white then oak", {{"Weiss", 1000}, {"Eiche", 900}}, 3, {{2, 900}},
         {"Schiebetuer 1: Weiss matt", "Schiebetuer 2: Eiche natur"}},
        {"oak then white", {{"Eiche", 1000}, {"Weiss", 900}}, 3, {{1, 1000}},
         {"Schiebetuer 1: Eiche natur", "Schiebetuer 2: Weiss matt"}},
        {"oak and walnut, one group", {{"Eiche", 1000}, {"Nuss", 1000}}, 5, {}, {}},
        {"colours without a group", {{"Rot", 1000}, {"Blau", 1000}}, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* area = SlidingArea("SZ2");
        for (size_t i = 0; i < c.doors.size(); ++i)
            SlidingDoor(area, static_cast<long>(i), c.doors[i].colour, c.doors[i].w, 2100);
        Run(area);
        const CPO_QZ* s = area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ExistsLongLocal(val::PRICE_GROUP), c.group >= 0);
        if (c.group >= 0) {
            EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, 0), c.group);
        }
        if (!c.orderTexts.empty()) {
            EXPECT_EQ(s->GetOrderTexts(), c.orderTexts);
        }
        // There is one order text per door in every case, even where the texts themselves are not
        // compared.
        EXPECT_EQ(s->GetOrderTexts().size(), c.doors.size());
        // Both door positions are checked, so a contrast where none is wanted also fails.
        for (long n = 1; n <= 2; ++n) {
            const CPO_QZ* contrast = area->GetChildAt(CONTRAST_MAIN + n, CONTRAST_SUB + n);
            const Contrast* want = nullptr;
            for (const Contrast& k : c.contrasts)
                if (k.n == n) want = &k;
            SCOPED_TRACE(n);
            ASSERT_EQ(contrast != nullptr, want != nullptr);
            if (want == nullptr) continue;
            EXPECT_EQ(contrast->GetStringTemp(val::TMP_ARTICLE, ""), "APFARBABSETZUNG");
            // The quantity is width times height scaled by 0.000001, e.g. 900 × 2100 × 0.000001 =
            // 1.89.
            EXPECT_NEAR(contrast->GetDoubleTemp(val::TMP_QUANTITY, -1), want->w * 2100 * 0.000001, 1e-9);
            EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_X, -1), want->w);
            EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_Z, -1), 2100);
            // the pair 3-5 is priced in group 8
            EXPECT_EQ(contrast->GetLongLocal(val::PRICE_GROUP, 0), 8);
            // Each contrast names the front surcharge it belongs to.
            EXPECT_EQ(contrast->GetStringLocal(val::RELATED_SURCHARGE_GUID, ""), s->GetGUID());
        }
        RunTwiceSame(area);
    }
}

// Doors recoloured to colours without a price group leave no group of the
// earlier run on the front and no contrast surcharge.
TEST_F(FrontAreaTest, PriceGroupAndContrastsGoWhenNoDoorHasAGroupAnyMore) {
    CPO_QZ* area = SlidingArea("SZ2");
    CPO_QZ* first = SlidingDoor(area, 0, "Weiss", 1000, 2100);
    CPO_QZ* second = SlidingDoor(area, 1, "Eiche", 1000, 2100);
    Run(area);
    const CPO_QZ* s = area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, 0), 3);
    // After the first run, oak in group 5 above white in group 3 gives door 2 a contrast.
    ASSERT_NE(area->GetChildAt(CONTRAST_MAIN + 2, CONTRAST_SUB + 2), nullptr);

    // Neither colour has a row in price_groups.csv.
    first->AddString(FRONT_COLOUR, "Rot", true);
    second->AddString(FRONT_COLOUR, "Blau", true);
    Run(area);
    s = area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB);
    ASSERT_NE(s, nullptr);
    // The group of the earlier run must be removed, not left in place.
    EXPECT_FALSE(s->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_EQ(area->GetChildAt(CONTRAST_MAIN + 2, CONTRAST_SUB + 2), nullptr);
}

// Without an article the front surcharge goes, and with it the GUID on the
// cabinet that the handles copy into their own surcharges.
TEST_F(FrontAreaTest, WithoutAnArticleTheSurchargeAndItsGuidOnTheCabinetGo) {
    CPO_QZ* area = SlidingArea("SZ2");
    CPO_QZ* cabinet = area->GetParent();
    SlidingDoor(area, 0, "Weiss", 1000, 2100);
    SlidingDoor(area, 1, "Eiche", 1000, 2100);
    Run(area);
    ASSERT_NE(area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB), nullptr);
    ASSERT_TRUE(cabinet->FeatureExists(feat::FRONTAUFPREISGUID));

    // The catalogue sells no front of this variant.
    area->F_SS(feat::FRONTVARIANTE_S, "ST9");
    Run(area);
    EXPECT_TRUE(HasConflict(area, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_FALSE(cabinet->FeatureExists(feat::FRONTAUFPREISGUID));
    EXPECT_EQ(area->GetChildAt(FRONT_SURCHARGE_MAIN, FRONT_SURCHARGE_SUB), nullptr);
    // The price-group passes do not run without the front's surcharge.
    EXPECT_EQ(area->GetChildAt(CONTRAST_MAIN + 2, CONTRAST_SUB + 2), nullptr);
    // No suffix row names ST9, so the assembly name ends in _2 without a direction suffix.
    EXPECT_EQ(AssemblyAt(area, 1, 0), "ST9_2");
    RunTwiceSame(area);
}

TEST_F(FrontAreaTest, VeneerDecorIsRuledOutOnTheBevelledVariant) {
    struct Case {
        const char* cabinetVariant;
        const char* colour;
        bool conflict;
    };
    // Only the STB1 variant together with the Furnier-family Eiche conflicts. Weiss is Lack, and
    // ST1 has no ruling row.
    const Case cases[] = {{"STB1", "Eiche", true}, {"STB1", "Weiss", false}, {"ST1", "Eiche", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cabinetVariant << " " << c.colour);
        CPO_QZ* area = SlidingArea("SZ2");
        CPO_QZ* cabinet = area->GetParent();
        // Unlike the earlier sliding tests, the variant and colour are set on the cabinet, not on
        // the area.
        cabinet->F_SS(feat::FRONTVARIANTE_S, c.cabinetVariant);
        cabinet->AddString(FRONT_COLOUR, c.colour, true);
        Run(area);
        EXPECT_EQ(HasConflict(area, keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR), c.conflict);
    }
}

}  // namespace
