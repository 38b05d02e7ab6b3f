// The standing sideboard: the veneer direction offered only for a front
// colour that shows one, the texture suffix, its price group and the values
// of a piece without a plinth.
#include <gtest/gtest.h>

#include <string>

#include "korpus_fixture.h"

using namespace korpus_test;

namespace {

// Front colour Eiche belongs to the veneer family, Weiss to the lacquer
// family; the body colours Weiss and Grau to Hell and Dunkel; the price-group
// table prices Hell with both front families.
Files SideboardRows() {
    // Front finish 508 and body finish 500 each map their colours to a family. Only Furnier makes
    // the veneer direction relevant and caps cross veneer at 600. The price table has rows only
    // for body family Hell, so Dunkel finds no price.
    return {{"families.csv", "manufacturer;model;finish;text;family\n"
                             "pelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\n"
                             "pelvok;*;500;Weiss;Hell\npelvok;*;500;Grau;Dunkel\n"},
            {"ctp.csv", Ctp("Furnier", "\"\"", "FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L", "1") +
                            Ctp("Furnier", "Furnierrichtung_Quer", "MAXIMAL_HOEHE_QUERFURNIER_D", "600") +
                            Ctp("Hell", "\"\"", "KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S", "_HELL")},
            {"query_tables.csv", "manufacturer;model;table;k1;k2;value\n"
                                 "pelvok;K1;-pricegroup-Sideboard;Hell;\"\";2\n"
                                 "pelvok;K1;-pricegroup-Sideboard;Hell;Furnier;5\n"
                                 "pelvok;K1;-pricegroup-Sideboard;Hell;Lack;3\n"}};
}

// Each board is 1800 × 450 × 800 at the origin. At 800 it is taller than the 600 that cross veneer
// allows.
class Sideboard : public KorpusTest {
protected:
    void SetUp() override {
        KorpusTest::SetUp();
        LoadCatalogue(SideboardRows());
    }
    static CPO_QZ* Board(const std::string& body, const std::string& front) {
        CPO_QZ* s = Place(cls::C_PO_SIDEBOARD, 0, 0, 0, 1800, 450, 800);
        SetFinish(s, finish::AUSSENSEITENFARBE, body);
        SetFinish(s, finish::FRONTFARBE, front);
        return s;
    }
};

}  // namespace

TEST_F(Sideboard, ConstructorWritesIdentity) {
    CPO_QZ* s = Board("Weiss", "Weiss");
    EXPECT_TRUE(s->IfIsKey(cls::C_PO_SIDEBOARD));
    EXPECT_EQ(s->GetTypeText(), "PELVOK_C_PO_SIDEBOARD");
}

// A Weiss (lacquer) front neither offers the choice nor writes a feature, even with a direction
// chosen. Eiche offers it: Liegend yields no feature, and Stehend yields _Furnierrichtung_Stehend.
// The feature exists exactly when its text is non-empty.
TEST_F(Sideboard, VeneerDirectionIsAChoiceOnlyForAVeneeredFront) {
    struct Case {
        const char* front;
        const char* veneer;
        bool offered;
        const char* feature;  // "" none
    };
    const Case cases[] = {
        {"Weiss", "Furnierrichtung_Quer", false, ""},
        {"Eiche", "Furnierrichtung_Liegend", true, ""},
        {"Eiche", "Furnierrichtung_Stehend", true, "_Furnierrichtung_Stehend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front) + " " + c.veneer);
        // Each case starts from a closed scene, so a previous board's finishes and features cannot
        // leak into it.
        Host().CloseScene();
        CPO_QZ* s = Board("Weiss", c.front);
        SetFinish(s, finish::FURNIERRICHTUNG, c.veneer);
        Run(s);
        EXPECT_EQ(s->IfIsKey(FinishKey(finish::FURNIERRICHTUNG)), c.offered);
        EXPECT_EQ(s->F_GS(kfeat::FRONT_FURNIER_RICHTUNG_S, ""), c.feature);
        EXPECT_EQ(s->FeatureExists(kfeat::FRONT_FURNIER_RICHTUNG_S), std::string(c.feature) != "");
    }
}

// Cross veneer on a front 800 high exceeds the 600 maximum from the Furnier/Furnierrichtung_Quer
// row.
TEST_F(Sideboard, CrossVeneerAboveItsMaximumHeightIsAConflict) {
    CPO_QZ* s = Board("Weiss", "Eiche");
    SetFinish(s, finish::FURNIERRICHTUNG, "Furnierrichtung_Quer");
    Run(s);
    EXPECT_TRUE(HasConflict(s, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN));
    // A front of the lacquer family withdraws the choice and the feature.
    SetFinish(s, finish::FRONTFARBE, "Weiss");
    Run(s);
    EXPECT_FALSE(HasConflict(s, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN));
    EXPECT_FALSE(s->FeatureExists(kfeat::FRONT_FURNIER_RICHTUNG_S));
}

// The suffix is built in order: _HELL from the body family, then _Moebelfarbe when the carcase
// colour is Moebelfarbe, then _SockelMoebelfarbe when the sideboard's plinth colour is
// Moebelfarbe.
TEST_F(Sideboard, TextureSuffixFollowsColourCombinationAndFurnitureColours) {
    struct Case {
        const char* carcase;
        const char* plinth;
        const char* suffix;
    };
    const Case cases[] = {
        {"Weiss", "Weiss", "_HELL"},
        {"Moebelfarbe", "Moebelfarbe", "_HELL_Moebelfarbe_SockelMoebelfarbe"},
        {"Weiss", "Moebelfarbe", "_HELL_SockelMoebelfarbe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        Host().CloseScene();
        CPO_QZ* s = Board("Weiss", "Weiss");
        SetFinish(s, finish::KORPUSFARBE, c.carcase);
        SetFinish(s, finish::SOCKELFARBE_SIDEBOARD, c.plinth);
        Run(s);
        EXPECT_EQ(s->F_GS(feat::BG_TEXTURES_ZUSATZ_S, ""), c.suffix);
    }
}

// The lookup pairs body and front families. Weiss/Eiche is Hell/Furnier, giving 5, and Weiss/Weiss
// is Hell/Lack, giving 3. Grau/Weiss is Dunkel/Lack, which has no row, so the group stays 0 and
// the conflict is raised. The Hell/"" row is not chosen for either front family.
TEST_F(Sideboard, PriceGroupByBodyAndFrontFamilies) {
    struct Case {
        const char* body;
        const char* front;
        long group;  // 0: not found
    };
    const Case cases[] = {{"Weiss", "Eiche", 5}, {"Weiss", "Weiss", 3}, {"Grau", "Weiss", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " " + c.front);
        Host().CloseScene();
        CPO_QZ* s = Board(c.body, c.front);
        Run(s);
        EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, 0), c.group);
        EXPECT_EQ(HasConflict(s, keys::PREISGRUPPE_NICHT_GEFUNDEN_FARBKOMBI_NICHT_MOEGLICH), c.group == 0);
    }
}

// A sideboard has both plinth heights at 0 and no article number. Its main assembly at (1, 0) is
// named after the type SB180, and a second run must change nothing.
TEST_F(Sideboard, StandsWithoutPlinthAndBuildsItsAssembly) {
    CPO_QZ* s = Board("Weiss", "Weiss");
    s->AddString(val::TYPE, "SB180", true);
    Run(s);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 0);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT_2, -1), 0);
    EXPECT_EQ(s->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "SB180");
    ASSERT_NE(s->GetChildAt(1, 0), nullptr);
    EXPECT_EQ(s->GetChildAt(1, 0)->GetStringLocal(val::ASSEMBLY_NAME, ""), "SB180");
    EXPECT_FALSE(s->ExistsStringLocal(val::ARTICLE_NUMBER));
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(s); }), "");
}
