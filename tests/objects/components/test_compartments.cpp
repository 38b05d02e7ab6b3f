// Compartments of the FILK and DREN lines: free height, media parts (TV plate
// with bracket and cut-out, cable channel), lighting, back walls, the
// cable-passage area, the floor inlay and the depth the back takes.
#include <string>

#include "compartment_fixture.h"

using namespace compartment_test;

namespace {

// Carcase 800 x 400 x 438 with a compartment of 762 x 380 x 400 on its
// 19 bottom: the compartment fills the inner height.
constexpr double CARCASE_W = 800, CARCASE_D = 400, CARCASE_H = 438;
// FACH_X is 800 - 2 x 19 = 762 and FACH_Y is 400 - 20 = 380, the depth Fach() gives a compartment
// in a 400 deep carcase.
constexpr double FACH_X = 762, FACH_Y = 380, FACH_H = 400, FLOOR = 19;
constexpr long FACH_MAIN = 10;

// The *_SURCHARGE_ pairs hold the ordered article children, the others the drawn assemblies; the
// media-withdrawal test expects every one of them gone.
constexpr long PLATE_MAIN = 4, PLATE_SUB = 4;
constexpr long PLATE_SURCHARGE_MAIN = 5004, PLATE_SURCHARGE_SUB = 1004;
constexpr long BRACKET_MAIN = 546546, BRACKET_SUB = 5454;
constexpr long BRACKET_SURCHARGE_MAIN = 45451, BRACKET_SURCHARGE_SUB = 422514;
constexpr long CUTOUT_MAIN = 5, CUTOUT_SUB = 5;
constexpr long CHANNEL_MAIN = 6, CHANNEL_SUB = 6;
constexpr long CHANNEL_SURCHARGE_MAIN = 5006, CHANNEL_SURCHARGE_SUB = 1006;
constexpr long PASSAGE_MAIN = 78, PASSAGE_SUB = 54;
constexpr long INLAY_MAIN = 8785, INLAY_SUB = 5421;
constexpr long INLAY_SURCHARGE_MAIN = 8484, INLAY_SURCHARGE_SUB = 525;
constexpr long DOUBLE_WALL_MAIN = 3, DOUBLE_WALL_SUB = 3;

const std::string kCtp = CTP_HEADER +
                         // TV plates: sizes by the full option text, height by the plate variant
                         Ctp("TV1", "DIMX_D", "300") + Ctp("TV1", "DIMY_D", "40") +
                         Ctp("TV1Links", "DIMX_D", "300") + Ctp("TV1Links", "DIMY_D", "40") +
                         Ctp("TV1Rechts", "DIMX_D", "300") + Ctp("TV1Rechts", "DIMY_D", "40") +
                         Ctp("VAR1", "DIMZ_D", "350") + Ctp("HALT1", "DIMX_D", "100") +
                         Ctp("EL1", "DIMY_D", "6") + Ctp("DRW", "DIMY_D", "20");

const std::string kArticles = ARTICLE_HEADER + Article("TV1", "Schwarz", "300", "40", "350", "TV-300") +
                              Article("TV1", "\"\"", "300", "40", "350", "TVD-300") +
                              Article("HALT1", "\"\"", "100", "10", "100", "BR-100") +
                              Article("KK1", "\"\"", "762", "30", "400", "KK-762") +
                              Article("KK1", "\"\"", "762", "30", "431", "KKD-762") +
                              Article("EL1", "\"\"", "762", "6", "362", "EL-762") +
                              Article("DRW", "\"\"", "762", "20", "400", "DRW-762");

class Compartments : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        LoadCatalogue({{"prog_info.csv", PROG_INFO}, {"ctp.csv", kCtp}, {"articles.csv", kArticles}});
    }

    // The carcase with one compartment of the class on its bottom.
    CPO_QZ* Fach(long classId = cls::C_RV_FACHBEREICH, double carcaseH = CARCASE_H, double fachH = FACH_H,
                 double carcaseD = CARCASE_D) {
        // The carcase is rebuilt on each call, so every case starts fresh and m_carcase always
        // points at the latest one.
        m_carcase = Carcase(CARCASE_W, carcaseD, carcaseH);
        // The compartment sits at main 10 on the 19 bottom at (19, 0, 19), 20 shallower than the
        // carcase: 400 deep gives 380.
        return Part(m_carcase, classId, FACH_MAIN, FLOOR, 0, FLOOR, FACH_X, carcaseD - 20, fachH);
    }
    // Media finishes on the carcase: plate variant, bracket, further text.
    void MediaFinishes() {
        m_carcase->AddString(FinishKey(finish::TV_PLATTE_VARIANTE), "VAR1", true);
        m_carcase->AddString(FinishKey(finish::TV_HALTERUNG), "HALT1", true);
        m_carcase->AddString(FinishKey(finish::TV_PLATTE_ZUSATZ), "Schwarz", true);
    }

    CPO_QZ* m_carcase = nullptr;
};

}  // namespace

TEST_F(Compartments, ConstructorsCarryTheirClassIdAsKey) {
    for (long id : {cls::C_RV_FACHBEREICH, cls::C_RV_FACHBEREICH_DREN}) {
        CPO_QZ* fach = Fach(id);
        EXPECT_TRUE(fach->IfIsKey(id));
    }
}

TEST_F(Compartments, FreeHeightEndsAtTheNearestMiddleBottomOrDrawer) {
    // Stops in the carcase's frame; the compartment's floor lies at 19.
    struct Stop {
        long id;
        double bottomAboveFloor;  // where the stop begins, from the compartment's floor
        bool inFront;             // a drawer front: 20 deep in front of the compartment
    };
    struct Case {
        const char* name;
        long classId;
        std::vector<Stop> stops;
        double expected;
        bool built;  // false: a negative height ends the run, the compartment stays as it was
    } cases[] = {
        {"nothing above: keeps its height", cls::C_RV_FACHBEREICH, {}, 400, true},
        {"middle bottom at 300", cls::C_RV_FACHBEREICH, {{cls::C_RV_MITTELBODEN, 300, false}}, 300, true},
        {"middle bottom above the old height", cls::C_RV_FACHBEREICH, {{cls::C_RV_MITTELBODEN, 500, false}}, 400,
         true},
        {"drawer front at 250", cls::C_RV_FACHBEREICH, {{cls::C_FI_SCHUBKASTEN, 250, true}}, 250, true},
        {"drawer under the middle bottom", cls::C_RV_FACHBEREICH,
         {{cls::C_RV_MITTELBODEN, 300, false}, {cls::C_FI_SCHUBKASTEN, 250, true}}, 250, true},
        {"middle bottom under the drawer", cls::C_RV_FACHBEREICH,
         {{cls::C_RV_MITTELBODEN, 200, false}, {cls::C_FI_SCHUBKASTEN, 250, true}}, 200, true},
        {"drawer front 20 below the floor", cls::C_RV_FACHBEREICH, {{cls::C_FI_SCHUBKASTEN, -20, true}}, 400, false},
        {"DREN: nothing above", cls::C_RV_FACHBEREICH_DREN, {}, 400, true},
        {"DREN: middle bottom at 300", cls::C_RV_FACHBEREICH_DREN, {{cls::C_RV_MITTELBODEN, 300, false}}, 300, true},
        // the DREN search starts 12.4 below the floor and keeps that distance
        {"DREN: drawer front at 250", cls::C_RV_FACHBEREICH_DREN, {{cls::C_FI_SCHUBKASTEN, 250, true}}, 262.4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* fach = Fach(c.classId);
        // Stops take mains from 100 upward, one slot each. A stop begins at FLOOR +
        // bottomAboveFloor, so a middle bottom at 300 starts at 319 and leaves 319 - 19 = 300 of
        // free height.
        long main = 100;
        for (const Stop& s : c.stops) {
            // A drawer front stands 20 deep at y = -20, wholly in front of the compartment, while
            // a middle bottom spans its full 380 depth; both still cut the height.
            const double y = s.inFront ? -20 : 0;
            const double dy = s.inFront ? 20 : FACH_Y;
            CompartmentTest::Stop(m_carcase, main++, s.id, FLOOR, y, FLOOR + s.bottomAboveFloor, FACH_X, dy, 100);
        }
        RunTwiceSame(m_carcase);
        // The height is checked even when no box is built: a stop 20 below the floor would give a
        // negative height, so the run stops and 400 stays.
        EXPECT_NEAR(fach->GetDimZ(), c.expected, 1e-9);
        const QzContactBox* box = ContactBox(fach, c.classId);
        // The contact box, when built, must carry the same free height as the compartment.
        ASSERT_EQ(box != nullptr, c.built);
        if (box) {
            EXPECT_NEAR(box->dz, c.expected, 1e-9);
        }
        EXPECT_EQ(PickBox(fach, c.classId) != nullptr, c.built);
        EXPECT_EQ(PickBox(fach, 1) != nullptr, c.built);  // the plain pick box
        // the back takes nothing, and the interior learns so
        if (c.built) {
            // With no media parts or back walls, the shortening handed to the interior is 0.
            EXPECT_EQ(fach->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), 0.0);
        }
    }
}

// Offered only if the compartment fills the carcase's inner height within 0.001 and its height
// lies strictly between 200 and 600. Worked: 438 - 2 x 19 = 400 fits; 440 leaves 402 and fails;
// 432 - 2 x 16 = 400 fits with material 16; DREN takes 24.8 + 31.2, so 456 - 56 = 400 fits but 438
// does not.
TEST_F(Compartments, MediaPartsOnlyInACompartmentFillingTheInnerHeightBetween200And600) {
    struct Case {
        const char* name;
        long classId;
        double carcaseH, fachH;
        const char* material;  // Materialstaerke row, "" none (19)
        bool offered;
    } cases[] = {
        {"fills 438 - 2 x 19", cls::C_RV_FACHBEREICH, 438, 400, "", true},
        {"within 0.001", cls::C_RV_FACHBEREICH, 438.0005, 400, "", true},
        {"2 short of the inner height", cls::C_RV_FACHBEREICH, 440, 400, "", false},
        {"exactly 200", cls::C_RV_FACHBEREICH, 238, 200, "", false},
        {"exactly 600", cls::C_RV_FACHBEREICH, 638, 600, "", false},
        {"just above 200", cls::C_RV_FACHBEREICH, 239, 201, "", true},
        {"material 16 from the table", cls::C_RV_FACHBEREICH, 432, 400, "16", true},
        {"material 16, carcase of 19", cls::C_RV_FACHBEREICH, 438, 400, "16", false},
        {"DREN: 24.8 + 31.2 above", cls::C_RV_FACHBEREICH_DREN, 456, 400, "", true},
        {"DREN: twice 19 above", cls::C_RV_FACHBEREICH_DREN, 438, 400, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue is reloaded for each case, so the Materialstaerke row exists only in the
        // case that names it.
        LoadCatalogue({{"prog_info.csv", PROG_INFO},
                       {"ctp.csv", kCtp + (*c.material ? Ctp("Materialstaerke", "DIMX_D", c.material) : "")},
                       {"articles.csv", kArticles}});
        CPO_QZ* fach = Fach(c.classId, c.carcaseH, c.fachH);
        RunTwiceSame(m_carcase);
        EXPECT_EQ(fach->IfIsKey(opt::TV_PLATE), c.offered);
        EXPECT_EQ(fach->IfIsKey(opt::CABLE_CHANNEL), c.offered);
        EXPECT_EQ(PickBox(fach, opt::TV_PLATE) != nullptr, c.offered);
        EXPECT_EQ(PickBox(fach, opt::CABLE_CHANNEL) != nullptr, c.offered);
    }
}

TEST_F(Compartments, TvPlateTakesItsPlaceFromTheEndingOfTheOptionText) {
    struct Case {
        long classId;
        const char* option;
        const char* position;
        double plateX, plateZ, cutoutX;
        const char* article;
    } cases[] = {
        {cls::C_RV_FACHBEREICH, "TV1", "Mittig", 231, 0, 336, "TV-300"},
        {cls::C_RV_FACHBEREICH, "TV1Links", "Links", -75, 0, 30, "TV-300"},
        {cls::C_RV_FACHBEREICH, "TV1Rechts", "Rechts", 537, 0, 642, "TV-300"},
        // DREN: 15.6 further in from the sides, 15.6 below the floor, no further text
        {cls::C_RV_FACHBEREICH_DREN, "TV1", "Mittig", 231, -15.6, 336, "TVD-300"},
        {cls::C_RV_FACHBEREICH_DREN, "TV1Links", "Links", -59.4, -15.6, 30, "TVD-300"},
        {cls::C_RV_FACHBEREICH_DREN, "TV1Rechts", "Rechts", 521.4, -15.6, 642, "TVD-300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.classId));
        const bool dren = c.classId == cls::C_RV_FACHBEREICH_DREN;
        // DREN compartments need the 456 carcase to stay in the media range (456 - 24.8 - 31.2 =
        // 400).
        CPO_QZ* fach = Fach(c.classId, dren ? 456 : CARCASE_H);
        MediaFinishes();
        fach->AddString(opt::TV_PLATE, c.option, true);
        RunTwiceSame(m_carcase);

        // the plate: named by the type without its ending, 56 in front of the back
        EXPECT_EQ(AssemblyAt(fach, PLATE_MAIN, PLATE_SUB), "TV1");
        // The plate is 40 deep and stands 56 in front of the back: y = 380 - 96 = 284. Centred, x
        // = (762 - 300) / 2 = 231; "Links" and "Rechts" put it 75 past either side (-75 and 762 -
        // 300 + 75 = 537).
        ExpectBox(fach->GetChildAt(PLATE_MAIN, PLATE_SUB), c.plateX, FACH_Y - 96, c.plateZ, 300, 40, 350);
        CPO_QZ* plate = fach->GetChildAt(PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB);
        EXPECT_EQ(ArticleAt(fach, PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB), c.article);
        ExpectOrderSize(plate, 300, 40, 350);
        ASSERT_EQ(plate->GetOrderTexts().size(), 1u);
        EXPECT_EQ(plate->GetOrderTexts()[0], std::string("Position: ") + c.position);

        // the bracket on the plate's centre line, tied to the plate's surcharge
        EXPECT_EQ(AssemblyAt(fach, BRACKET_MAIN, BRACKET_SUB), "TVBefestigungsplatte");
        // The bracket's x is plateX + 75 - width / 2: with HALT1's width 100 that is 231 + 75 - 50
        // = 256, which the test writes as plateX + 25.
        ExpectBox(fach->GetChildAt(BRACKET_MAIN, BRACKET_SUB), c.plateX + 25, FACH_Y - 85, 300, 100, 10, 100);
        CPO_QZ* bracket = fach->GetChildAt(BRACKET_SURCHARGE_MAIN, BRACKET_SURCHARGE_SUB);
        EXPECT_EQ(ArticleAt(fach, BRACKET_SURCHARGE_MAIN, BRACKET_SURCHARGE_SUB), "BR-100");
        ExpectOrderSize(bracket, 100, 10, 100);
        // The bracket's surcharge names the plate's surcharge by GUID, so the two ordered articles
        // stay tied together.
        EXPECT_EQ(bracket->GetStringLocal(val::RELATED_SURCHARGE_GUID, ""), plate->GetGUID());

        EXPECT_EQ(AssemblyAt(fach, CUTOUT_MAIN, CUTOUT_SUB), "KABELAUSSCHNITT_MEDIA");
        // For the plain compartment the 90 wide cut-out is centred on the plate: 231 + 150 - 45 =
        // 336, and it lies 1 in front of the back.
        ExpectBox(fach->GetChildAt(CUTOUT_MAIN, CUTOUT_SUB), c.cutoutX, FACH_Y - 1, 30, 90, 21, 30);

        // the plate takes the back: no passage area, no extra back walls
        EXPECT_EQ(fach->GetChildAt(PASSAGE_MAIN, PASSAGE_SUB), nullptr);
        EXPECT_FALSE(fach->IfIsKey(opt::DOUBLE_BACK_WALL));
        EXPECT_FALSE(fach->IfIsKey(opt::MIRROR_BACK_WALL));
        // 96 = 56 + 40, the full depth from the back to the plate's front, is what the interior
        // loses.
        EXPECT_NEAR(fach->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), 96, 1e-9);
        // No red box entries are expected, so this plate's combination is not ruled out.
        EXPECT_TRUE(fach->RedBoxGetEntries().empty());
    }
}

TEST_F(Compartments, TvPlateWithoutArticleIsAConflictAndKeepsItsParts) {
    CPO_QZ* fach = Fach();
    fach->AddString(opt::TV_PLATE, "TV1", true);  // no finishes: the plate article is not found
    RunTwiceSame(m_carcase);
    EXPECT_TRUE(HasConflict(fach, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(ArticleAt(fach, PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB), "<none>");
    EXPECT_EQ(AssemblyAt(fach, PLATE_MAIN, PLATE_SUB), "TV1");
    // the bracket without a variant keeps its default width 200
    ExpectBox(fach->GetChildAt(BRACKET_MAIN, BRACKET_SUB), 231 + 75 - 100, FACH_Y - 85, 400 - 100, 200, 10, 200);
}

TEST_F(Compartments, CableChannelStandsAtTheBackOrInFrontOfThePlate) {
    struct Case {
        const char* name;
        long classId;
        bool plate;
        double channelY, channelZ, channelH;
        const char* article;
        double shortening;
        double passageDepth;  // 0: no passage area
    } cases[] = {
        {"alone, 100 from the back", cls::C_RV_FACHBEREICH, false, FACH_Y - 100, 0, 400, "KK-762", 100, 118},
        {"in front of the plate", cls::C_RV_FACHBEREICH, true, FACH_Y - 108, 0, 400, "KK-762", 108, 0},
        // DREN: 15.6 below the floor and 31.2 higher, a 12 back panel
        {"DREN alone", cls::C_RV_FACHBEREICH_DREN, false, FACH_Y - 100, -15.6, 431.2, "KKD-762", 100, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool dren = c.classId == cls::C_RV_FACHBEREICH_DREN;
        CPO_QZ* fach = Fach(c.classId, dren ? 456 : CARCASE_H);
        MediaFinishes();
        fach->AddString(opt::CABLE_CHANNEL, "KK1", true);
        if (c.plate) fach->AddString(opt::TV_PLATE, "TV1", true);
        RunTwiceSame(m_carcase);

        EXPECT_EQ(AssemblyAt(fach, CHANNEL_MAIN, CHANNEL_SUB), "KK1");
        // The channel is 30 deep: alone its back face stands 100 from the back (y 280), and with
        // the plate 108 (y 272). The shortening below follows that same distance.
        ExpectBox(fach->GetChildAt(CHANNEL_MAIN, CHANNEL_SUB), 0, c.channelY, c.channelZ, FACH_X, 30, c.channelH);
        EXPECT_EQ(ArticleAt(fach, CHANNEL_SURCHARGE_MAIN, CHANNEL_SURCHARGE_SUB), c.article);
        ExpectOrderSize(fach->GetChildAt(CHANNEL_SURCHARGE_MAIN, CHANNEL_SURCHARGE_SUB), FACH_X, 30, c.channelH);
        EXPECT_NEAR(fach->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), c.shortening, 1e-9);

        CPO_QZ* passage = fach->GetChildAt(PASSAGE_MAIN, PASSAGE_SUB);
        // With the plate in place no passage area is built, and the case ends here.
        if (c.passageDepth == 0) {
            EXPECT_EQ(passage, nullptr);
            continue;
        }
        ASSERT_NE(passage, nullptr);
        EXPECT_EQ(passage->GetStringLocal(val::ASSEMBLY_NAME, ""), "Kabeldurchlassbereich");
        // The passage is set 20 in on each side (762 - 40 = 722 wide) and ends 1 in front of the
        // channel. Its depth is the channel distance plus the back panel: 100 + 18 = 118 plain,
        // 100 + 12 = 112 for DREN.
        ExpectBox(passage, 20, FACH_Y - 1 - 100, 20, FACH_X - 40, c.passageDepth, 360);
        EXPECT_EQ(passage->F_GS(feat::KABELDURCHLASS_GRAFIK_ZUSATZ_S, "", 0, true), "_Kabelschacht");
        // DREN offers neither back walls nor lighting (see the last test), so those checks are
        // only made on the plain compartment.
        if (!dren) {
            EXPECT_FALSE(fach->IfIsKey(opt::DOUBLE_BACK_WALL));
            EXPECT_TRUE(fach->IfIsKey(opt::COMPARTMENT_LIGHTING));
        }
    }
}

TEST_F(Compartments, MediaPartsAreWithdrawnWhenTheCompartmentLeavesTheMediaRange) {
    CPO_QZ* fach = Fach();
    MediaFinishes();
    fach->AddString(opt::TV_PLATE, "TV1", true);
    fach->AddString(opt::CABLE_CHANNEL, "KK1", true);
    RunTwiceSame(m_carcase);
    ASSERT_EQ(ArticleAt(fach, PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB), "TV-300");
    ASSERT_EQ(ArticleAt(fach, CHANNEL_SURCHARGE_MAIN, CHANNEL_SURCHARGE_SUB), "KK-762");

    // The carcase grows: the compartment no longer fills it.
    m_carcase->SetDimZ(500);
    // At 500 the inner height becomes 500 - 38 = 462, which no longer matches the compartment's
    // 400, so all the media parts must go.
    RunTwiceSame(m_carcase);
    EXPECT_FALSE(fach->IfIsKey(opt::TV_PLATE));
    EXPECT_FALSE(fach->IfIsKey(opt::CABLE_CHANNEL));
    EXPECT_EQ(PickBox(fach, opt::TV_PLATE), nullptr);
    for (auto [main, sub] : {std::pair{PLATE_MAIN, PLATE_SUB}, {PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB},
                             {BRACKET_MAIN, BRACKET_SUB}, {BRACKET_SURCHARGE_MAIN, BRACKET_SURCHARGE_SUB},
                             {CUTOUT_MAIN, CUTOUT_SUB}, {CHANNEL_MAIN, CHANNEL_SUB},
                             {CHANNEL_SURCHARGE_MAIN, CHANNEL_SURCHARGE_SUB}})
        EXPECT_EQ(fach->GetChildAt(main, sub), nullptr) << main << ":" << sub;
    // the back is free again: passage area without the shaft, back walls offered
    CPO_QZ* passage = fach->GetChildAt(PASSAGE_MAIN, PASSAGE_SUB);
    ASSERT_NE(passage, nullptr);
    EXPECT_FALSE(passage->FeatureExists(feat::KABELDURCHLASS_GRAFIK_ZUSATZ_S));
    EXPECT_TRUE(fach->IfIsKey(opt::DOUBLE_BACK_WALL));
    EXPECT_EQ(fach->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), 0.0);
    // the choices are kept and come back with the offer
    EXPECT_EQ(fach->GetStringLocal(opt::TV_PLATE, ""), "TV1");
    EXPECT_EQ(fach->GetStringLocal(opt::CABLE_CHANNEL, ""), "KK1");

    // Back at 438 the compartment fills the carcase again, and the kept choices bring both
    // articles back without being written again.
    m_carcase->SetDimZ(CARCASE_H);
    RunTwiceSame(m_carcase);
    EXPECT_TRUE(fach->IfIsKey(opt::TV_PLATE));
    EXPECT_EQ(ArticleAt(fach, PLATE_SURCHARGE_MAIN, PLATE_SURCHARGE_SUB), "TV-300");
    EXPECT_EQ(ArticleAt(fach, CHANNEL_SURCHARGE_MAIN, CHANNEL_SURCHARGE_SUB), "KK-762");
}

TEST_F(Compartments, LightingIsOfferedUnlessADrawerClosesTheCompartment) {
    struct Case {
        const char* name;
        double drawerAbove;  // < 0: no drawer
        bool lit;
    } cases[] = {{"no drawer", -1, true}, {"drawer ends it", 250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* fach = Fach();
        fach->AddString(opt::COMPARTMENT_LIGHTING, "LED1", true);
        if (c.drawerAbove >= 0)
            Stop(m_carcase, 100, cls::C_FI_SCHUBKASTEN, FLOOR, -20, FLOOR + c.drawerAbove, FACH_X, 20, 100);
        RunTwiceSame(m_carcase);
        EXPECT_EQ(fach->IfIsKey(opt::COMPARTMENT_LIGHTING), c.lit);
        EXPECT_EQ(fach->GetChildAt(1, 1) != nullptr, c.lit);  // the light's profile
    }
}

TEST_F(Compartments, BackWallsDeepenTheBackAndNarrowTheInlay) {
    struct Case {
        const char* name;
        bool hangs;  // the carcase hangs: its long 22001017
        const char* doubleWall;
        double shortening, passageDepth, inlayDepth;
    } cases[] = {
        {"plain", false, "", 0, 18, 362},
        {"hanging carcase: 21 panel", true, "", 0, 21, 359},
        {"double back wall of 20", false, "DRW", 20, 38, 342},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPO_QZ* fach = Fach();
        // A carcase lifted above its plinth hangs; its run says so (22001017).
        if (c.hangs) m_carcase->SetPosZ(1200);
        if (*c.doubleWall) fach->AddString(opt::DOUBLE_BACK_WALL, c.doubleWall, true);
        RunTwiceSame(m_carcase);
        EXPECT_NEAR(fach->F_GD(feat::INNENBEREICH_KUERZUNG_D, -1, 0, true), c.shortening, 1e-9);
        // The passage starts at FACH_Y - 1 - shortening and is 18 plus the double wall deep.
        // Worked: a 20 wall gives y 359 and depth 38.
        ExpectBox(fach->GetChildAt(PASSAGE_MAIN, PASSAGE_SUB), 20, FACH_Y - 1 - c.shortening, 20, FACH_X - 40,
                  c.passageDepth, 360);
        EXPECT_EQ(AssemblyAt(fach, DOUBLE_WALL_MAIN, DOUBLE_WALL_SUB), *c.doubleWall ? c.doubleWall : "<none>");
        // the double wall brings its finish key along
        EXPECT_EQ(fach->IfIsKey(FinishKey(finish::DOPPELTE_RUECKWAND)), *c.doubleWall != 0);
        const QzPickBox* pick = PickBox(fach, opt::FLOOR_INLAY);
        ASSERT_NE(pick, nullptr);
        // The inlay's pick box starts 5 below the floor and is 380 less the back deep: 380 - 18 =
        // 362 plain, 359 hanging, 342 with the 20 wall.
        EXPECT_EQ(*pick, (QzPickBox{opt::FLOOR_INLAY, 0, -5, 0, FACH_X, c.inlayDepth, FACH_H, false}));
    }
}

TEST_F(Compartments, FloorInlayIsBuiltAndOrderedWithItsThickness) {
    CPO_QZ* fach = Fach();
    fach->AddString(opt::FLOOR_INLAY, "EL1", true);
    RunTwiceSame(m_carcase);
    EXPECT_EQ(AssemblyAt(fach, INLAY_MAIN, INLAY_SUB), "EL1");
    // 362 = 380 - 18 plain back; 6 is EL1's DIMY_D row, used as the inlay's thickness.
    ExpectBox(fach->GetChildAt(INLAY_MAIN, INLAY_SUB), 0, 0, 0, FACH_X, 362, 6);
    EXPECT_EQ(ArticleAt(fach, INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), "EL-762");
    ExpectOrderSize(fach->GetChildAt(INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), FACH_X, 362, 6);

    // An inlay without an article is a conflict on the inlay, not on the compartment.
    fach->AddString(opt::FLOOR_INLAY, "EL2", true);
    RunTwiceSame(m_carcase);
    ASSERT_EQ(AssemblyAt(fach, INLAY_MAIN, INLAY_SUB), "EL2");
    EXPECT_TRUE(HasConflict(fach->GetChildAt(INLAY_MAIN, INLAY_SUB), keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_FALSE(HasConflict(fach, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(fach->GetChildAt(INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), nullptr);
    // default thickness 4 without a table row
    EXPECT_NEAR(fach->GetChildAt(INLAY_MAIN, INLAY_SUB)->GetDimZ(), 4, 1e-9);
}

TEST_F(Compartments, FloorInlayIsWithdrawnOnceTheCompartmentIsTooDeep) {
    struct Case {
        double carcaseW, carcaseD;
        bool offered;
    } cases[] = {{800, 400, true}, {2400, 400, true}, {800, 420.9, true}, {800, 421, false}, {800, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.carcaseW) + " x " + std::to_string(c.carcaseD));
        m_carcase = Carcase(c.carcaseW, c.carcaseD, CARCASE_H);
        CPO_QZ* fach = Part(m_carcase, cls::C_RV_FACHBEREICH, FACH_MAIN, FLOOR, 0, FLOOR, c.carcaseW - 38,
                            c.carcaseD - 20, FACH_H);
        fach->AddString(opt::FLOOR_INLAY, "EL1", true);
        RunTwiceSame(m_carcase);
        EXPECT_EQ(fach->IfIsKey(opt::FLOOR_INLAY), c.offered);
        EXPECT_EQ(fach->GetChildAt(INLAY_MAIN, INLAY_SUB) != nullptr, c.offered);
        EXPECT_EQ(fach->GetStringLocal(opt::FLOOR_INLAY, ""), "EL1");  // the choice stays
    }

    // An offered inlay goes when the compartment deepens, and comes back.
    m_carcase = Carcase(800, 400, CARCASE_H);
    CPO_QZ* fach = Part(m_carcase, cls::C_RV_FACHBEREICH, FACH_MAIN, FLOOR, 0, FLOOR, FACH_X, 380, FACH_H);
    fach->AddString(opt::FLOOR_INLAY, "EL1", true);
    RunTwiceSame(m_carcase);
    ASSERT_TRUE(fach->IfIsKey(opt::FLOOR_INLAY));
    // Only the compartment is deepened here; the carcase stays 400, so the check goes by the
    // compartment's own depth.
    fach->SetDimY(450);
    RunTwiceSame(m_carcase);
    EXPECT_FALSE(fach->IfIsKey(opt::FLOOR_INLAY));
    EXPECT_EQ(PickBox(fach, opt::FLOOR_INLAY), nullptr);
    EXPECT_EQ(fach->GetChildAt(INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), nullptr);
    fach->SetDimY(380);
    RunTwiceSame(m_carcase);
    EXPECT_EQ(ArticleAt(fach, INLAY_SURCHARGE_MAIN, INLAY_SURCHARGE_SUB), "EL-762");
}

TEST_F(Compartments, DrenCompartmentOffersNoLightingBackWallsOrInlay) {
    CPO_QZ* fach = Fach(cls::C_RV_FACHBEREICH_DREN, 456);
    fach->AddString(opt::COMPARTMENT_LIGHTING, "LED1", true);
    fach->AddString(opt::DOUBLE_BACK_WALL, "DRW", true);
    fach->AddString(opt::FLOOR_INLAY, "EL1", true);
    RunTwiceSame(m_carcase);
    for (long key : {opt::COMPARTMENT_LIGHTING, opt::DOUBLE_BACK_WALL, opt::MIRROR_BACK_WALL, opt::FLOOR_INLAY})
        EXPECT_FALSE(fach->IfIsKey(key)) << key;
    EXPECT_EQ(fach->GetChildAt(INLAY_MAIN, INLAY_SUB), nullptr);
    // the passage area stands in front of the 12 back panel
    ExpectBox(fach->GetChildAt(PASSAGE_MAIN, PASSAGE_SUB), 20, FACH_Y - 1, 20, FACH_X - 40, 12, 360);
}
