// The fitting frame: context, incomplete contexts, the run frame, finishes and
// options, middle-side probes, construction values, the gap rule, the
// interior checks, articles and surcharges, and the front fittings' surface
// and front surcharge.
#include <functional>
#include <string>
#include <vector>

#include "objects/fittings/fitting_frame.h"
#include "tests/objects/fittings/fitting_scene.h"

namespace fitting = pelvok::fitting;
namespace cls = pelvok::cls;
namespace val = pelvok::val;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
using fitting_test::FittingScene;
using fitting_test::MODEL_NR;
using pelvok_test::HasConflict;

namespace {

// Two models, M1 and M2, both with DA_MODELL_NR_L 3000, so a scene can use either one.
const std::string kProgInfo =
    "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\npelvok;M2;DA_MODELL_NR_L;3000\n";
// M1 has no construction rows of its own; M2 has its thickness and gap.
const std::string kCtp =
    "manufacturer;model;entry;part;column;value\n"
    "pelvok;M2;Materialstaerke;;DIMX_D;16\n"
    "pelvok;M2;Luft;DX;DIMX_D;4\n"
    "pelvok;*;Griff_Schraeg;SonderabstandZurSchraege;DIMZ_D;12\n";
const std::string kArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;TC;;;;;*;L;;;;;;400;600;0;100;400;800;ART-L\n"
    "pelvok;M1;0;TC;Glas;;;;*;;;;;;;400;600;0;100;400;800;ART-GLAS\n";
// Gives article ART-L the finish 508. The surcharge test expects key MODEL_NR + 508 on the
// surcharge it builds.
const std::string kPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;ART-L;508\n";

using Files = std::map<std::string, std::string>;
// The fixture does not load these files. Tests that need the tables call
// LoadCatalogue(Catalogue()) themselves.
Files Catalogue() {
    return {{"prog_info.csv", kProgInfo},
            {"ctp.csv", kCtp},
            {"articles.csv", kArticles},
            {"property_keys.csv", kPropertyKeys}};
}

// A fitting whose body is the test's: it runs in the frame as a class would.
class ScriptedFitting : public C_MASTER_RV {
public:
    // A bit mask of the objects the frame must find before it enters the body.
    unsigned needs = fitting::NEEDS_ALL;
    // May stay empty; then a run only counts itself.
    std::function<void(ScriptedFitting&, const fitting::Context&)> body;
    // Counts how often the frame entered the body, so tests can tell a skipped body from one that
    // did nothing.
    int bodyRuns = 0;
    // The name passed here is the one an error report carries (see the exception test), and the
    // line goes with it.
    void Run() override {
        fitting::Run(*this, __LINE__, "ScriptedFitting::Run", needs, [&](const fitting::Context& c) {
            ++bodyRuns;
            if (body) body(*this, c);
        });
    }
};

class FittingFrameTest : public fitting_test::FittingTest {
protected:
    // Replaces the element of a fresh insert by a scripted fitting.
    static ScriptedFitting* Scripted(FittingScene& s, double x, double z, double w, double h,
                                     const std::string& typeCode = "TC", const std::string& hinge = "",
                                     bool front = true) {
        // A placeholder of class C_FI_KABELDURCHLASS is built first, as a front or an interior, so
        // that the scene makes an insert with the type code and hinge. The placeholder is then
        // deleted and the scripted fitting takes its place under the insert.
        CPO_QZ* placeholder = front ? s.Front(cls::C_FI_KABELDURCHLASS, x, z, w, h, typeCode, hinge)
                                    : s.Interior(cls::C_FI_KABELDURCHLASS, x, z, w, h, typeCode);
        CPO_QZ* insert = FittingScene::InsertOf(placeholder);
        QzHost::Instance().DeleteObject(placeholder);
        auto* f = new ScriptedFitting();
        // The class id C_FI_DREHTUER is what the contact box test expects to find on the contact
        // box.
        f->SetClassId(cls::C_FI_DREHTUER);
        EXPECT_TRUE(insert->AddLO(f, 1, 0));
        // Width and height come from the caller and depth from the insert, so a front fitting gets
        // the front depth.
        f->SetDim(w, insert->GetDimY(), h);
        return f;
    }
};

// ---------------------------------------------------------------------------
// Context

TEST_F(FittingFrameTest, ContextNamesCabinetFittingObjectInsertModelTypeCodeAndHinge) {
    struct Case {
        const char* typeCode;
        const char* hinge;  // as the insert holds it
        const char* expectedHinge;
    } cases[] = {{"TC", "R", "R"}, {"TC_GLAS", "L", "L"}, {"", "", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typeCode);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 0, 0, 500, 700, k.typeCode, k.hinge);
        fitting::Context seen;
        // The body copies the context, so the test can check it after the run.
        f->body = [&](ScriptedFitting&, const fitting::Context& c) { seen = c; };
        Run(f);
        EXPECT_EQ(seen.cabinet, s.piece);
        EXPECT_EQ(seen.fittingObject, s.frontFitting);
        EXPECT_EQ(seen.insertMaster, FittingScene::InsertOf(f));
        EXPECT_EQ(seen.model, "M1");
        EXPECT_EQ(seen.typeCode, k.typeCode);
        // The hinge passes through as the insert holds it, an empty text included. Compare the
        // next test, where the text is missing altogether.
        EXPECT_EQ(seen.defaultHinge, k.expectedHinge);
    }
}

TEST_F(FittingFrameTest, InsertMasterWithoutHingeTextGivesLeft) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    // Deleting the string removes the value itself, unlike the empty text above, and the context
    // then falls back to "L".
    FittingScene::InsertOf(f)->DelString(val::DEFAULT_HINGE);
    EXPECT_EQ(fitting::ReadContext(*f, fitting::NEEDS_INSERT_MASTER).defaultHinge, "L");
    // Objects not asked for are not looked up.
    const fitting::Context c = fitting::ReadContext(*f, fitting::NEEDS_INSERT_MASTER);
    EXPECT_EQ(c.cabinet, nullptr);
    EXPECT_EQ(c.fittingObject, nullptr);
}

// Cases: any needs that include the fitting object or the insert master skip the body. Needing
// only the cabinet, or nothing, lets it run, because the piece is the cabinet.
TEST_F(FittingFrameTest, BodyIsSkippedWhenAnObjectItNeedsIsMissing) {
    // A fitting hung straight under the piece: no fitting object, no insert.
    struct Case {
        unsigned needs;
        bool bodyRuns;
    } cases[] = {
        {fitting::NEEDS_ALL, false},
        {fitting::NEEDS_INSERT_MASTER, false},
        {fitting::NEEDS_FITTING_OBJECT, false},
        {fitting::NEEDS_CABINET, true},
        {0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.needs);
        pelvok_test::ResetHost();
        FittingScene s;
        auto* f = new ScriptedFitting();
        f->needs = k.needs;
        ASSERT_TRUE(s.piece->AddLO(f, 900, 0));
        // A child of an earlier run still runs (ChildRun ends every run).
        CPO_QZ* child = QzHost::Instance().PlaceObject(f, 5, 0, pelvok::kind::PLACEHOLDER, pelvok::names::GLOBAL);
        // The child is given a value before the run; it must still be at its slot afterwards,
        // whether or not the body ran.
        child->AddLong(4711, 1);
        f->body = [&](ScriptedFitting& self, const fitting::Context&) { self.RedBoxAddEntry("BODY"); };
        EXPECT_NO_THROW(Run(f));
        EXPECT_EQ(f->bodyRuns, k.bodyRuns ? 1 : 0);
        // The body leaves a conflict entry "BODY", so a conflict shows that the body ran.
        EXPECT_EQ(HasConflict(f, "BODY"), k.bodyRuns);
        EXPECT_EQ(f->GetChildAt(5, 0), child);
    }
}

// Run is called directly so that the rethrown exception reaches EXPECT_THROW. Exactly one error
// report is logged, under the name given to the frame, with a positive line.
TEST_F(FittingFrameTest, RunReportsAnExceptionUnderTheClassNameAndPassesItOn) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    f->body = [](ScriptedFitting&, const fitting::Context&) { throw std::runtime_error("broken"); };
    EXPECT_THROW(f->Run(), std::runtime_error);
    ASSERT_EQ(QzHost::Instance().Logs().errorReports.size(), 1u);
    EXPECT_EQ(QzHost::Instance().Logs().errorReports[0].name, "ScriptedFitting::Run");
    EXPECT_GT(QzHost::Instance().Logs().errorReports[0].line, 0);
}

TEST_F(FittingFrameTest, TraceLineOnlyWithTraceOn) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    // The first run, with trace off, sets the baseline count of trace lines.
    Run(f);
    const size_t before = QzHost::Instance().Logs().traceLines.size();
    QzHost::Instance().SetTrace(true);
    Run(f);
    // The fitting's own line and the base run's, when its body calls it: here only the frame's.
    ASSERT_EQ(QzHost::Instance().Logs().traceLines.size(), before + 1);
    // The single added line is the frame's; its value is negative.
    EXPECT_LT(QzHost::Instance().Logs().traceLines.back(), 0);
}

// ---------------------------------------------------------------------------
// Finishes, options and boxes

TEST_F(FittingFrameTest, FinishesAndOptionsAreKeysWithTheirChoice) {
    // OfferFinish returns the finish's key index, MODEL_NR + 508, and makes it a key. Finish reads
    // the piece's value until the fitting holds one of its own. WithdrawFinish removes only the
    // key, and the fitting's text stays.
    LoadCatalogue(Catalogue());
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    s.piece->AddString(MODEL_NR + 508, "Weiss", true);
    EXPECT_EQ(fitting::OfferFinish(*f, 508), MODEL_NR + 508);
    EXPECT_TRUE(f->IfIsKey(MODEL_NR + 508));
    EXPECT_EQ(fitting::Finish(*f, 508), "Weiss");  // inherited
    f->AddString(MODEL_NR + 508, "Eiche", true);
    EXPECT_EQ(fitting::Finish(*f, 508), "Eiche");  // its own wins
    fitting::WithdrawFinish(*f, 508);
    EXPECT_FALSE(f->IfIsKey(MODEL_NR + 508));
    EXPECT_EQ(f->GetStringLocal(MODEL_NR + 508, ""), "Eiche");  // the choice stays

    // An offered option becomes a key with one pick box for it. ChosenText stays empty until the
    // fitting object holds a choice, and then it returns that choice.
    fitting::OfferOption(*f, pelvok::opt::DOOR_HINGE);
    EXPECT_TRUE(f->IfIsKey(pelvok::opt::DOOR_HINGE));
    ASSERT_EQ(f->GetPickBoxes().size(), 1u);
    EXPECT_EQ(f->GetPickBoxes()[0].key, pelvok::opt::DOOR_HINGE);
    EXPECT_EQ(fitting::ChosenText(*f, pelvok::opt::DOOR_HINGE), "");
    s.frontFitting->AddString(pelvok::opt::DOOR_HINGE, "R", true);
    EXPECT_EQ(fitting::ChosenText(*f, pelvok::opt::DOOR_HINGE), "R");
}

// The body runs the base class first, then adds a contact box carrying the class id and a pick box
// with key 1 that spans the fitting's 500 x 700.
TEST_F(FittingFrameTest, ContactBoxCarriesTheClassIdAndPickBoxCoversTheFitting) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 100, 0, 500, 700);
    f->body = [](ScriptedFitting& self, const fitting::Context&) {
        self.C_MASTER_RV::Run();
        fitting::ContactBox(self);
        fitting::WholePickBox(self);
    };
    Run(f);
    ASSERT_EQ(f->GetContactBoxes().size(), 1u);
    EXPECT_EQ(f->GetContactBoxes()[0].id, cls::C_FI_DREHTUER);
    ASSERT_EQ(f->GetPickBoxes().size(), 1u);
    EXPECT_EQ(f->GetPickBoxes()[0].key, 1);
    EXPECT_DOUBLE_EQ(f->GetPickBoxes()[0].dx, 500);
    EXPECT_DOUBLE_EQ(f->GetPickBoxes()[0].dz, 700);
}

// ---------------------------------------------------------------------------
// Middle-side probes

TEST_F(FittingFrameTest, MiddleSideProbesLookWhereTheirRaysGo) {
    // The fitting spans x 250..750 of the front (depth 20) or of the interior.
    struct Case {
        const char* what;
        bool front;
        fitting::Rays rays;
        // Front cases: the boxes at 240.5 and 740.5 are 19 wide, so they straddle the edges at 250
        // and 750. Front rays find a side 25 behind the rear face at y 20 but not one 35 behind.
        // DREN rays find a side within 30 of the front face. Interior rays find sides 10 beside
        // the fitting but not a box that starts at 791.
        double boxX, boxY, boxDy;  // box 19 wide from boxX, in the piece's frame
        bool left, right;
    } cases[] = {
        {"front: side behind the left edge", true, fitting::Rays::Front, 240.5, 20, 580, true, false},
        {"front: side behind the right edge", true, fitting::Rays::Front, 740.5, 20, 580, false, true},
        {"front: side 25 behind the rear face", true, fitting::Rays::Front, 240.5, 45, 555, true, false},
        {"front: side 35 behind the rear face", true, fitting::Rays::Front, 240.5, 55, 545, false, false},
        {"front: side away from the edges", true, fitting::Rays::Front, 490.5, 20, 580, false, false},
        {"DREN: side within 30 of the front face", true, fitting::Rays::FrontDren, 240.5, 25, 575, true, false},
        {"DREN: side 35 behind the front face", true, fitting::Rays::FrontDren, 740.5, 35, 565, false, false},
        {"interior: side left of it", false, fitting::Rays::Interior, 221, 20, 580, true, false},
        {"interior: side right of it", false, fitting::Rays::Interior, 760, 20, 580, false, true},
        {"interior: side 40 away", false, fitting::Rays::Interior, 791, 20, 580, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 250, 0, 500, 2000, "TC", "", k.front);
        s.Box(cls::C_FI_MITTELSEITE, k.boxX, k.boxY, 0, 19, k.boxDy, 2000);
        // Another part's box at the same place is no middle side.
        s.Box(cls::C_FI_EINLEGEBODEN, 500 - k.boxX, k.boxY, 0, 19, k.boxDy, 2000);
        // The fitting starts at x 250 of the piece, so 500 - boxX puts the decoy on the opposite
        // side of its middle.
        const fitting::MiddleSides found = fitting::ProbeMiddleSides(*f, k.rays);
        EXPECT_EQ(found.left, k.left);
        EXPECT_EQ(found.right, k.right);
    }
}

// ---------------------------------------------------------------------------
// Construction values and the gap rule

TEST_F(FittingFrameTest, ConstructionValuesComeFromTheTableOrTheirDefaults) {
    // M1 has no rows of its own, so the defaults 19 and 3 apply; M2's rows give 16 and 4.
    LoadCatalogue(Catalogue());
    struct Case {
        const char* model;
        double thickness, gap;
    } cases[] = {{"M1", 19, 3}, {"M2", 16, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.model);
        pelvok_test::ResetHost();
        FittingScene s(k.model);
        ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
        EXPECT_DOUBLE_EQ(fitting::MaterialThickness(*f), k.thickness);
        EXPECT_DOUBLE_EQ(fitting::Gap(*f), k.gap);
        // A class with another default keeps it where the table has no row.
        EXPECT_DOUBLE_EQ(fitting::MaterialThickness(*f, 12.4), k.thickness == 19 ? 12.4 : k.thickness);
    }
}

TEST_F(FittingFrameTest, GapRuleByPlaceInTheAreaAndMiddleSides) {
    LoadCatalogue(Catalogue());
    // Area height 2000, gap 3; the handle "Griff_Schraeg" has a top distance of 12.
    struct Case {
        const char* what;
        double z, h;
        bool left, right;
        const char* handle;
        // Left and right gaps are half the gap, 1.5, or 0 beside a middle side. The bottom gap is
        // the full 3 only when lowest. The top gap is 12 only when highest and the handle has a
        // row, and "Griff_Schraeg" matches through the "*" model. A bottom or top within 0.001 of
        // the area's counts as lowest or highest; 0.0011 does not. For example, 1299.999 + 700
        // reaches the top at 1999.999.
        double leftGap, rightGap, bottomGap, topGap;
        bool lowest, highest;
    } cases[] = {
        {"alone in the area", 0, 2000, false, false, "Griff_Schraeg", 1.5, 1.5, 3, 12, true, true},
        {"middle of a stack", 500, 700, false, false, "Griff_Schraeg", 1.5, 1.5, 0, 0, false, false},
        {"lowest", 0, 700, true, false, "Griff_Schraeg", 0, 1.5, 3, 0, true, false},
        {"highest, handle without a row", 1300, 700, false, true, "Griff_Gerade", 1.5, 0, 0, 0, false, true},
        {"highest", 1300, 700, true, true, "Griff_Schraeg", 0, 0, 0, 12, false, true},
        {"bottom 0.001 above the area's", 0.001, 700, false, false, "", 1.5, 1.5, 3, 0, true, false},
        {"bottom 0.0011 above the area's", 0.0011, 700, false, false, "", 1.5, 1.5, 0, 0, false, false},
        {"top 0.001 below the area's", 1299.999, 700, false, false, "Griff_Schraeg", 1.5, 1.5, 0, 12, false, true},
        {"top 0.0011 below the area's", 1299.9989, 700, false, false, "Griff_Schraeg", 1.5, 1.5, 0, 0, false,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 0, k.z, 500, k.h);
        const fitting::Context c = fitting::ReadContext(*f, fitting::NEEDS_ALL);
        const fitting::Gaps g = fitting::GapRule(*f, c, {k.left, k.right}, fitting::Gap(*f), k.handle);
        EXPECT_DOUBLE_EQ(g.left, k.leftGap);
        EXPECT_DOUBLE_EQ(g.right, k.rightGap);
        EXPECT_DOUBLE_EQ(g.bottom, k.bottomGap);
        EXPECT_DOUBLE_EQ(g.top, k.topGap);
        EXPECT_EQ(g.lowest, k.lowest);
        EXPECT_EQ(g.highest, k.highest);

        // For the fitting alone in the area: width 500 - 1.5 - 1.5 = 497, height 2000 - 3 - 3 - 12
        // = 1982, and z 1.5 + 3 = 4.5.
        const fitting::Leaf leaf = fitting::LeafWithin(*f, g, 3);
        EXPECT_DOUBLE_EQ(leaf.width, 500 - k.leftGap - k.rightGap);
        EXPECT_DOUBLE_EQ(leaf.height, k.h - 3 - k.bottomGap - k.topGap);
        EXPECT_DOUBLE_EQ(leaf.depth, FittingScene::FRONT_DEPTH);
        EXPECT_DOUBLE_EQ(leaf.x, k.leftGap);
        EXPECT_DOUBLE_EQ(leaf.y, 0);
        EXPECT_DOUBLE_EQ(leaf.z, 1.5 + k.bottomGap);
    }
}

TEST_F(FittingFrameTest, LowestTestWithAWiderToleranceForTheGroove) {
    FittingScene s;
    // The bottom at 4 is outside the default tolerance but within 5.
    ScriptedFitting* f = Scripted(s, 0, 4, 500, 700);
    const fitting::Context c = fitting::ReadContext(*f, fitting::NEEDS_ALL);
    EXPECT_FALSE(fitting::LowestInArea(c));
    EXPECT_TRUE(fitting::LowestInArea(c, 5));
    // Without the objects nothing counts as lowest or highest.
    EXPECT_FALSE(fitting::LowestInArea(fitting::Context{}));
    EXPECT_FALSE(fitting::HighestInArea(fitting::Context{}));
}

TEST_F(FittingFrameTest, PlaceSizesAndPlacesAChildAsTheLeaf) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    CPO_QZ* child = QzHost::Instance().PlaceObject(f, 1, 1, pelvok::kind::PLACEHOLDER, pelvok::names::GLOBAL);
    // The fields are, in order: width, depth, height, x, y and z.
    fitting::Place(*child, {480, 20, 690, 10, 2, 3});
    EXPECT_DOUBLE_EQ(child->GetDimX(), 480);
    EXPECT_DOUBLE_EQ(child->GetDimY(), 20);
    EXPECT_DOUBLE_EQ(child->GetDimZ(), 690);
    EXPECT_DOUBLE_EQ(child->GetPosX(), 10);
    EXPECT_DOUBLE_EQ(child->GetPosY(), 2);
    EXPECT_DOUBLE_EQ(child->GetPosZ(), 3);
}

// ---------------------------------------------------------------------------
// Interior checks

TEST_F(FittingFrameTest, FrontInFrontFindsOnlyTheNamedFrontsWithinReach) {
    struct Case {
        const char* what;
        long boxClass;
        // The interior fitting stands at x 250, z 500, 500 x 300. A front box in reach is found
        // only when its class is in the filter; moved 30 to the front, it is out of reach.
        double boxY;  // the front box's rear face is at this y of the piece, 20 deep
        std::vector<long> filter;
        bool found;
    } cases[] = {
        {"door just in front", cls::C_FI_DREHTUER, 0, {cls::C_FI_DREHTUER, cls::C_FI_KLAPPE}, true},
        {"flap just in front", cls::C_FI_KLAPPE, 0, {cls::C_FI_DREHTUER, cls::C_FI_KLAPPE}, true},
        {"drawer not asked for", cls::C_FI_SCHUBKASTEN, 0, {cls::C_FI_DREHTUER, cls::C_FI_KLAPPE}, false},
        {"door 30 further to the front", cls::C_FI_DREHTUER, -30, {cls::C_FI_DREHTUER}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 250, 500, 500, 300, "TC", "", false);
        s.Box(k.boxClass, 250, k.boxY, 500, 500, 20, 300);
        EXPECT_EQ(fitting::FrontInFront(*f, k.filter) != nullptr, k.found);
    }
}

TEST_F(FittingFrameTest, SwitchedOffBehindADrawerOnly) {
    struct Case {
        long front;
        bool off;
    } cases[] = {{cls::C_FI_SCHUBKASTEN, true}, {cls::C_FI_SCHUBKASTEN_DREN, true}, {cls::C_FI_KLAPPE, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.front);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 250, 500, 500, 300, "TC", "", false);
        s.Box(k.front, 250, 0, 500, 500, 20, 300);
        EXPECT_EQ(fitting::SwitchedOff(*f), k.off);
    }
}

TEST_F(FittingFrameTest, InteriorShorteningReportsOnlyAboveZero) {
    struct Case {
        bool compartment;
        double shortening;
        bool conflict;
    } cases[] = {{true, 40, true}, {true, 0, false}, {false, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shortening);
        pelvok_test::ResetHost();
        FittingScene s;
        ScriptedFitting* f = Scripted(s, 250, 500, 500, 300, "TC", "", false);
        if (k.compartment) {
            // The compartment the fitting stands in tells how much its area is shortened.
            CPO_QZ* compartment = s.Box(cls::C_RV_FACHBEREICH, 0, 0, 0, 1000, 600, 2000);
            compartment->F_SD(pelvok::feat::INNENBEREICH_KUERZUNG_D, k.shortening);
        }
        EXPECT_DOUBLE_EQ(fitting::InteriorShortening(*f, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH), k.shortening);
        EXPECT_EQ(HasConflict(f, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH), k.conflict);
    }
}

// ---------------------------------------------------------------------------
// Articles and surcharges

TEST_F(FittingFrameTest, ArticleQueryPassesTypeCodeSecondTextAndHinge) {
    LoadCatalogue(Catalogue());
    struct Case {
        const char* search;
        const char* search2;
        const char* hinge;
        double width;
        const char* article;
    } cases[] = {
        {"TC", "", "L", 500, "ART-L"},  {"TC", "", "R", 500, ""},       {"TC", "Glas", "", 500, "ART-GLAS"},
        {"TC", "", "L", 601, ""},       {"XX", "", "L", 500, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.search) + k.search2 + k.hinge);
        // The query holds model, width, depth, height, search text, second text and hinge. Hinge R
        // matches no row. "Glas" with no hinge matches the row with an empty t6. Width 601 is
        // above wmax 600, and XX matches no search text.
        EXPECT_EQ(fitting::FindArticle({"M1", k.width, 20, 700, k.search, k.search2, k.hinge}), k.article);
    }
}

TEST_F(FittingFrameTest, SurchargeCarriesTheOrderedSizeAndPropertyKeys) {
    LoadCatalogue(Catalogue());
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    CPO_QZ* made = nullptr;
    f->body = [&](ScriptedFitting& self, const fitting::Context&) {
        self.C_MASTER_RV::Run();
        // The surcharge goes to slot (7848, 211) with the ordered sizes 497 x 20 x 694 and plain
        // property keys.
        made = fitting::ArticleSurcharge(self, "ART-L", {7848, 211, 497, 20, 694, fitting::PropertyKeys::Plain, 0});
    };
    Run(f);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, f->GetChildAt(7848, 211));
    EXPECT_EQ(made->GetClassId(), pelvok::kind::SURCHARGE);
    EXPECT_EQ(made->GetStringTemp(val::TMP_ARTICLE, ""), "ART-L");
    EXPECT_DOUBLE_EQ(made->GetDoubleTemp(val::TMP_DIM_X, 0), 497);
    EXPECT_DOUBLE_EQ(made->GetDoubleTemp(val::TMP_DIM_Y, 0), 20);
    EXPECT_DOUBLE_EQ(made->GetDoubleTemp(val::TMP_DIM_Z, 0), 694);
    EXPECT_TRUE(made->IfIsKey(MODEL_NR + 508));  // the article's property key
    // A second run must rebuild the surcharge identically.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(f); }), "");
}

TEST_F(FittingFrameTest, NoArticleNoSurchargeAndTheNamedConflict) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    // With no article the plain call builds nothing and adds no conflict. The "OrConflict" variant
    // adds the named conflict instead.
    EXPECT_EQ(fitting::ArticleSurcharge(*f, "", {7848, 211}), nullptr);
    EXPECT_FALSE(HasConflict(f, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(fitting::ArticleSurchargeOrConflict(*f, "", {7848, 211}, keys::ARTIKELNICHTGEFUNDEN), nullptr);
    EXPECT_TRUE(HasConflict(f, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(f->GetChildAt(7848, 211), nullptr);
}

TEST_F(FittingFrameTest, FrontSurchargeGuidFollowsTheArticle) {
    LoadCatalogue(Catalogue());
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    // The body captures the article by reference, so clearing it changes what the next run asks
    // for.
    std::string article = "ART-L";
    f->body = [&](ScriptedFitting& self, const fitting::Context&) {
        self.C_MASTER_RV::Run();
        if (CPO_QZ* sc = fitting::FrontSurcharge(self, article, {7848, 211, 497, 20, 694}))
            fitting::TipOnOrderText(*sc, "Griff_TipOn");
    };
    Run(f);
    CPO_QZ* surcharge = f->GetChildAt(7848, 211);
    ASSERT_NE(surcharge, nullptr);
    // The front's feature holds the surcharge's GUID. The TipOn handle adds exactly one order
    // text.
    EXPECT_EQ(f->F_GS(pelvok::feat::FRONTAUFPREISGUID, ""), surcharge->GetGUID());
    ASSERT_EQ(surcharge->GetOrderTexts().size(), 1u);
    EXPECT_EQ(surcharge->GetOrderTexts()[0], "Griffvariante: grifflos mit TipOn");

    // The article goes: the surcharge is swept and nothing links to it any more.
    article.clear();
    Run(f);
    EXPECT_EQ(f->GetChildAt(7848, 211), nullptr);
    EXPECT_FALSE(f->FeatureExists(pelvok::feat::FRONTAUFPREISGUID));
}

TEST_F(FittingFrameTest, TipOnTextOnlyForTheTipOnHandle) {
    FittingScene s;
    CPO_QZ* surcharge = QzHost::Instance().PlaceObject(s.piece, 3, 0, pelvok::kind::SURCHARGE, pelvok::names::GLOBAL);
    // Any other handle, including an empty one, adds no text.
    fitting::TipOnOrderText(*surcharge, "Griff_Nut");
    fitting::TipOnOrderText(*surcharge, "");
    EXPECT_TRUE(surcharge->GetOrderTexts().empty());
}

// ---------------------------------------------------------------------------
// Front fittings

TEST_F(FittingFrameTest, FrontFittingMarks) {
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    // The same two marks that the DREN door's constructor sets.
    fitting::MarkFrontFitting(*f, pelvok::names::FRONT_KLAPPE);
    EXPECT_EQ(f->GetStringLocal(val::FRONT_KIND, ""), "KLAPPE");
    EXPECT_TRUE(f->IfIsKey(mark::FRONT_FITTING));
}

TEST_F(FittingFrameTest, SurfaceOfAPickerColourIsItsMattTwinAndGoesWithIt) {
    LoadCatalogue(Catalogue());
    FittingScene s;
    ScriptedFitting* f = Scripted(s, 0, 0, 500, 700);
    const long surfaceIndex = MODEL_NR + 520;
    // The piece's surface is inherited wherever the fitting sets no surface of its own.
    s.piece->AddString(surfaceIndex, "Seidenmatt", true);

    // The picker colour "RAL_9010_HG" is given its matt twin, which is stored on the fitting
    // itself at MODEL_NR + 520.
    EXPECT_EQ(fitting::SettleSurface(*f, "RAL_9010_HG"), "RAL_9010_MATT");
    EXPECT_EQ(f->GetStringLocal(surfaceIndex, ""), "RAL_9010_MATT");
    // The same fitting now holds a plain colour of its own: the surface it
    // derived from the picker colour must not outlive it.
    f->AddString(MODEL_NR + 508, "Weiss", true);
    EXPECT_EQ(fitting::SettleSurface(*f, "Weiss"), "Seidenmatt");
    EXPECT_FALSE(f->ExistsStringLocal(surfaceIndex));
    // An inherited plain colour likewise.
    f->AddString(surfaceIndex, "RAL_1_MATT", true);
    f->DelString(MODEL_NR + 508);
    EXPECT_EQ(fitting::SettleSurface(*f, "Grau"), "Seidenmatt");
    EXPECT_FALSE(f->ExistsStringLocal(surfaceIndex));
}

}  // namespace
