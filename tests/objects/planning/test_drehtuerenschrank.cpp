// The hinged-door wardrobe end to end: its sides beside neighbours, plinth
// insets, fillers' neighbours, the ceiling check, the front with its article,
// price groups and order texts, the drop alignment and settled scenes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drehtuerenschrank_fixture.h"

using namespace wardrobe_test;
using pelvok::feat::ANSCHLAG_S;

namespace {

class Drehtuerenschrank : public WardrobeTest {};

constexpr double T = 19.0;                // middle-side thickness of the catalogue
constexpr double OVERLAP = T - 1.5;       // side overlap towards a free side
constexpr double SHARED = (T - 3) * 0.5;  // side overlap towards a touching wardrobe

CPO_QZ* FrontSurcharge(CPO_QZ* s) { return s->GetChildAt(34845, 875); }
CPO_QZ* FrontArea(CPO_QZ* s) { return s->GetChildAt(84413, 2112); }

std::vector<std::string> OrderTexts(const CPO_QZ* o) { return o->GetOrderTexts(); }

bool HasOrderText(const CPO_QZ* o, const std::string& text) {
    for (const auto& t : o->GetOrderTexts())
        if (t == text) return true;
    return false;
}

}  // namespace

TEST_F(Drehtuerenschrank, ConstructorWritesIdentityAndAddOnValues) {
    CPO_QZ* s = PlaceWardrobe(0);
    EXPECT_EQ(s->GetClassId(), cls::C_PO_DREHTUERENSCHRANK);
    EXPECT_TRUE(s->IfIsKey(cls::C_PO_DREHTUERENSCHRANK));
    EXPECT_EQ(s->GetStringLocal(val::ADDON_TYPE_GROUP, ""), "Drehtuerenschrank");
    EXPECT_EQ(s->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
    EXPECT_EQ(s->GetLongLocal(val::PIECE_KIND_CODE, 0), 3);
    EXPECT_EQ(s->GetTypeText(), "PELVOK_C_PO_DREHTUERENSCHRANK");
}

// One free-standing DTS60 of the catalogue, settled; each test reads one
// part of what it built.
class FreeStanding : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        LoadCatalogue();
        s = PlaceWardrobe(0);
        s->AddString(val::TYPE, "DTS60", true);
        Settle();
    }
    CPO_QZ* s = nullptr;
};

TEST_F(FreeStanding, BuildsBothOuterSidesAndNoMiddleSide) {
    EXPECT_EQ(s->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_AUSSENSEITE_AUSSENSEITE");
    CPO_QZ* left = s->GetChildAt(84635, 849);
    CPO_QZ* right = s->GetChildAt(84636, 850);
    ExpectBox(left, -T, 0, 0, T, 580, 2000);
    ExpectBox(right, 600, 0, 0, T, 580, 2000);
    EXPECT_EQ(left->GetClassId(), cls::C_RV_AUSSENSEITE);
    EXPECT_EQ(left->F_GS(feat::AUSSENSEITE_RICHTUNG_S, ""), "_Links");
    EXPECT_EQ(right->F_GS(feat::AUSSENSEITE_RICHTUNG_S, ""), "_Rechts");
    EXPECT_EQ(left->GetLongLocal(val::CORNER_SIDE_ARTICLE, 1), 0);
    EXPECT_FALSE(right->ExistsLongLocal(val::CORNER_SIDE_ARTICLE));
    EXPECT_EQ(s->GetChildAt(84634, 848), nullptr);
}

TEST_F(FreeStanding, WritesItsPlinthSideAndAddOnValues) {
    struct Case {
        long value;
        double expected;
    };
    const Case cases[] = {{val::PLINTH_HEIGHT, 30},      {val::PLINTH_HEIGHT_2, 30},
                          {val::DRAWN_ADDITION_X, T},      {val::DRAWN_ADDITION_Z, 30},
                          {val::SIDE_WALL_DISTANCE, 40 + T}, {val::ADDON_MIDDLE_SIDE, 19}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(s->GetDoubleLocal(c.value, 0), c.expected) << c.value;
    EXPECT_EQ(s->GetLongLocal(val::ADDON_MODE, -1), 0);
}

TEST_F(FreeStanding, WritesThicknessesTypeAssemblyOverlapsAndPlinthGenline) {
    EXPECT_DOUBLE_EQ(s->F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 0), 19);
    EXPECT_DOUBLE_EQ(s->F_GD(keys::CTP_QZ_AUSSENSEITE_DICKE_D, 0), 19);
    EXPECT_EQ(s->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "DTS60");
    CPO_QZ* main = s->GetChildAt(846458, 54);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetStringLocal(val::ASSEMBLY_NAME, ""), "DTS60");
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SEITENAUFLAGE_LINKS_D, 0), OVERLAP);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SEITENAUFLAGE_RECHTS_D, 0), OVERLAP);
    EXPECT_EQ(GenlineKeys(s), std::vector<std::string>{"Sockelplatte"});
}

TEST_F(FreeStanding, OutlineSpansSidesAndPlinth) {
    const auto& outline = s->GetOutline()->Vertices();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[0], CQzPoint3D(-T, -20, -30));
    EXPECT_EQ(outline[1], CQzPoint3D(600 + T, 580, 2000));
}

TEST_F(Drehtuerenschrank, ConstructionTypeComesFromValue10781BeforeTheType) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0);
    s->AddString(val::TYPE, "DTS60", true);
    Root()->AddString(val::CONSTRUCTION_TYPE, "DTS_KONSTR", true);
    Settle();
    EXPECT_EQ(s->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "DTS_KONSTR");
    EXPECT_EQ(s->GetChildAt(846458, 54)->GetStringLocal(val::ASSEMBLY_NAME, ""), "DTS_KONSTR");
}

// Width 541 is still a single door; anything wider is a double door with a
// split rear wall.
TEST_F(Drehtuerenschrank, WidthDecidesSingleOrDoubleDoorAndRearWallSplit) {
    LoadCatalogue();
    struct Case {
        double width;
        const char* area;
        const char* article;
        std::optional<std::string> anschlag;
        bool getrennt;
    };
    const std::vector<Case> cases = {
        {541.0, "Front_Tuer", "FT-L", "_L", false},
        {541.001, "Front_Tuer_Doppel", "FT-D", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        pelvok_test::ResetHost();
        CPO_QZ* s = PlaceWardrobe(0, c.width);
        Settle();
        EXPECT_EQ(FrontArea(s)->GetStringLocal(val::ASSEMBLY_NAME, ""), c.area);
        ASSERT_NE(FrontSurcharge(s), nullptr);
        EXPECT_EQ(FrontSurcharge(s)->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
        EXPECT_EQ(s->FeatureExists(feat::RUECKWAND_GETRENNT_S), c.getrennt);
        if (c.getrennt) {
            EXPECT_EQ(s->F_GS(feat::RUECKWAND_GETRENNT_S, ""), "_Getrennt");
        }
        EXPECT_EQ(s->FeatureExists(ANSCHLAG_S), c.anschlag.has_value());
        if (c.anschlag) {
            EXPECT_EQ(s->F_GS(ANSCHLAG_S, ""), *c.anschlag);
        }
    }
}

TEST_F(Drehtuerenschrank, ResizingAcross541RebuildsFrontAndRearWall) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0, 541.0);
    Settle();
    EXPECT_FALSE(s->FeatureExists(feat::RUECKWAND_GETRENNT_S));
    EXPECT_EQ(FrontArea(s)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Front_Tuer");
    EXPECT_EQ(s->F_GS(ANSCHLAG_S, ""), "_L");

    s->SetDim(541.001, 580, 2000);
    Settle();
    EXPECT_EQ(s->F_GS(feat::RUECKWAND_GETRENNT_S, ""), "_Getrennt");
    EXPECT_EQ(FrontArea(s)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Front_Tuer_Doppel");
    // The single door's hinge side does not survive as the double door's.
    EXPECT_FALSE(s->FeatureExists(ANSCHLAG_S));
    EXPECT_EQ(FrontSurcharge(s)->GetStringTemp(val::TMP_ARTICLE, ""), "FT-D");

    s->SetDim(541.0, 580, 2000);
    Settle();
    EXPECT_FALSE(s->FeatureExists(feat::RUECKWAND_GETRENNT_S));
}

TEST_F(Drehtuerenschrank, SingleDoorFollowsTheHingeValue) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0, 500);
    s->AddString(val::FRONT_HINGE_SIDE, "R", true);
    Settle();
    EXPECT_EQ(s->F_GS(ANSCHLAG_S, ""), "_R");
    EXPECT_EQ(FrontSurcharge(s)->GetStringTemp(val::TMP_ARTICLE, ""), "FT-R");
}

TEST_F(Drehtuerenschrank, CeilingIsCheckedOnlyInARoomHigherThan1000) {
    LoadCatalogue();
    struct Case {
        double room;
        bool conflict;
    };
    // Wardrobe 2000 high, ceiling distance 30 (default): it needs 2030.
    const std::vector<Case> cases = {{0, false},     {900, false},  {1000, false},
                                     {2029.9, true}, {2030, false}, {2500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        pelvok_test::ResetHost();
        QzHost::Instance().SetRoomHeight(c.room);
        CPO_QZ* s = PlaceWardrobe(0);
        Settle();
        EXPECT_EQ(HasConflict(s, keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE), c.conflict);
    }
}

TEST_F(Drehtuerenschrank, TouchingWardrobesShareOneMiddleSide) {
    LoadCatalogue({{"articles.csv", Article("LED", "1", "*;*", "*;*", "*;*", "LED-1")}});
    CPO_QZ* a = PlaceWardrobe(0);
    CPO_QZ* b = PlaceWardrobe(600 + T);
    a->AddString(pelvok::opt::WARDROBE_SIDE_LIGHTING, "LED", true);
    a->AddString(FinishKey(finish::KORPUSFARBE), "Weiss", true);
    b->AddString(FinishKey(finish::KORPUSFARBE), "Weiss", true);
    Settle();

    // The right one carries the middle side at its left, with the left one's lighting.
    ExpectBox(b->GetChildAt(84634, 848), -T, 0, 0, T, 580, 2000);
    EXPECT_EQ(b->GetChildAt(84634, 848)->GetClassId(), cls::C_RV_MITTELSEITE);
    EXPECT_EQ(b->GetChildAt(84634, 848)->GetStringLocal(val::COMPONENT_BG_NAME, ""), "_LED");
    EXPECT_EQ(b->GetChildAt(84635, 849), nullptr);
    EXPECT_NE(b->GetChildAt(84636, 850), nullptr);
    // The left one keeps its left outer side and builds no right one.
    EXPECT_NE(a->GetChildAt(84635, 849), nullptr);
    EXPECT_EQ(a->GetChildAt(84636, 850), nullptr);
    EXPECT_EQ(a->GetChildAt(84634, 848), nullptr);

    EXPECT_DOUBLE_EQ(a->F_GD(feat::SEITENAUFLAGE_RECHTS_D, 0), SHARED);
    EXPECT_DOUBLE_EQ(a->F_GD(feat::SEITENAUFLAGE_LINKS_D, 0), OVERLAP);
    EXPECT_DOUBLE_EQ(b->F_GD(feat::SEITENAUFLAGE_LINKS_D, 0), SHARED);
    EXPECT_DOUBLE_EQ(b->F_GD(feat::SEITENAUFLAGE_RECHTS_D, 0), OVERLAP);
    EXPECT_EQ(a->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_AUSSENSEITE");
    EXPECT_EQ(b->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_AUSSENSEITE_MITTELSEITE");
    EXPECT_TRUE(HasOrderText(b, "Mittelseite: Weiss matt"));
    EXPECT_FALSE(HasOrderText(a, "Mittelseite: Weiss matt"));

    // The plinth reaches to the middle of the shared side on both.
    EXPECT_DOUBLE_EQ(a->F_GD(feat::EINSTAND_SEITLICH_R_D, 0), -T * 0.5);
    EXPECT_DOUBLE_EQ(b->F_GD(feat::EINSTAND_SEITLICH_L_D, 0), -T * 0.5);
    // Fronts: the shared overlap narrows both fronts.
    EXPECT_DOUBLE_EQ(FrontArea(a)->GetDimX(), 600 + OVERLAP + SHARED);
    EXPECT_DOUBLE_EQ(FrontArea(b)->GetPosX(), -SHARED);
    // Outline: the left one ends at its body on the right.
    EXPECT_DOUBLE_EQ(a->GetOutline()->Vertices()[1].x, 600);
    EXPECT_DOUBLE_EQ(b->GetOutline()->Vertices()[1].x, 600 + T);
}

TEST_F(Drehtuerenschrank, MovingTheNeighbourAwayBringsTheOuterSidesBack) {
    LoadCatalogue();
    CPO_QZ* a = PlaceWardrobe(0);
    CPO_QZ* b = PlaceWardrobe(600 + T);
    Settle();
    ASSERT_NE(b->GetChildAt(84634, 848), nullptr);
    b->SetPos(1000, 0, 0);
    Settle();
    EXPECT_EQ(b->GetChildAt(84634, 848), nullptr);
    EXPECT_NE(b->GetChildAt(84635, 849), nullptr);
    EXPECT_NE(a->GetChildAt(84636, 850), nullptr);
    EXPECT_EQ(b->GetStringLocal(val::COMPOSITION_TEXT, ""), "DREHTUERENSCHRANK_AUSSENSEITE_AUSSENSEITE");
}

// A wardrobe one middle side away (more than t, at most 2t): its size decides
// the plinth inset on that side; with no rule the inset is gone, also when an
// earlier run left one.
TEST_F(Drehtuerenschrank, PlinthInsetTowardsANeighbourOneMiddleSideAway) {
    LoadCatalogue();
    const double sideInset = 5;  // plinth variant SOCKEL_A
    struct Case {
        const char* name;
        double gap, depth, height;
        std::optional<double> inset;
    };
    const std::vector<Case> cases = {
        {"deeper", 30, 650, 2000, -(sideInset + 2 * T)},
        {"same depth, lower", 30, 580, 1800, -T},
        {"same depth and height", 30, 580, 2000, std::nullopt},
        {"shallower", 30, 400, 1800, std::nullopt},
        {"too far", 2 * T + 0.01, 650, 2000, std::nullopt},
        {"just beyond touching", T + 0.01, 650, 2000, -(sideInset + 2 * T)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* a = PlaceWardrobe(0, 600, c.depth, c.height);
        CPO_QZ* b = PlaceWardrobe(600 + c.gap);
        b->AddString(FinishKey(finish::SOCKELVARIANTE), "SOCKEL_A", true);
        // A stale inset from an earlier run must not survive where no rule applies.
        b->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, -77);
        Settle();
        EXPECT_EQ(b->FeatureExists(feat::SOCKEL_EINSTAND_LINKS_D), c.inset.has_value());
        if (c.inset) {
            EXPECT_DOUBLE_EQ(b->F_GD(feat::SOCKEL_EINSTAND_LINKS_D, 0), *c.inset);
            // The plinth genline takes it as its left end.
            EXPECT_DOUBLE_EQ(b->F_GD(feat::EINSTAND_SEITLICH_L_D, 0), *c.inset);
            // A neighbour there: no filler offered on that side.
            EXPECT_FALSE(b->IfIsKey(pelvok::opt::FILLER_LEFT));
        }
        // Not touching: both keep their outer sides.
        EXPECT_NE(b->GetChildAt(84635, 849), nullptr);
        EXPECT_NE(a->GetChildAt(84636, 850), nullptr);
    }
}

TEST_F(Drehtuerenschrank, PlinthInsetOnTheRightTowardsADeeperNeighbour) {
    LoadCatalogue();
    CPO_QZ* a = PlaceWardrobe(0);
    PlaceWardrobe(630, 600, 650, 2000);
    a->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, -77);
    Settle();
    EXPECT_DOUBLE_EQ(a->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, 0), -2 * T);
    EXPECT_FALSE(a->FeatureExists(feat::SOCKEL_EINSTAND_LINKS_D));
}

TEST_F(Drehtuerenschrank, TouchingNeighbourDeletesThePlinthInset) {
    LoadCatalogue();
    PlaceWardrobe(0, 600, 650, 2000);
    CPO_QZ* b = PlaceWardrobe(600 + T);
    b->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, -77);
    Settle();
    EXPECT_FALSE(b->FeatureExists(feat::SOCKEL_EINSTAND_LINKS_D));
    EXPECT_DOUBLE_EQ(b->F_GD(feat::EINSTAND_SEITLICH_L_D, 0), -T * 0.5);
}

// Each wardrobe builds its own visible back wall with its own two sides; the
// neighbour's run does not rebuild it, so the order of the runs does not matter.
TEST_F(Drehtuerenschrank, VisibleBackWallOfTheLeftNeighbourKeepsItsOwnSides) {
    LoadCatalogue();
    CPO_QZ* a = PlaceWardrobe(0);
    CPO_QZ* b = PlaceWardrobe(600 + T);
    Root()->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    Settle();
    CPO_QZ* panelA = a->GetChildAt(68468, 15687);
    CPO_QZ* panelB = b->GetChildAt(68468, 15687);
    ASSERT_NE(panelA, nullptr);
    ASSERT_NE(panelB, nullptr);
    ExpectBox(panelA, 0, 580, 0, 600 + T * 0.5, 19, 2000);
    ExpectBox(panelB, -T * 0.5, 580, 0, 600 + T * 0.5, 19, 2000);
    EXPECT_EQ(panelA->GetCreatorGuid(), a->GetGUID());

    // The right one's run alone leaves the left one's panel as it is.
    QzHost::Instance().RunObject(b);
    ExpectBox(panelA, 0, 580, 0, 600 + T * 0.5, 19, 2000);
    // The extra depth reaches the sides and the outline.
    EXPECT_DOUBLE_EQ(a->GetChildAt(84635, 849)->GetDimY(), 600);
    EXPECT_DOUBLE_EQ(a->GetOutline()->Vertices()[1].y, 600);
}

TEST_F(Drehtuerenschrank, FrontArticleFoundOrdersTheFrontWithItsSizes) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0, 500);
    s->AddString(FinishKey(finish::GRIFFMODELL), "Griff_TipOn", true);
    Settle();

    const double w = 500 + 2 * OVERLAP;
    ExpectBox(FrontArea(s), -OVERLAP, -20, 0, w, 20, 2000);
    CPO_QZ* sur = FrontSurcharge(s);
    ASSERT_NE(sur, nullptr);
    EXPECT_EQ(sur->GetClassId(), kind::SURCHARGE);
    EXPECT_EQ(sur->GetStringTemp(val::TMP_ARTICLE, ""), "FT-L");
    EXPECT_EQ(sur->GetLongTemp(val::TMP_COUNT, 0), 1);
    EXPECT_DOUBLE_EQ(sur->GetDoubleTemp(val::TMP_DIM_X, 0), w);
    EXPECT_DOUBLE_EQ(sur->GetDoubleTemp(val::TMP_DIM_Y, 0), 20);
    EXPECT_DOUBLE_EQ(sur->GetDoubleTemp(val::TMP_DIM_Z, 0), 2000);
    EXPECT_EQ(s->F_GS(feat::FRONTAUFPREISGUID, ""), sur->GetGUID());
    EXPECT_DOUBLE_EQ(s->F_GD(feat::FITTING_KORREKTUR_DZ_D, 0), 12);
    EXPECT_TRUE(HasOrderText(sur, "Griffvariante: grifflos mit TipOn"));
    // The door of the front area is listed with its colour and group.
    EXPECT_TRUE(HasOrderText(sur, "Drehtuer 1: Weiss matt"));
    EXPECT_EQ(sur->GetLongLocal(val::PRICE_GROUP, 0), 3);
    EXPECT_FALSE(HasConflict(s, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
}

TEST_F(Drehtuerenschrank, FrontArticleMissingLeavesNoStaleSurchargeData) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0, 500);
    Settle();
    ASSERT_NE(FrontSurcharge(s), nullptr);
    ASSERT_TRUE(s->FeatureExists(feat::FRONTAUFPREISGUID));

    s->SetDim(400, 580, 2000);  // no article this narrow
    Settle();
    EXPECT_TRUE(HasConflict(s, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_NE(FrontArea(s), nullptr);
    EXPECT_EQ(FrontSurcharge(s), nullptr);
    EXPECT_FALSE(s->FeatureExists(feat::FRONTAUFPREISGUID));
    // The front is still there: it keeps its outline offset.
    EXPECT_DOUBLE_EQ(s->GetOutline()->Vertices()[0].y, -20);
}

TEST_F(Drehtuerenschrank, WithoutFrontNothingOfTheFrontStays) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0, 500);
    Settle();
    ASSERT_TRUE(s->FeatureExists(ANSCHLAG_S));
    s->AddString(FinishKey(finish::FRONTTYP), "Ohne_Front", true);
    Settle();
    EXPECT_EQ(FrontArea(s), nullptr);
    EXPECT_EQ(FrontSurcharge(s), nullptr);
    EXPECT_FALSE(s->FeatureExists(feat::FRONTAUFPREISGUID));
    EXPECT_FALSE(s->FeatureExists(feat::FITTING_KORREKTUR_DZ_D));
    EXPECT_FALSE(s->FeatureExists(ANSCHLAG_S));
    EXPECT_EQ(s->GetOutline()->Vertices()[0], CQzPoint3D(-T, 0, -30));
    EXPECT_FALSE(HasConflict(s, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
}

// Another front type than a door: the front area takes the body's depth, the
// article has no hinge; the components decide the lowest price group and the
// colour-contrast surcharges.
TEST_F(Drehtuerenschrank, PriceGroupsAndColourContrastOfTheComponents) {
    LoadCatalogue({{"assemblies.csv",
                    Component("Front_Mix_Doppel", 0, cls::C_RV_DREHTUER_TELSAN, "0", "0.5*W", "Weiss") +
                        Component("Front_Mix_Doppel", 1, cls::C_RV_SCHUBKASTEN_TELSAN, "0.5*W", "0.5*W", "Eiche")}});
    CPO_QZ* s = PlaceWardrobe(0, 600, 580, 2000, "Front_Mix");
    Settle();

    const double w = 600 + 2 * OVERLAP;
    ExpectBox(FrontArea(s), -OVERLAP, -20, 0, w, 600, 2000);
    CPO_QZ* sur = FrontSurcharge(s);
    ASSERT_NE(sur, nullptr);
    EXPECT_EQ(sur->GetStringTemp(val::TMP_ARTICLE, ""), "FM-1");
    EXPECT_EQ(sur->GetLongLocal(val::PRICE_GROUP, 0), 3);
    EXPECT_EQ(s->GetChildAt(6757, 345), nullptr);  // the first is of the lowest group
    CPO_QZ* contrast = s->GetChildAt(6758, 346);
    ASSERT_NE(contrast, nullptr);
    CPO_QZ* drawer = FrontArea(s)->GetChildAt(1, 1);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(contrast->GetStringTemp(val::TMP_ARTICLE, ""), "APFARBABSETZUNG");
    EXPECT_FALSE(contrast->ExistsLongTemp(val::TMP_COUNT));
    EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_QUANTITY, 0), drawer->GetDimX() * drawer->GetDimZ() * 1e-6);
    EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_X, 0), drawer->GetDimX());
    EXPECT_DOUBLE_EQ(contrast->GetDoubleTemp(val::TMP_DIM_Z, 0), drawer->GetDimZ());
    EXPECT_EQ(contrast->GetLongLocal(val::PRICE_GROUP, 0), 7);
    EXPECT_EQ(contrast->GetStringLocal(val::RELATED_SURCHARGE_GUID, ""), sur->GetGUID());
}

TEST_F(Drehtuerenschrank, UnknownColoursGiveNoPriceGroupAndNoContrast) {
    LoadCatalogue({{"assemblies.csv",
                    Component("Front_Mix_Doppel", 0, cls::C_RV_DREHTUER_TELSAN, "0", "0.5*W", "Weiss") +
                        Component("Front_Mix_Doppel", 1, cls::C_RV_SCHUBKASTEN_TELSAN, "0.5*W", "0.5*W", "Eiche")}});
    CPO_QZ* s = PlaceWardrobe(0, 600, 580, 2000, "Front_Mix");
    Settle();
    ASSERT_EQ(FrontSurcharge(s)->GetLongLocal(val::PRICE_GROUP, 0), 3);

    // Colours the price list does not know (group 99) on every component.
    for (CPO_QZ* c : FrontArea(s)->GetChildren()) c->AddString(FinishKey(finish::FRONTFARBE), "Unbekannt", true);
    QzHost::Instance().UpdatePass();
    EXPECT_FALSE(FrontSurcharge(s)->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_EQ(s->GetChildAt(6757, 345), nullptr);
    EXPECT_EQ(s->GetChildAt(6758, 346), nullptr);

    // A known colour next to an unknown one: an unknown combination costs nothing extra.
    FrontArea(s)->GetChildAt(1, 0)->AddString(FinishKey(finish::FRONTFARBE), "Eiche", true);
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(FrontSurcharge(s)->GetLongLocal(val::PRICE_GROUP, 0), 5);
    EXPECT_EQ(s->GetChildAt(6758, 346), nullptr);
}

// The veneer part of an order text belongs to a veneered drawer front alone,
// whatever stands before it in the list.
TEST_F(Drehtuerenschrank, VeneerTextAndOptionAreDecidedPerComponent) {
    const std::string mix =
        Component("Front_Mix_Doppel", 0, cls::C_RV_SCHUBKASTEN_TELSAN, "0", "0.25*W", "Weiss") +
        Component("Front_Mix_Doppel", 1, cls::C_RV_SCHUBKASTEN_TELSAN, "0.25*W", "0.25*W", "Eiche") +
        Component("Front_Mix_Doppel", 2, cls::C_RV_SCHUBKASTEN_TELSAN, "0.5*W", "0.25*W", "Weiss") +
        Component("Front_Mix_Doppel", 3, cls::C_RV_DREHTUER_TELSAN, "0.75*W", "0.25*W", "Eiche");
    std::string withoutArticle = mix;
    for (size_t at = 0; (at = withoutArticle.find("Front_Mix_Doppel", at)) != std::string::npos;)
        withoutArticle.replace(at, 16, "Front_Ohne_Artikel_Doppel");
    LoadCatalogue({{"assemblies.csv", mix + withoutArticle}});
    CPO_QZ* s = PlaceWardrobe(0, 600, 580, 2000, "Front_Mix");
    s->AddString(FinishKey(finish::FURNIERRICHTUNG), "Laengs", true);
    Settle();

    CPO_QZ* sur = FrontSurcharge(s);
    ASSERT_NE(sur, nullptr);
    const std::vector<std::string> expected = {"Schubkasten 1: Weiss matt", "Schubkasten 2: Eiche natur; laengs",
                                               "Schubkasten 3: Weiss matt", "Drehtuer 4: Eiche natur"};
    for (const auto& text : expected) EXPECT_TRUE(HasOrderText(sur, text)) << text;
    EXPECT_EQ(OrderTexts(sur).size(), expected.size());
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)));

    // The same components under a front type without an article: the option
    // goes with the front's pricing, and comes back with it.
    s->AddString(FinishKey(finish::FRONTTYP), "Front_Ohne_Artikel", true);
    Settle();
    ASSERT_TRUE(HasConflict(s, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
    EXPECT_FALSE(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)));
    s->AddString(FinishKey(finish::FRONTTYP), "Front_Mix", true);
    Settle();
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)));

    // Without a veneered drawer front the option goes.
    FrontArea(s)->GetChildAt(1, 1)->AddString(FinishKey(finish::FRONTFARBE), "Nussbaum", true);
    QzHost::Instance().UpdatePass();
    EXPECT_FALSE(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)));
    EXPECT_TRUE(HasOrderText(FrontSurcharge(s), "Schubkasten 2: Nussbaum dunkel"));
}

TEST_F(Drehtuerenschrank, PreFirstRunMovesAFrontColourOfItsOwnDownToTheFronts) {
    LoadCatalogue();
    const long k = FinishKey(finish::FRONTFARBE);
    CPO_QZ* s = PlaceWardrobe(0, 600);
    s->AddString(k, "Eiche", true);
    s->AddLong(val::FIRST_RUN_MARK, 1, true);
    QzHost::Instance().RunObject(s);  // the host calls PreFirstRun first

    EXPECT_FALSE(s->ExistsStringLocal(k));
    EXPECT_FALSE(s->ExistsLongLocal(val::FIRST_RUN_MARK));
    CPO_QZ* area = FrontArea(s);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetChildCount(), 2);
    for (CPO_QZ* door : area->GetChildren()) EXPECT_EQ(door->GetStringLocal(k, ""), "Eiche");
}

TEST_F(Drehtuerenschrank, PreFirstRunLeavesAnInheritedFrontColourAlone) {
    LoadCatalogue();
    const long k = FinishKey(finish::FRONTFARBE);
    Root()->AddString(k, "Eiche", true);
    CPO_QZ* s = PlaceWardrobe(0, 600);
    s->AddLong(val::FIRST_RUN_MARK, 1, true);
    QzHost::Instance().RunObject(s);
    EXPECT_FALSE(s->ExistsLongLocal(val::FIRST_RUN_MARK));
    EXPECT_TRUE(Root()->ExistsStringLocal(k));
    // The assembly rows give each door its own colour; nothing was written over it.
    for (CPO_QZ* door : FrontArea(s)->GetChildren()) EXPECT_EQ(door->GetStringLocal(k, ""), "Weiss");
}

// --- drop alignment --------------------------------------------------------

namespace {

struct DropCase {
    const char* name;
    double hitDepth, hitHeight;
    long hitClass;
    double dropX;          // where the dragged wardrobe is released (world X)
    double expectedShift;  // beyond the host's placement beside the hit
};

}  // namespace

TEST_F(Drehtuerenschrank, DropShiftsByOneMiddleSideBesideAPieceOfAnotherSize) {
    LoadCatalogue();
    const std::vector<DropCase> cases = {
        {"left of a higher wardrobe", 580, 2200, cls::C_PO_DREHTUERENSCHRANK, -2000, -T},
        {"right of a deeper wardrobe", 650, 2000, cls::C_PO_DREHTUERENSCHRANK, 2000, T},
        {"right of the same size", 580, 2000, cls::C_PO_DREHTUERENSCHRANK, 2000, 0},
        {"left of the same size", 580, 2000, cls::C_PO_DREHTUERENSCHRANK, -2000, 0},
        {"right of a corner wardrobe", 1200, 2200, cls::C_PO_DREHTUERENSCHRANK_ECK, 2000, 0},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* hit =
            Place(c.hitClass, 1000, c.hitClass == cls::C_PO_DREHTUERENSCHRANK ? 600 : 1200, c.hitDepth, c.hitHeight);
        CPO_QZ* s = PlaceWardrobe(0);
        QzHost::Instance().RunObject(hit);
        QzHost::Instance().RunObject(s);  // the wardrobes know their add-on and thickness

        double m[4][4];
        Translation(c.dropX, 0, 0, m);
        ASSERT_TRUE(QzHost::Instance().DropObject(s, hit, m));
        // The host sets it beside the hit inside the group's add-on reach of
        // one middle side and 0.001: one middle side away.
        const double gap = T;
        const double beside = c.dropX < 1000 ? 1000 - gap - 600 : 1000 + hit->GetDimX() + gap;
        EXPECT_NEAR(s->GetPosX(), beside + c.expectedShift, 1e-9);
        EXPECT_NEAR(s->GetPosY(), 0, 1e-9);
    }
}

TEST_F(Drehtuerenschrank, DropWithoutHitPlacesByTheMatrixAndLockedRefuses) {
    LoadCatalogue();
    CPO_QZ* s = PlaceWardrobe(0);
    QzHost::Instance().RunObject(s);
    double m[4][4];
    Translation(250, 40, 0, m);
    EXPECT_TRUE(QzHost::Instance().DropObject(s, nullptr, m));
    EXPECT_NEAR(s->GetPosX(), 250, 1e-9);
    EXPECT_NEAR(s->GetPosY(), 40, 1e-9);

    s->SetLocked(true);
    Translation(900, 0, 0, m);
    EXPECT_FALSE(QzHost::Instance().DropObject(s, nullptr, m));
    EXPECT_NEAR(s->GetPosX(), 250, 1e-9);
    EXPECT_TRUE(QzHost::Instance().Logs().errorReports.empty());
}

// --- settled scenes --------------------------------------------------------

TEST_F(Drehtuerenschrank, ThreeWardrobesSettleAndAFurtherPassChangesNothing) {
    LoadCatalogue({{"assemblies.csv",
                    Component("Front_Mix_Doppel", 0, cls::C_RV_DREHTUER_TELSAN, "0", "0.5*W", "Weiss") +
                        Component("Front_Mix_Doppel", 1, cls::C_RV_SCHUBKASTEN_TELSAN, "0.5*W", "0.5*W", "Eiche")},
                   {"genlines.csv", "pattern;class;placement;thickness\nSockelplatte*;22000004;below;\n"}});
    QzHost::Instance().SetRoomHeight(2500);
    AddWall(-251, -100, 0, 200, 2000, 2500);  // a wall 40 beyond the first one's filler joint
    CPO_QZ* a = PlaceWardrobe(0);
    CPO_QZ* b = PlaceWardrobe(600 + T, 600, 580, 2000, "Front_Mix");
    CPO_QZ* c = PlaceWardrobe(1200 + T + 30, 541.001, 580, 1800);
    a->AddString(pelvok::opt::FILLER_LEFT, "BL", true);
    Root()->AddString(pelvok::opt::VISIBLE_BACK_WALL, "SRW", true);
    Settle();

    const std::string settled = QzHost::Instance().Snapshot();
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(QzHost::Instance().Snapshot(), settled);
    // The scene is what it should be, not merely stable.
    EXPECT_NE(b->GetChildAt(84634, 848), nullptr);
    EXPECT_DOUBLE_EQ(c->F_GD(feat::SOCKEL_EINSTAND_LINKS_D, 0), -T);
    EXPECT_NE(a->GetChildAt(8465, 187), nullptr);
    EXPECT_NE(b->GetChildAt(6758, 346), nullptr);
    // One plinth part under the row of the first two; the third stands apart.
    long plinthParts = 0;
    for (CPO_QZ* part : Root()->GetChildren())
        if (part->GetClassId() == cls::C_GL_SOCKEL) ++plinthParts;
    EXPECT_EQ(plinthParts, 2);
    EXPECT_TRUE(WardrobeErrorReports().empty());
}
