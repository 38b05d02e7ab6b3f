// The flap fittings C_FI_KLAPPE and C_FI_KLAPPE_DREN: leaf by the gap rule,
// codes and graphic marks, the fixed handle, the acoustic flap, veneer
// direction, article and front surcharge, the DREN differences, the veneer
// print and repeatable runs.
#include <string>

#include "core/keys.h"
#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/front_fitting_fixture.h"

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace features = pelvok::fitting::features;
using fitting_test::FittingScene;
using front_fittings_test::FinishIndex;
using pelvok_test::HasConflict;

namespace {

// Every expected leaf size and position in the flap cases is written in terms of this gap, so a
// case reads as a count of whole and half gaps taken off or added.
constexpr double GAP = 3;  // the table default

// The helpers fetch fixed children of a flap; a null result means that part was not built, which
// several tests check directly.
class FlapTest : public front_fittings_test::FrontFittingTest {
protected:
    // The leaf assembly whose box the leaf cases measure, relative to the flap.
    static CPO_QZ* Assembly(CPO_QZ* flap) { return flap->GetChildAt(5454, 12); }
    // The front surcharge that orders the leaf; the flap's FRONTAUFPREISGUID feature points at it.
    static CPO_QZ* Surcharge(CPO_QZ* flap) { return flap->GetChildAt(7545, 351); }
};

// One flap placement with the leaf box it must produce.
struct LeafCase {
    const char* name;
    double z, height;     // of the flap in a fitting 2000 high
    // Whether a middle side stands at the flap's left edge (x 200) or right edge (x 800).
    bool middleLeft, middleRight;
    // Written to finish 511; "Griff_Schraeg" is the handle whose top distance of 12 comes off the
    // leaf when the flap is highest.
    const char* handle;
    double width, leafHeight, x, leafZ;  // expected leaf
};

// An open side costs half a gap and a side at a middle side none; the lowest flap gets a gap and a
// half below, the others half a gap; the highest flap adds its handle's top distance above.
TEST_F(FlapTest, LeafKeepsTheGapsOfTheFrontGapRule) {
    const LeafCase cases[] = {
        {"lowest, open sides", 0, 400, false, false, "Griff_A", 600 - GAP, 400 - 2 * GAP, GAP / 2, GAP / 2 + GAP},
        {"middle of the stack", 500, 400, false, false, "Griff_A", 600 - GAP, 400 - GAP, GAP / 2, GAP / 2},
        {"0.001 above the bottom counts as lowest", 0.001, 400, false, false, "Griff_A", 600 - GAP, 400 - 2 * GAP,
         GAP / 2, GAP / 2 + GAP},
        {"0.002 above the bottom does not", 0.002, 400, false, false, "Griff_A", 600 - GAP, 400 - GAP, GAP / 2,
         GAP / 2},
        {"middle sides on both sides", 500, 400, true, true, "Griff_A", 600, 400 - GAP, 0, GAP / 2},
        {"middle side on the left", 500, 400, true, false, "Griff_A", 600 - GAP / 2, 400 - GAP, 0, GAP / 2},
        {"highest, handle with a top distance", 1600, 400, false, false, "Griff_Schraeg", 600 - GAP, 400 - GAP - 12,
         GAP / 2, GAP / 2},
        {"lowest and highest", 0, 2000, false, false, "Griff_Schraeg", 600 - GAP, 2000 - 2 * GAP - 12, GAP / 2,
         GAP / 2 + GAP},
    };
    // Worked case "lowest, open sides": width 600 − 3 = 597 at x 1.5; height 400 − 6 = 394 at z
    // 4.5, a gap and a half below and half a gap on top. The 0.001 and 0.002 cases mark the
    // tolerance within which a flap still counts as lowest.
    for (const LeafCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case resets the host and builds its own scene, so no object from an earlier case
        // takes part.
        pelvok_test::ResetHost();
        FittingScene s;
        // The flap is placed at x 200 with the case's height and z, 600 wide, in the 2000-high
        // fitting.
        CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 200, k.z, 600, k.height, "KL");
        flap->AddString(FinishIndex(511), k.handle, true);
        // The middle sides sit exactly on the flap's edges, so each takes the half gap off that
        // side.
        if (k.middleLeft) s.MiddleSide(200);
        if (k.middleRight) s.MiddleSide(800);
        Settle(s);
        CPO_QZ* bg = Assembly(flap);
        ASSERT_NE(bg, nullptr);
        // The leaf's assembly is named by the flap's type code.
        EXPECT_EQ(bg->GetStringLocal(pelvok::val::ASSEMBLY_NAME, ""), "KL");
        EXPECT_NEAR(bg->GetDimX(), k.width, 1e-9);
        // Depth does not follow the gap rule; it is always the scene's front depth.
        EXPECT_NEAR(bg->GetDimY(), FittingScene::FRONT_DEPTH, 1e-9);
        EXPECT_NEAR(bg->GetDimZ(), k.leafHeight, 1e-9);
        EXPECT_NEAR(bg->GetPosX(), k.x, 1e-9);
        EXPECT_NEAR(bg->GetPosZ(), k.leafZ, 1e-9);
        // The surcharge orders the leaf, not the fitting.
        CPO_QZ* s1 = Surcharge(flap);
        ASSERT_NE(s1, nullptr);
        // The same article in every case: these leaf sizes all fall into one article.
        EXPECT_EQ(s1->GetStringTemp(pelvok::val::TMP_ARTICLE, ""), "KL-1");
        // The ordered sizes are the leaf's, so they carry the gap deductions, not the flap's 600
        // by height.
        EXPECT_NEAR(s1->GetDoubleTemp(pelvok::val::TMP_DIM_X, 0), k.width, 1e-9);
        EXPECT_NEAR(s1->GetDoubleTemp(pelvok::val::TMP_DIM_Z, 0), k.leafHeight, 1e-9);
        // The flap keeps the GUID of its surcharge as a feature, tying the priced part to the
        // flap.
        EXPECT_EQ(flap->F_GS(feat::FRONTAUFPREISGUID, "", 0, true), s1->GetGUID());
        // Expected as "O" for every placement, with or without middle sides.
        EXPECT_EQ(flap->F_GS(feat::FI_FRONT_ANSCHLAG_S, ""), "O");
    }
}

// One type code, width and handle, with the front code and wide mark they must yield.
struct CodeCase {
    const char* name;
    const char* typeCode;
    double width;
    const char* handle;
    const char* codeSuffix;  // what follows the edge code
    bool wide;               // the wide-flap graphic mark
};

// The front code is the edge code with the handle suffix appended; a flap wider than its type
// code's change width also gets the graphic mark "_2".
TEST_F(FlapTest, FrontCodeCarriesTheHandleSuffixAndWideFlapsChangeTheirGraphic) {
    // 801 gets the mark and 800 does not, so the change width is exceeded strictly; KL_AKUSTIK has
    // no change width, so even 900 stays unmarked; KL_FEST loses the suffix though Griff_A is
    // chosen.
    const CodeCase cases[] = {
        {"handle suffix", "KL", 600, "Griff_A", "_A", false},
        {"no suffix for an unknown handle", "KL", 600, "Griff_X", "", false},
        {"wider than the change width", "KL", 801, "Griff_A", "_A", true},
        {"exactly the change width", "KL", 800, "Griff_A", "_A", false},
        {"no change width for the type code", "KL_AKUSTIK", 900, "Griff_A", "_A", false},
        {"fixed handle drops the suffix", "KL_FEST", 600, "Griff_A", "", false},
    };
    for (const CodeCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // Placed at z 500, in the middle of the stack, so neither the lowest nor the highest rule
        // takes part.
        CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 0, 500, k.width, 400, k.typeCode);
        flap->AddString(FinishIndex(511), k.handle, true);
        Settle(s);
        const std::string code = flap->F_GS(features::FRONT_CODE_S, "");
        // The expected code is built from the same edge-code function on the flap and its fitting,
        // so the test checks only what follows it.
        const std::string edges = GetDaUtil()->ErmittlungFrontSeitenDarstellungsCode(flap, flap->GetParent());
        EXPECT_EQ(code, edges + k.codeSuffix);
        // The mark feature is absent, not empty, on flaps at or below the change width.
        EXPECT_EQ(flap->FeatureExists(features::GRAFIK_ZUSATZ_FRONT_S), k.wide);
        if (k.wide) EXPECT_EQ(flap->F_GS(features::GRAFIK_ZUSATZ_FRONT_S, ""), "_2");
    }
}

// KL_FEST forces its own handle: whatever the user stores under finish 511 is replaced on each
// run, and the leaf is sized by the forced handle.
TEST_F(FlapTest, FixedHandleOverridesTheUsersHandleFromTheFirstRunOn) {
    FittingScene s;
    // The highest flap: its top gap is its handle model's top distance.
    CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 0, 1600, 600, 400, "KL_FEST");
    flap->AddString(FinishIndex(511), "Griff_A", true);
    // A single direct run rather than Settle, so the override must already hold after the first
    // run.
    QzHost::Instance().RunObject(s.piece);
    // The stored choice itself is overwritten, not only read past.
    EXPECT_EQ(flap->GetStringLocal(FinishIndex(511), ""), "Griff_Schraeg");
    ASSERT_NE(Assembly(flap), nullptr);
    // The fixed handle's top distance (12), not the user's handle's (none).
    EXPECT_NEAR(Assembly(flap)->GetDimZ(), 400 - GAP - 12, 1e-9);
    // The user chooses again: the fixed handle wins on every run.
    flap->AddString(FinishIndex(511), "Griff_A", true);
    // A second choice of Griff_A is overwritten again; the forced handle does not stop at one run.
    QzHost::Instance().RunObject(s.piece);
    EXPECT_EQ(flap->GetStringLocal(FinishIndex(511), ""), "Griff_Schraeg");
    EXPECT_NEAR(Assembly(flap)->GetDimZ(), 400 - GAP - 12, 1e-9);
}

// Griff_Nut places its groove "oben" on a flap; choosing another handle must remove the feature,
// not leave it from the earlier run.
TEST_F(FlapTest, HandleGrooveSitsOnTopOfAFlap) {
    FittingScene s;
    CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 0, 500, 600, 400, "KL");
    flap->AddString(FinishIndex(511), "Griff_Nut", true);
    Settle(s);
    EXPECT_EQ(flap->F_GS(feat::GRIFF_NUT_POSITION_S, ""), "oben");
    flap->AddString(FinishIndex(511), "Griff_A", true);
    Settle(s);
    EXPECT_FALSE(flap->FeatureExists(feat::GRIFF_NUT_POSITION_S));
}

// One colour on the cabinet, with or without a standard flap beside the acoustic one, and the
// texture suffix the acoustic flap must show.
struct AcousticCase {
    const char* name;
    const char* colour;
    bool plainFlapBeside;
    const char* suffix;
};

// An acoustic flap shows "_Korpus_Innenfarbe" only while all fronts are acoustic; beside a
// standard flap it falls back to its colour family's suffix, "_Hochglanz" for Rot and none for
// Weiss.
TEST_F(FlapTest, AcousticFlapsShowTheInnerColourOnlyAmongAcousticFronts) {
    const AcousticCase cases[] = {
        {"acoustic alone", "Weiss", false, "_Korpus_Innenfarbe"},
        {"acoustic alone, high gloss", "Rot", false, "_Korpus_Innenfarbe"},
        {"beside a plain flap", "Weiss", true, ""},
        {"beside a plain flap, high gloss stays", "Rot", true, "_Hochglanz"},
    };
    for (const AcousticCase& k : cases) {
        SCOPED_TRACE(k.name);
        pelvok_test::ResetHost();
        FittingScene s;
        // The colour is set on the cabinet, not on the flap, so both flaps draw it from the same
        // place.
        s.piece->AddString(FinishIndex(508), k.colour, true);
        CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 0, 500, 400, 400, "KL_AKUSTIK");
        // Placed at x 500, beside the 400-wide acoustic flap at x 0; null when the case has none.
        CPO_QZ* plain = k.plainFlapBeside ? s.Front(cls::C_FI_KLAPPE, 500, 500, 400, 400, "KL") : nullptr;
        Settle(s);
        // The acoustic option and finish 510 are offered on the acoustic flap in every case.
        EXPECT_TRUE(flap->IfIsKey(pelvok::opt::ACOUSTIC_FLAP));
        EXPECT_TRUE(flap->IfIsKey(FinishIndex(510)));
        EXPECT_EQ(flap->F_GS(features::BG_TEXTURES_FRONT_ZUSATZ_S, "", 0, true), k.suffix);
        if (plain) {
            EXPECT_FALSE(plain->IfIsKey(pelvok::opt::ACOUSTIC_FLAP));
            EXPECT_FALSE(plain->IfIsKey(FinishIndex(510)));
            // A plain flap keeps its family's suffix.
            EXPECT_EQ(plain->F_GS(features::BG_TEXTURES_FRONT_ZUSATZ_S, "", 0, true),
                      std::string(k.colour) == "Rot" ? "_Hochglanz" : "");
        }
    }
}

// Changing the type code on the flap's fitting from KL_AKUSTIK to KL must take back the acoustic
// option and finish 510 on the next run.
TEST_F(FlapTest, AFlapThatStopsBeingAcousticWithdrawsItsMarks) {
    FittingScene s;
    CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE, 0, 500, 400, 400, "KL_AKUSTIK");
    Settle(s);
    // Confirms the acoustic state first, so the later checks show a withdrawal and not a state
    // that never held.
    ASSERT_TRUE(flap->IfIsKey(pelvok::opt::ACOUSTIC_FLAP));
    flap->GetParent()->AddString(pelvok::val::TYPE_CODE, "KL", true);
    Settle(s);
    EXPECT_FALSE(flap->IfIsKey(pelvok::opt::ACOUSTIC_FLAP));
    EXPECT_FALSE(flap->IfIsKey(FinishIndex(510)));
}

// A colour family with a veneer choice, and whether the veneer direction is offered and written as
// a feature.
struct VeneerCase {
    const char* name;
    const char* colour;
    const char* veneer;
    bool offered;
    const char* feature;  // "" for none
};

// Eiche offers finish 538 and Rot does not; only "Furnierrichtung_Aufrecht" writes a feature
// value, while "Furnierrichtung_Liegend" is offered but leaves it empty.
TEST_F(FlapTest, VeneerDirectionIsOfferedWhereTheColourFamilyNeedsIt) {
    const VeneerCase cases[] = {
        {"veneer, standing", "Eiche", "Furnierrichtung_Aufrecht", true, "_Furnierrichtung_Aufrecht"},
        {"veneer, lying", "Eiche", "Furnierrichtung_Liegend", true, ""},
        {"lacquer", "Rot", "Furnierrichtung_Aufrecht", false, ""},
    };
    // Both flap classes must follow the same veneer rule.
    for (long cls_id : {cls::C_FI_KLAPPE, cls::C_FI_KLAPPE_DREN}) {
        for (const VeneerCase& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(cls_id));
            pelvok_test::ResetHost();
            FittingScene s;
            s.piece->AddString(FinishIndex(508), k.colour, true);
            // The veneer choice sits on the cabinet, so it reaches a flap only where the colour
            // family offers it.
            s.piece->AddString(FinishIndex(538), k.veneer, true);
            CPO_QZ* flap = s.Front(cls_id, 0, 500, 600, 400, "KL");
            Settle(s);
            EXPECT_EQ(flap->IfIsKey(FinishIndex(538)), k.offered);
            EXPECT_EQ(flap->F_GS(features::FRONT_FURNIER_RICHTUNG_S, "", 0, true), k.feature);
            // Finish 508 stays offered whatever the family.
            EXPECT_TRUE(flap->IfIsKey(FinishIndex(508)));
        }
    }
}

// Narrowing the fitting to 300 leaves no article: the surcharge and its GUID link are removed and
// a conflict is raised, yet the leaf is still built.
TEST_F(FlapTest, WithoutAnArticleTheFlapIsBuiltButNotPricedAndItsSurchargeLinkGoes) {
    for (long cls_id : {cls::C_FI_KLAPPE, cls::C_FI_KLAPPE_DREN}) {
        SCOPED_TRACE(cls_id);
        pelvok_test::ResetHost();
        FittingScene s;
        CPO_QZ* flap = s.Front(cls_id, 0, 500, 600, 400, "KL");
        Settle(s);
        // The starting state has a surcharge, its link and no conflict, so each later check shows
        // a change.
        ASSERT_NE(Surcharge(flap), nullptr);
        ASSERT_TRUE(flap->FeatureExists(feat::FRONTAUFPREISGUID));
        EXPECT_FALSE(HasConflict(flap, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));

        // Too narrow for every article now.
        flap->GetParent()->SetDimX(300);
        Settle(s);
        EXPECT_EQ(Surcharge(flap), nullptr);
        EXPECT_FALSE(flap->FeatureExists(feat::FRONTAUFPREISGUID));
        EXPECT_TRUE(HasConflict(flap, keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR));
        // The leaf survives the missing article; only pricing goes.
        EXPECT_NE(Assembly(flap), nullptr);
    }
}

// The DREN leaf keeps the full 600 width at x 0 and loses a single gap in height, half below and
// half on top, though it is the lowest flap, stands by a middle side and has a handle with a top
// distance.
TEST_F(FlapTest, DrenFlapFillsItsFittingButForOneGapAndPricesItsColour) {
    FittingScene s;
    s.piece->AddString(FinishIndex(508), "Rot", true);
    s.MiddleSide(0);  // a middle side does not narrow a DREN flap
    CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE_DREN, 0, 0, 600, 400, "KL");
    // Griff_Schraeg would take 12 off a standard flap's top; the expected height shows the DREN
    // flap does not.
    flap->AddString(FinishIndex(511), "Griff_Schraeg", true);
    Settle(s);
    CPO_QZ* bg = Assembly(flap);
    ASSERT_NE(bg, nullptr);
    EXPECT_NEAR(bg->GetDimX(), 600, 1e-9);
    EXPECT_NEAR(bg->GetDimZ(), 400 - GAP, 1e-9);
    EXPECT_NEAR(bg->GetPosX(), 0, 1e-9);
    EXPECT_NEAR(bg->GetPosZ(), GAP / 2, 1e-9);
    // The DREN code comes from its own edge-code function, with no handle suffix appended.
    EXPECT_EQ(flap->F_GS(features::FRONT_CODE_S, ""),
              GetDaUtil()->ErmittlungFrontSeitenDarstellungsCodeDren(flap, flap->GetParent()));
    // No handle options and no acoustic marks on the DREN flap.
    EXPECT_FALSE(flap->IfIsKey(FinishIndex(511)));
    EXPECT_FALSE(flap->IfIsKey(FinishIndex(512)));
    // The family suffix of Rot; no acoustic suffix applies.
    EXPECT_EQ(flap->F_GS(features::BG_TEXTURES_FRONT_ZUSATZ_S, ""), "_Hochglanz");
    // The colour group "LACK" has no colour article for M1: the DREN flap
    // asks for its colour surcharge, the standard flap does not.
    EXPECT_TRUE(HasConflict(flap, keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));
    // A standard flap in the same scene and colour, placed higher at z 1000, as the comparison.
    CPO_QZ* plain = s.Front(cls::C_FI_KLAPPE, 0, 1000, 600, 400, "KL");
    Settle(s);
    EXPECT_FALSE(HasConflict(plain, keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));
    // The child that the next test reads as the colour surcharge is absent on the standard flap.
    EXPECT_EQ(plain->GetChildAt(8448, 4412), nullptr);
}

// In the "M2" scene the colour group LACK has the colour article FA-LACK, so the DREN flap gets a
// colour surcharge tied to its front surcharge.
TEST_F(FlapTest, DrenFlapColourSurchargeBelongsToItsFrontSurcharge) {
    FittingScene s("M2");
    s.piece->AddString(FinishIndex(508), "Rot", true);
    CPO_QZ* flap = s.Front(cls::C_FI_KLAPPE_DREN, 0, 0, 600, 400, "KL");
    Settle(s);
    CPO_QZ* colour = flap->GetChildAt(8448, 4412);
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(Surcharge(flap), nullptr);
    EXPECT_EQ(colour->GetStringTemp(pelvok::val::TMP_ARTICLE, ""), "FA-LACK");
    // The colour surcharge stores the front surcharge's GUID, which ties it to that surcharge.
    EXPECT_EQ(colour->GetStringLocal(pelvok::val::FRONT_SURCHARGE_GUID, ""), Surcharge(flap)->GetGUID());
    EXPECT_FALSE(HasConflict(flap, keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));
    // A colour without a colour group costs nothing extra.
    s.piece->AddString(FinishIndex(508), "Weiss", true);
    Settle(s);
    // Weiss has no colour group, so the colour surcharge from the earlier run is removed.
    EXPECT_EQ(flap->GetChildAt(8448, 4412), nullptr);
}

TEST_F(FlapTest, VeneerPrintDrawsTheDirectionIntoTheFrontViewOnly) {
    // The view kind is passed to the export view; a non-zero print flag is stored under 13250 on
    // the front; lines is the count of graphic entries expected.
    struct Case {
        long viewKind;
        long printFlag;
        size_t lines;
    } cases[] = {{50, 0, 3}, {51, 0, 0}, {50, 1, 0}};
    // The drawer classes are included, so flaps and drawers must follow the same print rule.
    for (long cls_id : {cls::C_FI_KLAPPE, cls::C_FI_KLAPPE_DREN, cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::to_string(cls_id) + " view " + std::to_string(k.viewKind));
            pelvok_test::ResetHost();
            FittingScene s;
            s.piece->AddString(FinishIndex(508), "Eiche", true);
            s.piece->AddString(FinishIndex(538), "Furnierrichtung_Aufrecht", true);
            // Only C_FI_KLAPPE gets "KL"; every other class here, C_FI_KLAPPE_DREN included, gets
            // "SK".
            CPO_QZ* front = s.Front(cls_id, 0, 500, 600, 400, cls_id == cls::C_FI_KLAPPE ? "KL" : "SK");
            Settle(s);
            // Set after Settle, so only the print evaluation sees the flag.
            if (k.printFlag) front->AddLong(13250, k.printFlag, true);
            CQzExportViewData view(k.viewKind);
            double m[4][4];
            // The front's world matrix is handed to the print evaluation with the view.
            front->GetWorldMatrix(m);
            EXPECT_TRUE(front->EvaluateData4Print(&view, m));
            // View 50 without the flag yields 3 entries; view 51 or the flag set yields none.
            EXPECT_EQ(view.GetGraphicObject()->Entries().size(), k.lines);
        }
    }
}

// While the host inserts a front, its construction bottoms wait: the run
// after the insertion builds them, when the neighbours are in place.
TEST_F(FlapTest, ConstructionBottomsComeOnTheRunAfterTheInsertion) {
    for (long cls_id : {cls::C_FI_KLAPPE, cls::C_FI_KLAPPE_DREN, cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        SCOPED_TRACE(cls_id);
        pelvok_test::ResetHost();
        FittingScene s;
        // A LINKFITTINGS row on the front fitting names the inner fitting's GUID, giving the
        // fronts the neighbour their bottoms are built against.
        s.frontFitting->GetTableContainer()->CreateTable(pelvok::names::LINKFITTINGS)->AddRow(
            {s.innerFitting->GetGUID()});
        CPO_QZ* front = s.Front(cls_id, 0, 500, 600, 400, cls_id == cls::C_FI_KLAPPE ? "KL" : "SK");
        // The first run is the insertion run: neither bottom may exist yet.
        QzHost::Instance().RunObject(s.piece);
        EXPECT_EQ(front->GetChildAt(19465, 54), nullptr);
        EXPECT_EQ(front->GetChildAt(19466, 55), nullptr);
        // The second run builds the bottoms.
        QzHost::Instance().RunObject(s.piece);
        // A drawer with nothing below it needs no bottom there.
        const bool drawer = cls_id == cls::C_FI_SCHUBKASTEN || cls_id == cls::C_FI_SCHUBKASTEN_DREN;
        // The first bottom exists for both flap classes and for neither drawer class.
        EXPECT_EQ(front->GetChildAt(19465, 54) != nullptr, !drawer);
        // The second bottom exists after the second run for all four classes.
        EXPECT_NE(front->GetChildAt(19466, 55), nullptr);
    }
}

// A scene with a standard, an acoustic, a DREN and a fixed-handle flap beside a middle side; after
// one run, a further run must change nothing.
TEST_F(FlapTest, ASecondRunChangesNothing) {
    FittingScene s;
    s.piece->AddString(FinishIndex(508), "Eiche", true);
    s.MiddleSide(600);
    s.Front(cls::C_FI_KLAPPE, 0, 0, 600, 400, "KL");
    s.Front(cls::C_FI_KLAPPE, 0, 400, 600, 400, "KL_AKUSTIK");
    s.Front(cls::C_FI_KLAPPE_DREN, 600, 0, 400, 400, "KL");
    // At z 1600 this is the highest flap, so the fixed handle's top distance also takes part.
    s.Front(cls::C_FI_KLAPPE, 600, 1600, 400, 400, "KL_FEST");
    QzHost::Instance().RunObject(s.piece);
    // SecondRunChanges describes what the run altered; an empty string means nothing did.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(s.piece); }), "");
}

// A front placed straight on the piece, outside any area, must run without throwing and build
// nothing.
TEST_F(FlapTest, FrontsOutsideAnAreaBuildNothing) {
    for (long cls_id : {cls::C_FI_KLAPPE, cls::C_FI_KLAPPE_DREN, cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}) {
        SCOPED_TRACE(cls_id);
        pelvok_test::ResetHost();
        FittingScene s;
        // PlaceObject bypasses the scene's front helper, so the front has no fitting area around
        // it.
        CPO_QZ* front = QzHost::Instance().PlaceObject(s.piece, 900, 0, cls_id, "pelvok");
        ASSERT_NE(front, nullptr);
        front->SetDim(600, 20, 400);
        EXPECT_NO_THROW(QzHost::Instance().RunObject(front));
        // No leaf, surcharge or bottom is created.
        EXPECT_EQ(front->GetChildCount(), 0);
        EXPECT_FALSE(front->FeatureExists(features::FRONT_CODE_S));
        // Marked as a front fitting all the same.
        EXPECT_TRUE(front->IfIsKey(pelvok::mark::FRONT_FITTING));
    }
}

}  // namespace
