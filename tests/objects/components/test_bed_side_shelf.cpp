// The bed side shelf: assembly, article by variant and side with its order
// height and side text, the colour options by variant, and the colour check.
#include <map>
#include <string>

#include "compartment_fixture.h"

using namespace compartment_test;

namespace {

constexpr long BG_MAIN = 5445, BG_SUB = 21;
constexpr long SC_MAIN = 86, SC_SUB = 121;
const long COLOUR = FinishKey(557);
const long SECOND_COLOUR = FinishKey(559);

std::map<std::string, std::string> Catalogue() {
    std::map<std::string, std::string> f;
    f["prog_info.csv"] = PROG_INFO;
    f["ctp.csv"] = CTP_HEADER +
                   // V1 offers the second colour and names the height the order states
                   "pelvok;*;V1;1559;KEY_RELEVANT_L;1\n"
                   "pelvok;*;V1;Auswertung;DIMZ_D;150\n"
                   // oak is ruled out on V1, any colour on V3 (its row has no part)
                   "pelvok;*;V1;Furnier;REDBOX_ERZEUGEN_L;1\n"
                   "pelvok;*;V3;\"\";REDBOX_ERZEUGEN_L;1\n";
    f["articles.csv"] = ARTICLE_HEADER + Article("V1", "Links", "*", "*", "*", "SA-V1-L") +
                        Article("V1", "Rechts", "*", "*", "*", "SA-V1-R") +
                        Article("V2", "Links", "*", "*", "*", "SA-V2-L") +
                        Article("V3", "Links", "*", "*", "*", "SA-V3-L");
    f["families.csv"] = "manufacturer;model;finish;text;family\n"
                        "pelvok;*;557;Weiss;Lack\npelvok;*;557;Eiche;Furnier\n"
                        "pelvok;*;559;Weiss;Lack\npelvok;*;559;Eiche;Furnier\n";
    return f;
}

class BedSideShelfTest : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        LoadCatalogue(Catalogue());
    }

    // A shelf as a bed leaves it: on the left at (723, 13) with the three features.
    static CPO_QZ* Shelf(const std::string& variant, const std::string& side, bool withFeatures = true) {
        Host().CloseScene();
        CPO_QZ* bed = Host().PlacePiece(cls::C_PO_BETT, pelvok::names::MANUFACTURER);
        EXPECT_NE(bed, nullptr);
        bed->AddString(val::MODEL, "M1", true);
        bed->SetDim(1800, 2100, 900);
        CPO_QZ* shelf = Host().PlaceObject(bed, 723, 13, cls::C_RV_BETT_SEITENABLAGE, pelvok::names::MANUFACTURER);
        EXPECT_NE(shelf, nullptr);
        shelf->SetPos(-400, 0, 300);
        shelf->SetDim(400, 350, 180);
        if (withFeatures) {
            shelf->F_SS(feat::BETT_SEITENABLAGE_BG_NAME_S, "Grafik_Seitenablage_" + side);
            shelf->F_SS(feat::BETT_SEITENABLAGE_VARIANTE_S, variant);
            shelf->F_SS(feat::BETT_SEITENABLAGE_POSITION_S, side);
        }
        return shelf;
    }
};

TEST_F(BedSideShelfTest, SellsItselfByVariantAndSideWithTheOrderHeightOfTheVariant) {
    struct Case {
        const char* variant;
        const char* side;
        const char* article;
        double orderHeight;
    };
    const Case cases[] = {{"V1", "Links", "SA-V1-L", 150}, {"V1", "Rechts", "SA-V1-R", 150},
                          {"V2", "Links", "SA-V2-L", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.side);
        CPO_QZ* shelf = Shelf(c.variant, c.side);
        Run(shelf);
        EXPECT_TRUE(shelf->IfIsKey(cls::C_RV_BETT_SEITENABLAGE));
        EXPECT_EQ(AssemblyAt(shelf, BG_MAIN, BG_SUB), std::string("Grafik_Seitenablage_") + c.side);
        ExpectBox(shelf->GetChildAt(BG_MAIN, BG_SUB), 0, 0, 0, 400, 350, 180);
        EXPECT_EQ(ArticleAt(shelf, SC_MAIN, SC_SUB), c.article);
        const CPO_QZ* s = shelf->GetChildAt(SC_MAIN, SC_SUB);
        ExpectOrderSize(s, 400, 350, c.orderHeight);
        EXPECT_EQ(s->GetOrderTexts(), std::vector<std::string>{std::string("Position: ") + c.side});
        EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 1);
        ASSERT_NE(PickBox(shelf, 1), nullptr);
        EXPECT_FALSE(HasConflict(shelf, keys::ARTIKELNICHTGEFUNDEN));
        RunTwiceSame(shelf);
    }
}

TEST_F(BedSideShelfTest, SecondColourIsOfferedOnlyWhereTheVariantNamesIt) {
    struct Case {
        const char* variant;
        bool second;
    };
    const Case cases[] = {{"V1", true}, {"V2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CPO_QZ* shelf = Shelf(c.variant, "Links");
        shelf->AddKey(SECOND_COLOUR);
        shelf->AddString(SECOND_COLOUR, "Weiss", true);
        Run(shelf);
        EXPECT_TRUE(shelf->IfIsKey(COLOUR));
        EXPECT_EQ(shelf->IfIsKey(SECOND_COLOUR), c.second);
        // The choice stays for when the option comes back.
        EXPECT_EQ(shelf->GetStringLocal(SECOND_COLOUR, ""), "Weiss");
    }
}

TEST_F(BedSideShelfTest, ColourTheTableRulesOutIsAConflict) {
    struct Case {
        const char* variant;
        const char* colour;
        const char* second;
        bool conflict;
    };
    const Case cases[] = {
        {"V1", "Eiche", "Weiss", true},  // the first colour's family
        {"V1", "Weiss", "Eiche", true},  // the second colour's family
        {"V1", "Weiss", "Weiss", false},
        // V2 offers no second colour: its oak is not checked
        {"V2", "Weiss", "Eiche", false},
        // V3's second colour is not offered: the check asks the row with no part
        {"V3", "Weiss", "Weiss", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.colour << " " << c.second);
        CPO_QZ* shelf = Shelf(c.variant, "Links");
        shelf->AddString(COLOUR, c.colour, true);
        shelf->AddString(SECOND_COLOUR, c.second, true);
        Run(shelf);
        EXPECT_EQ(HasConflict(shelf, keys::FARBE_NICHT_MOEGLICH), c.conflict);
        // The check does not keep the shelf from being sold.
        EXPECT_NE(ArticleAt(shelf, SC_MAIN, SC_SUB), "<none>");
    }
}

TEST_F(BedSideShelfTest, ShelfWithoutTheBedsFeaturesHasNoArticleAndNoAssembly) {
    CPO_QZ* shelf = Shelf("", "", false);
    Run(shelf);
    EXPECT_TRUE(HasConflict(shelf, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(ArticleAt(shelf, SC_MAIN, SC_SUB), "<none>");
    const CPO_QZ* bg = shelf->GetChildAt(BG_MAIN, BG_SUB);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetClassId(), kind::PLACEHOLDER);
    RunTwiceSame(shelf);
}

}  // namespace
