// Middle bottom: inner colour and its texture suffix, the contrasting colour
// option, compartment mode (free height, announced compartment, lighting,
// back walls, passage area), the passage through the bottom, article, depth
// and floor inlay.
#include <string>
#include <vector>

#include "compartment_fixture.h"

using namespace compartment_test;

namespace {

// Carcase 800 x 420 x 1200; the middle bottom lies at 400, 762 x 400 x 19.
constexpr double CARCASE_W = 800, CARCASE_D = 420, CARCASE_H = 1200;
// MB_X is the carcase's 800 less two 19 side thicknesses (762), which matches the x offset of 19
// that Bottom passes to Part; the bottom's top surface lies at MB_AT + MB_Z = 419 in the carcase,
// and every compartment height below is measured from there.
constexpr double MB_X = 762, MB_Y = 400, MB_Z = 19, MB_AT = 400;
constexpr long MB_MAIN = 20;

// Main and sub indices under which the middle bottom's children are looked up: its bottom
// assembly, its surcharge article, the back passage box, the passage through the bottom, the floor
// inlay and the inlay's surcharge article.
constexpr long BOTTOM_MAIN = 1, BOTTOM_SUB = 0;
constexpr long SURCHARGE_MAIN = 3451, SURCHARGE_SUB = 233;
constexpr long BACK_PASSAGE_MAIN = 78, BACK_PASSAGE_SUB = 54;
constexpr long THROUGH_MAIN = 98485, THROUGH_SUB = 415;
constexpr long INLAY_MAIN = 8785, INLAY_SUB = 5421;
constexpr long INLAY_SURCHARGE_MAIN = 8484, INLAY_SURCHARGE_SUB = 525;

// M1 builds the compartment above its middle bottoms and lets the interior
// stand out in colour; M2 does neither.
const std::string kProgInfo = PROG_INFO + "pelvok;M1;INNENZUBHOER_FARBLICH_ABSETZBAR_L;1\n";
// Only M1 turns compartment mode on. The colour groups feed the texture suffix cases. DRW's depth
// of 20 reappears as the 20 taken off the inlay and as INNENBEREICH_KUERZUNG_D, and EL1's 6
// reappears as the inlay's height.
const std::string kCtp = CTP_HEADER + Ctp("M1", "FACHBEREICH_MITTELBODEN_ERZEUGEN_L", "1") +
                         Ctp("Weiss", "FARBGRUPPE_S", "Hell") + Ctp("Eiche", "FARBGRUPPE_S", "Holz") +
                         Ctp("DRW", "DIMY_D", "20") + Ctp("EL1", "DIMY_D", "6");
// The MITTELBODEN row exists only for 762 x 400 x 19, so a 700 wide bottom finds no article. The
// EL1 row is ordered as EL-762 at both inlay depths tested, 400 and 380.
const std::string kArticles = ARTICLE_HEADER + Article("MITTELBODEN", "\"\"", "762", "400", "19", "MB-762") +
                              Article("EL1", "\"\"", "762", "6", "*", "EL-762");

class MiddleBottom : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        LoadCatalogue({{"prog_info.csv", kProgInfo}, {"ctp.csv", kCtp}, {"articles.csv", kArticles}});
    }
    // Each call builds a fresh carcase and overwrites m_carcase. After a second call,
    // RunTwiceSame(m_carcase) runs only the newest carcase, not the one holding the earlier
    // bottom.
    CPO_QZ* Bottom(const std::string& model = "M1") {
        m_carcase = Carcase(CARCASE_W, CARCASE_D, CARCASE_H, model);
        return Part(m_carcase, cls::C_RV_MITTELBODEN, MB_MAIN, 19, 0, MB_AT, MB_X, MB_Y, MB_Z);
    }
    // A stand-in across the carcase from `z` up (carcase frame); in front: a
    // drawer front 20 deep before the bottom.
    void StopAt(long main, long id, double z, bool inFront = false) {
        Stop(m_carcase, main, id, 19, inFront ? -20 : 0, z, MB_X, inFront ? 20 : MB_Y, 19);
    }
    // The carcase built by the latest Bottom or Carcase call; tests pass it to RunTwiceSame and
    // Stop.
    CPO_QZ* m_carcase = nullptr;
};

}  // namespace

// Each expected height is the stop's z minus 419, the bottom's top. With nothing else placed, the
// top board at 1200 - 19 bounds the compartment, giving 1200 - 19 - 419 = 762.
TEST_F(MiddleBottom, CompartmentAboveEndsAtTheNearestStop) {
    struct Case {
        const char* name;
        std::vector<std::pair<long, double>> stops;  // id, height in the carcase
        bool drawerInFront;                           // the last stop is a drawer front
        double expected;
        // In the case with a drawer at 504 over a middle bottom at 500, the height still ends at
        // the bottom (81), yet the compartment is expected to lose its lighting.
        bool lit;  // a drawer closing the compartment leaves it unlit
    } cases[] = {
        // nothing else: the carcase's own top board (its top region, one
        // side thickness below its top) ends it
        {"nothing: the carcase's top board", {}, false, 1200 - 19 - 419, true},
        {"next middle bottom", {{cls::C_RV_MITTELBODEN, 800}}, false, 800 - 419, true},
        {"top region", {{pelvok::mark::TOP_REGION, 1000}}, false, 1000 - 419, true},
        {"middle bottom below the top region", {{pelvok::mark::TOP_REGION, 1000}, {cls::C_RV_MITTELBODEN, 800}}, false,
         800 - 419, true},
        {"top region below the middle bottom", {{cls::C_RV_MITTELBODEN, 1000}, {pelvok::mark::TOP_REGION, 800}}, false,
         800 - 419, true},
        {"drawer front", {{cls::C_FI_SCHUBKASTEN, 600}}, true, 600 - 419, false},
        {"drawer above the middle bottom", {{cls::C_RV_MITTELBODEN, 500}, {cls::C_FI_SCHUBKASTEN, 600}}, true,
         500 - 419, true},
        {"drawer just above the middle bottom", {{cls::C_RV_MITTELBODEN, 500}, {cls::C_FI_SCHUBKASTEN, 504}}, true,
         500 - 419, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* mb = Bottom();
        mb->AddString(opt::COMPARTMENT_LIGHTING, "LED1", true);
        // Stops take main indices 100, 101, ... in order, so several stops never share a slot.
        long main = 100;
        // Only the last stop of a case is laid in front as a drawer front, and only when
        // drawerInFront is set.
        for (size_t i = 0; i < c.stops.size(); ++i)
            StopAt(main++, c.stops[i].first, c.stops[i].second, c.drawerInFront && i + 1 == c.stops.size());
        RunTwiceSame(m_carcase);
        const QzContactBox* box = ContactBox(mb, cls::C_RV_FACHBEREICH);
        ASSERT_NE(box, nullptr);
        // In the bottom's own frame the compartment starts on its top (z = MB_Z) and covers its
        // whole 762 x 400 area. For example, a next middle bottom at 800 gives a height of 381.
        EXPECT_EQ((std::vector<double>{box->x, box->y, box->z, box->dx, box->dy, box->dz}),
                  (std::vector<double>{0, 0, MB_Z, MB_X, MB_Y, c.expected}));
        ASSERT_NE(ContactBox(mb, cls::C_RV_MITTELBODEN), nullptr);  // its own box as a middle bottom
        ASSERT_NE(PickBox(mb, 1), nullptr);
        EXPECT_EQ(*PickBox(mb, 1), (QzPickBox{1, 0, 0, 0, MB_X, MB_Y, MB_Z, false}));
        EXPECT_EQ(mb->IfIsKey(opt::COMPARTMENT_LIGHTING), c.lit);
        // The back passage is inset 20 on each side and 20 above the bottom's top, and is 20 lower
        // than the compartment. At its rear edge it starts at y = 399 and is 18 deep. With no
        // stop, this gives a box of 722 wide by 722 high.
        ExpectBox(mb->GetChildAt(BACK_PASSAGE_MAIN, BACK_PASSAGE_SUB), 20, MB_Y - 1, MB_Z + 20, MB_X - 40, 18,
                  c.expected - 40);
        // Without a double back wall nothing shortens the inner area, so the feature is present
        // and holds 0.
        EXPECT_EQ(mb->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), 0.0);
    }
}

// M2 lacks FACHBEREICH_MITTELBODEN_ERZEUGEN_L, so the lighting set here is expected to be
// withdrawn rather than honoured.
TEST_F(MiddleBottom, WithoutCompartmentModeOnlyThePassageThroughAndTheInlayRemain) {
    CPO_QZ* mb = Bottom("M2");
    mb->AddString(opt::COMPARTMENT_LIGHTING, "LED1", true);
    RunTwiceSame(m_carcase);
    EXPECT_EQ(ContactBox(mb, cls::C_RV_FACHBEREICH), nullptr);
    EXPECT_FALSE(mb->IfIsKey(opt::COMPARTMENT_LIGHTING));
    EXPECT_FALSE(mb->IfIsKey(opt::DOUBLE_BACK_WALL));
    EXPECT_EQ(mb->GetChildAt(BACK_PASSAGE_MAIN, BACK_PASSAGE_SUB), nullptr);
    EXPECT_FALSE(mb->FeatureExists(feat::INNENBEREICH_KUERZUNG_D));
    CPO_QZ* through = mb->GetChildAt(THROUGH_MAIN, THROUGH_SUB);
    ASSERT_NE(through, nullptr);
    EXPECT_EQ(through->GetStringLocal(val::ASSEMBLY_NAME, ""), "Kabeldurchlassbereich");
    // The passage through is inset 20 at the sides and front and starts 1 above the bottom's top.
    // Its sizes, 21 and MB_Y - 40 = 360, are given together with the -90 X rotation checked next.
    ExpectBox(through, 20, 20, MB_Z + 1, MB_X - 40, MB_Z + 2, MB_Y - 40);
    EXPECT_EQ(through->GetRotX(), -90);
    EXPECT_TRUE(mb->IfIsKey(opt::FLOOR_INLAY));

    // A model that leaves compartment mode takes the compartment's options along.
    CPO_QZ* lit = Bottom("M1");
    lit->AddString(opt::COMPARTMENT_LIGHTING, "LED1", true);
    lit->AddString(opt::DOUBLE_BACK_WALL, "DRW", true);
    RunTwiceSame(m_carcase);
    ASSERT_TRUE(lit->IfIsKey(opt::COMPARTMENT_LIGHTING));
    // The 20 comes from DRW's DIMY_D in the ctp catalogue.
    ASSERT_NEAR(lit->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), 20, 1e-9);
    m_carcase->AddString(val::MODEL, "M2", true);
    RunTwiceSame(m_carcase);
    EXPECT_FALSE(lit->IfIsKey(opt::COMPARTMENT_LIGHTING));
    EXPECT_FALSE(lit->IfIsKey(opt::DOUBLE_BACK_WALL));
    EXPECT_FALSE(lit->IfIsKey(FinishKey(finish::DOPPELTE_RUECKWAND)));
    EXPECT_FALSE(lit->FeatureExists(feat::INNENBEREICH_KUERZUNG_D));
    // The double wall child at (3, 3) is removed with the option, but the stored choice below
    // stays.
    EXPECT_EQ(lit->GetChildAt(3, 3), nullptr);  // the double wall
    EXPECT_EQ(lit->GetStringLocal(opt::DOUBLE_BACK_WALL, ""), "DRW");
}

// Korpusinnenfarbe takes the carcase colour and its group: with Eiche that is group Holz, so the
// suffix is "_Innenfarbe_Holz" and Eiche is ordered. A colour without a group, such as Rot, leaves
// only "_".
TEST_F(MiddleBottom, InnerColourSetsTheTextureSuffixAndTheSurchargesColour) {
    struct Case {
        const char* inner;
        const char* carcase;
        const char* suffix;
        const char* ordered;
    } cases[] = {
        {"Weiss", "Eiche", "_Hell", "Weiss"},
        {"Korpusinnenfarbe", "Eiche", "_Innenfarbe_Holz", "Eiche"},
        {"Korpusinnenfarbe", "Weiss", "_Innenfarbe_Hell", "Weiss"},
        {"Rot", "Eiche", "_", "Rot"},  // no colour group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner + std::string("/") + c.carcase);
        CPO_QZ* mb = Bottom();
        m_carcase->AddString(FinishKey(finish::KORPUSFARBE), c.carcase, true);
        mb->AddString(FinishKey(finish::INNENFARBE), c.inner, true);
        RunTwiceSame(m_carcase);
        EXPECT_EQ(mb->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>", 0, true), c.suffix);
        CPO_QZ* s = mb->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB);
        ASSERT_EQ(ArticleAt(mb, SURCHARGE_MAIN, SURCHARGE_SUB), "MB-762");
        EXPECT_EQ(s->GetStringLocal(FinishKey(finish::INNENFARBE), ""), c.ordered);
        ExpectOrderSize(s, MB_X, MB_Y, MB_Z);
        EXPECT_TRUE(mb->IfIsKey(FinishKey(finish::INNENFARBE)));
    }
}

// Only M1 carries INNENZUBHOER_FARBLICH_ABSETZBAR_L in prog_info, so switching to M2 withdraws the
// option and switching back offers it again.
TEST_F(MiddleBottom, ContrastingColourIsOfferedOnlyWhileTheModelAllowsIt) {
    CPO_QZ* mb = Bottom("M1");
    mb->AddString(FinishKey(finish::AUSSENSEITENFARBE), "Rot", true);
    RunTwiceSame(m_carcase);
    EXPECT_TRUE(mb->IfIsKey(FinishKey(finish::AUSSENSEITENFARBE)));

    m_carcase->AddString(val::MODEL, "M2", true);
    RunTwiceSame(m_carcase);
    EXPECT_FALSE(mb->IfIsKey(FinishKey(finish::AUSSENSEITENFARBE)));
    EXPECT_TRUE(mb->IfIsKey(FinishKey(finish::INNENFARBE)));
    EXPECT_EQ(mb->GetStringLocal(FinishKey(finish::AUSSENSEITENFARBE), ""), "Rot");  // the choice stays

    m_carcase->AddString(val::MODEL, "M1", true);
    RunTwiceSame(m_carcase);
    EXPECT_TRUE(mb->IfIsKey(FinishKey(finish::AUSSENSEITENFARBE)));
}

// A width of 700 matches no article row, which leads to a conflict. A construction bottom flag on
// the carcase suppresses both the article and the conflict. The bottom assembly is expected to be
// built in every case.
TEST_F(MiddleBottom, ArticleOrConflictUnlessItIsAConstructionBottom) {
    struct Case {
        const char* name;
        double width;
        long constructionBottom;
        bool ordered, conflict;
    } cases[] = {
        {"found", MB_X, 0, true, false},
        {"not in this size", 700, 0, false, true},
        {"construction bottom", MB_X, 1, false, false},
        {"construction bottom, not in this size", 700, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* mb = Bottom();
        mb->SetDimX(c.width);
        // The flag is set on the carcase, not on the bottom.
        if (c.constructionBottom) m_carcase->AddLong(val::MIDDLE_CONSTRUCTION_BOTTOM, 1, true);
        RunTwiceSame(m_carcase);
        EXPECT_EQ(mb->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB) != nullptr, c.ordered);
        EXPECT_EQ(HasConflict(mb, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), c.conflict);
        EXPECT_EQ(AssemblyAt(mb, BOTTOM_MAIN, BOTTOM_SUB), "MITTELBODEN");
    }
}

TEST_F(MiddleBottom, AssemblyIsShortenedByTheCompartmentItLiesIn) {
    CPO_QZ* mb = Bottom("M2");
    // a compartment around the bottom whose back takes 25
    CPO_QZ* around = Stop(m_carcase, 100, cls::C_RV_FACHBEREICH, 19, 0, 19, MB_X, MB_Y, 1000);
    around->F_SD(feat::INNENBEREICH_KUERZUNG_D, 25);
    mb->AddString(opt::FLOOR_INLAY, "EL1", true);
    RunTwiceSame(m_carcase);
    // 400 - 25 = 375 deep. The floor inlay is shortened the same way, while the surcharge article
    // keeps the full depth of 400.
    ExpectBox(mb->GetChildAt(BOTTOM_MAIN, BOTTOM_SUB), 0, 0, 0, MB_X, MB_Y - 25, MB_Z);
    // the article keeps the bottom's full depth
    ExpectOrderSize(mb->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB), MB_X, MB_Y, MB_Z);
    ExpectBox(mb->GetChildAt(INLAY_MAIN, INLAY_SUB), 0, 0, MB_Z, MB_X, MB_Y - 25, 6);
}

// The inlay depth is the bottom's 400 less the double wall's 20 when DRW is chosen, giving 380.
TEST_F(MiddleBottom, FloorInlayLiesOnTheBottomInFrontOfTheBackWalls) {
    struct Case {
        const char* name;
        const char* doubleWall;
        double inlayDepth;
    } cases[] = {{"no back wall", "", MB_Y}, {"double back wall of 20", "DRW", MB_Y - 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* mb = Bottom();
        mb->AddString(opt::FLOOR_INLAY, "EL1", true);
        if (*c.doubleWall) mb->AddString(opt::DOUBLE_BACK_WALL, c.doubleWall, true);
        RunTwiceSame(m_carcase);
        const QzPickBox* pick = PickBox(mb, opt::FLOOR_INLAY);
        ASSERT_NE(pick, nullptr);
        // The inlay's pick box is shifted 5 toward the front (y = -5) but keeps the inlay's depth.
        EXPECT_EQ(*pick, (QzPickBox{opt::FLOOR_INLAY, 0, -5, 0, MB_X, c.inlayDepth, MB_Z, false}));
        ExpectBox(mb->GetChildAt(INLAY_MAIN, INLAY_SUB), 0, 0, MB_Z, MB_X, c.inlayDepth, 6);
        ExpectOrderSize(mb->GetChildAt(INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), MB_X, c.inlayDepth, 6);
        EXPECT_EQ(ArticleAt(mb, INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), "EL-762");
    }

    // A deeper bottom withdraws the inlay and keeps the choice.
    CPO_QZ* deep = Bottom();
    // One more than the 400 used in the cases that pass.
    deep->SetDimY(401);
    deep->AddString(opt::FLOOR_INLAY, "EL1", true);
    RunTwiceSame(m_carcase);
    EXPECT_FALSE(deep->IfIsKey(opt::FLOOR_INLAY));
    EXPECT_EQ(deep->GetChildAt(INLAY_MAIN, INLAY_SUB), nullptr);
    EXPECT_EQ(deep->GetStringLocal(opt::FLOOR_INLAY, ""), "EL1");
}

// Here the compartment is placed before the middle bottom, so its final height depends on the
// bottom found while the scene settles.
TEST_F(MiddleBottom, CompartmentBelowEndsAtTheMiddleBottom) {
    // A compartment on the carcase's bottom and the middle bottom above it:
    // the compartment takes the height up to the bottom once the scene settles.
    m_carcase = Carcase(CARCASE_W, CARCASE_D, CARCASE_H, "M1");
    // The compartment starts as the full inner height, 1200 - 38 = 1162, from z = 19.
    CPO_QZ* fach = Part(m_carcase, cls::C_RV_FACHBEREICH, 10, 19, 0, 19, MB_X, MB_Y, CARCASE_H - 38);
    CPO_QZ* mb = Part(m_carcase, cls::C_RV_MITTELBODEN, MB_MAIN, 19, 0, MB_AT, MB_X, MB_Y, MB_Z);
    // the carcase's top region below its top panel
    Stop(m_carcase, 100, pelvok::mark::TOP_REGION, 19, 0, CARCASE_H - 19, MB_X, MB_Y, 19);
    Host().RunUntilSettled(6);
    // 400 - 19 = 381: the compartment now ends at the middle bottom.
    EXPECT_NEAR(fach->GetDimZ(), MB_AT - 19, 1e-9);
    ASSERT_NE(ContactBox(mb, cls::C_RV_FACHBEREICH), nullptr);
    // 1200 - 19 - 400 - 19 = 762, the space from the bottom's top up to the top region.
    EXPECT_NEAR(ContactBox(mb, cls::C_RV_FACHBEREICH)->dz, CARCASE_H - 19 - MB_AT - MB_Z, 1e-9);
    RunTwiceSame(m_carcase);
}
