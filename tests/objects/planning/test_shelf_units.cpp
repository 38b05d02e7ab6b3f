// The two shelf units: the plinth plate genline of the shelf unit and when it
// is left out, the plinth colour it maps, rotated types; the KASTELIN shelf's
// plinth assembly, its textures and its article by plinth variant.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "planning_fixture.h"

using namespace piece_test;

namespace {

// Matches the Sockelplatte height row (40) in the catalogue; the tests check both the plinth
// height value and the outline's lower corner, which sits at -PLATE, against it.
constexpr double PLATE = 40.0;   // plinth plate height
// Matches the Kufe height row (80); the KASTELIN shelf is placed at this z so that it stands on
// its runner plinth.
constexpr double RUNNER = 80.0;  // KASTELIN plinth height
// These match the three Kufe inset rows. The plinth box shrinks by them: x from 15 and width 800 -
// 2*15 = 770, y from 30 and depth 400 - 30 - 20 = 350.
constexpr double FRONT = 30.0, BACK = 20.0, SIDE = 15.0;

// RG_OS is flagged as sold without a plinth, Weiss maps the plinth colour to Grau, and family Uni
// gives the _Uni suffix. Kufe carries its height and its three insets, and the Regal/Weiss row
// gives the _KW shelf texture.
Files ShelfCatalogue() {
    Files f;
    f["ctp.csv"] = CTP_HEAD + Ctp("RG_OS", "", "ARTIKEL_OHNE_SOCKEL_OPTION_L", "1") +
                   Ctp("Sockelplatte", "", "DIMZ_D", "40") +
                   Ctp("Weiss", "", "REGAL_SOCKELFARBE_NACH_KORPUSFARBE_S", "Grau") +
                   Ctp("Uni", "", "KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S", "_Uni") + Ctp("Kufe", "", "DIMZ_D", "80") +
                   Ctp("Kufe", "", "EINSTAND_VORNE_D", "30") + Ctp("Kufe", "", "EINSTAND_HINTEN_D", "20") +
                   Ctp("Kufe", "", "EINSTAND_SEITLICH_D", "15") + Ctp("Regal", "Weiss", "BG_TEXTURE_ZUSATZ_S", "_KW");
    // Both shelf colours belong to family Uni in finish 513, so either one yields _Uni. Eiche has
    // no plinth-colour row, so its plinth takes the shelf colour as it is.
    f["families.csv"] = FAMILIES_HEAD + "pelvok;*;513;Weiss;Uni\npelvok;*;513;Eiche;Uni\n";
    // KA80 has one article for the Kufe variant and one for the empty variant. Any other plinth,
    // such as Rolle, finds no article, and the conflict test relies on that.
    f["articles.csv"] = ARTICLES_HEAD + Article("*", "KA80", "Kufe", "*;*", "*;*", "*;*", "KA80-K") +
                        Article("*", "KA80", "\"\"", "*;*", "*;*", "*;*", "KA80-0");
    return f;
}

class ShelfUnit : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Load(ShelfCatalogue());
    }
    // By default the shelf stands at the plate height, so it gets the plinth genline, and it is
    // Weiss, so its plinth colour maps to Grau.
    static CPO_QZ* PlaceShelf(const std::string& type, double z = PLATE, const std::string& colour = "Weiss") {
        CPO_QZ* s = Place(cls::C_PO_REGAL, type, 800, 350, 1800, z);
        SetFinish(s, finish::REGALFARBE, colour);
        return s;
    }
    // KA80 is the only type with articles. The default plinth colour, Moebelfarbe, is the one that
    // adds _Moebelfarbe to the textures; any other colour leaves the suffix empty.
    static CPO_QZ* PlaceKastelin(const std::string& plinth, const std::string& plinthColour = "Moebelfarbe") {
        CPO_QZ* s = Place(cls::C_PO_REGAL_KASTELIN, "KA80", 800, 400, 1600, RUNNER);
        SetFinish(s, finish::REGALFARBE, "Weiss");
        SetFinish(s, finish::SOCKELVARIANTE, plinth);
        SetFinish(s, finish::SOCKELFARBE, plinthColour);
        return s;
    }
};

}  // namespace

// Both classes are placed straight through the host, without the fixture's sizes; each still
// writes its own key and placement mode 2.
TEST_F(ShelfUnit, ConstructorsWriteKeyAndTheHostMode) {
    for (long id : {cls::C_PO_REGAL, cls::C_PO_REGAL_KASTELIN}) {
        SCOPED_TRACE(id);
        CPO_QZ* s = QzHost::Instance().PlacePiece(id, names::MANUFACTURER);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->IfIsKey(id));
        EXPECT_EQ(s->GetLongLocal(val::PLACEMENT_MODE, 0), 2);
    }
}

// Settling writes the plinth variant Sockelplatte and the mapped colour Grau. It makes one plinth
// genline 40 high and extends the outline down to z = -40. A second settle must change nothing.
TEST_F(ShelfUnit, StandsOnAPlinthPlateInTheMappedColour) {
    CPO_QZ* s = PlaceShelf("RG80");
    Settle();
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELVARIANTE), ""), "Sockelplatte");
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Grau");
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, 0), PLATE);
    EXPECT_EQ(GenlineKeys(s), std::vector<std::string>{"Sockelplatte"});
    EXPECT_DOUBLE_EQ(s->F_GD(feat::DIMZ_D, 0), PLATE);
    EXPECT_EQ(s->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), "_Uni");
    EXPECT_EQ(s->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "RG80");
    EXPECT_EQ(AssemblyAt(s, 1, 0), "RG80");
    EXPECT_EQ(ContactIds(s), std::vector<long>{cls::C_PO_REGAL});
    EXPECT_EQ(Outline(s), (std::vector<CQzPoint3D>{{0, 0, -PLATE}, {800, 350, 1800}}));
    EXPECT_EQ(SettleTwiceChanges(), "");
}

// Eiche has no mapping row, so the plinth colour is simply the shelf colour.
TEST_F(ShelfUnit, PlinthFollowsTheShelfColourWithoutAMappingRow) {
    CPO_QZ* s = PlaceShelf("RG80", PLATE, "Eiche");
    Settle();
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Eiche");
}

// Only a shelf standing at most at its plinth height gets the plinth genline.
TEST_F(ShelfUnit, LiftedAboveThePlinthHeightItHasNoGenline) {
    struct Case {
        double z;
        bool genline;
    };
    // The comparison allows a small tolerance. At z = 40.0005 the shelf still counts as standing
    // at the plate height, but at 40.01 it does not. A shelf on the floor at z = 0 also gets the
    // genline.
    const Case cases[] = {{0, true}, {PLATE, true}, {PLATE + 0.0005, true}, {PLATE + 0.01, false}, {900, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // Each height is checked in a fresh scene, so a genline left from the previous case cannot
        // be counted.
        pelvok_test::ResetHost();
        CPO_QZ* s = PlaceShelf("RG80", c.z);
        Settle();
        EXPECT_EQ(GenlineKeys(s).size(), c.genline ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Outline(s).front().z, c.genline ? -PLATE : 0.0);
        // The finishes are written either way.
        EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELVARIANTE), ""), "Sockelplatte");
    }
}

// Because RG_OS carries the without-plinth flag, the user's Kufe and Rot finishes stay as set.
// Still, the plinth height is 0, no genline is made, and the outline starts at 0.
TEST_F(ShelfUnit, ATypeSoldWithoutPlinthKeepsItsFinishes) {
    CPO_QZ* s = PlaceShelf("RG_OS", 0);
    SetFinish(s, finish::SOCKELVARIANTE, "Kufe");
    SetFinish(s, finish::SOCKELFARBE, "Rot");
    Settle();
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELVARIANTE), ""), "Kufe");
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::SOCKELFARBE), ""), "Rot");
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 0.0);
    EXPECT_TRUE(GenlineKeys(s).empty());
    EXPECT_DOUBLE_EQ(Outline(s).front().z, 0.0);
}

TEST_F(ShelfUnit, ARotatedTypeIsSoldAsTheTypeItRotates) {
    struct Case {
        const char* type;
        std::optional<std::string> article;
    };
    // The article is the type text before a trailing GEDREHT: RG80GEDREHT gives RG80, and GEDREHT
    // alone gives an empty article. EDREHT and RG80 do not end in the suffix, so no article is
    // written for them.
    const Case cases[] = {{"RG80GEDREHT", "RG80"}, {"GEDREHT", ""}, {"EDREHT", std::nullopt}, {"RG80", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pelvok_test::ResetHost();
        CPO_QZ* s = PlaceShelf(c.type);
        Settle();
        EXPECT_EQ(s->ExistsStringLocal(val::ARTICLE_NUMBER), c.article.has_value());
        if (c.article) {
            EXPECT_EQ(s->GetStringLocal(val::ARTICLE_NUMBER, "<none>"), *c.article);
        }
    }
}

TEST_F(ShelfUnit, TheArticleOfARotatedTypeGoesWithTheRotation) {
    CPO_QZ* s = PlaceShelf("RG80GEDREHT");
    Settle();
    ASSERT_EQ(s->GetStringLocal(val::ARTICLE_NUMBER, ""), "RG80");
    // Switching to a type without the suffix removes the article written by the previous settle.
    s->AddString(val::TYPE, "RG100", true);
    Settle();
    EXPECT_FALSE(s->ExistsStringLocal(val::ARTICLE_NUMBER));
}

// Kufe sets both plinth heights to 80 and builds the plinth assembly child at (854, 5454), inset
// as the constants describe. The article comes from the Kufe row, and no red-box entries are left.
TEST_F(ShelfUnit, KastelinStandsOnItsInsetPlinthAssembly) {
    CPO_QZ* s = PlaceKastelin("Kufe");
    Settle();
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, 0), RUNNER);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT_2, 0), RUNNER);
    CPO_QZ* plinth = s->GetChildAt(854, 5454);
    ASSERT_NE(plinth, nullptr);
    EXPECT_EQ(plinth->GetStringLocal(val::ASSEMBLY_NAME, ""), "Grafik_Regal_Kufe");
    pelvok_test::ExpectBox(plinth, SIDE, FRONT, -RUNNER, 800 - 2 * SIDE, 400 - FRONT - BACK, RUNNER);
    EXPECT_EQ(s->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), "_Moebelfarbe");
    EXPECT_EQ(s->F_GS(feat::BG_TEXTURES_REGAL_S, "<none>"), "_KW");
    EXPECT_EQ(AssemblyAt(s, 1, 0), "KA80");
    EXPECT_EQ(ContactIds(s), std::vector<long>{cls::C_PO_REGAL_KASTELIN});
    EXPECT_EQ(s->GetStringLocal(val::ARTICLE_NUMBER, ""), "KA80-K");
    EXPECT_TRUE(s->RedBoxGetEntries().empty());
    EXPECT_EQ(Outline(s), (std::vector<CQzPoint3D>{{0, 0, -RUNNER}, {800, 400, 1600}}));
    EXPECT_EQ(SettleTwiceChanges(), "");
}

// A plinth colour other than Moebelfarbe leaves the texture suffix present but empty.
TEST_F(ShelfUnit, KastelinPlinthTextureOnlyForTheFurnitureColour) {
    CPO_QZ* s = PlaceKastelin("Kufe", "Schwarz");
    Settle();
    EXPECT_EQ(s->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), "");
}

// Dropping the plinth takes its assembly, texture suffix and outline with it.
TEST_F(ShelfUnit, KastelinWithoutPlinthHeightLosesPlinthAndItsTexture) {
    // Clearing the variant also removes the plinth child and its suffix, puts the outline back at
    // 0, and switches the article to the empty-variant row, KA80-0.
    CPO_QZ* s = PlaceKastelin("Kufe");
    Settle();
    ASSERT_NE(s->GetChildAt(854, 5454), nullptr);
    SetFinish(s, finish::SOCKELVARIANTE, "");
    Settle();
    EXPECT_EQ(s->GetChildAt(854, 5454), nullptr);
    EXPECT_FALSE(s->FeatureExists(feat::BG_TEXTURES_ZUSATZ_S));
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 0.0);
    EXPECT_DOUBLE_EQ(Outline(s).front().z, 0.0);
    EXPECT_EQ(s->GetStringLocal(val::ARTICLE_NUMBER, ""), "KA80-0");
}

// Rolle has no article row, so the conflict is raised and the old KA80-K is removed. The stable
// second settle shows that the conflict does not toggle between runs.
TEST_F(ShelfUnit, KastelinWithoutArticleForItsPlinthReportsItAndDropsTheOldArticle) {
    CPO_QZ* s = PlaceKastelin("Kufe");
    Settle();
    ASSERT_EQ(s->GetStringLocal(val::ARTICLE_NUMBER, ""), "KA80-K");
    SetFinish(s, finish::SOCKELVARIANTE, "Rolle");
    Settle();
    EXPECT_TRUE(HasConflict(s, keys::SOCKELVARIANTE_NICHT_MOEGLICH));
    EXPECT_FALSE(s->ExistsStringLocal(val::ARTICLE_NUMBER));
    EXPECT_EQ(SettleTwiceChanges(), "");
}
