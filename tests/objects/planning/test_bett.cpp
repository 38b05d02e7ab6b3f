// The beds: size from the lying surface, resize and re-centre only on change,
// frame, head, lying-surface bodies, cross bars or corner bracket, feet, side
// shelves, article number, surcharges, price group, outline, the dimension
// in the front view and the drop by the align table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bett_fixture.h"

using namespace bed_test;
using pelvok_test::ExpectBox;
using pelvok_test::HasConflict;
using pelvok_test::SecondRunChanges;

namespace {

// The bed of the fixture (1400 x 2000, Kopf_A): its outer size and layout.
constexpr double W = 2 * BS + 1400;          // 1460
// Worked through: D is 40 + 2000 + 100 - 20 = 2120, A is 2020, Z0 is 200, ZT is 210, L is 1400 and
// LD is 2020 - 30 + 5 = 1995.
constexpr double D = FE + 2000 + HD - VI;    // 2120
constexpr double A = D - HD;                 // front of the head part
constexpr double Z0 = BED_H - FH;            // underside of the frame
constexpr double ZT = TZ + Z0;               // cross-bar level
constexpr double L = W - 2 * TX;             // inner width
constexpr double LD = A - TX + MD;           // lying depth

// Returns null when no child stands at (main, sub), so tests can check that a part is absent.
CPO_QZ* At(CPO_QZ* obj, long main, long sub) { return obj->GetChildAt(main, sub); }
std::string AssemblyName(CPO_QZ* obj, long main, long sub) {
    CPO_QZ* c = obj->GetChildAt(main, sub);
    return c ? c->GetStringLocal(val::ASSEMBLY_NAME, "") : "<none>";
}

class Bett : public BedTest {
protected:
    // The base catalogue is loaded before any bed is placed; tests that need extra rows load
    // again, which replaces these rows.
    void SetUp() override {
        BedTest::SetUp();
        LoadCatalogue();
    }
};

}  // namespace

TEST_F(Bett, ConstructorWritesIdentityAndPieceValues) {
    // Checks only what the constructor writes; the bed has not run yet.
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    EXPECT_EQ(bed->GetTypeText(), "PELVOK_C_PO_BETT");
    EXPECT_TRUE(bed->IfIsKey(cls::C_PO_BETT));
    EXPECT_EQ(bed->GetLongLocal(13271, 0), 1);
    EXPECT_EQ(bed->GetLongLocal(13270, 0), 1);
    EXPECT_EQ(bed->GetLongLocal(10740, -1), 0);
    EXPECT_TRUE(bed->ExistsDoubleLocal(10700));
    EXPECT_TRUE(bed->ExistsDoubleLocal(10701));
}

TEST_F(Bett, SizesItselfFromTheLyingSurfaceAndWritesItsSizeValues) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    // The height of 700 is replaced by BED_H, while width and length already match the lying
    // surface.
    bed->SetDim(W, D, 700);
    Run(bed);
    EXPECT_DOUBLE_EQ(bed->GetDimX(), W);
    EXPECT_DOUBLE_EQ(bed->GetDimY(), D);
    EXPECT_DOUBLE_EQ(bed->GetDimZ(), BED_H);  // height row + foot height - standard foot height
    // At width 1400 this value is W - 200 = 1260; the next test shows that width 1000 gets only
    // 100 off.
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10490, 0), W - 200);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10491, 0), W);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10492, 0), D - 100);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10493, 0), D);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10494, 0), BED_H);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10495, 0), BED_H);
    EXPECT_EQ(bed->F_GS("PELVOK_BETT_AUSF_LIEGEFLAECHE_DX_S", ""), "1400");
    EXPECT_EQ(bed->F_GS("PELVOK_BETT_AUSF_LIEGEFLAECHE_DY_S", ""), "2000");
    EXPECT_DOUBLE_EQ(bed->F_GD("PELVOK_BETT_DIMX_D", 0), W);
    EXPECT_DOUBLE_EQ(bed->F_GD("PELVOK_BETT_DIMY_D", 0), D);
    EXPECT_EQ(bed->F_GS("PELVOK_BETT_AUSF_FUSSTEIL_S", ""), "Fussteil_A");
    EXPECT_EQ(bed->F_GS("PELVOK_BETT_AUSF_KOPFTEIL_S", ""), "Kopf_A");
    EXPECT_EQ(bed->GetStringLocal(10901, ""), "Bett");
    // Placed at its size, it did not move.
    EXPECT_DOUBLE_EQ(bed->GetPosX(), 0.0);
    EXPECT_DOUBLE_EQ(bed->GetPosY(), 0.0);
}

TEST_F(Bett, TheNarrowestLyingSurfaceHasTheNarrowMargin) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT, "1000");
    Run(bed);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10490, 0), 2 * BS + 1000 - 100);
}

// A changed lying surface resizes the bed once: across it keeps its centre,
// along it keeps its head end; the next run leaves it where it stands.
TEST_F(Bett, ResizesAndRecentresOnlyWhenTheLyingSurfaceChanges) {
    // Placed at its own size, so the first run leaves its position at (1000, 500).
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    bed->SetDim(W, D, BED_H);
    bed->SetPos(1000, 500, 0);
    Run(bed);
    ExpectBox(bed, 1000, 500, 0, W, D, BED_H);

    struct Case {
        const char* what;
        long finish;
        const char* text;
        double x, y, w, d;
    };
    // Traced: wider by 200 moves x from 1000 to 900, keeping the centre. Longer by 200 moves y
    // from 500 to 300, keeping the back edge at 2620. Narrowing again puts x back at 1000.
    const std::vector<Case> cases = {
        {"wider by 200", 541, "1600", 900, 500, W + 200, D},
        {"longer by 200", 542, "2200", 900, 300, W + 200, D + 200},
        {"back to 1400", 541, "1400", 1000, 300, W, D + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFinish(bed, c.finish, c.text);
        Run(bed);
        ExpectBox(bed, c.x, c.y, 0, c.w, c.d, BED_H);
        // A second run with no change must write nothing, or the bed would move again on every
        // run.
        EXPECT_EQ(SecondRunChanges([&] { Run(bed); }), "");
        ExpectBox(bed, c.x, c.y, 0, c.w, c.d, BED_H);
    }
}

TEST_F(Bett, ABedTheUserMovedKeepsItsPlace) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    Run(bed);
    // The move comes after the first run; the two later runs must not snap the bed back to where
    // it was built.
    bed->SetPos(2500, 700, 0);
    Run(bed);
    Run(bed);
    ExpectBox(bed, 2500, 700, 0, W, D, BED_H);
}

// A lying surface that reads as no size leaves that size as it is; so does a
// frame without a bed-height row, however often the bed runs.
TEST_F(Bett, SizesWithoutAValueStayAsTheyAre) {
    struct Case {
        const char* what;
        long finish;
        const char* text;
        double w, d, h;
        const char* footHeight = "120";
    };
    const std::vector<Case> cases = {
        {"empty width", 541, "", 1111, D, BED_H},
        {"width not a number", 541, "breit", 1111, D, BED_H},
        {"empty length", 542, "", W, 1777, BED_H},
        {"length not a number", 542, "lang", W, 1777, BED_H},
        // a foot higher than the standard one: nothing to add it to
        {"no bed-height row", 550, "Hoehe_99", W, D, 555, "150"},
    };
    // Each bed stands 5000 further along x, so the beds of the cases do not touch one another.
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
        SetFinish(bed, c.finish, c.text);
        SetFinish(bed, 553, c.footHeight);
        bed->SetDim(1111, 1777, 555);
        bed->SetPos(x, 100, 0);
        x += 5000;
        // Three runs show the kept size does not drift on later runs.
        for (int run = 0; run < 3; ++run) Run(bed);
        EXPECT_DOUBLE_EQ(bed->GetDimX(), c.w);
        EXPECT_DOUBLE_EQ(bed->GetDimY(), c.d);
        EXPECT_DOUBLE_EQ(bed->GetDimZ(), c.h);
        // The size values follow the size that stands.
        EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10491, 0), c.w);
        EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10493, 0), c.d);
        EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10494, 0), c.h);
    }
}

TEST_F(Bett, BuildsFrameHeadElementCrossBarsAndFeet) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    Run(bed);
    EXPECT_EQ(AssemblyName(bed, 1, 0), "Bettrahmen");
    // The frame is A + VI - RK = 2030 deep. It starts at Z0 = 200 and so reaches the bed height of
    // 450.
    ExpectBox(At(bed, 1, 0), 0, 0, Z0, W, A + VI - RK, FH);
    EXPECT_EQ(AssemblyName(bed, 2, 1), "Grafik_Bettkopfteil");
    // The head part starts at y = A = 2020, is 100 deep and 900 high.
    ExpectBox(At(bed, 2, 1), 0, A, Z0, W, HD, HH);
    EXPECT_EQ(bed->F_GS("PELVOK_GRAFIKNAME_BETTKOPFTEIL_S", ""), "Bettkopfteil_Kopf_A");
    ASSERT_NE(At(bed, 87455, 21321), nullptr);
    EXPECT_EQ(At(bed, 87455, 21321)->GetClassId(), kind::ELEMENT1);
    ExpectBox(At(bed, 87455, 21321), 0, 0, 0, W, D, BED_H);

    EXPECT_EQ(AssemblyName(bed, 3, 2), "Grafik_Traverse");
    // The front bar sits at y 300 - 30 = 270 and the rear bar at 2120 - 250 - 30 = 1840, both at z
    // 210.
    ExpectBox(At(bed, 3, 2), TX, TVY - TD / 2, ZT, L, TD, TH);
    ExpectBox(At(bed, 4, 3), TX, D - THY - TD / 2, ZT, L, TD, TH);
    // No corner bracket without the BettEckwinkel option.
    EXPECT_EQ(At(bed, 54, 12), nullptr);

    EXPECT_EQ(AssemblyName(bed, 45, 13), "Grafik_Bettfuss");
    // The feet are inset 60 beyond the bar inset, giving x 90 and width 1280, and are centred on
    // the bars at y 275 and 1845.
    ExpectBox(At(bed, 45, 13), INSET + TX, TVY - FD / 2, 0, L - 2 * INSET, FD, SH);
    ExpectBox(At(bed, 46, 14), INSET + TX, D - THY - FD / 2, 0, L - 2 * INSET, FD, SH);
    EXPECT_EQ(bed->F_GS("PELVOK_GRAFIKNAME_BETTFUSS_S", ""), "Bettfuss_Fuss_A");

    // 900 - 450 + 120 = 570.
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10562, 0), HH - BED_H + SH);
    const auto& outline = bed->GetOutline()->Vertices();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_DOUBLE_EQ(outline[1].x, W);
    EXPECT_DOUBLE_EQ(outline[1].y, D);
    // The outline top is 450 + 900 - 250 = 1100, the head rising above the frame.
    EXPECT_DOUBLE_EQ(outline[1].z, BED_H + HH - FH);
}

TEST_F(Bett, AnOverhangNarrowsTheFrameAndNamesItRounded) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT, "1400", "2000", "Kopf_U");
    Run(bed);
    // With an overhang of 15 on each side, the bed is 1490 wide while frame, element and bars keep
    // the 1460 width.
    const double ue = 15, w = 2 * BS + 1400 + 2 * ue;
    EXPECT_DOUBLE_EQ(bed->GetDimX(), w);
    EXPECT_EQ(AssemblyName(bed, 1, 0), "Bettrahmen_Rundung");
    EXPECT_DOUBLE_EQ(At(bed, 1, 0)->GetPosX(), ue);
    EXPECT_DOUBLE_EQ(At(bed, 1, 0)->GetDimX(), w - 2 * ue);
    ExpectBox(At(bed, 87455, 21321), ue, 0, 0, w - 2 * ue, bed->GetDimY(), BED_H);
    EXPECT_DOUBLE_EQ(At(bed, 3, 2)->GetPosX(), TX + ue);
    EXPECT_DOUBLE_EQ(At(bed, 3, 2)->GetDimX(), w - 2 * ue - 2 * TX);
}

// From an inner width of 1800 the lying surface is two bodies of half width.
TEST_F(Bett, LyingSurfaceSplitsFromAnInnerWidthOf1800) {
    struct Case {
        const char* width;  // the inner width equals the lying width here
        bool split;
    };
    // The threshold accepts a width less than 1800 by 0.0005, but not one less by 0.002. The same
    // bed is reused, so the split is also switched on and off between cases.
    const std::vector<Case> cases = {{"1800", true}, {"1799.998", false}, {"1799.9995", true}, {"1400", false}};
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetFinish(bed, 541, c.width);
        Run(bed);
        // The outer width is 60 + the lying width, so inner equals the lying width.
        const double inner = bed->GetDimX() - 2 * TX;
        // 80 + 210 - 20 = 270.
        const double zM = TH + ZT - 20;
        CPO_QZ* first = At(bed, 654, 35425);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetClassId(), kind::ELEMENT2);
        if (c.split) {
            ExpectBox(first, TX, TX, zM, inner / 2, LD, 180);
            ExpectBox(At(bed, 655, 35426), TX + inner / 2, TX, zM, inner / 2, LD, 180);
        } else {
            ExpectBox(first, TX, TX, zM, inner, LD, 180);
            EXPECT_EQ(At(bed, 655, 35426), nullptr);
        }
    }
}

TEST_F(Bett, ACornerBracketReplacesTheCrossBarsAndMovesTheFeet) {
    // The corner bracket needs an article row; the next test shows what happens without one.
    LoadCatalogue({{"articles.csv", AnySizeArticle("BettEckwinkel", "EW-1")}});
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    Run(bed);
    // The cross bars must exist first, so the test shows they are removed rather than never built.
    ASSERT_NE(At(bed, 3, 2), nullptr);
    SetFinish(bed, 551, "BettEckwinkel");
    Run(bed);
    EXPECT_EQ(AssemblyName(bed, 54, 12), "Grafik_BettEckwinkel");
    ExpectBox(At(bed, 54, 12), TX, TX, ZT, L, LD, 91.5);
    CPO_QZ* surcharge = At(bed, 44, 121);
    ASSERT_NE(surcharge, nullptr);
    EXPECT_EQ(surcharge->GetStringTemp(val::TMP_ARTICLE, ""), "EW-1");
    EXPECT_EQ(surcharge->GetLongTemp(val::TMP_COUNT, 0), 1);
    EXPECT_EQ(At(bed, 3, 2), nullptr);
    EXPECT_EQ(At(bed, 4, 3), nullptr);
    const double p = 66;  // foot position from the corner (default)
    // With the bracket, the feet sit 66 from the corner: x 66, width 1328, and y 41 at the front
    // and 1995 + 30 - 66 = 1959 at the back.
    ExpectBox(At(bed, 45, 13), p, p - FD / 2, 0, W - 2 * p, FD, SH);
    ExpectBox(At(bed, 46, 14), p, LD + TX - p, 0, W - 2 * p, FD, SH);
    EXPECT_FALSE(HasConflict(bed, keys::ARTIKELNICHTGEFUNDEN));
    // Switching to the bracket must settle within one run.
    EXPECT_EQ(SecondRunChanges([&] { Run(bed); }), "");
}

TEST_F(Bett, ACornerBracketWithoutArticleIsAConflictAndTheFeetKeepTheirInset) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    SetFinish(bed, 551, "BettEckwinkel");
    Run(bed);
    // A missing article still builds the bracket body but no surcharge, and the feet stay at the
    // cross-bar layout.
    EXPECT_TRUE(HasConflict(bed, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_NE(At(bed, 54, 12), nullptr);
    EXPECT_EQ(At(bed, 44, 121), nullptr);
    ExpectBox(At(bed, 45, 13), INSET + TX, TVY - FD / 2, 0, L - 2 * INSET, FD, SH);
}

TEST_F(Bett, SideShelvesComeAndGoWithTheirOptions) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    SetFinish(bed, 555, "Ablage_A");
    SetFinish(bed, 556, "Ablage_A");
    Run(bed);
    struct Case {
        long main, sub;
        double x;
        const char* bgName;
        const char* position;
        const char* feature;
        const char* graphic;
    };
    // Traced: the left shelf stands at x = 35 - 400 = -365 and the right at 1460 - 35 = 1425. Both
    // are at y 1995 + 30 - 40 - 350 = 1635 and z 450 - 300 + 35 = 185.
    const double reach = BS + 5;
    const std::vector<Case> cases = {
        {723, 13, reach - 400, "Grafik_Seitenablage_Links", "Links", "PELVOK_GRAFIKNAME_BETT_ABLAGE_LINKS_S",
         "Seitenablage_Ablage_A_L"},
        {724, 14, W - reach, "Grafik_Seitenablage_Rechts", "Rechts", "PELVOK_GRAFIKNAME_BETT_ABLAGE_RECHTS_S",
         "Seitenablage_Ablage_A_R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CPO_QZ* shelf = At(bed, c.main, c.sub);
        ASSERT_NE(shelf, nullptr);
        EXPECT_EQ(shelf->GetClassId(), cls::C_RV_BETT_SEITENABLAGE);
        ExpectBox(shelf, c.x, LD + TX - 40 - 350, BED_H - 300 + reach, 400, 350, 300);
        EXPECT_EQ(shelf->F_GS(feat::BETT_SEITENABLAGE_BG_NAME_S, ""), c.bgName);
        EXPECT_EQ(shelf->F_GS(feat::BETT_SEITENABLAGE_VARIANTE_S, ""), "Ablage_A");
        EXPECT_EQ(shelf->F_GS(feat::BETT_SEITENABLAGE_POSITION_S, ""), c.position);
        EXPECT_EQ(bed->F_GS(c.feature, ""), c.graphic);
    }
    EXPECT_EQ(SecondRunChanges([&] { Run(bed); }), "");

    // Both "ohne_Seitenablage" and an empty text remove a shelf and its graphic-name feature.
    SetFinish(bed, 555, "ohne_Seitenablage");
    SetFinish(bed, 556, "");
    Run(bed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(At(bed, c.main, c.sub), nullptr);
        EXPECT_FALSE(bed->FeatureExists(c.feature));
    }
}

TEST_F(Bett, ArticleNumberIsJoinedFromShortCodes) {
    struct Case {
        const char* footHeight;
        const char* article;
        double height;
    };
    // The start code, head, short codes 14 and 20 and R1 are joined. The foot name is replaced by
    // FV when the foot height differs from 120. A height of 150 adds 30 to the bed, while 120.0005
    // still counts as standard for the article although the height grows by 0.0005.
    const std::vector<Case> cases = {
        {"120", "BT-Kopf_A-1420R1-Fuss_A", BED_H},
        {"150", "BT-Kopf_A-1420R1-FV", BED_H + 30},
        {"120.0005", "BT-Kopf_A-1420R1-Fuss_A", BED_H + 0.0005},
    };
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footHeight);
        SetFinish(bed, 553, c.footHeight);
        Run(bed);
        EXPECT_EQ(bed->GetStringLocal(val::ARTICLE_NUMBER, ""), c.article);
        EXPECT_DOUBLE_EQ(bed->GetDimZ(), c.height);
    }
}

TEST_F(Bett, SpecialLengthAndUpholsterySurchargesFollowTheOptions) {
    // The length 2200 finds the article SL-2200. Polster_W finds its upholstery row under Kopf_A,
    // which names Weiss, and Weiss finds the article WP-1.
    LoadCatalogue({{"articles.csv", AnySizeArticle("2200", "SL-2200") + AnySizeArticle("Weiss", "WP-1")},
                   {"ctp.csv", Ctp("Kopf_A", "Polster_W", "KOPFTEIL_POLSTER_ART_S", "Weiss")}});
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    Run(bed);
    // With the standard length and no upholstery, neither surcharge exists before the options are
    // set.
    EXPECT_EQ(At(bed, 45546, 21), nullptr);
    EXPECT_EQ(At(bed, 65846, 1121), nullptr);
    SetFinish(bed, 542, "2200");
    SetFinish(bed, 548, "Polster_W");
    Run(bed);
    ASSERT_NE(At(bed, 45546, 21), nullptr);
    EXPECT_EQ(At(bed, 45546, 21)->GetStringTemp(val::TMP_ARTICLE, ""), "SL-2200");
    ASSERT_NE(At(bed, 65846, 1121), nullptr);
    EXPECT_EQ(At(bed, 65846, 1121)->GetStringTemp(val::TMP_ARTICLE, ""), "WP-1");
    // A bed at its own size is no shortened bed.
    EXPECT_EQ(At(bed, 45456, 521), nullptr);
    EXPECT_EQ(At(bed, 1456451, 41), nullptr);
}

TEST_F(Bett, PriceGroupIsSearchedOnlyWhereTheFootAsksForIt) {
    LoadCatalogue({{"families.csv", "manufacturer;model;finish;text;family\npelvok;*;547;Stoff_grau;Stoff\n"},
                   {"query_tables.csv", "manufacturer;model;table;k1;k2;k3;value\n"
                                        "pelvok;M1;-pricegroup-Bett;Stoff;\"\";\"\";2\n"
                                        "pelvok;M1;-pricegroup-Bett;Stoff;Fuss_A;\"\";3\n"
                                        "pelvok;M1;-pricegroup-Bett;Stoff;Fuss_A;Textur_A;4\n"}});
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    SetFinish(bed, 547, "Stoff_grau");
    SetFinish(bed, 554, "Textur_A");
    // A price group set before the run shows the run removes it when the foot has no
    // SONDERTABELLE_PREISGRUPPENSUCHE_L row.
    bed->AddLong(val::PRICE_GROUP, 9, true);
    Run(bed);
    EXPECT_FALSE(bed->ExistsLongLocal(val::PRICE_GROUP));

    // This second catalogue holds only the row with all three keys, family Stoff (found through
    // finish 547), foot Fuss_A and texture Textur_A. It gives 4, and Textur_X then finds nothing.
    LoadCatalogue({{"families.csv", "manufacturer;model;finish;text;family\npelvok;*;547;Stoff_grau;Stoff\n"},
                   {"ctp.csv", Ctp("Fuss_A", "", "SONDERTABELLE_PREISGRUPPENSUCHE_L", "1")},
                   {"query_tables.csv", "manufacturer;model;table;k1;k2;k3;value\n"
                                        "pelvok;M1;-pricegroup-Bett;Stoff;Fuss_A;Textur_A;4\n"}});
    Run(bed);
    EXPECT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 4);
    SetFinish(bed, 554, "Textur_X");
    Run(bed);
    // A failed search removes the price group rather than keeping the 4 from before.
    EXPECT_FALSE(bed->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_TRUE(HasConflict(bed, keys::PREISGRUPPE_NICHT_GEFUNDEN_FARBKOMBI_NICHT_MOEGLICH));
}

TEST_F(Bett, RunningTwiceGivesTheSameTree) {
    LoadCatalogue({{"articles.csv", AnySizeArticle("BettEckwinkel", "EW-1")}});
    // Width 1800 splits the lying surface, and the bracket and left shelf are switched on, so the
    // repeat check covers the most children.
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT, "1800");
    SetFinish(bed, 551, "BettEckwinkel");
    SetFinish(bed, 555, "Ablage_A");
    Run(bed);
    EXPECT_EQ(SecondRunChanges([&] { Run(bed); }), "");
    // The whole host must also settle, not just this bed.
    EXPECT_TRUE(Host().RunUntilSettled().settled);
}

// --- the dimension in the front view -----------------------------------------------

TEST_F(Bett, DrawsItsHeightIntoTheFrontViewOnly) {
    // Placed at its own size at x 1000, so the world matrix carries that offset.
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    bed->SetDim(W, D, BED_H);
    bed->SetPos(1000, 0, 0);
    Run(bed);
    double m[4][4];
    bed->GetWorldMatrix(m);

    CQzExportViewData front(50);
    EXPECT_TRUE(bed->EvaluateData4Print(&front, m));
    const auto& entries = front.GetGraphicObject()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    const QzGraphicEntry& dim = entries[0];
    EXPECT_EQ(dim.kind, "dim");
    // The height of 450 is printed divided by ten.
    EXPECT_EQ(dim.text, "45.0");
    // Style 7 is the handle of CONTINUOUS01 in line_styles.csv.
    EXPECT_EQ(dim.style, 7);
    ASSERT_EQ(dim.points.size(), 6u);
    EXPECT_DOUBLE_EQ(dim.points[1].z, BED_H);  // p5
    EXPECT_DOUBLE_EQ(dim.points[2].x, W);      // p2
    EXPECT_DOUBLE_EQ(dim.points[5].x, -50);    // text point left of the edge
    // The text point stands 50 left of the edge and half way up, at z 225.
    EXPECT_DOUBLE_EQ(dim.points[5].z, BED_H / 2);
    EXPECT_DOUBLE_EQ(dim.matrix[3], 1000);     // the bed's matrix

    CQzExportViewData plan(51);
    // The plan view still returns true but gets no entries.
    EXPECT_TRUE(bed->EvaluateData4Print(&plan, m));
    EXPECT_TRUE(plan.GetGraphicObject()->Entries().empty());

    // Once 13250 is set to 1, the front view gets no dimension either.
    bed->AddLong(13250, 1, true);
    CQzExportViewData suppressed(50);
    EXPECT_TRUE(bed->EvaluateData4Print(&suppressed, m));
    EXPECT_TRUE(suppressed.GetGraphicObject()->Entries().empty());
}

// --- the BERLO bed ------------------------------------------------------------------

namespace {

// The BERLO bed of the fixture with head Kopf_B and its backrest.
constexpr double K = 80 - 30;                       // backrest depth less its position
// Traced: BW is 1460, BD is 40 + 2000 + 90 + 50 = 2180, and BLD is 2180 - 40 - 50 - 90 = 2000.
constexpr double BHD = 90;                          // head depth of Kopf_B
constexpr double BW = 2 * BS + 1400;                // no overhang
constexpr double BD = FE + 2000 + BHD + K;          // 2180
constexpr double BLD = BD - FE - K - BHD;           // lying depth

class BettBerlo : public BedTest {
protected:
    void SetUp() override {
        BedTest::SetUp();
        LoadCatalogue();
        // The head Kopf_B brings the backrest rows of the catalogue.
        bed = PlaceBed(cls::C_PO_BETT_BERLO, "1400", "2000", "Kopf_B");
        bed->SetDim(BW, BD, BED_H);  // its own size: it does not move
        // Set before the first run, so the tests can show the BERLO bed keeps it although its foot
        // has no price-group row.
        bed->AddLong(val::PRICE_GROUP, 5, true);
        Run(bed);
    }
    CPO_QZ* bed = nullptr;
};

}  // namespace

TEST_F(BettBerlo, SizesWithoutOverhangAndWithTheBackrestOffset) {
    EXPECT_EQ(bed->GetTypeText(), "PELVOK_C_PO_BETT_BERLO");
    ExpectBox(bed, 0, 0, 0, BW, BD, BED_H);
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10493, 0), BD);

    CPO_QZ* other = PlaceBed(cls::C_PO_BETT_BERLO, "1400", "2000", "Kopf_B");
    other->SetDim(1000, 1000, 300);
    other->SetPos(5000, 0, 0);
    Run(other);
    // Placed at 1000 x 1000 at x 5000, the bed keeps its centre across, giving x 4770, and its
    // back edge at 1000, giving y -1180.
    ExpectBox(other, 5000 + (1000 - BW) / 2, 1000 - BD, 0, BW, BD, BED_H);
}

TEST_F(BettBerlo, BuildsFrameFootEndHeadAndBackrest) {
    EXPECT_EQ(AssemblyName(bed, 1, 0), "Bettrahmen");
    // The frame is BD - K = 2130 deep; the backrest offset lies behind it.
    ExpectBox(At(bed, 1, 0), 0, 0, Z0, BW, BD - K, FH);
    EXPECT_EQ(AssemblyName(bed, 765456, 51213), "Grafik_Bettfussteil");
    ExpectBox(At(bed, 765456, 51213), 0, 0, Z0, BW, FE, FH);
    EXPECT_EQ(bed->F_GS("PELVOK_GRAFIKNAME_BETTFUSSTEIL_S", ""), "Bettfussteil_Fussteil_A");
    EXPECT_EQ(AssemblyName(bed, 454554, 8513), "Grafik_Bettkopfteil");
    // The head part starts at y 2180 - 90 - 50 = 2040 and is as high as the frame (250).
    ExpectBox(At(bed, 454554, 8513), 0, BD - BHD - K, Z0, BW, BHD, FH);
    EXPECT_EQ(bed->F_GS("PELVOK_GRAFIKNAME_BETTKOPFTEIL_S", ""), "Bettkopfteil_KB");
    EXPECT_EQ(AssemblyName(bed, 2, 1), "Grafik_Bettkopfteillehne");
    // The backrest stands at x 20, y 2100 and z 350, and is 1420 wide, 80 deep and 700 high.
    ExpectBox(At(bed, 2, 1), 20, BD - 80, BED_H - 100, BW - 40, 80, 700);
    EXPECT_EQ(bed->F_GS("PELVOK_GRAFIKNAME_BETTKOPFTEIL_LEHNE_S", ""), "Bettkopfteillehne_Lehne_A");
    // 700 - 100 = 600, and the outline top is 450 + 600 = 1050.
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10562, 0), 700 - 100);
    EXPECT_DOUBLE_EQ(bed->GetOutline()->Vertices().at(1).z, BED_H + 600);
}

TEST_F(BettBerlo, LyingSurfaceCrossBarsAndHigherFeet) {
    // The lying surface starts behind the foot end at y 40, at z 270, and is 1400 by 2000.
    ExpectBox(At(bed, 654, 35425), TX, FE, ZT + TH - 20, BW - 2 * TX, BLD, 180);
    // The rear bar is measured from the back including the backrest offset: 2180 - 350 - 30 =
    // 1800.
    ExpectBox(At(bed, 4, 3), TX, BD - (THY + K) - TD / 2, ZT, BW - 2 * TX, TD, TH);
    // Feet start at the cross-bar inset (no own row) and stand 7 higher.
    ExpectBox(At(bed, 45, 13), INSET + TX, TVY - FD / 2, 0, BW - 2 * TX - 2 * INSET, FD, SH + 7);
    ExpectBox(At(bed, 46, 14), INSET + TX, BD - (THY + K) - FD / 2, 0, BW - 2 * TX - 2 * INSET, FD, SH + 7);
}

TEST_F(BettBerlo, KeepsItsPriceGroupAndDropsTheBackrestWhenTheHeadHasNone) {
    EXPECT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 5);
    // Kopf_C has only a depth row and no backrest rows.
    SetFinish(bed, 546, "Kopf_C");
    Run(bed);
    EXPECT_EQ(At(bed, 2, 1), nullptr);
    EXPECT_FALSE(bed->FeatureExists("PELVOK_GRAFIKNAME_BETTKOPFTEIL_LEHNE_S"));
    EXPECT_DOUBLE_EQ(bed->GetDoubleLocal(10562, -1), 0.0);
    // Without backrest offset the bed is shorter by it, the head end in place.
    EXPECT_DOUBLE_EQ(bed->GetDimY(), FE + 2000 + BHD);
    // The bed is 2130 deep at y 50, so its back edge stays at 2180.
    EXPECT_DOUBLE_EQ(bed->GetPosY(), K);
    EXPECT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 5);
}

TEST_F(BettBerlo, ShelvesPlaceThemselvesFromTheirRows) {
    // These rows give Ablage_B its own offsets, a flush rear edge, a name suffix and a position
    // text.
    LoadCatalogue({{"ctp.csv", Ctp("Ablage_B", "", "DIMX_D", "400") + Ctp("Ablage_B", "", "DIMY_D", "350") +
                                   Ctp("Ablage_B", "", "DIMZ_D", "300") + Ctp("Ablage_B", "", "POSX_D", "12") +
                                   Ctp("Ablage_B", "", "POSZ_D", "8") +
                                   Ctp("Ablage_B", "", "BETT_SEITENABLAGE_HINTERKANTE_BUENDIG_L", "1") +
                                   Ctp("Ablage_B", "", "BG_ZUSATZ_S", "_Glas") +
                                   Ctp("Ablage_B", "", "BETT_SEITENABLAGE_POSITION_S", "Seite")}});
    SetFinish(bed, 555, "Ablage_B");
    SetFinish(bed, 556, "Ablage_A");
    Run(bed);
    CPO_QZ* left = At(bed, 723, 13);
    // Traced: x = 12 + 30 - 400 = -358. The rear edge is flush with the frame, so y = 2130 - 350 =
    // 1780, and z = 450 - 300 + 30 + 8 = 188.
    ExpectBox(left, 12 + BS - 400, (BD - K) - 350, BED_H - 300 + BS + 8, 400, 350, 300);
    EXPECT_EQ(left->F_GS(feat::BETT_SEITENABLAGE_BG_NAME_S, ""), "Grafik_Seitenablage_Links_Glas");
    EXPECT_EQ(left->F_GS(feat::BETT_SEITENABLAGE_POSITION_S, ""), "Seite");
    CPO_QZ* right = At(bed, 724, 14);
    // Ablage_A has no such rows: x 1430, y 2000 + 40 - 40 - 350 = 1650 and z 180, with the default
    // name and "Rechts".
    ExpectBox(right, BW - BS, BLD + FE - 40 - 350, BED_H - 300 + BS, 400, 350, 300);
    EXPECT_EQ(right->F_GS(feat::BETT_SEITENABLAGE_BG_NAME_S, ""), "Grafik_Seitenablage_Rechts");
    EXPECT_EQ(right->F_GS(feat::BETT_SEITENABLAGE_POSITION_S, ""), "Rechts");
    EXPECT_EQ(SecondRunChanges([&] { Run(bed); }), "");
}

// The BERLO bed gets the shortening surcharge of the base run, which looks up
// its article's standard size: already on the first run, so the first run
// builds what every later run builds.
TEST_F(Bett, TheBerloBedsFirstRunPricesTheShorteningOfItsOwnArticle) {
    // The prog_table row is keyed by the article number the BERLO bed builds, so the search on the
    // first run already finds its standard size.
    LoadCatalogue({{"prog_table.csv", "manufacturer;model;article;text;column;value\n"
                                      "pelvok;M1;BT-Kopf_B-1420R1-Fuss_A;;9;1500\n"},
                   {"ctp.csv", Ctp("Kuerzungsaufpreis", "", "AUFPREIS_ARTIKELNUMMER_S", "KA-1")}});
    CPO_QZ* fresh = PlaceBed(cls::C_PO_BETT_BERLO, "1400", "2000", "Kopf_B");
    Run(fresh);
    EXPECT_EQ(fresh->GetStringLocal(val::ARTICLE_NUMBER, ""), "BT-Kopf_B-1420R1-Fuss_A");
    // The shortening surcharge takes its article KA-1 from the Kuerzungsaufpreis row.
    CPO_QZ* shortening = At(fresh, 57435, 421241);
    ASSERT_NE(shortening, nullptr);
    EXPECT_EQ(shortening->GetStringTemp(val::TMP_ARTICLE, ""), "KA-1");
    EXPECT_EQ(SecondRunChanges([&] { Run(fresh); }), "");
}
