// The middle side and the two divisions: the middle side's placeholder in the
// linked fitting, its accessory colour, its depth by carcase variant, its
// cable-passage area, the article and depth it reports to the cabinet, and
// the probes of its neighbours; the drawer-frame division's rounded and the T
// division's unrounded article query; repeatable runs.
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/interior_extras_fixture.h"

namespace cls = pelvok::cls;
namespace keys = pelvok::keys;
namespace val = pelvok::val;
namespace fitting = pelvok::fitting;
using fitting_test::FittingScene;
using interior_extras_test::FinishIndex;
using pelvok_test::ExpectBox;
using pelvok_test::HasConflict;

namespace {

constexpr double INNER_DEPTH = FittingScene::DEPTH - FittingScene::FRONT_DEPTH;  // 580
// Names of the two features the side writes onto the cabinet piece: the article as a string and
// the depth as a double.
const std::string CABINET_ARTICLE = "PELVOK_MITTELSEITE_ARTNR_S";
const std::string CABINET_DEPTH = "PELVOK_MITTELSEITE_DIMY_D";
// Main index that marks placeholder children in the front fitting; Placeholders filters on it.
constexpr long PLACEHOLDER_MAIN = 896;

class MiddleSideTest : public interior_extras_test::InteriorExtrasTest {
protected:
    // Links the interior fitting to the front fitting, as the carcase's run does.
    static void Link(FittingScene& s) {
        // The table is reset and then given exactly one row, so the interior fitting links only to
        // the front fitting's GUID.
        CJxStringDataTable* t = s.innerFitting->GetTableContainer()->CreateTable(pelvok::names::LINKFITTINGS);
        t->Reset();
        t->AddRow({s.frontFitting->GetGUID()});
    }
    // The side stands on the floor at z 0 and spans the full scene height, 19 wide with type code
    // MS unless told otherwise.
    static CPO_QZ* Side(FittingScene& s, double x, const std::string& typeCode = "MS", double width = 19) {
        return s.Interior(cls::C_FI_MITTELSEITE, x, 0, width, FittingScene::HEIGHT, typeCode);
    }
    // Only direct children of the fitting are checked; nothing below them is searched.
    static std::vector<CPO_QZ*> Placeholders(const CPO_QZ* fitting) {
        std::vector<CPO_QZ*> out;
        for (CPO_QZ* c : fitting->GetChildren())
            if (c->GetMainIndex() == PLACEHOLDER_MAIN) out.push_back(c);
        return out;
    }
};

// ---------------------------------------------------------------------------
// Middle side

struct VariantCase {
    const char* variant;  // the cabinet's carcase variant
    const char* name;     // of the side assembly
    double depth;         // of the side assembly and the cabinet's depth feature
};

TEST_F(MiddleSideTest, SideDepthAndGraphicFollowTheCarcaseVariantWhileTheArticleFollowsTheCabinet) {
    // The visible-back-wall variant lengthens the side by 10 and switches its assembly to MS_SRW.
    // The standard variant and an unset variant both give MS at 580.
    const VariantCase cases[] = {
        {"Korpus_Sichtrueckwand", "MS_SRW", INNER_DEPTH + 10},
        {"Korpus_Standard", "MS", INNER_DEPTH},
        {"", "MS", INNER_DEPTH},
    };
    for (const VariantCase& k : cases) {
        SCOPED_TRACE(k.variant);
        pelvok_test::ResetHost();
        FittingScene s;
        // An empty variant leaves finish 501 unset, which covers the default path.
        if (*k.variant) s.piece->AddString(FinishIndex(501), k.variant, true);
        CPO_QZ* side = Side(s, 490);
        Settle(s);

        EXPECT_EQ(AssemblyName(side, 1, 0), k.name);
        // The side's body is 19 wide, as deep as the variant says and 2000 high.
        ExpectBox(side->GetChildAt(1, 0), 0, 0, 0, 19, k.depth, 2000);
        // The cabinet's depth feature follows the variant too, including the extra 10.
        EXPECT_DOUBLE_EQ(s.piece->F_GD(CABINET_DEPTH, -1, 0, true), k.depth);
        // The query takes the cabinet's depth (600) and height, not the side's.
        EXPECT_EQ(s.piece->F_GS(CABINET_ARTICLE, "", 0, true), "MS-1");
        const CPO_QZ* surcharge = side->GetChildAt(3321, 445);
        ASSERT_NE(surcharge, nullptr);
        EXPECT_EQ(Article(surcharge), "MS-1");
        EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
        // The ordered sizes are the side's own 19 x depth x 2000, even though the query used the
        // cabinet's values.
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), 19);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Y), k.depth);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Z), 2000);
        EXPECT_TRUE(HasPropertyKey(surcharge));
    }
}

TEST_F(MiddleSideTest, CablePassageAreaLiesAcrossTheSideAlongItsDepth) {
    FittingScene s;
    CPO_QZ* side = Side(s, 490);
    Settle(s);
    const CPO_QZ* passage = side->GetChildAt(754, 51);
    EXPECT_EQ(AssemblyName(side, 754, 51), "Kabeldurchlassbereich");
    // Before rotation the area sits at x -1 and y 560, rising from z 20 at 540 x 21 x 1960. That
    // leaves 20 clear at the top and bottom of the 2000-high side.
    ExpectBox(passage, -1, INNER_DEPTH - 20, 20, INNER_DEPTH - 40, 19 + 2, 2000 - 40);
    EXPECT_DOUBLE_EQ(passage->GetRotZ(), -90);
    // Turned a quarter: the area runs from 20 behind the side's front to 20
    // before its back and reaches 1 out of either face.
    const CQzPoint3D a = passage->GetP1w(), b = passage->GetP7w();
    const CQzPoint3D origin = side->GetP1w();
    // The two corners of the turned box bound the area in world coordinates. It runs from y 20 to
    // 560 behind the side's origin and from x -1 to 19 + 1 = 20 across it.
    EXPECT_NEAR(std::min(a.y, b.y) - origin.y, 20, 1e-9);
    EXPECT_NEAR(std::max(a.y, b.y) - origin.y, INNER_DEPTH - 20, 1e-9);
    EXPECT_NEAR(std::min(a.x, b.x) - origin.x, -1, 1e-9);
    EXPECT_NEAR(std::max(a.x, b.x) - origin.x, 20, 1e-9);
}

TEST_F(MiddleSideTest, AccessoryColourIsOfferedOnlyWhereTheModelAllowsIt) {
    struct Case {
        const char* model;
        bool offered;
    } cases[] = {{"M1", true}, {"M2", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.model);
        pelvok_test::ResetHost();
        // The model is passed to the scene and decides whether the accessory colour is allowed.
        FittingScene s(k.model);
        CPO_QZ* side = Side(s, 490);
        Settle(s);
        EXPECT_EQ(side->IfIsKey(FinishIndex(500)), k.offered);
        EXPECT_EQ(HasPickBox(side, 1), k.offered);
        // In both models the side's only contact box is its own class; it is not registered as an
        // interior part.
        EXPECT_EQ(ContactIds(side), std::set<long>{cls::C_FI_MITTELSEITE});
    }
}

TEST_F(MiddleSideTest, AccessoryColourIsWithdrawnWhenTheModelNoLongerAllowsIt) {
    FittingScene s("M1");
    CPO_QZ* side = Side(s, 490);
    Settle(s);
    ASSERT_TRUE(side->IfIsKey(FinishIndex(500)));
    // A colour is chosen first, so the test can show that withdrawing the option does not erase
    // the choice.
    side->AddString(FinishIndex(500), "Rot", true);
    // The model changes on the cabinet piece, and the side re-reads it on the next settle.
    s.piece->AddString(val::MODEL, "M2", true);
    Settle(s);
    EXPECT_FALSE(side->IfIsKey(FinishIndex(500)));
    EXPECT_FALSE(HasPickBox(side, 1));
    EXPECT_EQ(side->GetStringLocal(FinishIndex(500), ""), "Rot");  // the choice stays
}

TEST_F(MiddleSideTest, CabinetHoldsTheValuesOfTheSideThatRanLast) {
    FittingScene s;
    s.piece->AddString(FinishIndex(501), "Korpus_Standard", true);
    // Both sides run in one settle; the cabinet's features end up holding the values of MS2, the
    // one that ran last.
    CPO_QZ* first = Side(s, 300, "MS");
    CPO_QZ* last = Side(s, 700, "MS2");
    Settle(s);
    ASSERT_NE(first->GetChildAt(3321, 445), nullptr);
    EXPECT_EQ(s.piece->F_GS(CABINET_ARTICLE, "", 0, true), "MS-2");
    // MS2 under the standard variant gives a depth of INNER_DEPTH + 5 = 585.
    EXPECT_DOUBLE_EQ(s.piece->F_GD(CABINET_DEPTH, -1, 0, true), INNER_DEPTH + 5);

    // The last side without an article: its depth still counts, and the
    // cabinet keeps no article of another side beside it.
    FittingScene::InsertOf(last)->SetDim(25, INNER_DEPTH, FittingScene::HEIGHT);
    last->SetDim(25, INNER_DEPTH, FittingScene::HEIGHT);
    Settle(s);
    EXPECT_TRUE(HasConflict(last, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(last->GetChildAt(3321, 445), nullptr);
    EXPECT_NE(last->GetChildAt(1, 0), nullptr);
    // The article feature is removed altogether rather than left holding MS-1 from the first side.
    EXPECT_FALSE(s.piece->FeatureExists(CABINET_ARTICLE));
    EXPECT_DOUBLE_EQ(s.piece->F_GD(CABINET_DEPTH, -1, 0, true), INNER_DEPTH + 5);
}

TEST_F(MiddleSideTest, PlaceholderStandsInTheLinkedFrontFittingAndGoesWithTheSide) {
    FittingScene s;
    // The link is made before the side exists, so the side's first run already finds the front
    // fitting to place its placeholder in.
    Link(s);
    CPO_QZ* side = Side(s, 490);
    Settle(s);
    auto placeholders = Placeholders(s.frontFitting);
    ASSERT_EQ(placeholders.size(), 1u);
    const CPO_QZ* p = placeholders[0];
    EXPECT_EQ(p->GetLongLocal(val::PLACEHOLDER_OWNER_CLASS, 0), cls::C_FI_MITTELSEITE);
    EXPECT_EQ(p->GetStringLocal(val::LINKED_PLACEHOLDER_OWNER, ""), side->GetGUID());
    // Centred on the side, the width of a thin slab.
    EXPECT_NEAR(p->GetP1w().x + p->GetDimX() / 2, side->GetP1w().x + 19.0 / 2, 1e-9);

    // Deleting the side's insert and settling again removes the placeholder from the front
    // fitting.
    QzHost::Instance().DeleteObject(FittingScene::InsertOf(side));
    Settle(s);
    EXPECT_TRUE(Placeholders(s.frontFitting).empty());
}

TEST_F(MiddleSideTest, NeighboursFindTheRunningSideByItsContactBox) {
    FittingScene s;
    // The side spans x 490 to 509. The left division (0 to 490) touches its left face and the
    // right one (509 to 1000) its right face. The division at x 600 is 91 away and touches
    // nothing.
    Side(s, 490);
    CPO_QZ* left = s.Interior(cls::C_FI_TEINTEILUNG_TELSAN, 0, 500, 490, 300, "TE");
    CPO_QZ* right = s.Interior(cls::C_FI_TEINTEILUNG_TELSAN, 509, 500, 491, 300, "TE");
    CPO_QZ* apart = s.Interior(cls::C_FI_TEINTEILUNG_TELSAN, 600, 900, 300, 300, "TE");
    Settle(s);
    // Each probe uses the interior rays and reports, for each side of the division, whether a
    // middle side was hit.
    const fitting::MiddleSides l = fitting::ProbeMiddleSides(*left, fitting::Rays::Interior);
    const fitting::MiddleSides r = fitting::ProbeMiddleSides(*right, fitting::Rays::Interior);
    const fitting::MiddleSides a = fitting::ProbeMiddleSides(*apart, fitting::Rays::Interior);
    EXPECT_FALSE(l.left);
    EXPECT_TRUE(l.right);
    EXPECT_TRUE(r.left);
    EXPECT_FALSE(r.right);
    EXPECT_FALSE(a.left);
    EXPECT_FALSE(a.right);
}

// ---------------------------------------------------------------------------
// Divisions

struct DivisionCase {
    const char* name;
    long classId;
    double width, height;
    const char* article;  // "" for none
};

TEST_F(MiddleSideTest, DrawerFrameDivisionRoundsItsQueryAndTheTDivisionDoesNot) {
    // The frame division rounds 399.6 to 400 and 150.4 to 150, so both of the first two cases find
    // SE-1; 400.6 rounds to 401 and finds nothing. The T division queries 399.6 unrounded and
    // finds nothing.
    const DivisionCase cases[] = {
        {"frame division, 399.6 x 150.4", cls::C_FI_SK_RAHMEN_EINTEILUNG, 399.6, 150.4, "SE-1"},
        {"frame division, 400.4 x 149.6", cls::C_FI_SK_RAHMEN_EINTEILUNG, 400.4, 149.6, "SE-1"},
        {"frame division, 400.6 wide", cls::C_FI_SK_RAHMEN_EINTEILUNG, 400.6, 150, ""},
        {"T division, 400", cls::C_FI_TEINTEILUNG_TELSAN, 400, 150, "TE-1"},
        {"T division, 399.6", cls::C_FI_TEINTEILUNG_TELSAN, 399.6, 150, ""},
    };
    for (const DivisionCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        const bool frame = k.classId == cls::C_FI_SK_RAHMEN_EINTEILUNG;
        CPO_QZ* d = s.Interior(k.classId, 100, 300, k.width, k.height, frame ? "SE" : "TE");
        Settle(s);
        // The body and surcharge children sit at different indices for the two classes, so each
        // one is picked by class.
        const long bodyMain = frame ? 1 : 7886, bodySub = frame ? 0 : 745;
        EXPECT_EQ(AssemblyName(d, bodyMain, bodySub), frame ? "SE" : "TE");
        ExpectBox(d->GetChildAt(bodyMain, bodySub), 0, 0, 0, k.width, INNER_DEPTH, k.height);

        const CPO_QZ* surcharge = frame ? d->GetChildAt(8754, 178) : d->GetChildAt(7985, 25);
        EXPECT_EQ(Article(surcharge), *k.article ? k.article : "<none>");
        // Each class reports a missing article under its own key.
        const std::string conflict =
            frame ? keys::ARTIKELNICHTGEFUNDEN : keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR;
        EXPECT_EQ(HasConflict(d, conflict), *k.article == '\0');
        // Only the T division is findable as an interior part.
        if (frame) {
            EXPECT_TRUE(d->GetContactBoxes().empty());
        } else {
            EXPECT_EQ(ContactIds(d), (std::set<long>{cls::C_FI_TEINTEILUNG_TELSAN, pelvok::mark::INTERIOR_PART}));
        }
        // Without a surcharge there are no ordered sizes to check.
        if (!surcharge) continue;
        // The ordered size is the fitted one, not the rounded query.
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), k.width);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Z), k.height);
        // The frame division's surcharge has type 0 and no property key; the T division's has type
        // 1 and one.
        EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), frame ? 0 : 1);
        EXPECT_EQ(HasPropertyKey(surcharge), !frame);
    }
}

// ---------------------------------------------------------------------------
// Repeatable runs

TEST_F(MiddleSideTest, SecondRunGivesTheSameTree) {
    // Link, visible-back-wall variant, two sides and both divisions are combined, so a single
    // rerun covers placeholders, cabinet features and both queries.
    FittingScene s;
    Link(s);
    s.piece->AddString(FinishIndex(501), "Korpus_Sichtrueckwand", true);
    Side(s, 490);
    Side(s, 700, "MS2");
    s.Interior(cls::C_FI_SK_RAHMEN_EINTEILUNG, 0, 300, 400, 150, "SE");
    s.Interior(cls::C_FI_TEINTEILUNG_TELSAN, 0, 800, 400, 150, "TE");
    Settle(s);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
