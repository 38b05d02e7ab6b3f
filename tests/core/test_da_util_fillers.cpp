// Filler panels towards walls and ceiling and genlines by key of CDaUtil.
#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace opt = pelvok::opt;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace kind = pelvok::kind;

namespace {

using Files = std::map<std::string, std::string>;

// Header row shared by every articles table: the size columns wmin to hmax bound the filler
// dimensions a row accepts, and article names what the row yields.
const std::string ARTICLES =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";

// Minimal catalogue for model M1: one class-0 article BL that accepts only depth 83 and yields
// BL-1, the finish Weiss with its text, finish group 1508 labelled Frontfarbe, plinth insets of 30
// front, 10 back and 5 sideways, and a Sockelplatte genline placed below.
Files FillerCatalogue() {
    return Files{
        {"prog_info.csv", "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n"},
        {"articles.csv", ARTICLES + "pelvok;*;0;BL;\"\";*;*;*;*;*;*;*;*;*;*;*;*;83;83;*;*;BL-1\n"},
        {"directory.csv",
         "manufacturer;directory;key;text\npelvok;finish;Weiss;Weiss matt\npelvok;finish-groups;1508;Frontfarbe\n"},
        {"ctp.csv", "manufacturer;model;entry;part;column;value\n"
                    "pelvok;*;Sockelplatte;\"\";EINSTAND_VORNE_D;30\n"
                    "pelvok;*;Sockelplatte;\"\";EINSTAND_HINTEN_D;10\n"
                    "pelvok;*;Sockelplatte;\"\";EINSTAND_SEITLICH_D;5\n"},
        {"genlines.csv", "pattern;class;placement;thickness\nSockelplatte*;22000004;below;\n"}};
}

// Key under which the wardrobe stores its front colour; the surcharge order text "Frontfarbe:
// Weiss matt" is looked up from the value kept here.
constexpr long FRONT_COLOUR = 1000 + pelvok::finish::FRONTFARBE;

// A wall or ceiling box (id 20) on the scene root, in world coordinates.
void AddWall(double x, double y, double z, double dx, double dy, double dz) {
    QzContactBox b;
    b.id = pelvok::mark::WALL;
    b.x = x, b.y = y, b.z = z, b.dx = dx, b.dy = dy, b.dz = dz;
    // A null parent puts the box on the scene root, so walls survive between runs of the wardrobe
    // until ResetHost clears the host.
    QzHost::Instance().AddFixedBox(nullptr, b);
}
// A wall whose face stands at x = face, on the left (its box ends there) or
// on the right (its box starts there).
void AddLeftWall(double face) { AddWall(face - 500, -1000, 0, 500, 3000, 3000); }
// Example: AddRightWall(1041) spans x 1041 to 1541, so a search starting at 1011 stops after 30.
void AddRightWall(double face) { AddWall(face, -1000, 0, 500, 3000, 3000); }

// ASSERT_NE only ends this helper on a null part; the calling test goes on. Positions and
// dimensions are compared to 1e-9.
void ExpectBox(const CPO_QZ* c, double x, double y, double z, double dx, double dy, double dz) {
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->GetPosX(), x, 1e-9);
    EXPECT_NEAR(c->GetPosY(), y, 1e-9);
    EXPECT_NEAR(c->GetPosZ(), z, 1e-9);
    EXPECT_NEAR(c->GetDimX(), dx, 1e-9);
    EXPECT_NEAR(c->GetDimY(), dy, 1e-9);
    EXPECT_NEAR(c->GetDimZ(), dz, 1e-9);
}

// What the wardrobe's body passes to the fillers and what they return.
struct Calls {
    // Passed unchanged as the off and neighbour arguments of the filler calls; tests flip them
    // between runs to switch a filler off.
    bool leftOff = false, rightOff = false, topOff = false, rightNeighbour = false;
    // Which calls the body makes on each run; by default only the left filler is asked for.
    bool left = true, right = false, top = false, plinth = false;
    // Return values of the last call; -1 stays when a call never ran, so a 0 result is
    // distinguishable.
    double leftResult = -1, rightResult = -1, topResult = -1;
};

// The arguments 1000, 600 and 2200 match the width, depth and height the expectations below use;
// the middle-side thickness 19 feeds the corner position and the top filler's side inset.
ScriptedPiece* Wardrobe(long classId, Calls& calls) {
    ScriptedPiece* schrank = AddScriptedPiece(1, "M1", 1000, 600, 2200);
    schrank->SetClassId(classId);
    schrank->F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, 19);
    schrank->AddString(FRONT_COLOUR, "Weiss");
    // Captures calls by reference, so the Calls object must outlive every run of this piece; tests
    // change its flags between runs and read the results afterwards.
    schrank->body = [&calls](CPO_QZ& self) {
        // Clearing the genline requests first keeps each run's list exact, so repeated runs give
        // equal snapshots and GenlineKeys sees no leftovers.
        self.GetGenLines()->Reset();
        CDaUtil* u = GetDaUtil();
        if (calls.left) calls.leftResult = u->SchrankVerblendungLinks(&self, calls.leftOff);
        if (calls.right) calls.rightResult = u->SchrankVerblendungRechts(&self, calls.rightOff);
        // The last argument is true only for the corner wardrobe class, which asks for the split
        // BLO_Eck_L and BLO_Eck_R genlines.
        if (calls.top)
            calls.topResult = u->SchrankVerblendungOben(&self, calls.topOff, calls.rightNeighbour,
                                                        self.GetClassId() == cls::C_PO_DREHTUERENSCHRANK_ECK);
        // Plinth genline of height 100 with no middle side on either end and no key suffix, so its
        // side insets come from the table unless a filler inset overrides them.
        if (calls.plinth) u->ErzeugeGenlineByKey(&self, "Sockelplatte", 100, false, false, "", "");
    };
    return schrank;
}

// Keys in the order they were requested; the top filler tests compare the whole sequence.
std::vector<std::string> GenlineKeys(CPO_QZ* obj) {
    std::vector<std::string> out;
    for (const auto& r : obj->GetGenLines()->Requests()) out.push_back(r.key);
    return out;
}

// Returns the first scene-root child of the plinth class, or null; it exists only after the host
// has built the genlines.
CPO_QZ* PlinthPart() {
    for (CPO_QZ* c : SceneRoot()->GetChildren())
        if (c->GetClassId() == cls::C_GL_SOCKEL) return c;
    return nullptr;
}

// The three left-side features a filler writes; each must vanish once the filler is emptied or
// switched off.
const char* const LEFT_FEATURES[] = {"PELVOK_SOCKEL_EINSTAND_LINKS_D", "PELVOK_SOCKEL_UBERSTAND_BLENDE_LINKS_D",
                                     "PELVOK_BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D"};

class DaUtilFillers : public DaUtilTest {};

}  // namespace

TEST_F(DaUtilFillers, LeftFillerClosesTheGapToTheWallAndLeavesThePlinthInsets) {
    // The catalogue stays loaded only while cat is in scope.
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    Calls calls;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    schrank->AddString(opt::FILLER_LEFT, "BL");
    // The search starts 11 left of the wardrobe and meets the wall 40 further on.
    AddLeftWall(-51);
    const std::string first = RunAndSnapshot(schrank);

    // 9.5 equals half the 19 set as middle-side thickness; every built side filler in these tests
    // returns it.
    EXPECT_DOUBLE_EQ(calls.leftResult, 9.5);
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_LEFT));
    // The left filler is always looked up by this pair, the right one by 8466 and 188.
    CPO_QZ* filler = schrank->GetChildAt(8465, 187);
    // Depth 83 is the only one the BL article row accepts; y -20 puts its front 20 ahead of the
    // body.
    ExpectBox(filler, -51, -20, 0, 40, 83, 2200);
    EXPECT_EQ(filler->GetStringLocal(val::ASSEMBLY_NAME, ""), "BL");
    // The plinth's left inset reaches the filler's outer face; the overhang 32 sits 8 below the
    // filler width 40, as 72 does for width 80 further on.
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_EINSTAND_LINKS_D, 0), -51);
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D, 0), 32);
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDEN_BREITE_NACH_MITTELSEITE_LINKS_D, 0), 32);
    EXPECT_FALSE(schrank->FeatureExists(feat::GRAFIKZUSATZ_BLENDEN_S));

    // The surcharge child carries the article found for the filler, its three dimensions and the
    // order text from the finish group.
    CPO_QZ* s = schrank->GetChildAt(46865, 123);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "BL-1");
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 40);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 83);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 2200);
    EXPECT_EQ(s->GetOrderTexts(), std::vector<std::string>{"Frontfarbe: Weiss matt"});
    EXPECT_TRUE(schrank->RedBoxGetEntries().empty());
    // A second run over the same scene must change nothing.
    EXPECT_EQ(RunAndSnapshot(schrank), first);
}

TEST_F(DaUtilFillers, FillerIsOfferedOnEveryWardrobeAndClosesAtMostTheSearchLength) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    struct Case {
        double gap;    // from the search start at x = -11; < 0: no wall at all
        double width;  // of the filler; 0: none built
    };
    // Without a wall within reach the search yields its whole length.
    const Case cases[] = {{40, 40}, {79.5, 79.5}, {80, 80}, {80.5, 80}, {300, 80}, {-1, 80}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Each case starts from an empty host so walls of earlier cases don't remain.
        pelvok_test::ResetHost();
        Calls calls;
        ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
        schrank->AddString(opt::FILLER_LEFT, "BL");
        // Example: gap 80.5 puts the face at -91.5, beyond reach, so the filler is 80 wide from
        // -91 to -11.
        if (c.gap >= 0) AddLeftWall(-11 - c.gap);
        QzHost::Instance().RunObject(schrank);
        const bool built = c.width > 0;
        EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_LEFT));
        EXPECT_EQ(schrank->GetChildAt(8465, 187) != nullptr, built);
        EXPECT_EQ(schrank->GetChildAt(46865, 123) != nullptr, built);
        EXPECT_EQ(schrank->FeatureExists(feat::SOCKEL_EINSTAND_LINKS_D), built);
        // Without a built filler the call returns 0 rather than 9.5.
        EXPECT_DOUBLE_EQ(calls.leftResult, built ? 9.5 : 0.0);
        if (built) {
            ExpectBox(schrank->GetChildAt(8465, 187), -11 - c.width, -20, 0, c.width, 83, 2200);
            EXPECT_DOUBLE_EQ(schrank->GetChildAt(46865, 123)->GetDoubleTemp(val::TMP_DIM_X, 0), c.width);
            // Example: width 40 gives an inset of -51, the filler's outer face.
            EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_EINSTAND_LINKS_D, 0), -(c.width + 11));
        }
        // At the wall the choice stays for when the wardrobe moves away again.
        EXPECT_EQ(schrank->GetStringLocal(opt::FILLER_LEFT, ""), "BL");
    }
}

TEST_F(DaUtilFillers, FreeStandingWardrobeOffersBothSideFillers) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    Calls calls;
    calls.right = true;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    // No choice stored yet: both options are offered but nothing is built.
    const std::string first = RunAndSnapshot(schrank);
    // Offered without a choice: nothing built yet.
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_LEFT));
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_RIGHT));
    EXPECT_EQ(schrank->GetChildAt(8465, 187), nullptr);
    EXPECT_EQ(schrank->GetChildAt(8466, 188), nullptr);
    EXPECT_DOUBLE_EQ(calls.rightResult, 0);

    schrank->AddString(opt::FILLER_RIGHT, "BL");
    const std::string chosen = RunAndSnapshot(schrank);
    EXPECT_DOUBLE_EQ(calls.rightResult, 9.5);
    // With no wall the right filler uses the full 80 from x 1011, 11 right of the body.
    ExpectBox(schrank->GetChildAt(8466, 188), 1011, -20, 0, 80, 83, 2200);
    // -91 is -(80 + 11), mirroring the left inset.
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, 0), -91);
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, 0), 72);
    EXPECT_EQ(RunAndSnapshot(schrank), chosen);
    // Choosing a filler must alter the snapshot, proving the first run built nothing.
    EXPECT_NE(chosen, first);
}

TEST_F(DaUtilFillers, EmptiedOrSwitchedOffFillerNoLongerShiftsThePlinth) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    Calls calls;
    calls.plinth = true;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    AddLeftWall(-51);
    QzHost& host = QzHost::Instance();

    // Runs the body and then builds the requested genlines so the plinth part can be measured.
    auto runAndBuild = [&] {
        host.RunObject(schrank);
        host.BuildGenlines();
        return PlinthPart();
    };
    // Without a filler the plinth keeps the table's side insets.
    CPO_QZ* plinth = runAndBuild();
    // Table insets: 5 each side gives width 990, 30 front and 10 back give depth 560, and the
    // plinth hangs 100 below the body.
    ExpectBox(plinth, 5, 30, -100, 990, 560, 100);

    schrank->AddString(opt::FILLER_LEFT, "BL");
    plinth = runAndBuild();
    // The left end follows the filler inset to -51 while the right keeps 5, so the width is 1046.
    ExpectBox(plinth, -51, 30, -100, 1046, 560, 100);

    // Emptied: the filler, its surcharge and all its insets go.
    schrank->AddString(opt::FILLER_LEFT, "");
    plinth = runAndBuild();
    ExpectBox(plinth, 5, 30, -100, 990, 560, 100);
    for (const char* f : LEFT_FEATURES) EXPECT_FALSE(schrank->FeatureExists(f)) << f;
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_LEFT));
    EXPECT_EQ(schrank->GetChildAt(8465, 187), nullptr);
    EXPECT_EQ(schrank->GetChildAt(46865, 123), nullptr);

    // Switched off by a neighbour: the option and the choice go as well.
    schrank->AddString(opt::FILLER_LEFT, "BL");
    // Builds the filler once so switching off starts from a built state.
    runAndBuild();
    // Switching off also deletes the stored choice and withdraws the option.
    calls.leftOff = true;
    plinth = runAndBuild();
    ExpectBox(plinth, 5, 30, -100, 990, 560, 100);
    for (const char* f : LEFT_FEATURES) EXPECT_FALSE(schrank->FeatureExists(f)) << f;
    EXPECT_FALSE(schrank->IfIsKey(opt::FILLER_LEFT));
    EXPECT_FALSE(schrank->ExistsStringLocal(opt::FILLER_LEFT));
    EXPECT_EQ(schrank->GetChildAt(8465, 187), nullptr);
    EXPECT_EQ(schrank->GetChildAt(46865, 123), nullptr);
    EXPECT_DOUBLE_EQ(calls.leftResult, 0);
}

TEST_F(DaUtilFillers, RightFillerOfTheCornerWardrobeStandsTurnedAtItsRightLeg) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    Calls calls;
    calls.left = true;
    calls.right = true;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK_ECK, calls);
    // Corner measures: the right filler's x is 1000 - 600 - 19 and the left one's y is 600 - 500 -
    // 20.
    schrank->F_SD(feat::CFT_CR_D, 600);
    schrank->F_SD(feat::CFT_RV_D, 500);
    schrank->AddString(opt::FILLER_LEFT, "BL");
    schrank->AddString(opt::FILLER_RIGHT, "BL");
    // Gaps of 25 on the left and 30 on the right.
    AddLeftWall(-11 - 25);
    AddRightWall(1011 + 30);
    const std::string first = RunAndSnapshot(schrank);

    EXPECT_DOUBLE_EQ(calls.rightResult, 9.5);
    CPO_QZ* right = schrank->GetChildAt(8466, 188);
    // Turned by -90 it stands at x 381 with the 30 wide gap and the same depth 83.
    ExpectBox(right, 1000 - 600 - 19, -11, 0, 30, 83, 2200);
    EXPECT_DOUBLE_EQ(right->GetRotZ(), -90);
    // -41 is -(30 + 11) and the overhang 22 is again 8 below the width.
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_EINSTAND_RECHTS_D, 0), -41);
    EXPECT_DOUBLE_EQ(schrank->F_GD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, 0), 22);
    // The right filler's surcharge is looked up by its own pair.
    EXPECT_NE(schrank->GetChildAt(46866, 124), nullptr);
    // The left filler stands at the back of the left leg.
    CPO_QZ* left = schrank->GetChildAt(8465, 187);
    ExpectBox(left, -36, 600 - 500 - 20, 0, 25, 83, 2200);
    EXPECT_DOUBLE_EQ(left->GetRotZ(), 0);
    EXPECT_EQ(RunAndSnapshot(schrank), first);
}

TEST_F(DaUtilFillers, SlidingDoorWardrobeFillersKeepThePlinthAndShareTheGraphicSuffix) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    Calls calls;
    calls.right = true;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_SCHIEBETUERENSCHRANK, calls);
    schrank->F_SS(feat::FRONTVARIANTE_S, "STB1");
    // A stale inset must be cleared, since sliding-door fillers leave the plinth features
    // unwritten.
    schrank->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, -99);  // left over from elsewhere
    schrank->AddString(opt::FILLER_LEFT, "BL");
    schrank->AddString(opt::FILLER_RIGHT, "BL");
    // Walls touch the body at 0 and 1000 offset by 30 and 20: these fillers start at the body
    // sides, not 11 away.
    AddLeftWall(-30);
    AddRightWall(1020);
    QzHost::Instance().RunObject(schrank);

    // Front variant STB1 places both fillers at y 47.
    ExpectBox(schrank->GetChildAt(8465, 187), -30, 47, 0, 30, 83, 2200);
    ExpectBox(schrank->GetChildAt(8466, 188), 1000, 47, 0, 20, 83, 2200);
    EXPECT_EQ(schrank->F_GS(feat::GRAFIKZUSATZ_BLENDEN_S, ""), "_Schiebetuer");
    for (const char* f : LEFT_FEATURES) EXPECT_FALSE(schrank->FeatureExists(f)) << f;
    EXPECT_FALSE(schrank->FeatureExists(feat::SOCKEL_EINSTAND_RECHTS_D));

    // Another front variant searches at y = 56.
    schrank->F_SS(feat::FRONTVARIANTE_S, "ST1");
    QzHost::Instance().RunObject(schrank);
    EXPECT_DOUBLE_EQ(schrank->GetChildAt(8465, 187)->GetPosY(), 56);

    // The suffix stays while one filler is left and goes with the last one.
    schrank->AddString(opt::FILLER_LEFT, "");
    QzHost::Instance().RunObject(schrank);
    EXPECT_EQ(schrank->F_GS(feat::GRAFIKZUSATZ_BLENDEN_S, ""), "_Schiebetuer");
    EXPECT_EQ(schrank->GetChildAt(8465, 187), nullptr);
    // Switching off the last filler removes the suffix with it.
    calls.rightOff = true;
    QzHost::Instance().RunObject(schrank);
    EXPECT_FALSE(schrank->FeatureExists(feat::GRAFIKZUSATZ_BLENDEN_S));
    EXPECT_EQ(schrank->GetChildAt(8466, 188), nullptr);
}

TEST_F(DaUtilFillers, FillerWithoutArticleIsBuiltAndReported) {
    // No catalogue is loaded, so no article matches.
    Calls calls;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    schrank->AddString(opt::FILLER_LEFT, "BL");
    AddLeftWall(-51);
    QzHost::Instance().RunObject(schrank);
    // The filler is still built and keeps its result, but the conflict is reported and no
    // surcharge child appears.
    EXPECT_TRUE(HasConflict(schrank, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_NE(schrank->GetChildAt(8465, 187), nullptr);
    EXPECT_EQ(schrank->GetChildAt(46865, 123), nullptr);
    EXPECT_DOUBLE_EQ(calls.leftResult, 9.5);
}

// --- top filler -------------------------------------------------------------------

TEST_F(DaUtilFillers, TopFillerAsksForItsGenlineWithTheInsetsOfTheSideFillers) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    struct Case {
        long classId;
        bool rightNeighbour;
        double rightInset;
        std::vector<std::string> keys;
    };
    // A right neighbour sets the right inset to 0; otherwise it is minus the middle-side
    // thickness.
    const Case cases[] = {
        {cls::C_PO_DREHTUERENSCHRANK, false, -19, {"BLO"}},
        {cls::C_PO_DREHTUERENSCHRANK, true, 0, {"BLO"}},
        {cls::C_PO_DREHTUERENSCHRANK_ECK, false, -19, {"BLO_Eck_L", "BLO_Eck_R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back());
        pelvok_test::ResetHost();
        Calls calls;
        calls.top = true;
        calls.rightNeighbour = c.rightNeighbour;
        ScriptedPiece* schrank = Wardrobe(c.classId, calls);
        schrank->AddString(opt::FILLER_LEFT, "BL");
        schrank->AddString(opt::FILLER_TOP, "BLO");
        AddLeftWall(-51);
        // Ceiling face at 2230 leaves a 30 high gap above the 2200 body.
        AddWall(-1000, -1000, 2230, 3000, 3000, 100);  // ceiling 30 above
        const std::string first = RunAndSnapshot(schrank);
        // The top filler returns 0 even when it asks for its genline.
        EXPECT_DOUBLE_EQ(calls.topResult, 0);
        EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_TOP));
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_EINSTAND_VORNE_D, -1), 0);
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_EINSTAND_HINTEN_D, -1), 0);
        // The left side inset -51 is the middle-side thickness 19 plus the left filler's overhang
        // 32, both negated.
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_EINSTAND_SEITLICH_L_D, 0), -19 - 32);
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_EINSTAND_SEITLICH_R_D, 99), c.rightInset);
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_DIMZ_D, 0), 30);
        EXPECT_EQ(GenlineKeys(schrank), c.keys);
        EXPECT_EQ(RunAndSnapshot(schrank), first);

        // Switching off removes the option, the stored choice, the features and the genline
        // request.
        calls.topOff = true;
        QzHost::Instance().RunObject(schrank);
        EXPECT_FALSE(schrank->IfIsKey(opt::FILLER_TOP));
        EXPECT_FALSE(schrank->ExistsStringLocal(opt::FILLER_TOP));
        EXPECT_FALSE(schrank->FeatureExists(feat::BLENDE_OBEN_DIMZ_D));
        EXPECT_FALSE(schrank->FeatureExists(feat::BLENDE_OBEN_EINSTAND_SEITLICH_L_D));
        EXPECT_TRUE(GenlineKeys(schrank).empty());
    }
}

TEST_F(DaUtilFillers, TopFillerWithoutACeilingWithinReachIs80High) {
    struct Case {
        const char* what;
        // A ceiling 100 above lies beyond reach and counts the same as no ceiling.
        bool ceiling;  // 100 above, out of reach
    };
    for (const Case& c : {Case{"ceiling out of reach", true}, Case{"no ceiling", false}}) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        Calls calls;
        calls.left = false;
        calls.top = true;
        ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
        schrank->AddString(opt::FILLER_TOP, "BLO");
        if (c.ceiling) AddWall(-1000, -1000, 2300, 3000, 3000, 100);
        QzHost::Instance().RunObject(schrank);
        EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_TOP));
        // Out of reach the top filler gets the fixed height 80; no catalogue is needed for this.
        EXPECT_DOUBLE_EQ(schrank->F_GD(feat::BLENDE_OBEN_DIMZ_D, 0), 80);
        EXPECT_EQ(GenlineKeys(schrank), std::vector<std::string>{"BLO"});
    }
}

TEST_F(DaUtilFillers, TopFillerUnderATouchingCeilingOrEmptiedBuildsNothing) {
    Calls calls;
    calls.left = false;
    calls.top = true;
    ScriptedPiece* schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    schrank->AddString(opt::FILLER_TOP, "BLO");
    QzHost::Instance().RunObject(schrank);
    // Built once without a ceiling so the next run must remove the features.
    ASSERT_TRUE(schrank->FeatureExists(feat::BLENDE_OBEN_DIMZ_D));

    // A zero gap builds nothing but keeps the choice for when the ceiling moves away.
    AddWall(-1000, -1000, 2200, 3000, 3000, 100);  // the ceiling touches the top
    QzHost::Instance().RunObject(schrank);
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_TOP));
    EXPECT_FALSE(schrank->FeatureExists(feat::BLENDE_OBEN_DIMZ_D));
    EXPECT_FALSE(schrank->FeatureExists(feat::BLENDE_OBEN_EINSTAND_SEITLICH_L_D));
    EXPECT_TRUE(GenlineKeys(schrank).empty());
    EXPECT_EQ(schrank->GetStringLocal(opt::FILLER_TOP, ""), "BLO");

    pelvok_test::ResetHost();
    schrank = Wardrobe(cls::C_PO_DREHTUERENSCHRANK, calls);
    // An empty choice also keeps the option offered while building nothing.
    schrank->AddString(opt::FILLER_TOP, "");
    QzHost::Instance().RunObject(schrank);
    EXPECT_TRUE(schrank->IfIsKey(opt::FILLER_TOP));
    EXPECT_FALSE(schrank->FeatureExists(feat::BLENDE_OBEN_DIMZ_D));
    EXPECT_TRUE(GenlineKeys(schrank).empty());
}

// --- genline by key --------------------------------------------------------------------

TEST_F(DaUtilFillers, GenlineByKeyWritesItsInsetsBeforeAskingForTheGenline) {
    pelvok_test::TempCatalogue cat(FillerCatalogue());
    cat.Load();
    struct Case {
        const char* name;
        bool leftMs, rightMs;
        double middleSide;  // < 0: no feature
        double fillerLeft;  // 0: no feature
        double left, right;
    };
    // With a middle side the inset is minus half its thickness; without the thickness feature both
    // sides become 0; a filler inset overrides the left one unless it lies within tolerance of 0.
    const Case cases[] = {
        {"table insets", false, false, 19, 0, 5, 5},
        {"left at a middle side", true, false, 19, 0, -9.5, 5},
        {"both at middle sides", true, true, 25, 0, -12.5, -12.5},
        {"no middle-side thickness", true, true, -1, 0, 0, 0},
        {"filler inset wins", true, false, 19, -51, -51, 5},
        {"filler inset within tolerance", false, false, 19, 0.0009, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* piece = AddScriptedPiece(1);
        if (c.middleSide >= 0) piece->F_SD(keys::CTP_QZ_MITTELSEITE_DICKE_D, c.middleSide);
        if (c.fillerLeft != 0) piece->F_SD(feat::SOCKEL_EINSTAND_LINKS_D, c.fillerLeft);
        // Height 80 goes to DIMZ_D; the key suffix is appended to the key and the last argument is
        // passed through as extra.
        GetDaUtil()->ErzeugeGenlineByKey(piece, "Sockelplatte", 80, c.leftMs, c.rightMs, "GenlineGuidZusatz", "x");
        // Front and back insets come straight from the table rows.
        EXPECT_DOUBLE_EQ(piece->F_GD(feat::EINSTAND_VORNE_D, 0), 30);
        EXPECT_DOUBLE_EQ(piece->F_GD(feat::EINSTAND_HINTEN_D, 0), 10);
        EXPECT_DOUBLE_EQ(piece->F_GD(feat::EINSTAND_SEITLICH_L_D, 99), c.left);
        EXPECT_DOUBLE_EQ(piece->F_GD(feat::EINSTAND_SEITLICH_R_D, 99), c.right);
        EXPECT_DOUBLE_EQ(piece->F_GD(feat::DIMZ_D, 0), 80);
        const auto& requests = piece->GetGenLines()->Requests();
        ASSERT_EQ(requests.size(), 1u);
        // The genline key is the base key followed by the suffix.
        EXPECT_EQ(requests[0].key, "SockelplatteGenlineGuidZusatz");
        EXPECT_EQ(requests[0].extra, "x");
    }
}

// With no catalogue loaded there are no table rows for Kranz.
TEST_F(DaUtilFillers, GenlineByKeyWithoutTableRowsHasNoInsets) {
    CPO_QZ* piece = AddScriptedPiece(1);
    GetDaUtil()->ErzeugeGenlineByKey(piece, "Kranz", 40, false, false, "", "");
    // All four insets are still written, each as 0, before the request.
    for (const std::string* f : {&feat::EINSTAND_VORNE_D, &feat::EINSTAND_HINTEN_D, &feat::EINSTAND_SEITLICH_L_D,
                                 &feat::EINSTAND_SEITLICH_R_D}) {
        EXPECT_TRUE(piece->FeatureExists(*f)) << *f;
        EXPECT_DOUBLE_EQ(piece->F_GD(*f, 99), 0) << *f;
    }
    // An empty suffix leaves the key unchanged.
    EXPECT_EQ(GenlineKeys(piece), std::vector<std::string>{"Kranz"});
}
