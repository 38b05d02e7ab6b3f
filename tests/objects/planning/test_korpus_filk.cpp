// The FILK carcase: stand or hang at its plinth height and maximum width, the
// wall distance applied and undone once, the division into compartments, the
// cover plate, the rear-wall variant and colour, the surcharges, the article
// and the drop beside a hinged-door wardrobe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korpus_fixture.h"

using namespace korpus_test;

namespace {

class KorpusFilk : public KorpusTest {
protected:
    void SetUp() override {
        KorpusTest::SetUp();
        LoadCatalogue();
    }
    // Places a FILK carcase at the given x and z with y 0, 1000 wide, 400 deep and 700 high unless
    // told otherwise, and gives it plinth variant S100. The tests below read S100 as a plinth
    // height of 100, so a carcase placed on the floor ends at Z 100 after one Run.
    static CPO_QZ* Carcase(double x, double z, double w = 1000, double d = 400, double h = 700) {
        CPO_QZ* c = Place(cls::C_PO_KORPUS_FILK, x, 0, z, w, d, h);
        SetFinish(c, finish::SOCKELVARIANTE, "S100");
        return c;
    }
};

// 19, used in the expected geometry as the offset of the first compartment from the left side and
// from the bottom, and as the width each middle side takes between two compartments.
constexpr double T = 19.0;

}  // namespace

// Only values written when the carcase is created are checked here. No Run is needed before the
// identity, the key, the piece flags and the type text can be read.
TEST_F(KorpusFilk, ConstructorWritesIdentityAndPieceValues) {
    CPO_QZ* c = Carcase(0, 0);
    EXPECT_EQ(c->GetClassId(), cls::C_PO_KORPUS_FILK);
    EXPECT_TRUE(c->IfIsKey(cls::C_PO_KORPUS_FILK));
    EXPECT_EQ(c->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
    EXPECT_EQ(c->GetLongLocal(val::PIECE_KIND_CODE, 0), 15);
    EXPECT_EQ(c->GetTypeText(), "PELVOK_C_PO_KORPUS_FILK");
}

// Standing or hanging by Z position, the remembered plinth height and the
// maximum width of 3200 (no table row).
TEST_F(KorpusFilk, StandsOrHangsByPlinthHeightAndMaximumWidth) {
    // Each case gives a Z and a width, the Z expected after one Run, and which locals must be
    // present. The tests check remembers, raised and tooWide both by value and by existence, so a
    // missing local is told apart from a stored zero.
    struct Case {
        const char* name;
        double z, width;
        double expectedZ;
        bool remembers;  // 22001000 = 100
        bool raised;     // 22001017 = 1
        bool tooWide;    // 10779 = 2
    };
    // Worked cases: Z 0 rises to the plinth height 100, and Z 100 already sits on it. Z 1200 hangs
    // and drops the remembered height. A width of 3300 is over 3200, so the carcase keeps Z 1200
    // but gets placement mode 2 and still remembers 100. At exactly 3200 it may still hang, so the
    // limit is inclusive.
    const Case cases[] = {
        {"on the floor goes onto its plinth", 0, 1000, 100, true, false, false},
        {"at its plinth height", 100, 1000, 100, true, false, false},
        {"lifted hangs", 1200, 1000, 1200, false, true, false},
        {"too wide stands where it is", 1200, 3300, 1200, true, true, true},
        {"at the maximum width it may hang", 1200, 3200, 1200, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is closed before each case so that carcases from earlier cases cannot touch or
        // carry this one.
        Host().CloseScene();
        CPO_QZ* k = Carcase(0, c.z, c.width);
        Run(k);
        EXPECT_NEAR(k->GetPosZ(), c.expectedZ, 1e-9);
        // PLINTH_HEIGHT is 100 in every case, hanging or not; only PLINTH_HEIGHT_LAST depends on
        // where the carcase ends up.
        EXPECT_DOUBLE_EQ(k->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 100);
        EXPECT_EQ(k->ExistsDoubleLocal(val::PLINTH_HEIGHT_LAST), c.remembers);
        if (c.remembers) {
            EXPECT_DOUBLE_EQ(k->GetDoubleLocal(val::PLINTH_HEIGHT_LAST, 0), 100);
        }
        EXPECT_EQ(k->GetLongLocal(val::CARCASE_HANGS, 0), c.raised ? 1 : 0);
        EXPECT_EQ(k->ExistsLongLocal(val::CARCASE_HANGS), c.raised);
        EXPECT_EQ(k->GetLongLocal(pelvok::val::PLACEMENT_MODE, 0), c.tooWide ? 2 : 0);
        EXPECT_EQ(k->ExistsLongLocal(pelvok::val::PLACEMENT_MODE), c.tooWide);
    }
}

// A standing carcase follows a lower plinth: its old plinth height is still
// at least its Z position.
TEST_F(KorpusFilk, StandingCarcaseFollowsAChangedPlinth) {
    CPO_QZ* k = Carcase(0, 0);
    Run(k);
    ASSERT_NEAR(k->GetPosZ(), 100, 1e-9);
    // After the first Run, Z is 100 and the remembered height is 100. Because the old height is
    // not below Z, the carcase still counts as standing. The S60 plinth then moves it down to 60
    // and overwrites the remembered value, and the carcase is not made to hang at 100.
    SetFinish(k, finish::SOCKELVARIANTE, "S60");
    Run(k);
    EXPECT_NEAR(k->GetPosZ(), 60, 1e-9);
    EXPECT_DOUBLE_EQ(k->GetDoubleLocal(val::PLINTH_HEIGHT_LAST, 0), 60);
    EXPECT_FALSE(k->ExistsLongLocal(val::CARCASE_HANGS));
}

TEST_F(KorpusFilk, WallDistanceIsAppliedOnceAndUndoneOnce) {
    CPO_QZ* k = Carcase(0, 1200);
    SetFinish(k, finish::WANDMONTAGE, "WM40");
    // Hanging at Z 1200 with WM40 moves Y to -40 and records 40 as applied. The record is what
    // keeps a later run from subtracting another 40.
    Run(k);
    EXPECT_NEAR(k->GetPosY(), -40, 1e-9);
    EXPECT_DOUBLE_EQ(k->GetDoubleLocal(pelvok::val::WALL_DISTANCE_APPLIED, 0), 40);
    // The repeated Run must report no changes at all; if the shift were applied again, Y would
    // reach -80.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(k); }), "");
    EXPECT_NEAR(k->GetPosY(), -40, 1e-9);

    // Back on the floor: the shift is undone once.
    k->SetPosZ(0);
    // With Z back at 0 the carcase stands, so this run adds the recorded 40 back and deletes the
    // record. The run after it checks that the undo is not repeated, which would leave Y at +40.
    Run(k);
    EXPECT_NEAR(k->GetPosY(), 0, 1e-9);
    EXPECT_FALSE(k->ExistsDoubleLocal(pelvok::val::WALL_DISTANCE_APPLIED));
    Run(k);
    EXPECT_NEAR(k->GetPosY(), 0, 1e-9);
}

// A changed wall distance moves a hanging carcase by the difference, so its
// way back to the floor ends where it started.
TEST_F(KorpusFilk, ChangedWallDistanceMovesByTheDifferenceAndUndoesExactly) {
    CPO_QZ* k = Carcase(0, 1200);
    SetFinish(k, finish::WANDMONTAGE, "WM40");
    Run(k);
    SetFinish(k, finish::WANDMONTAGE, "WM60");
    // Going from WM40 to WM60 moves Y only by the difference of 20, from -40 to -60, and the
    // record becomes 60. Setting the carcase down then adds exactly 60 and ends at 0. Applying the
    // full 60 on top of the earlier 40 would give -100.
    Run(k);
    EXPECT_NEAR(k->GetPosY(), -60, 1e-9);
    EXPECT_DOUBLE_EQ(k->GetDoubleLocal(pelvok::val::WALL_DISTANCE_APPLIED, 0), 60);
    k->SetPosZ(0);
    Run(k);
    EXPECT_NEAR(k->GetPosY(), 0, 1e-9);
}

// A raised carcase standing on another carcase does not hang on the wall: it
// keeps no wall distance and does not creep forward run by run.
TEST_F(KorpusFilk, RaisedCarcaseOnAnotherCarcaseDoesNotMove) {
    CPO_QZ* lower = Carcase(0, 0);
    SetFinish(lower, finish::WANDMONTAGE, "WM40");
    Run(lower);
    ASSERT_NEAR(lower->GetPosZ(), 100, 1e-9);
    // The lower carcase stands at Z 100 and is 700 high, so its top is at 800, exactly where the
    // upper one is placed.
    CPO_QZ* upper = Carcase(0, 800);
    SetFinish(upper, finish::WANDMONTAGE, "WM40");
    // Three runs in a row must each leave Y at 0. The upper carcase is marked as hanging but never
    // takes the wall distance.
    for (int i = 0; i < 3; ++i) {
        Run(upper);
        EXPECT_NEAR(upper->GetPosY(), 0, 1e-9) << "run " << i;
    }
    EXPECT_EQ(upper->GetLongLocal(val::CARCASE_HANGS, 0), 1);
    EXPECT_FALSE(upper->ExistsDoubleLocal(pelvok::val::WALL_DISTANCE_APPLIED));
    // Neither child pair exists here. In the next test these ids hold the wall bracket and the
    // bracket surcharge.
    EXPECT_EQ(upper->GetChildAt(8544, 4112), nullptr);
    EXPECT_EQ(upper->GetChildAt(845, 154), nullptr);
    EXPECT_FALSE(upper->FeatureExists(kfeat::WANDHALTERUNG_DIMX_D));
    // Settling the whole scene again must change nothing, including the lower carcase with its own
    // WM40.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Settle(); }), "");
}

TEST_F(KorpusFilk, HangingCarcaseGetsBracketSurchargeAndWallHungVariant) {
    // A 1000 x 400 x 700 carcase hangs at Z 1200 with WM40; its open rear wall was chosen before
    // it was hung.
    CPO_QZ* k = Carcase(0, 1200, 1000, 400, 700);
    SetFinish(k, finish::WANDMONTAGE, "WM40");
    SetFinish(k, finish::RUECKWANDVARIANTE, "Korpus_Offen");
    Run(k);
    // The surcharge child at 845/154 carries article WH-1, and the bracket sits 50 in from each
    // side.
    EXPECT_EQ(SurchargeArticle(k->GetChildAt(845, 154)), "WH-1");
    EXPECT_DOUBLE_EQ(k->F_GD(kfeat::WANDHALTERUNG_DIMX_D, 0), 50);
    CPO_QZ* bracket = k->GetChildAt(8544, 4112);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->GetStringLocal(val::ASSEMBLY_NAME, ""), "Wandmontage_Halterung_2");
    // (1000 - 2 x 50, 40 + 30, 80) at (50, 400 - 30, 700 - 80 - 80): the
    // bracket's height and its distance from the top share the table's cell.
    ExpectBox(bracket, 50, 370, 540, 900, 70, 80);
    // The wall-mount finish is offered as a key only while the carcase hangs.
    EXPECT_TRUE(k->IfIsKey(FinishKey(finish::WANDMONTAGE)));
    // Hanging forces the visible rear wall variant and writes the user's previous variant to
    // AUSF_SICHTRUECKWAND_VORHER_S, which is where the variant is restored from later.
    EXPECT_EQ(k->F_GS(kfeat::GRAFIK_ZUSATZ_S, ""), "_Korpus_Sichtrueckwand_Wandhalterung");
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Sichtrueckwand");
    EXPECT_EQ(k->F_GS(kfeat::AUSF_SICHTRUECKWAND_VORHER_S, "<none>"), "Korpus_Offen");

    // Back on the floor the user's variant returns and nothing of the
    // hanging stays.
    k->SetPosZ(0);
    // Setting the carcase down puts Korpus_Offen back from that backup. It also removes both
    // backups, the bracket inset, the key and both children.
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Offen");
    EXPECT_FALSE(k->FeatureExists(kfeat::AUSF_SICHTRUECKWAND_VORHER_S));
    EXPECT_FALSE(k->FeatureExists(kfeat::AUSF_RUECKWANDFARBE_VORHER_S));
    EXPECT_FALSE(k->FeatureExists(kfeat::WANDHALTERUNG_DIMX_D));
    EXPECT_FALSE(k->IfIsKey(FinishKey(finish::WANDMONTAGE)));
    EXPECT_EQ(k->GetChildAt(8544, 4112), nullptr);
    EXPECT_EQ(k->GetChildAt(845, 154), nullptr);
}

TEST_F(KorpusFilk, MissingWallHangingArticleIsAConflictWithoutSurcharge) {
    CPO_QZ* k = Carcase(0, 1200);
    SetFinish(k, finish::WANDMONTAGE, "WM_UNBEKANNT");
    // For an unknown wall-mount value the article lookup fails, so there is a conflict and no
    // surcharge child. The bracket child is still built, so it does not depend on the article
    // being found.
    Run(k);
    EXPECT_TRUE(HasConflict(k, keys::ARTIKELNICHTGEFUNDENWANDAUFHAENGUNG));
    EXPECT_EQ(k->GetChildAt(845, 154), nullptr);
    EXPECT_NE(k->GetChildAt(8544, 4112), nullptr);
}

// The user's variant is kept once: a wall-hung carcase set down wider than
// it may hang keeps the backup of the variant chosen before the wall.
TEST_F(KorpusFilk, ForcedVariantsKeepTheUsersChoiceOnce) {
    CPO_QZ* k = Carcase(0, 1200);
    SetFinish(k, finish::WANDMONTAGE, "WM40");
    SetFinish(k, finish::RUECKWANDVARIANTE, "Korpus_Offen");
    Run(k);
    // The second Run while hanging must not overwrite the backup with the forced
    // Korpus_Sichtrueckwand, or the user's choice would be lost.
    Run(k);
    ASSERT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Sichtrueckwand");
    k->SetPosZ(0);
    // Standing at 3300, which is too wide, forces Korpus_Standard. The backup still holds
    // Korpus_Offen, not the wall variant that was forced just before, and narrowing to 1000 gives
    // Korpus_Offen back.
    k->SetDimX(3300);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Standard");
    EXPECT_EQ(k->F_GS(kfeat::AUSF_SICHTRUECKWAND_VORHER_S, ""), "Korpus_Offen");
    k->SetDimX(1000);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Offen");
}

// An inherited variant replaced by the standard one comes back as inherited.
TEST_F(KorpusFilk, TooWideCarcaseTakesTheStandardVariantAndGivesItBack) {
    CPO_QZ* k = Carcase(0, 0, 3300);
    // The variant is set only on the root, so the carcase inherits it and has no local value of
    // its own at first.
    Root()->AddString(FinishKey(finish::RUECKWANDVARIANTE), "Korpus_Sichtrueckwand", true);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDVARIANTE), ""), "Korpus_Standard");
    k->SetDimX(1000);
    Run(k);
    // Narrowing removes the forced local value instead of storing the inherited one locally, so
    // the global lookup finds the root's value again.
    EXPECT_FALSE(k->ExistsStringLocal(FinishKey(finish::RUECKWANDVARIANTE)));
    EXPECT_EQ(k->GetStringGlobal(FinishKey(finish::RUECKWANDVARIANTE), "", 0), "Korpus_Sichtrueckwand");
}

TEST_F(KorpusFilk, DivisionPlacesCompartmentsAndMiddleSides) {
    // Box holds the child ids of a compartment with its expected x and width. Case holds a
    // division string, the carcase width, the expected compartments and the middle-side positions.
    struct Box {
        long main, sub;
        double x, width;
    };
    struct Case {
        const char* division;
        double width;
        std::vector<Box> compartments;
        std::vector<double> positions;
    };
    // Worked values: with no division, 1000 gives one compartment from 19 that is 1000 - 38 = 962
    // wide. For 500#738 on 1238, each requested width comes out 28.5 smaller, at 471.5 and 709.5;
    // adding three times 19 fills 1238. The second compartment starts at 19 + 471.5 + 19 = 509.5.
    // Positions are measured from the inside of the left side.
    const Case cases[] = {
        {"", 1000, {{8400, 2000, T, 1000 - 2 * T}}, {}},
        {"500#738", 1238, {{8400, 2000, 19, 471.5}, {8410, 2010, 509.5, 709.5}}, {471.5}},
        // 3 x 400 on 1200: wAvg 400, wClear (1200 - 76) / 3.
        {"400#400#400",
         1200,
         {{8400, 2000, 19, 1124.0 / 3}, {8401, 2001, 2 * T + 1124.0 / 3, 1124.0 / 3},
          {8410, 2010, 2 * T + 2 * 1124.0 / 3 + T, 1200 - (2 * 1124.0 / 3 + T) - 3 * T}},
         {1124.0 / 3, 2 * 1124.0 / 3 + T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.division);
        Host().CloseScene();
        CPO_QZ* k = Carcase(0, 0, c.width, 400, 700);
        // The division string is passed in through DEFAULT_HINGE.
        k->AddString(pelvok::val::DEFAULT_HINGE, c.division, true);
        Run(k);
        long count = 0;
        // Only compartment-class children are counted, because the carcase also has other children
        // such as plinth or surcharge parts.
        for (CPO_QZ* child : k->GetChildren())
            if (child->GetClassId() == cls::C_RV_FACHBEREICH) ++count;
        EXPECT_EQ(count, static_cast<long>(c.compartments.size()));
        for (const Box& b : c.compartments) {
            SCOPED_TRACE(b.main);
            // 20 behind the front, 20 left for the rear wall, t above and below.
            ExpectBox(k->GetChildAt(b.main, b.sub), b.x, 20, T, b.width, 360, 700 - 2 * T);
        }
        const std::vector<std::string> keys = {feat::POS_MITTELSEITE_1_D, feat::POS_MITTELSEITE_2_D,
                                               feat::POS_MITTELSEITE_3_D};
        // Position keys beyond the number of middle sides must be absent, not zero.
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i < c.positions.size()) {
                EXPECT_NEAR(k->F_GD(keys[i], -1), c.positions[i], 1e-9);
            } else {
                EXPECT_FALSE(k->FeatureExists(keys[i])) << keys[i];
            }
        }
        // There is one fewer middle side than compartments, so the suffix is _M0 for one
        // compartment, _M1 for two and _M2 for three.
        const long n = static_cast<long>(c.compartments.size()) - 1;
        EXPECT_EQ(k->F_GL(feat::ANZAHL_MITTELSEITEN_L, -1), n);
        EXPECT_EQ(k->F_GS(kfeat::MITTELSEITEN_ZUSATZ_FD_S, ""), "_M" + std::to_string(n));
        EXPECT_FALSE(HasConflict(k, keys::KORPUS_FACHBREITE_MAXIMUM_UEBERSCHRITTEN));
    }
}

TEST_F(KorpusFilk, NarrowerDivisionDropsCompartmentsAndPositions) {
    CPO_QZ* k = Carcase(0, 0, 1200);
    k->AddString(pelvok::val::DEFAULT_HINGE, "400#400#400", true);
    Run(k);
    ASSERT_NE(k->GetChildAt(8401, 2001), nullptr);
    // Going from three compartments to the single width 1200 must drop the two extra compartments,
    // both positions and COMPARTMENT_END. The single compartment is left 1200 - 38 = 1162 wide.
    k->AddString(pelvok::val::DEFAULT_HINGE, "1200", true);
    Run(k);
    EXPECT_EQ(k->GetChildAt(8401, 2001), nullptr);
    EXPECT_EQ(k->GetChildAt(8410, 2010), nullptr);
    ExpectBox(k->GetChildAt(8400, 2000), T, 20, T, 1200 - 2 * T, 360, 700 - 2 * T);
    EXPECT_FALSE(k->FeatureExists(feat::POS_MITTELSEITE_1_D));
    EXPECT_FALSE(k->FeatureExists(feat::POS_MITTELSEITE_2_D));
    EXPECT_FALSE(k->ExistsDoubleLocal(val::COMPARTMENT_END));
    EXPECT_EQ(k->F_GL(feat::ANZAHL_MITTELSEITEN_L, -1), 0);
}

TEST_F(KorpusFilk, OneCompartmentWiderThan1200IsAConflict) {
    // Undivided, 1250 leaves one compartment wide enough to raise the conflict. Dividing it as
    // 625#625 brings each compartment under the limit and clears the conflict.
    CPO_QZ* k = Carcase(0, 0, 1250);
    Run(k);
    EXPECT_TRUE(HasConflict(k, keys::KORPUS_FACHBREITE_MAXIMUM_UEBERSCHRITTEN));
    k->AddString(pelvok::val::DEFAULT_HINGE, "625#625", true);
    Run(k);
    EXPECT_FALSE(HasConflict(k, keys::KORPUS_FACHBREITE_MAXIMUM_UEBERSCHRITTEN));
}

// The rear wall's depth correction reaches the compartments one run later.
TEST_F(KorpusFilk, VisibleRearWallDeepensTheCompartmentsOnTheNextRun) {
    CPO_QZ* k = Carcase(0, 0);
    SetFinish(k, finish::RUECKWANDVARIANTE, "Korpus_Sichtrueckwand");
    // The first Run writes a depth correction of 10, and the compartments read it only on the next
    // Run. After the second Run the depth is 400 - 20 - (20 - 10) = 370 rather than 360.
    Run(k);
    EXPECT_DOUBLE_EQ(k->F_GD(kfeat::DY_ANPASSUNG_SICHTRUECKWAND_D, -1), 10);
    Run(k);
    EXPECT_NEAR(k->GetChildAt(8400, 2000)->GetDimY(), 400 - 20 - (20 - 10), 1e-9);
}

TEST_F(KorpusFilk, CoverPlateOffersItsFinishAndBuildsItsGenline) {
    struct Case {
        const char* variant;
        bool finishKey, glassKey, genline;
        double height;
    };
    // An empty value and Abdeckplatte_ohne offer no keys, add no genline and give height 0. Wood
    // offers the colour key and is 16 high. Glass offers both the colour and the glass keys but
    // gives height 0. The genline count always includes the plinth's genline.
    const Case cases[] = {
        {"", false, false, false, 0},
        {"Abdeckplatte_ohne", false, false, false, 0},
        {"Abdeckplatte_Holz", true, false, true, 16},
        {"Abdeckplatte_Glas_8mm", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        Host().CloseScene();
        CPO_QZ* k = Carcase(0, 0);
        SetFinish(k, finish::ABDECKPLATTE, c.variant);
        Run(k);
        EXPECT_EQ(k->IfIsKey(FinishKey(finish::ABDECKPLATTE_FARBE)), c.finishKey);
        EXPECT_EQ(k->IfIsKey(FinishKey(finish::ABDECKPLATTE_GLAS)), c.glassKey);
        EXPECT_EQ(HasGenline(k, c.variant), c.genline);
        EXPECT_EQ(GenlineKeys(k).size(), c.genline ? 2u : 1u);  // with the plinth's
        EXPECT_DOUBLE_EQ(k->F_GD(feat::ABDECKPLATTE_DZ_D, -1), c.height);
    }
}

TEST_F(KorpusFilk, CarcaseStandingOnTopTakesTheCoverPlate) {
    CPO_QZ* lower = Carcase(0, 0);
    SetFinish(lower, finish::ABDECKPLATTE, "Abdeckplatte_Holz");
    Run(lower);
    ASSERT_TRUE(HasGenline(lower, "Abdeckplatte_Holz"));
    CPO_QZ* upper = Carcase(0, 800);
    // The upper carcase runs first so that the lower one finds it on its top. The lower carcase
    // then loses its cover genline but still reports the cover height 16.
    Run(upper);
    Run(lower);
    EXPECT_FALSE(HasGenline(lower, "Abdeckplatte_Holz"));
    EXPECT_DOUBLE_EQ(lower->F_GD(feat::ABDECKPLATTE_DZ_D, -1), 16);
}

TEST_F(KorpusFilk, CoverHeightFromTheFinishRowMarksThePart) {
    // families.csv puts EicheFurnier in family Eiche, and the ctp row gives Abdeckplatte_Holz in
    // that family a DIMZ_D of 22.
    LoadCatalogue({{"ctp.csv", Ctp("Abdeckplatte_Holz", "Eiche", "DIMZ_D", "22")},
                   {"families.csv", "manufacturer;model;finish;text;family\npelvok;*;507;EicheFurnier;Eiche\n"}});
    CPO_QZ* k = Carcase(0, 0);
    SetFinish(k, finish::ABDECKPLATTE, "Abdeckplatte_Holz");
    SetFinish(k, finish::ABDECKPLATTE_FARBE, "EicheFurnier");
    Run(k);
    EXPECT_DOUBLE_EQ(k->F_GD(feat::ABDECKPLATTE_DZ_D, -1), 22);
    EXPECT_EQ(k->GetLongLocal(val::COVER_TOP_FROM_PART, 0), 1);
    // Weiss has no such row, so the height falls back to 16 and the marker saying the height came
    // from the row is removed.
    SetFinish(k, finish::ABDECKPLATTE_FARBE, "Weiss");
    Run(k);
    EXPECT_DOUBLE_EQ(k->F_GD(feat::ABDECKPLATTE_DZ_D, -1), 16);
    EXPECT_FALSE(k->ExistsLongLocal(val::COVER_TOP_FROM_PART));
}

TEST_F(KorpusFilk, PlinthGenlineWhileStandingAndPlinthKeysWithdrawnWhileHanging) {
    CPO_QZ* k = Carcase(0, 0);
    Run(k);
    EXPECT_TRUE(HasGenline(k, "S100"));
    EXPECT_DOUBLE_EQ(k->F_GD(feat::DIMZ_D, 0), 100);
    EXPECT_EQ(k->F_GS(kfeat::ZUSATZ_GENLINE_GUID_S, ""), "_FILK");
    // The plinth keys are added by hand so the hanging run can be seen withdrawing them.
    k->AddKey(FinishKey(finish::SOCKELVARIANTE));
    k->AddKey(FinishKey(finish::SOCKELFARBE));
    k->SetPosZ(1200);
    Run(k);
    EXPECT_FALSE(HasGenline(k, "S100"));
    EXPECT_FALSE(k->IfIsKey(FinishKey(finish::SOCKELVARIANTE)));
    EXPECT_FALSE(k->IfIsKey(FinishKey(finish::SOCKELFARBE)));
}

TEST_F(KorpusFilk, VisibleRearWallSurchargeCarriesColourTextAndPriceGroup) {
    // Lack_hochglanz_weiss falls into family Lack, which the ctp row gives price group 4.
    LoadCatalogue({{"ctp.csv", Ctp("RueckwandAufpreisWandhaengen", "Lack", "PREISGRUPPE_L", "4")},
                   {"families.csv", "manufacturer;model;finish;text;family\npelvok;*;514;Lack_hochglanz_weiss;Lack\n"}});
    struct Case {
        const char* colour;
        const char* composition;
        long priceGroup;
    };
    // Moebelfarbe gives a composition text and no price group. The lacquer colour gives no text
    // and price group 4. The price group local exists only when the group is above zero.
    const Case cases[] = {{"Moebelfarbe", "SICHTRUECKWANDMOEBELFARBE", 0}, {"Lack_hochglanz_weiss", "", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        Host().CloseScene();
        CPO_QZ* k = Carcase(0, 0);
        SetFinish(k, finish::RUECKWANDVARIANTE, "Korpus_Sichtrueckwand");
        SetFinish(k, finish::RUECKWANDFARBE, c.colour);
        Run(k);
        CPO_QZ* s = k->GetChildAt(454, 455);
        EXPECT_EQ(SurchargeArticle(s), "SRW-1");
        EXPECT_EQ(s->GetStringLocal(val::COMPOSITION_TEXT, ""), c.composition);
        EXPECT_EQ(s->GetLongLocal(val::PRICE_GROUP, 0), c.priceGroup);
        EXPECT_EQ(s->ExistsLongLocal(val::PRICE_GROUP), c.priceGroup > 0);
    }
}

TEST_F(KorpusFilk, RearWallColourOfAWallHungCarcaseIsMappedToMatt) {
    struct Case {
        const char* offered;
        const char* expected;
    };
    // With a glossy white body colour on a hanging carcase, both the light grey HPL and
    // Moebelfarbe become Lack_matt_weiss, and glossy red becomes Lack_matt_red. The same value is
    // written to both rear-wall colour keys.
    const Case cases[] = {
        {"HPL_Lichtgrau", "Lack_matt_weiss"},
        {"Moebelfarbe", "Lack_matt_weiss"},
        {"Lack_hochglanz_rot", "Lack_matt_rot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        Host().CloseScene();
        CPO_QZ* k = Carcase(0, 1200);
        SetFinish(k, finish::AUSSENSEITENFARBE, "Lack_hochglanz_weiss");
        SetFinish(k, finish::RUECKWANDFARBE, c.offered);
        Run(k);
        EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDFARBE), ""), c.expected);
        EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDFARBE_MATT), ""), c.expected);
    }
}

TEST_F(KorpusFilk, StandardModeTakesTheTablesFixedColourElseKeepsTheOffered) {
    // At 3300 the carcase is too wide and takes the standard variant. With no table row for that
    // variant, the offered Eiche survives two runs.
    CPO_QZ* k = Carcase(0, 0, 3300);
    SetFinish(k, finish::RUECKWANDFARBE, "Eiche");
    Run(k);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDFARBE), ""), "Eiche");

    // Once a row gives Korpus_Standard a fixed colour of Grau, the next run replaces the offered
    // colour with it.
    LoadCatalogue({{"ctp.csv", Ctp("Korpus_Standard", "Standard", "RUECKWANDFARBE_FEST_S", "Grau")}});
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::RUECKWANDFARBE), ""), "Grau");
}

TEST_F(KorpusFilk, LightGreyConflictAndTextureSuffixesComeFromTheTable) {
    // Three table rows drive the results: the HPL family with the visible rear wall switches on
    // the conflict, the Hell family gives the texture suffix _HELL, and the HPL family gives the
    // rear-wall suffix _RWHPL. families.csv puts HPL_Lichtgrau in HPL and Weiss in Hell.
    LoadCatalogue({{"ctp.csv", Ctp("Korpus_Sichtrueckwand", "HPL", "REDBOX_ERZEUGEN_L", "1") +
                                   Ctp("Hell", "\"\"", "KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S", "_HELL") +
                                   Ctp("HPL", "false", "SONDERFALL_BG_TEXTURE_RW_FARBE_S", "_RWHPL")},
                   {"families.csv", "manufacturer;model;finish;text;family\npelvok;*;514;HPL_Lichtgrau;HPL\n"
                                    "pelvok;*;500;Weiss;Hell\n"}});
    CPO_QZ* k = Carcase(0, 0);
    SetFinish(k, finish::AUSSENSEITENFARBE, "Weiss");
    SetFinish(k, finish::RUECKWANDVARIANTE, "Korpus_Sichtrueckwand");
    SetFinish(k, finish::RUECKWANDFARBE, "HPL_Lichtgrau");
    Run(k);
    EXPECT_TRUE(HasConflict(k, keys::RUECKWANDFARBE_LICHTGRAU_NICHT_MOEGLICH));
    EXPECT_EQ(k->F_GS(feat::BG_TEXTURES_ZUSATZ_S, ""), "_HELL");
    EXPECT_EQ(k->F_GS(kfeat::BG_TEXTURES_ZUSATZ_RW_S, ""), "_RWHPL");
    EXPECT_EQ(k->F_GS(kfeat::GRAFIK_ZUSATZ_S, ""), "_Korpus_Sichtrueckwand");
}

TEST_F(KorpusFilk, ScrewsOnlyWithANeighbourOnTheLeft) {
    CPO_QZ* a = Carcase(0, 0);
    // The second carcase starts at x 1000, where the first one ends. Only the second, which has a
    // neighbour on its left, gets screw article VS-1.
    CPO_QZ* b = Carcase(1000, 0);
    Settle();
    EXPECT_EQ(a->GetChildAt(4685, 35655), nullptr);
    EXPECT_EQ(SurchargeArticle(b->GetChildAt(4685, 35655)), "VS-1");
}

TEST_F(KorpusFilk, ArticleIsWrittenAndGoesWhenNoLongerFound) {
    CPO_QZ* k = Carcase(0, 0);
    k->AddString(val::TYPE, "FK100", true);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(val::ARTICLE_NUMBER, ""), "FILK-1");
    EXPECT_EQ(k->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "FK100");
    EXPECT_EQ(k->GetChildAt(1, 0)->GetStringLocal(val::ASSEMBLY_NAME, ""), "FK100");
    EXPECT_FALSE(HasConflict(k, keys::ARTIKELNICHTGEFUNDEN));
    // Changing the model to K2 makes the article lookup fail, so the stored article number goes
    // and a conflict is raised, not an old number kept.
    k->AddString(val::MODEL, "K2", true);
    Run(k);
    EXPECT_FALSE(k->ExistsStringLocal(val::ARTICLE_NUMBER));
    EXPECT_TRUE(HasConflict(k, keys::ARTIKELNICHTGEFUNDEN));
}

TEST_F(KorpusFilk, ColourPickerBodyColourGivesAMattCarcaseColour) {
    // colour_picker.csv lists RAL_ as the prefix of colour-picker values. In this example the body
    // colour RAL_9010_HG gives a carcase colour of RAL_9010_MATT.
    LoadCatalogue({{"colour_picker.csv", "prefix\nRAL_\n"}});
    CPO_QZ* k = Carcase(0, 0);
    SetFinish(k, finish::AUSSENSEITENFARBE, "RAL_9010_HG");
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::KORPUSFARBE), ""), "RAL_9010_MATT");
    // Once the body colour is no colour-picker value, the derived colour goes.
    SetFinish(k, finish::AUSSENSEITENFARBE, "Weiss");
    Run(k);
    EXPECT_FALSE(k->ExistsStringLocal(FinishKey(finish::KORPUSFARBE)));
    EXPECT_FALSE(k->FeatureExists(kfeat::KORPUSFARBE_ABGELEITET_S));
}

// A carcase colour chosen on the carcase itself is the user's: it stays
// whatever the body colour is.
TEST_F(KorpusFilk, OwnCarcaseColourStays) {
    LoadCatalogue({{"colour_picker.csv", "prefix\nRAL_\n"}});
    CPO_QZ* k = Carcase(0, 0);
    SetFinish(k, finish::KORPUSFARBE, "Eiche");
    // The colour is set on the carcase itself and must survive two runs.
    Run(k);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::KORPUSFARBE), ""), "Eiche");
    // A derived colour replaced by the user's own is not taken away either.
    SetFinish(k, finish::AUSSENSEITENFARBE, "RAL_9010_HG");
    Run(k);
    SetFinish(k, finish::AUSSENSEITENFARBE, "Weiss");
    // The body colour stops being a colour-picker value in the same step as the user sets
    // Nussbaum. The run must not remove Nussbaum the way it removes a derived colour.
    SetFinish(k, finish::KORPUSFARBE, "Nussbaum");
    Run(k);
    EXPECT_EQ(k->GetStringLocal(FinishKey(finish::KORPUSFARBE), ""), "Nussbaum");
}

TEST_F(KorpusFilk, OutlineReachesThePlinthTheWallAndTheCover) {
    CPO_QZ* standing = Carcase(0, 0);
    SetFinish(standing, finish::ABDECKPLATTE, "Abdeckplatte_Holz");
    Run(standing);
    // Standing, the outline runs from Z -100, down to the plinth, to 716, which is 700 plus the 16
    // mm wood cover.
    const auto& a = standing->GetOutline()->Vertices();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], CQzPoint3D(0, 0, -100));
    EXPECT_EQ(a[1], CQzPoint3D(1000, 400, 716));

    CPO_QZ* hanging = Carcase(2000, 1200);
    SetFinish(hanging, finish::WANDMONTAGE, "WM40");
    Run(hanging);
    // Hanging, there is no plinth, so Z starts at 0, and Y reaches 440, which is the 400 depth
    // plus the 40 wall distance.
    const auto& b = hanging->GetOutline()->Vertices();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], CQzPoint3D(0, 0, 0));
    EXPECT_EQ(b[1], CQzPoint3D(1000, 440, 700));
}

// Dropped on the right of a hinged-door wardrobe the carcase clears the
// wardrobe's outer side; the host sets it against the hit first.
TEST_F(KorpusFilk, DropBesideAHingedDoorWardrobeShiftsOnlyOnItsRight) {
    struct Case {
        const char* name;
        bool wardrobe;  // hit a wardrobe, else another carcase
        double dropX;
        double expectedX;
    };
    // The hit object is 600 wide at x 1000, so it spans 1000 to 1600. A carcase dropped on the
    // right of a wardrobe ends at 1600 + 19. On its left it ends flush at 400, and beside another
    // carcase it ends flush on either side, whatever the drop X was.
    const Case cases[] = {
        {"right of a wardrobe", true, 1700, 1000 + 600 + 19},
        {"left of a wardrobe", true, -900, 1000 - 600},
        {"right of a carcase", false, 1700, 1000 + 600},
        {"left of a carcase", false, -900, 1000 - 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().CloseScene();
        CPO_QZ* hit = c.wardrobe ? Place(cls::C_PO_DREHTUERENSCHRANK, 1000, 0, 0, 600, 580, 2000)
                                 : Carcase(1000, 0, 600);
        CPO_QZ* k = Carcase(3000, 0, 600);
        Settle();
        double m[4][4];
        CQzMath3D::Translation(c.dropX, 0, 0, m);
        ASSERT_TRUE(Host().DropObject(k, hit, m));
        EXPECT_NEAR(k->GetPosX(), c.expectedX, 1e-9);
    }
    // None of the four drops may leave an error report.
    EXPECT_TRUE(ErrorReports().empty());
}

TEST_F(KorpusFilk, DropWithoutAHitDoesNotShift) {
    CPO_QZ* k = Carcase(0, 0);
    Run(k);
    double m[4][4];
    CQzMath3D::Translation(250, 0, 0, m);
    // With no hit object the carcase simply takes the X of 250 from the drop matrix.
    EXPECT_TRUE(Host().DropObject(k, nullptr, m));
    EXPECT_NEAR(k->GetPosX(), 250, 1e-9);
    EXPECT_TRUE(ErrorReports().empty());
}

TEST_F(KorpusFilk, SceneOfStandingHangingAndStackedCarcasesSettlesAndRepeats) {
    CPO_QZ* a = Carcase(0, 0, 1238);
    a->AddString(pelvok::val::DEFAULT_HINGE, "500#738", true);
    SetFinish(a, finish::ABDECKPLATTE, "Abdeckplatte_Holz");
    SetFinish(a, finish::RUECKWANDVARIANTE, "Korpus_Sichtrueckwand");
    CPO_QZ* b = Carcase(1238, 0, 800);
    CPO_QZ* c = Carcase(3000, 1200, 800);
    SetFinish(c, finish::WANDMONTAGE, "WM40");
    // d is placed at Z 1000 above a with the same width. a stands at 100 and is 700 high, so d is
    // 200 above a's top.
    CPO_QZ* d = Carcase(0, 1000, 1238);
    (void)b;
    (void)d;
    Settle();
    // After the scene has settled, one more update pass over the whole host must change nothing
    // and report no errors.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Host().UpdatePass(); }), "");
    EXPECT_TRUE(ErrorReports().empty());
}
