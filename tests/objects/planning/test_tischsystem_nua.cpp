// The table system: sizes from its options applied only when an option
// changes, the graphics and sizes of top and frame, the article with its
// price group and special-size surcharges, and the finish surcharges.
#include <gtest/gtest.h>

#include <string>

#include "planning_fixture.h"

using namespace piece_test;

namespace {

// Main and sub keys of the child assemblies that carry each surcharge, passed as pairs to
// SurchargeAt and GetChildAt; the tests only compare them and derive nothing from them.
constexpr long TOP_MAIN = 87884, TOP_SUB = 2515;
constexpr long FRAME_MAIN = 2312, FRAME_SUB = 2334;
constexpr long WIDTH_SPECIAL_MAIN = 856651, WIDTH_SPECIAL_SUB = 51512;
constexpr long LENGTH_SPECIAL_MAIN = 7616651, LENGTH_SPECIAL_SUB = 32512;

// The catalogue the fixture loads, built so that the table reaches known numbers: option rows give
// graphics and sizes, article rows give the article and the two special-size surcharges, and
// family and query rows give the price group.
Files TableCatalogue() {
    Files f;
    // Ansteck400 adds DIMX 400, so the width option 1600 yields a table 2000 wide. The frame depth
    // comes from two rows: 600 from its graphic and 100 from the depth option 900. Only Eiche and
    // Schwarz have surcharge articles.
    f["ctp.csv"] = CTP_HEAD + Ctp("Ansteck400", "", "DIMX_D", "400") +
                   Ctp("Kufe", "Tischplatte", "GRAFIKNAME_S", "NUA_Platte") +
                   Ctp("Kufe_1600", "UnterGestell", "GRAFIK_ZUSATZ_S", "NUA_Kufe_1600") +
                   Ctp("Tischplatte", "Eiche", "BG_TEXTURE_ZUSATZ_S", "_Eiche") +
                   Ctp("NUA_Kufe_1600", "Dimension_Untergestell", "DIMX_D", "1400") +
                   Ctp("NUA_Kufe_1600", "Dimension_Untergestell", "DIMY_D", "600") +
                   Ctp("900", "Dimension_Untergestell", "DIMY_D", "100") +
                   Ctp("NUA_Kufe_1600", "Dimension_Untergestell", "DIMZ_D", "720") +
                   Ctp("Kufe", "Dimension_Tischplatte", "DIMZ_D", "30") +
                   Ctp("Eiche", "PlattenAufpreis", "AUFPREIS_ARTIKELNUMMER_S", "AP-EICHE") +
                   Ctp("Schwarz", "GestellAufpreis", "AUFPREIS_ARTIKELNUMMER_S", "AP-SCHWARZ") +
                   Ctp("Kufe", "1600", "TISCH_SITZPLATZVARIANTE_S", "S6");
    // NUA-1 accepts widths 1000 to 2100 and depths 800 to 1000, so the depth 1200 used later finds
    // no article. The rows keyed on "900" and "Ansteck400" produce the surcharges NUA-SB and
    // NUA-SL.
    f["articles.csv"] = ARTICLES_HEAD + Article("22000079", "NUA_T", "Kufe", "1000;2100", "800;1000", "*;*", "NUA-1") +
                        Article("*", "Tisch_DimY_Sondermass", "900", "*;*", "*;*", "*;*", "NUA-SB") +
                        Article("*", "Tisch_DimX_Sondermass", "Ansteck400", "*;*", "*;*", "*;*", "NUA-SL");
    // Finish 568 with text Eiche belongs to family Holz, and the query table gives family Holz
    // price group 4.
    f["families.csv"] = FAMILIES_HEAD + "pelvok;*;568;Eiche;Holz\n";
    f["query_tables.csv"] = QUERY_HEAD + "pelvok;*;-pricegroup-Tisch;Holz;;;4\n";
    return f;
}

class TableSystem : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Load(TableCatalogue());
        // Placed at 1000 x 700 x 700. These sizes are only a starting point: after Settle the
        // options make the table 2000 x 900 x 750.
        t = Place(cls::C_PO_TISCHSYSTEM_NUA, "", 1000, 700, 700);
        // NUA_T matches the article row's construction type. The tests expect the same value back
        // as a feature and as the name of the graphic assembly.
        t->AddString(val::CONSTRUCTION_TYPE, "NUA_T", true);
        SetFinish(t, finish::TISCHVARIANTE, "Kufe");
        SetFinish(t, finish::TISCHPLATTE, "Eiche");
        SetFinish(t, finish::UNTERGESTELL, "Schwarz");
        SetFinish(t, finish::TISCH_BREITE, "1600");
        SetFinish(t, finish::TISCH_TIEFE, "900");
        SetFinish(t, finish::TISCH_HOEHE, "750");
        // With width 1600 this extension gives 1600 + 400 = 2000 as the table's width.
        SetFinish(t, finish::TISCH_ERWEITERUNG, "Ansteck400");
    }
    CPO_QZ* t = nullptr;
};

}  // namespace

TEST_F(TableSystem, ConstructorWritesKeyAndAddOnSwitch) {
    EXPECT_TRUE(t->IfIsKey(cls::C_PO_TISCHSYSTEM_NUA));
    EXPECT_EQ(t->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
}

TEST_F(TableSystem, OptionsSizeTheTableAndItsFeatures) {
    Settle();
    EXPECT_DOUBLE_EQ(t->GetDimX(), 2000);
    EXPECT_DOUBLE_EQ(t->GetDimY(), 900);
    EXPECT_DOUBLE_EQ(t->GetDimZ(), 750);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::DIMX_D, 0), 2000);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::DIMY_D, 0), 900);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::DIMZ_D, 0), 750);
    // An empty change list after a second settle shows the options are not applied again once
    // nothing has changed.
    EXPECT_EQ(SettleTwiceChanges(), "");
    EXPECT_DOUBLE_EQ(t->GetDimX(), 2000);
}

TEST_F(TableSystem, NamesGraphicsAndStoresFrameAndTopSizes) {
    Settle();
    EXPECT_EQ(t->F_GS(feat::GRAFIKNAME_TISCHPLATTE_S, ""), "NUA_Platte");
    EXPECT_EQ(t->F_GS(feat::GRAFIKNAME_TISCH_UNTERGESTELL_S, ""), "NUA_Kufe_1600");
    EXPECT_EQ(t->F_GS(feat::BG_TEXTURES_ZUSATZ_S, ""), "_Eiche");
    EXPECT_EQ(t->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "NUA_T");
    EXPECT_DOUBLE_EQ(t->F_GD(feat::UNTERGESTELL_DIMX_D, 0), 1400);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::UNTERGESTELL_DIMY_D, 0), 700);  // graphic row plus depth row
    EXPECT_DOUBLE_EQ(t->F_GD(feat::UNTERGESTELL_DIMZ_D, 0), 720);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::TISCHPLATTE_STAERKE_D, 0), 30);
    // The graphic assembly under child 1/0 is named after the construction type.
    EXPECT_EQ(AssemblyAt(t, 1, 0), "NUA_T");
    // The only contact box the table reports is its own class.
    EXPECT_EQ(ContactIds(t), std::vector<long>{cls::C_PO_TISCHSYSTEM_NUA});
}

TEST_F(TableSystem, ArticlePriceGroupAndSurcharges) {
    Settle();
    EXPECT_EQ(t->GetStringLocal(val::ARTICLE_NUMBER, ""), "NUA-1");
    EXPECT_EQ(t->GetLongLocal(val::PRICE_GROUP, 0), 4);
    EXPECT_EQ(SurchargeAt(t, WIDTH_SPECIAL_MAIN, WIDTH_SPECIAL_SUB), "NUA-SB");
    EXPECT_EQ(SurchargeAt(t, LENGTH_SPECIAL_MAIN, LENGTH_SPECIAL_SUB), "NUA-SL");
    EXPECT_EQ(SurchargeAt(t, TOP_MAIN, TOP_SUB), "AP-EICHE");
    EXPECT_EQ(SurchargeAt(t, FRAME_MAIN, FRAME_SUB), "AP-SCHWARZ");
    // No conflict entries are left after a full, matching setup.
    EXPECT_TRUE(t->RedBoxGetEntries().empty());
    // The table prices its own sizes: no shortening surcharge.
    EXPECT_EQ(t->GetChildAt(57435, 421241), nullptr);
}

// A size the user dragged survives until an option changes.
TEST_F(TableSystem, DraggedSizeStaysUntilAnOptionChanges) {
    // Settle first, so the options have already been applied once before the drag.
    Settle();
    t->SetDimX(2100);
    Settle();
    EXPECT_DOUBLE_EQ(t->GetDimX(), 2100);
    // The feature keeps the option's width while the body keeps the dragged one.
    EXPECT_DOUBLE_EQ(t->F_GD(feat::DIMX_D, 0), 2000);
    EXPECT_EQ(SettleTwiceChanges(), "");
    EXPECT_DOUBLE_EQ(t->GetDimX(), 2100);

    struct Case {
        const char* width;
        const char* extension;
        double expected;
    };
    // Within the tolerance nothing changes; a real change applies the option.
    const Case cases[] = {{"1600.0005", "Ansteck400", 2100}, {"1400", "Ansteck400", 1800}, {"1400", "", 1400}};
    // The cases run in order on the same table, so each builds on the last. 1600.0005 counts as no
    // change and 2100 stays. 1400 plus the extension gives 1800. 1400 with no extension gives
    // 1400.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "/" + c.extension);
        SetFinish(t, finish::TISCH_BREITE, c.width);
        SetFinish(t, finish::TISCH_ERWEITERUNG, c.extension);
        Settle();
        EXPECT_DOUBLE_EQ(t->GetDimX(), c.expected);
    }
}

// An option without a size leaves the table as it is instead of shrinking it.
TEST_F(TableSystem, AnEmptyOrNonNumericSizeOptionLeavesTheSize) {
    Settle();
    // Empty text, text that isn't a number, and zero all keep both the body depth and the feature
    // at 900.
    for (const char* text : {"", "abc", "0"}) {
        SCOPED_TRACE(text);
        SetFinish(t, finish::TISCH_TIEFE, text);
        Settle();
        EXPECT_DOUBLE_EQ(t->GetDimY(), 900);
        EXPECT_DOUBLE_EQ(t->F_GD(feat::DIMY_D, 0), 900);
    }
}

// No "Kufe_1500" row exists, so the frame graphic name comes out empty. The frame sizes from the
// earlier width 1600 stay.
TEST_F(TableSystem, AnEmptyFrameGraphicLeavesFrameSizesButStoresTheTop) {
    Settle();
    SetFinish(t, finish::TISCH_BREITE, "1500");
    Settle();
    EXPECT_EQ(t->F_GS(feat::GRAFIKNAME_TISCH_UNTERGESTELL_S, "<none>"), "");
    EXPECT_DOUBLE_EQ(t->F_GD(feat::UNTERGESTELL_DIMX_D, 0), 1400);
    EXPECT_DOUBLE_EQ(t->F_GD(feat::UNTERGESTELL_DIMZ_D, 0), 720);
    // Bogen has no thickness row. Reading 0.0 rather than the default -1 shows the thickness is
    // still written, as zero.
    SetFinish(t, finish::TISCHVARIANTE, "Bogen");
    Settle();
    EXPECT_DOUBLE_EQ(t->F_GD(feat::TISCHPLATTE_STAERKE_D, -1), 0.0);
}

// A table whose article is gone loses article, price group and the surcharges
// that come with the article; the finish surcharges stay.
TEST_F(TableSystem, WithoutArticleNothingOfTheOldArticleIsPriced) {
    Settle();
    ASSERT_EQ(t->GetLongLocal(val::PRICE_GROUP, 0), 4);
    // The depth 1200 lies outside NUA-1's range of 800 to 1000, so no article matches.
    SetFinish(t, finish::TISCH_TIEFE, "1200");
    Settle();
    EXPECT_TRUE(HasConflict(t, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_FALSE(t->ExistsStringLocal(val::ARTICLE_NUMBER));
    EXPECT_FALSE(t->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_EQ(t->GetChildAt(WIDTH_SPECIAL_MAIN, WIDTH_SPECIAL_SUB), nullptr);
    EXPECT_EQ(t->GetChildAt(LENGTH_SPECIAL_MAIN, LENGTH_SPECIAL_SUB), nullptr);
    // The top surcharge depends only on the finish, so it stays when the article is gone.
    EXPECT_EQ(SurchargeAt(t, TOP_MAIN, TOP_SUB), "AP-EICHE");
    // Once the article is lost, further settling doesn't change anything.
    EXPECT_EQ(SettleTwiceChanges(), "");
}

// Neither Weiss nor Chrom has a surcharge article row, so no surcharge child is made for either.
TEST_F(TableSystem, FinishesWithoutSurchargeArticleMakeNoSurcharge) {
    SetFinish(t, finish::TISCHPLATTE, "Weiss");
    SetFinish(t, finish::UNTERGESTELL, "Chrom");
    Settle();
    EXPECT_EQ(t->GetChildAt(TOP_MAIN, TOP_SUB), nullptr);
    EXPECT_EQ(t->GetChildAt(FRAME_MAIN, FRAME_SUB), nullptr);
}
