// The corner hinged-door wardrobe: where it differs from the hinged-door
// wardrobe (legs, sides, probes, front, drop) and that its fillers see the
// leg sizes of the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drehtuerenschrank_fixture.h"

using namespace wardrobe_test;

namespace {

class DrehtuerenschrankEck : public WardrobeTest {
protected:
    // A corner wardrobe at the origin, 1200 × 1200 × 2000; legs when given.
    static CPO_QZ* PlaceCorner(double leftLegDepth = 0, double rightLegWidth = 0,
                               const std::string& frontType = "Front_Tuer") {
        CPO_QZ* s = Place(cls::C_PO_DREHTUERENSCHRANK_ECK, 0, 1200, 1200, 2000, frontType);
        if (leftLegDepth > 0) s->F_SD(keys::QZ_CFT_RV, leftLegDepth);
        if (rightLegWidth > 0) s->F_SD(keys::QZ_CFT_CR, rightLegWidth);
        return s;
    }
};

constexpr double T = 19.0;
constexpr double SHARED = (T - 3) * 0.5;

const Files LEG_ARTICLES = {
    {"articles.csv", Article("Front_Tuer", "D", "550;550", "600;600", "*;*", "FT-ECK-550") +
                         Article("Front_Tuer", "D", "540.5;540.5", "590.5;590.5", "*;*", "FT-ECK-BL")}};

}  // namespace

TEST_F(DrehtuerenschrankEck, ConstructorWritesIdentityAndAddOnValues) {
    CPO_QZ* s = PlaceCorner();
    EXPECT_EQ(s->GetClassId(), cls::C_PO_DREHTUERENSCHRANK_ECK);
    EXPECT_TRUE(s->IfIsKey(cls::C_PO_DREHTUERENSCHRANK_ECK));
    EXPECT_FALSE(s->IfIsKey(cls::C_PO_DREHTUERENSCHRANK));
    EXPECT_EQ(s->GetStringLocal(val::ADDON_TYPE_GROUP, ""), "Drehtuerenschrank");
    EXPECT_EQ(s->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
    EXPECT_EQ(s->GetLongLocal(val::PIECE_KIND_CODE, 0), 3);
    EXPECT_EQ(s->GetTypeText(), "PELVOK_C_PO_DREHTUERENSCHRANK_ECK");
}

// Without cabinet-form features the legs are the whole wardrobe: the front
// area has no size, the sides stand at Y 0 with the full depth.
TEST_F(DrehtuerenschrankEck, WithoutLegFeaturesTheLegsAreTheWholeSize) {
    LoadCatalogue();
    CPO_QZ* s = PlaceCorner();
    Settle();

    EXPECT_DOUBLE_EQ(s->F_GD(feat::CFT_RV_D, 0), 1200);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::CFT_CR_D, 0), 1200);
    CPO_QZ* area = s->GetChildAt(84413, 2112);
    ExpectBox(area, 0, 0, 0, 0, 0, 2000);
    EXPECT_EQ(area->GetStringLocal(val::ASSEMBLY_NAME, ""), "Front_Tuer_Eck");
    EXPECT_EQ(s->F_GS(feat::ANSCHLAG_S, ""), "_R");
    ASSERT_NE(s->GetChildAt(34845, 875), nullptr);
    EXPECT_EQ(s->GetChildAt(34845, 875)->GetStringTemp(val::TMP_ARTICLE, ""), "FT-ECK");

    ExpectBox(s->GetChildAt(84635, 849), -T, 0, 0, T, 1200, 2000);
    CPO_QZ* right = s->GetChildAt(84636, 850);
    ExpectBox(right, 0, -T, 0, 1200, T, 2000);
    EXPECT_EQ(right->F_GS(feat::AUSSENSEITE_RICHTUNG_S, ""), "_Rechts");
    EXPECT_EQ(right->F_GL(feat::AUSSENSEITE_ECK_RECHTS_L, 0), 1);
    EXPECT_EQ(s->GetChildAt(84635, 849)->F_GL(feat::AUSSENSEITE_ECK_RECHTS_L, 0, 0, true), 0);
    EXPECT_EQ(s->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_AUSSENSEITE_AUSSENSEITE");

    EXPECT_EQ(GenlineKeys(s), (std::vector<std::string>{"Sockelplatte_Eck_L", "Sockelplatte_Eck_R"}));
    const auto& outline = s->GetOutline()->Vertices();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[0], CQzPoint3D(-T, -20, -30));
    EXPECT_EQ(outline[1], CQzPoint3D(1200 + T, 1200, 2000));
}

TEST_F(DrehtuerenschrankEck, LegSizesPlaceTheFrontAndTheSides) {
    LoadCatalogue(LEG_ARTICLES);
    CPO_QZ* s = PlaceCorner(600, 650);
    Settle();
    EXPECT_DOUBLE_EQ(s->F_GD(feat::CFT_RV_D, 0), 600);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::CFT_CR_D, 0), 650);
    ExpectBox(s->GetChildAt(84413, 2112), 0, 0, 0, 550, 600, 2000);
    EXPECT_EQ(s->GetChildAt(34845, 875)->GetStringTemp(val::TMP_ARTICLE, ""), "FT-ECK-550");
    ExpectBox(s->GetChildAt(84635, 849), -T, 600, 0, T, 600, 2000);
    ExpectBox(s->GetChildAt(84636, 850), 550, -T, 0, 650, T, 2000);
}

// Any front but doors cannot be planned in the corner; nothing of an earlier
// door front stays.
TEST_F(DrehtuerenschrankEck, OtherFrontTypesGiveAConflictAndNoFront) {
    LoadCatalogue();
    struct Case {
        const char* frontType;
        bool conflict;
    };
    for (const Case& c : {Case{"Front_Mix", true}, Case{"Ohne_Front", false}}) {
        SCOPED_TRACE(c.frontType);
        pelvok_test::ResetHost();
        CPO_QZ* s = PlaceCorner();
        Settle();
        ASSERT_TRUE(s->FeatureExists(feat::FRONTAUFPREISGUID));
        ASSERT_TRUE(s->FeatureExists(feat::FITTING_KORREKTUR_DZ_D));

        s->AddString(FinishKey(finish::FRONTTYP), c.frontType, true);
        Settle();
        EXPECT_EQ(HasConflict(s, keys::ECKSCHRANK_NICHT_MIT_SCHUBKASTENFRONTEN_PLANBAR), c.conflict);
        EXPECT_EQ(s->GetChildAt(84413, 2112), nullptr);
        EXPECT_EQ(s->GetChildAt(34845, 875), nullptr);
        EXPECT_FALSE(s->FeatureExists(feat::FRONTAUFPREISGUID));
        EXPECT_FALSE(s->FeatureExists(feat::FITTING_KORREKTUR_DZ_D));
        EXPECT_FALSE(s->FeatureExists(feat::ANSCHLAG_S));
        EXPECT_DOUBLE_EQ(s->GetOutline()->Vertices()[0].y, 0);
    }
}

// The fillers place themselves by the leg sizes; those must be this run's,
// not the last run's.
TEST_F(DrehtuerenschrankEck, FillersSeeTheLegSizesOfTheSameRun) {
    LoadCatalogue(LEG_ARTICLES);
    AddWall(-251, -100, 0, 200, 3000, 2500);  // 40 beyond the left filler joint
    AddWall(1251, -100, 0, 200, 3000, 2500);  // 40 beyond the right one
    CPO_QZ* s = PlaceCorner(600, 650);
    s->AddString(pelvok::opt::FILLER_LEFT, "BL", true);
    s->AddString(pelvok::opt::FILLER_RIGHT, "BL", true);
    QzHost::Instance().RunObject(s);  // one run only

    CPO_QZ* left = s->GetChildAt(8465, 187);
    CPO_QZ* right = s->GetChildAt(8466, 188);
    ExpectBox(left, -51, 1200 - 600 - 20, 0, 40, 83, 2000);
    ExpectBox(right, 1200 - 650 - T, -(T - 3) * 0.5 - 3, 0, 40, 83, 2000);
    EXPECT_DOUBLE_EQ(right->GetRotZ(), -90);
    // Both fillers narrow the front by half a middle side.
    ExpectBox(s->GetChildAt(84413, 2112), T * 0.5, T * 0.5, 0, 550 - T * 0.5, 600 - T * 0.5, 2000);

    s->F_SD(keys::QZ_CFT_RV, 500);
    s->F_SD(keys::QZ_CFT_CR, 700);
    QzHost::Instance().RunObject(s);
    EXPECT_DOUBLE_EQ(left->GetPosY(), 1200 - 500 - 20);
    EXPECT_DOUBLE_EQ(right->GetPosX(), 1200 - 700 - T);
}

// A wardrobe touching the left leg and another touching the front end of the
// right leg: a middle side on the left, no right outer side.
TEST_F(DrehtuerenschrankEck, NeighboursAtBothLegs) {
    LoadCatalogue(LEG_ARTICLES);
    CPO_QZ* s = PlaceCorner(600, 650);
    CPO_QZ* left = Place(cls::C_PO_DREHTUERENSCHRANK, -600 - T, 600, 580, 2000, "Front_Tuer", 600);
    Place(cls::C_PO_DREHTUERENSCHRANK, 700, 600, 580, 2000, "Front_Tuer", -580 - T);
    Settle();

    ExpectBox(s->GetChildAt(84634, 848), -T, 600, 0, T, 600, 2000);
    EXPECT_EQ(s->GetChildAt(84634, 848)->GetClassId(), cls::C_RV_MITTELSEITE);
    EXPECT_EQ(s->GetChildAt(84635, 849), nullptr);
    EXPECT_EQ(s->GetChildAt(84636, 850), nullptr);
    EXPECT_EQ(s->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_MITTELSEITE");
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SEITENAUFLAGE_LINKS_D, 0), SHARED);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SEITENAUFLAGE_RECHTS_D, 0), SHARED);
    EXPECT_EQ(GenlineKeys(s), (std::vector<std::string>{"Sockelplatte_Eck_L", "Sockelplatte_Eck_R"}));
    EXPECT_DOUBLE_EQ(s->F_GD(feat::EINSTAND_SEITLICH_L_D, 0), -T * 0.5);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::EINSTAND_SEITLICH_R_D, 0), -T * 0.5);
    EXPECT_DOUBLE_EQ(s->GetOutline()->Vertices()[1].x, 1200);
    // The wardrobe on the left sees the corner wardrobe as its right neighbour.
    EXPECT_EQ(left->GetChildAt(84636, 850), nullptr);
}

TEST_F(DrehtuerenschrankEck, PlinthInsetTowardsADeeperWardrobeInFrontOfTheRightLeg) {
    LoadCatalogue(LEG_ARTICLES);
    CPO_QZ* s = PlaceCorner(600, 650);
    // 30 in front of the right leg, deeper than the corner wardrobe.
    Place(cls::C_PO_DREHTUERENSCHRANK, 700, 600, 1300, 2000, "Front_Tuer", -1300 - 30);
    s->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, -77);
    Settle();
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, 0), -2 * T);
    EXPECT_FALSE(s->FeatureExists(feat::SOCKEL_EINSTAND_LINKS_D));
    EXPECT_NE(s->GetChildAt(84636, 850), nullptr);
    EXPECT_TRUE(WardrobeErrorReports().empty());
}

TEST_F(DrehtuerenschrankEck, VisibleBackWallDeepensTheSidesAndTheOutline) {
    LoadCatalogue(LEG_ARTICLES);
    CPO_QZ* s = PlaceCorner(600, 650);
    s->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    Settle();
    ExpectBox(s->GetChildAt(84635, 849), -T, 600, 0, T, 620, 2000);
    ExpectBox(s->GetChildAt(84636, 850), 550, -T, 0, 670, T, 2000);
    EXPECT_EQ(s->GetOutline()->Vertices()[1], CQzPoint3D(1200 + T + 20, 1220, 2000));
    EXPECT_NE(s->GetChildAt(87984468, 68468546), nullptr);
}

// Dropped left of a piece of another size the corner wardrobe moves along its
// own Y axis; right of it along X, as the hinged-door wardrobe.
TEST_F(DrehtuerenschrankEck, DropShiftsAlongYOnTheLeftAndAlongXOnTheRight) {
    LoadCatalogue();
    struct Case {
        const char* name;
        double hitDepth, hitHeight;
        long hitClass;
        double dropX;
        double shiftX, shiftY;
    };
    const std::vector<Case> cases = {
        {"left of a higher wardrobe", 580, 2200, cls::C_PO_DREHTUERENSCHRANK, -3000, 0, T},
        {"right of a higher wardrobe", 580, 2200, cls::C_PO_DREHTUERENSCHRANK, 3000, T, 0},
        {"left of the same height and depth", 1200, 2000, cls::C_PO_DREHTUERENSCHRANK, -3000, 0, 0},
        {"right of a corner wardrobe", 1200, 2000, cls::C_PO_DREHTUERENSCHRANK_ECK, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* hit = Place(c.hitClass, 1000, 600, c.hitDepth, c.hitHeight);
        CPO_QZ* s = Place(cls::C_PO_DREHTUERENSCHRANK_ECK, -5000, 1200, 1200, 2000);
        QzHost::Instance().RunObject(hit);
        QzHost::Instance().RunObject(s);

        double m[4][4];
        Translation(c.dropX, 0, 0, m);
        ASSERT_TRUE(QzHost::Instance().DropObject(s, hit, m));
        const double gap = T;  // inside the add-on reach of one middle side and 0.001
        const double beside = c.dropX < 1000 ? 1000 - gap - 1200 : 1000 + 600 + gap;
        EXPECT_NEAR(s->GetPosX(), beside + c.shiftX, 1e-9);
        EXPECT_NEAR(s->GetPosY(), c.shiftY, 1e-9);
    }
}

TEST_F(DrehtuerenschrankEck, CornerWithTwoWardrobesSettlesAndStaysSettled) {
    LoadCatalogue(LEG_ARTICLES);
    QzHost::Instance().SetRoomHeight(2500);
    CPO_QZ* s = PlaceCorner(600, 650);
    Place(cls::C_PO_DREHTUERENSCHRANK, -600 - T, 600, 580, 2000, "Front_Tuer", 600);
    Place(cls::C_PO_DREHTUERENSCHRANK, 700, 600, 580, 1800, "Front_Tuer", -580 - 30);
    Root()->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    Settle();
    const std::string settled = QzHost::Instance().Snapshot();
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(QzHost::Instance().Snapshot(), settled);
    EXPECT_NE(s->GetChildAt(84634, 848), nullptr);
    EXPECT_NE(s->GetChildAt(84636, 850), nullptr);
    EXPECT_TRUE(WardrobeErrorReports().empty());
}

// Every option of the corner at once: fillers on three sides, side lighting,
// visible back wall, a veneered drawer in the front and a front colour of its
// own that moves down before the first run. Settled, a further pass and one
// more run of each wardrobe change nothing.
TEST_F(DrehtuerenschrankEck, EveryOptionAtOnceSettlesAndStaysSettled) {
    Files extra = LEG_ARTICLES;
    extra["articles.csv"] += Article("BL", "*", "*;*", "*;*", "*;*", "BL-1") +
                             Article("LED", "1", "*;*", "*;*", "*;*", "LED-1") +
                             Article("SRW", "*", "*;*", "*;*", "*;*", "SRW-1") +
                             // the front with the right filler only
                             Article("Front_Tuer", "D", "550;550", "590.5;590.5", "*;*", "FT-ECK-R");
    extra["assemblies.csv"] = Component("Front_Tuer_Eck", 0, cls::C_RV_DREHTUER_TELSAN, "0", "0.5*W", "Weiss") +
                              Component("Front_Tuer_Eck", 1, cls::C_RV_SCHUBKASTEN_TELSAN, "0.5*W", "0.5*W", "Eiche");
    extra["genlines.csv"] = "pattern;class;placement;thickness\nSockelplatte*;22000004;below;\n";
    LoadCatalogue(extra);
    QzHost::Instance().SetRoomHeight(2500);
    AddWall(1251, -100, 0, 200, 3000, 2500);    // 40 beyond the right filler joint
    AddWall(-700, -100, 2040, 2200, 1500, 10);  // a ceiling 40 above both
    CPO_QZ* s = PlaceCorner(600, 650);
    CPO_QZ* left = Place(cls::C_PO_DREHTUERENSCHRANK, -600 - T, 600, 580, 2000, "Front_Tuer", 600);
    for (long key : {pelvok::opt::FILLER_LEFT, pelvok::opt::FILLER_RIGHT, pelvok::opt::FILLER_TOP})
        s->AddString(key, "BL", true);
    Root()->AddString(pelvok::opt::WARDROBE_SIDE_LIGHTING, "LED", true);
    Root()->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    Root()->AddString(FinishKey(finish::FURNIERRICHTUNG), "Laengs", true);
    s->AddString(FinishKey(finish::FRONTFARBE), "Eiche", true);
    s->AddLong(val::FIRST_RUN_MARK, 1, true);
    Settle();

    const std::string settled = QzHost::Instance().Snapshot();
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(QzHost::Instance().Snapshot(), settled);
    QzHost::Instance().RunObject(left);
    QzHost::Instance().RunObject(s);
    EXPECT_EQ(QzHost::Instance().Snapshot(), settled);

    // What the scene should hold, not merely that it holds still.
    EXPECT_FALSE(s->ExistsStringLocal(FinishKey(finish::FRONTFARBE)));
    CPO_QZ* area = s->GetChildAt(84413, 2112);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetChildCount(), 2);
    for (CPO_QZ* c : area->GetChildren()) EXPECT_EQ(c->GetStringLocal(FinishKey(finish::FRONTFARBE), ""), "Eiche");
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)));
    EXPECT_TRUE(s->RedBoxGetEntries().empty());
    EXPECT_NE(s->GetChildAt(84634, 848), nullptr);  // the left leg meets its neighbour
    EXPECT_EQ(s->GetChildAt(8465, 187), nullptr);   // so no filler on the left
    EXPECT_NE(s->GetChildAt(8466, 188), nullptr);
    EXPECT_EQ(s->F_GS(feat::ANSCHLAG_S, ""), "_R");
    ASSERT_NE(s->GetChildAt(34845, 875), nullptr);
    EXPECT_EQ(s->GetChildAt(34845, 875)->GetStringTemp(val::TMP_ARTICLE, ""), "FT-ECK-R");
    EXPECT_TRUE(WardrobeErrorReports().empty());
}

namespace {

struct SideFailure {};

// The module, except that an outer side cannot be made.
long CreateWithoutOuterSides(CPO_QZ** out, const char* first, long classId, const char* second) {
    if (classId == cls::C_RV_AUSSENSEITE) throw SideFailure();
    return CreateInstanceLO(out, first, classId, second);
}

}  // namespace

// The corner wardrobe runs the shared body inside frames of its own: a failure
// is reported under its name, not the hinged-door wardrobe's.
TEST_F(DrehtuerenschrankEck, AFailedRunIsReportedUnderTheVariantsOwnName) {
    struct Case {
        long classId;
        const char* report;
    };
    const Case cases[] = {
        {cls::C_PO_DREHTUERENSCHRANK, "C_PO_DREHTUERENSCHRANK::Run"},
        {cls::C_PO_DREHTUERENSCHRANK_ECK, "C_PO_DREHTUERENSCHRANK_ECK::Run"},
    };
    LoadCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        pelvok_test::ResetHost();
        CPO_QZ* s = Place(c.classId, 0, 1200, 1200, 2000, "Front_Tuer");
        QzHost::Instance().RegisterManufacturerModule("pelvok", &CreateWithoutOuterSides, &DeleteInstanceLO);
        EXPECT_THROW(QzHost::Instance().RunObject(s), SideFailure);
        QzHost::Instance().RegisterManufacturerModule("pelvok", &CreateInstanceLO, &DeleteInstanceLO);
        EXPECT_EQ(WardrobeErrorReports(), std::vector<std::string>{c.report});
    }
}
