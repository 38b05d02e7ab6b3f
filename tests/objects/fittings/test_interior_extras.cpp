// The side pull-out, the inner carcase, the cable passage and the clothes
// lift: sides of the area, hinge blocks, insets for the drawers inside, the
// carcase interior colour, the passage's depth under a cover plate and into a
// visible back wall, the colour of the lift, articles and conflicts, fittings
// outside an area, and repeatable runs.
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "tests/objects/fittings/interior_extras_fixture.h"

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace val = pelvok::val;
using fitting_test::FittingScene;
using interior_extras_test::FinishIndex;
using pelvok_test::ExpectBox;
using pelvok_test::HasConflict;

namespace {

// Depth left for interior parts behind the front zone. Every body, block and surcharge below is
// checked against it, so a change to either scene constant moves all expected depths together.
constexpr double INNER_DEPTH = FittingScene::DEPTH - FittingScene::FRONT_DEPTH;  // 580

// A child that counts its runs.
class CountingChild : public CPO_RV {
public:
    // Counts how often the parent runs this child. The outside-an-area tests read this to tell
    // apart fittings that skip their children (0) from those that still run them (1).
    int runs = 0;
    void Run() override {
        ++runs;
        // The base run and ChildRun(0) still happen, so the child behaves as a normal object apart
        // from being counted.
        CPO_RV::Run();
        ChildRun(0);
    }
};

// Fixed (id, index) child slots: the pull-out's left block, its right block and its body.
// GetChildAt gives nullptr when a slot is empty, and the tests compare against that.
class InteriorExtras : public interior_extras_test::InteriorExtrasTest {
protected:
    static CPO_QZ* LeftBlock(const CPO_QZ* p) { return p->GetChildAt(845456, 124); }
    static CPO_QZ* RightBlock(const CPO_QZ* p) { return p->GetChildAt(845457, 125); }
    static CPO_QZ* PullOutBody(const CPO_QZ* p) { return p->GetChildAt(345, 745); }
};

// ---------------------------------------------------------------------------
// Side pull-out

struct SidePullOutCase {
    const char* name;
    double x, width;    // the area in the 1000 wide fitting
    const char* hinge;  // the cabinet's hinge feature; "" for none
    bool front;         // a front surcharge in front
    const char* body;   // body name
    int block;          // 0 none, -1 left, 1 right
};

TEST_F(InteriorExtras, SidePullOutTakesItsSideAndKeepsClearOfTheHingeBehindAFront) {
    // The side is taken from the edges the area touches: x 0 is left, x + width 1000 is right, and
    // the whole width touches both and counts as right. A block appears only with a front
    // surcharge and when the hinge is unset, on the same side, or "_M". For example, "_R" with a
    // left pull-out gives no block.
    const SidePullOutCase cases[] = {
        {"whole width counts as right", 0, 1000, "", true, "SA_R", 1},
        {"left edge", 0, 150, "", true, "SA_L", -1},
        {"right edge", 850, 150, "", true, "SA_R", 1},
        {"neither edge", 400, 150, "", true, "SA", 0},
        {"hinge right, pull-out left", 0, 150, "_R", true, "SA_L", 0},
        {"hinge left, pull-out left", 0, 150, "_L", true, "SA_L", -1},
        {"hinge left, pull-out right", 850, 150, "_L", true, "SA_R", 0},
        {"middle hinge, pull-out right", 850, 150, "_M", true, "SA_R", 1},
        {"no front, left", 0, 150, "", false, "SA_L", 0},
        {"no front, right", 850, 150, "_R", false, "SA_R", 0},
    };
    for (const SidePullOutCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a reset host so objects and features from the last case cannot
        // leak in.
        pelvok_test::ResetHost();
        FittingScene s;
        // The case's hinge value is written on every run, so no case inherits the previous hinge.
        s.piece->F_SS(feat::ANSCHLAG_S, k.hinge);
        if (k.front) s.piece->F_SS(feat::FRONTAUFPREISGUID, "{FRONT}");
        // The pull-out is placed at k.x, 300 and sized k.width by 400, named "SA". Its body name
        // then gains "_L" or "_R" from the side.
        CPO_QZ* p = s.Interior(cls::C_FI_SEITLICHER_AUSZUG, k.x, 300, k.width, 400, "SA");
        Settle(s);

        ASSERT_NE(PullOutBody(p), nullptr);
        EXPECT_EQ(AssemblyName(p, 345, 745), k.body);
        // The body moves 25 away from the block and keeps its width. A left block gives +25, a
        // right block -25, and no block 0.
        const double shift = k.block < 0 ? 25 : k.block > 0 ? -25 : 0;
        ExpectBox(PullOutBody(p), shift, 0, 0, k.width, INNER_DEPTH, 400);
        EXPECT_EQ(LeftBlock(p) != nullptr, k.block < 0);
        EXPECT_EQ(RightBlock(p) != nullptr, k.block > 0);
        // The block sits at the top of the pull-out, 5 behind its front edge.
        if (k.block < 0) ExpectBox(LeftBlock(p), 0, 5, 400 - 52, 25, INNER_DEPTH - 5, 52);
        // A right block starts 25 before the area's right end, for example 150 - 25 = 125. Like
        // the left one, it is 52 high from z 348 and INNER_DEPTH - 5 deep from y 5.
        if (k.block > 0) ExpectBox(RightBlock(p), k.width - 25, 5, 400 - 52, 25, INNER_DEPTH - 5, 52);
        if (k.block != 0) {
            // Picks the slot of whichever block was built and checks that both blocks share one
            // graphic name.
            EXPECT_EQ(AssemblyName(p, k.block < 0 ? 845456 : 845457, k.block < 0 ? 124 : 125),
                      "Grafik_Klotz_seitlich");
        }
        // The contact set must hold exactly these two ids: the class and the interior-part mark.
        EXPECT_EQ(ContactIds(p), (std::set<long>{cls::C_FI_SEITLICHER_AUSZUG, pelvok::mark::INTERIOR_PART}));
    }
}

// Removing the front feature and settling again must take the block away and put the body back at
// x 0. A later run therefore recomputes both from the current features.
TEST_F(InteriorExtras, SidePullOutHingeBlockGoesWhenTheFrontGoes) {
    FittingScene s;
    s.piece->F_SS(feat::FRONTAUFPREISGUID, "{FRONT}");
    CPO_QZ* p = s.Interior(cls::C_FI_SEITLICHER_AUSZUG, 0, 300, 150, 400, "SA");
    Settle(s);
    ASSERT_NE(LeftBlock(p), nullptr);
    s.piece->FeatureDelFeature(feat::FRONTAUFPREISGUID);
    Settle(s);
    EXPECT_EQ(LeftBlock(p), nullptr);
    ExpectBox(PullOutBody(p), 0, 0, 0, 150, INNER_DEPTH, 400);
}

TEST_F(InteriorExtras, SidePullOutPricesItsOwnSizeOrReportsItUnavailable) {
    struct Case {
        double width;
        const char* article;  // "" for none
    } cases[] = {{150, "SA-1"}, {250, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = s.Interior(cls::C_FI_SEITLICHER_AUSZUG, 400, 300, k.width, 400, "SA");
        Settle(s);
        const CPO_QZ* surcharge = p->GetChildAt(6545, 25);
        // An empty article string marks the case where the conflict is expected.
        EXPECT_EQ(HasConflict(p, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), *k.article == '\0');
        // The body is built all the same.
        EXPECT_NE(PullOutBody(p), nullptr);
        if (*k.article == '\0') {
            EXPECT_EQ(surcharge, nullptr);
            // With no surcharge there is nothing to price, so the dimension checks are skipped.
            continue;
        }
        ASSERT_NE(surcharge, nullptr);
        EXPECT_EQ(Article(surcharge), k.article);
        // The surcharge is a single item of surcharge type 1. It carries the area's own width,
        // INNER_DEPTH and the 400 height as its size.
        EXPECT_EQ(surcharge->GetLongTemp(val::TMP_COUNT, 0), 1);
        EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), k.width);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Y), INNER_DEPTH);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Z), 400);
        EXPECT_TRUE(HasPropertyKey(surcharge));
    }
}

// ---------------------------------------------------------------------------
// Inner carcase

TEST_F(InteriorExtras, InnerCarcaseIsNamedAndPricedAfterItsSide) {
    struct Case {
        double x, width;
        const char* name;
        const char* article;  // "" for none
    } cases[] = {
        {0, 1000, "IK_R", "IK-R"},
        {0, 500, "IK_L", "IK-L"},
        {500, 500, "IK_R", "IK-R"},
        {200, 500, "IK", "IK-M"},
        {200, 700, "IK", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = s.Interior(cls::C_FI_INNENKORPUS, k.x, 0, k.width, 800, "IK");
        Settle(s);
        EXPECT_EQ(AssemblyName(p, 6866, 125), k.name);
        // The carcase body sits at slot (6866, 125) and fills the whole area.
        ExpectBox(p->GetChildAt(6866, 125), 0, 0, 0, k.width, INNER_DEPTH, 800);
        // The drawer boxes inside keep these insets.
        EXPECT_DOUBLE_EQ(p->F_GD("PELVOK_ZARGENEINSTAND_SEITLICH_D", -1, 0, true), 26);
        EXPECT_DOUBLE_EQ(p->F_GD("PELVOK_INNENSCHUBLADE_FRONT_DY_D", -1, 0, true), 19);
        EXPECT_EQ(ContactIds(p), (std::set<long>{cls::C_FI_INNENKORPUS, pelvok::mark::INTERIOR_PART}));
        const CPO_QZ* surcharge = p->GetChildAt(4846, 465);
        EXPECT_EQ(Article(surcharge), *k.article ? k.article : "<none>");
        EXPECT_EQ(HasConflict(p, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), *k.article == '\0');
        // Only dereferenced when present: the unpriced row has no surcharge at slot (4846, 465).
        if (surcharge) {
            EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
            EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), k.width);
            EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Y), INNER_DEPTH);
            EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Z), 800);
        }
    }
}

TEST_F(InteriorExtras, InnerCarcaseTakesTheCarcaseColourInsideOnlyWhenTheCabinetAsksForIt) {
    // Two finish keys: 516 for the interior colour and 505 for the carcase colour.
    const long interior = FinishIndex(516), carcase = FinishIndex(505);
    FittingScene s;
    s.piece->AddString(carcase, "Weiss", true);
    // With the cabinet's interior set to "Korpusfarbe", the inner carcase stores the carcase
    // colour as its own local interior value.
    s.piece->AddString(interior, "Korpusfarbe", true);
    CPO_QZ* p = s.Interior(cls::C_FI_INNENKORPUS, 0, 0, 500, 800, "IK");
    Settle(s);
    EXPECT_EQ(p->GetStringLocal(interior, "<none>"), "Weiss");
    // The inner carcase's own carcase colour wins over the inherited one.
    p->AddString(carcase, "Eiche", true);
    Settle(s);
    EXPECT_EQ(p->GetStringLocal(interior, "<none>"), "Eiche");
    // Another interior colour: its own value goes, the cabinet's is inherited.
    s.piece->AddString(interior, "Grau", true);
    Settle(s);
    // The local value is removed rather than overwritten, so a global lookup falls through to the
    // cabinet's "Grau".
    EXPECT_EQ(p->GetStringLocal(interior, "<none>"), "<none>");
    EXPECT_EQ(p->GetStringGlobal(interior, "", 0), "Grau");
}

// ---------------------------------------------------------------------------
// Outside an area

TEST_F(InteriorExtras, SidePullOutAndInnerCarcaseOutsideAnAreaDoNothingAtAll) {
    // Pull-out and inner carcase placed outside an area must leave their object untouched. They
    // build no children, run none, add no contacts, features or red-box entries, and do not throw.
    for (long classId : {cls::C_FI_SEITLICHER_AUSZUG, cls::C_FI_INNENKORPUS}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        s.piece->F_SS(feat::FRONTAUFPREISGUID, "{FRONT}");
        CPO_QZ* p = OutsideAnArea(s, classId);
        ASSERT_NE(p, nullptr);
        // A child left from elsewhere is neither swept nor run.
        auto* child = new CountingChild();
        ASSERT_TRUE(p->AddLO(child, 5, 0));
        EXPECT_NO_THROW(Run(p));
        // One child in slot (5, 0) shows the foreign child was not swept; a run count of 0 shows
        // it was not run either.
        EXPECT_EQ(p->GetChildCount(), 1);
        EXPECT_EQ(p->GetChildAt(5, 0), child);
        EXPECT_EQ(child->runs, 0);
        EXPECT_TRUE(p->GetContactBoxes().empty());
        EXPECT_FALSE(p->FeatureExists("PELVOK_ZARGENEINSTAND_SEITLICH_D"));
        EXPECT_TRUE(p->RedBoxGetEntries().empty());
    }
}

TEST_F(InteriorExtras, CablePassageLiftAndDivisionsOutsideAnAreaBuildNothingButRunTheirChildren) {
    // Unlike the pull-out and inner carcase, these five classes run their children once even when
    // they build nothing.
    for (long classId : {cls::C_FI_KABELDURCHLASS, cls::C_FI_KLEIDERLIFT, cls::C_FI_TEINTEILUNG_TELSAN,
                         cls::C_FI_SK_RAHMEN_EINTEILUNG, cls::C_FI_MITTELSEITE}) {
        SCOPED_TRACE(classId);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = OutsideAnArea(s, classId);
        ASSERT_NE(p, nullptr);
        auto* child = new CountingChild();
        ASSERT_TRUE(p->AddLO(child, 5, 0));
        EXPECT_NO_THROW(Run(p));
        // Nothing built from the missing objects; the children still run.
        EXPECT_EQ(p->GetChildCount(), 1);
        EXPECT_EQ(child->runs, 1);
        EXPECT_TRUE(p->GetContactBoxes().empty());
        EXPECT_TRUE(p->RedBoxGetEntries().empty());
        // The feature is checked on the cabinet, not on the fitting.
        EXPECT_FALSE(s.piece->FeatureExists("PELVOK_MITTELSEITE_DIMY_D"));
    }
}

// ---------------------------------------------------------------------------
// Cable passage

struct PassageCase {
    const char* name;
    double z;            // where the passage's fitting starts; the cabinet's top is at 2000
    bool coverFeature;   // the cabinet carries a cover plate feature
    double cover;
    const char* variant; // carcase variant, finish 501
    double y, depth;     // of the passage assembly
};

TEST_F(InteriorExtras, CablePassageStepsBackUnderA60CoverAndReachesIntoAVisibleBackWall) {
    // The top zone holds only when z is above 1950: 1950.5 is inside, 1950 is not. It also needs a
    // cover of at least 60 (59.9 fails). Then the passage starts at y 48 with depth INNER_DEPTH -
    // 47. Lower down, a visible back wall adds 3 to the depth, but in the top zone it has no
    // effect.
    const PassageCase cases[] = {
        {"top zone, cover 60", 1960, true, 60, "", 48, INNER_DEPTH - 47},
        {"top zone just inside", 1950.5, true, 60, "", 48, INNER_DEPTH - 47},
        {"top zone, cover 59.9", 1960, true, 59.9, "", 0, INNER_DEPTH},
        {"top zone, no cover", 1960, false, 0, "", 0, INNER_DEPTH},
        {"top zone, visible back wall does not count", 1960, false, 0, "Korpus_Sichtrueckwand", 0, INNER_DEPTH},
        {"50 below the top is outside the zone", 1950, true, 60, "", 0, INNER_DEPTH},
        {"lower, visible back wall", 900, true, 60, "Korpus_Sichtrueckwand", 0, INNER_DEPTH + 3},
        {"lower, standard carcase", 900, false, 0, "Korpus_Standard", 0, INNER_DEPTH},
    };
    // Passage height; it is also what the surcharge reports in the Y slot.
    constexpr double HEIGHT = 30;
    for (const PassageCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // The passage's own interior fitting, from z up to the cabinet's top.
        CPO_QZ* area = QzHost::Instance().PlaceObject(s.piece, 30, 0, pelvok::kind::PLACEHOLDER,
                                                      pelvok::names::GLOBAL);
        area->SetPos(0, FittingScene::FRONT_DEPTH, k.z);
        area->SetDim(300, INNER_DEPTH, 2000 - k.z);
        // The fitting inside the area gets the interior-carcase fitting name and the fitting role,
        // and the same size as the area.
        CPO_QZ* fittingObject = QzHost::Instance().PlaceObject(area, 1, 0, pelvok::kind::FITTING,
                                                               pelvok::names::GLOBAL);
        fittingObject->AddString(val::ASSEMBLY_NAME, pelvok::names::FITTING_KORPUS_INNEN, true);
        fittingObject->AddLong(val::FITTING_ROLE, pelvok::fitting_role::FITTING, true);
        fittingObject->SetDim(300, INNER_DEPTH, 2000 - k.z);
        CPO_QZ* p = QzHost::Instance().InsertFittingElement(fittingObject, cls::C_FI_KABELDURCHLASS, 0, 0, 300,
                                                            HEIGHT, "KD", "");
        ASSERT_NE(p, nullptr);
        // The passage is sized to the full interior depth before the cover and the carcase variant
        // are applied.
        p->SetDim(300, INNER_DEPTH, HEIGHT);
        // Cover and variant are set after insertion but before the settle, so the first settle
        // already sees them.
        if (k.coverFeature) s.piece->F_SD(feat::ABDECKPLATTE_DZ_D, k.cover);
        if (*k.variant) s.piece->AddString(FinishIndex(501), k.variant, true);
        Settle(s);

        // The passage body at slot (1, 0) starts at y and has the depth from the case.
        ExpectBox(p->GetChildAt(1, 0), 0, k.y, 0, 300, k.depth, HEIGHT);
        EXPECT_EQ(AssemblyName(p, 1, 0), "KD");
        // Listed by width, height and depth: the height goes in the depth's
        // place of the query, the passage's depth in the height's.
        const CPO_QZ* surcharge = p->GetChildAt(8464, 1255);
        ASSERT_NE(surcharge, nullptr);
        EXPECT_EQ(Article(surcharge), "KD-1");
        // A passage surcharge has type 0, where the pull-out, the inner carcase and the lift use
        // 1.
        EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), 300);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Y), HEIGHT);
        EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_Z), k.depth);
        // No property keys on a passage.
        EXPECT_FALSE(HasPropertyKey(surcharge));
        // A passage adds no contact boxes, unlike the other fittings here.
        EXPECT_TRUE(p->GetContactBoxes().empty());
    }
}

TEST_F(InteriorExtras, CablePassageRoundsOnlyItsWidthAndReportsAMissingArticle) {
    struct Case {
        double width, height;
        bool found;
    } cases[] = {{300.4, 150, true}, {299.6, 150, true}, {300.6, 150, false}, {300, 250, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = s.Interior(cls::C_FI_KABELDURCHLASS, 0, 900, k.width, k.height, "KD");
        Settle(s);
        EXPECT_EQ(p->GetChildAt(8464, 1255) != nullptr, k.found);
        EXPECT_EQ(HasConflict(p, keys::ARTIKELNICHTGEFUNDEN), !k.found);
        // The body is built even when the article is missing.
        EXPECT_NE(p->GetChildAt(1, 0), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Clothes lift

TEST_F(InteriorExtras, ClothesLiftOffersItsColourAndIsPricedByIt) {
    struct Case {
        const char* colour;   // "" for none chosen
        const char* article;  // "" for none
    } cases[] = {{"Chrom", "KL-C"}, {"Schwarz", "KL-S"}, {"Gold", ""}, {"", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.colour);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* p = s.Interior(cls::C_FI_KLEIDERLIFT, 100, 1400, 800, 500, "KL");
        if (*k.colour) p->AddString(FinishIndex(574), k.colour, true);
        Settle(s);
        // The colour key is offered on the lift in every case, including when no colour was
        // chosen.
        EXPECT_TRUE(p->IfIsKey(FinishIndex(574)));
        EXPECT_EQ(AssemblyName(p, 7886, 745), "KL");
        ExpectBox(p->GetChildAt(7886, 745), 0, 0, 0, 800, INNER_DEPTH, 500);
        EXPECT_EQ(ContactIds(p), (std::set<long>{cls::C_FI_KLEIDERLIFT, pelvok::mark::INTERIOR_PART}));
        const CPO_QZ* surcharge = p->GetChildAt(7985, 25);
        EXPECT_EQ(Article(surcharge), *k.article ? k.article : "<none>");
        EXPECT_EQ(HasConflict(p, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR), *k.article == '\0');
        if (surcharge) {
            EXPECT_EQ(surcharge->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
            // Only the width is checked for the lift's surcharge.
            EXPECT_DOUBLE_EQ(Temp(surcharge, val::TMP_DIM_X), 800);
        }
    }
}

TEST_F(InteriorExtras, ClothesLiftColourIsInheritedFromTheCabinet) {
    FittingScene s;
    // The colour set on the cabinet is enough to price the lift as KL-S.
    s.piece->AddString(FinishIndex(574), "Schwarz", true);
    CPO_QZ* p = s.Interior(cls::C_FI_KLEIDERLIFT, 100, 1400, 800, 500, "KL");
    Settle(s);
    EXPECT_EQ(Article(p->GetChildAt(7985, 25)), "KL-S");
    // A colour switched on the lift changes the article at the same place.
    const CPO_QZ* before = p->GetChildAt(7985, 25);
    p->AddString(FinishIndex(574), "Chrom", true);
    Settle(s);
    // The surcharge object is kept and re-priced; it is not replaced by a new object.
    EXPECT_EQ(p->GetChildAt(7985, 25), before);
    EXPECT_EQ(Article(p->GetChildAt(7985, 25)), "KL-C");
    // Once the lift's colour has no article, its surcharge goes.
    p->AddString(FinishIndex(574), "Gold", true);
    Settle(s);
    // A colour without an article removes the surcharge instead of leaving the old KL-C in place.
    EXPECT_EQ(p->GetChildAt(7985, 25), nullptr);
}

// ---------------------------------------------------------------------------
// Repeatable runs

TEST_F(InteriorExtras, SecondRunOfEveryFittingGivesTheSameTree) {
    // All four fittings are placed together with a front, the carcase-colour interior and a
    // visible back wall, so the feature paths from the tests above are all set.
    FittingScene s;
    s.piece->F_SS(feat::FRONTAUFPREISGUID, "{FRONT}");
    s.piece->AddString(FinishIndex(516), "Korpusfarbe", true);
    s.piece->AddString(FinishIndex(505), "Weiss", true);
    s.piece->AddString(FinishIndex(501), "Korpus_Sichtrueckwand", true);
    s.Interior(cls::C_FI_SEITLICHER_AUSZUG, 0, 0, 150, 400, "SA");
    s.Interior(cls::C_FI_INNENKORPUS, 150, 0, 500, 800, "IK");
    s.Interior(cls::C_FI_KABELDURCHLASS, 0, 900, 300, 150, "KD");
    s.Interior(cls::C_FI_KLEIDERLIFT, 100, 1400, 800, 500, "KL");
    Settle(s);
    // SecondRunChanges gives an empty string when running the cabinet again alters nothing in the
    // tree.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

}  // namespace
