// Front display codes, handle-groove variant and option, and the front colour
// surcharge of CDaUtil.
#include <algorithm>
#include <map>
#include <string>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace cls = pelvok::cls;
namespace kind = pelvok::kind;
namespace feat = pelvok::feat;
namespace names = pelvok::names;
namespace opt = pelvok::opt;

namespace {

// A carcase 1000 x 600 x 2000 with a front fitting (depth 20) and an interior
// fitting behind it, built as the host's scene holds them. Neighbours are
// found through contact boxes; the scene's fixed boxes stand in for the boxes
// the fronts and middle sides register in their runs.
class FrontScene {
public:
    // The carcase piece, 1000 x 600 x 2000 with model M1, under which the constructor places both
    // areas; it must exist before AddFitting runs, because each area is placed under it.
    ScriptedPiece* piece = nullptr;
    // The front fitting spans y 0 to 20, so its depth of 20 ends where the interior fitting
    // begins.
    CPO_QZ* front = nullptr;
    // The interior fitting spans y 20 to 600 (depth 580), so a middle side in it sits directly
    // behind the fronts.
    CPO_QZ* inner = nullptr;

    FrontScene() {
        piece = AddScriptedPiece(1, "M1", 1000, 600, 2000);
        front = AddFitting(10, names::FITTING_KORPUS_FRONT, 0, 20);
        inner = AddFitting(20, names::FITTING_KORPUS_INNEN, 20, 580);
    }
    // Places an area at main index areaMain under the piece and a root fitting at index 1 inside
    // it. Only the area gets a position; the fitting gets just the size, so the y of the fitting
    // comes from its area. The assembly name and fitting role set on the fitting tell the host
    // what kind of fitting it is.
    CPO_QZ* AddFitting(long areaMain, const std::string& fittingKind, double y, double depth) {
        CPO_QZ* area = QzHost::Instance().PlaceObject(piece, areaMain, 0, kind::PLACEHOLDER, names::GLOBAL);
        area->SetPos(0, y, 0);
        area->SetDim(1000, depth, 2000);
        CPO_QZ* fitting = QzHost::Instance().PlaceObject(area, 1, 0, kind::FITTING, names::GLOBAL);
        fitting->AddString(val::ASSEMBLY_NAME, fittingKind, true);
        fitting->AddLong(val::FITTING_ROLE, pelvok::fitting_role::FITTING, true);
        fitting->SetDim(1000, depth, 2000);
        return fitting;
    }
    // An element in the front fitting whose contact box carries its class id.
    CPO_QZ* Front(long classId, double x, double z, double w, double h, bool withBox = true) {
        // An element whose insert fails is recorded as a test failure by EXPECT_NE, and the test
        // goes on.
        CPO_QZ* e = QzHost::Instance().InsertFittingElement(front, classId, x, z, w, h, "", "");
        EXPECT_NE(e, nullptr);
        // With withBox false the element exists but has no contact box. Neighbour searches that
        // work through boxes cannot see it, which the stacked-groove case "lower front without a
        // box" relies on.
        if (withBox) Box(e, classId);
        return e;
    }
    // A middle side of thickness 19 centred on x in the interior fitting.
    CPO_QZ* MiddleSide(double x, long boxId = cls::C_FI_MITTELSEITE) {
        // x - 9.5 centres the 19-wide side on x. For x 250 it spans 240.5 to 259.5 and straddles
        // the door's left edge.
        CPO_QZ* e = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, x - 9.5, 0, 19, 2000, "", "");
        EXPECT_NE(e, nullptr);
        // boxId may differ from the element's class. A case can then register a C_FI_EINLEGEBODEN
        // box in the same place, to show that only middle-side boxes change the code.
        Box(e, boxId);
        return e;
    }
    // The box takes the element's own dimensions, so it covers exactly the element; its id is the
    // class the neighbour searches filter on.
    static void Box(CPO_QZ* o, long id) {
        QzContactBox b;
        b.id = id;
        b.dx = o->GetDimX();
        b.dy = o->GetDimY();
        b.dz = o->GetDimZ();
        QzHost::Instance().AddFixedBox(o, b);
    }
    // The fitting master insert of an element, which the display-code calls take as their second
    // argument.
    static CPO_QZ* Area(CPO_QZ* e) { return GetRvTools()->GetFittingMasterInsertPointer(e); }
};

class DaUtilFronts : public DaUtilTest {};

// ---------------------------------------------------------------------------
// Side display codes

struct CodeCase {
    const char* what;
    // Vertical start and height of the door inside the 2000-high fitting.
    double z, h;
    double middleSideAt;  // 0: none
    long middleSideBox;
    // The expected result for C_FI_DREHTUER; dren is the expected result for C_FI_DREHTUER_DREN.
    const char* code;
    const char* dren;
};

TEST_F(DaUtilFronts, SideDisplayCodesByNeighbourSituation) {
    // The door spans x 250 to 750.
    const CodeCase cases[] = {
        {"filling the area", 0, 2000, 0, cls::C_FI_MITTELSEITE, "_LSRSOSUS", "_LAOARAUA"},
        {"from the bottom, not to the top", 0, 1000, 0, cls::C_FI_MITTELSEITE, "_LSRSOGUS", "_LAOIRAUA"},
        {"to the top, not from the bottom", 1000, 1000, 0, cls::C_FI_MITTELSEITE, "_LSRSOSUG", "_LAOARAUI"},
        {"between", 500, 1000, 0, cls::C_FI_MITTELSEITE, "_LSRSOGUG", "_LAOIRAUI"},
        {"middle side behind the left edge", 0, 2000, 250, cls::C_FI_MITTELSEITE, "_LGRSOSUS", "_LIOARAUA"},
        {"middle side behind the right edge", 0, 2000, 750, cls::C_FI_MITTELSEITE, "_LSRGOSUS", "_LAOARIUA"},
        {"other part behind the left edge", 0, 2000, 250, cls::C_FI_EINLEGEBODEN, "_LSRSOSUS", "_LAOARAUA"},
        {"middle side away from the edges", 0, 2000, 500, cls::C_FI_MITTELSEITE, "_LSRSOSUS", "_LAOARAUA"},
    };
    // Each case is run once for each of the two door classes, in a fresh scene each time.
    for (const CodeCase& k : cases) {
        SCOPED_TRACE(k.what);
        for (long classId : {cls::C_FI_DREHTUER, cls::C_FI_DREHTUER_DREN}) {
            // Reset before every scene, or doors from earlier rounds would stay in the fitting and
            // act as neighbours.
            pelvok_test::ResetHost();
            FrontScene s;
            // A middle side is added only for a positive position; 250 and 750 put it on a door
            // edge, 500 puts it behind the middle of the door.
            if (k.middleSideAt > 0) s.MiddleSide(k.middleSideAt, k.middleSideBox);
            CPO_QZ* door = s.Front(classId, 250, k.z, 500, k.h);
            // The two classes are asked through different methods and compared with different
            // expected codes.
            if (classId == cls::C_FI_DREHTUER)
                EXPECT_EQ(GetDaUtil()->ErmittlungFrontSeitenDarstellungsCode(door, FrontScene::Area(door)), k.code);
            else
                EXPECT_EQ(GetDaUtil()->ErmittlungFrontSeitenDarstellungsCodeDren(door, FrontScene::Area(door)),
                          k.dren);
        }
    }
}

// Three fronts stacked without gaps: the lower drawer at z 300 to 500, the upper drawer at 500 to
// 700, and the door at 700 to 1000.
TEST_F(DaUtilFronts, DrenDrawersDirectlyAboveOrBelowMeetEachOther) {
    FrontScene s;
    CPO_QZ* lower = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 300, 1000, 200);
    CPO_QZ* upper = s.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 500, 1000, 200);
    CPO_QZ* door = s.Front(cls::C_FI_DREHTUER_DREN, 0, 700, 1000, 300);
    CDaUtil* u = GetDaUtil();
    // Neither drawer is flush with the fitting; the one touching the other still meets it.
    EXPECT_EQ(u->ErmittlungFrontSeitenDarstellungsCodeDren(upper, FrontScene::Area(upper)), "_LAOIRAUG");
    // The lower drawer gets a different code from the upper one, because its contact with a drawer
    // is above it rather than below.
    EXPECT_EQ(u->ErmittlungFrontSeitenDarstellungsCodeDren(lower, FrontScene::Area(lower)), "_LAOGRAUI");
    // Only drawers look for drawers.
    EXPECT_EQ(u->ErmittlungFrontSeitenDarstellungsCodeDren(door, FrontScene::Area(door)), "_LAOIRAUI");

    // A drawer 20 below is not directly below.
    pelvok_test::ResetHost();
    FrontScene t;
    // This drawer ends at 300 + 180 = 480, 20 short of the next drawer at 500. The drawer above
    // therefore gets the same code as a front with nothing against it.
    t.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 300, 1000, 180);
    CPO_QZ* apart = t.Front(cls::C_FI_SCHUBKASTEN_DREN, 0, 500, 1000, 200);
    EXPECT_EQ(u->ErmittlungFrontSeitenDarstellungsCodeDren(apart, FrontScene::Area(apart)), "_LAOIRAUI");
}

// ---------------------------------------------------------------------------
// Handle-groove variant

TEST_F(DaUtilFronts, LateralGroovesMeetOnlyWithTheSameHinge) {
    // Two full-height doors side by side: a at x 0 to 500 and b at x 500 to 1000. Only a's groove
    // and both hinges vary from case to case.
    struct Case {
        const char* what;
        const char* leftHinge;
        const char* rightHinge;
        const char* leftGroove;
        const char* expectLeft;
        const char* expectRight;
    } cases[] = {
        {"both hinged left", "L", "L", "seitlich", "", "_klein"},
        {"both hinged right", "R", "R", "seitlich", "_klein", ""},
        {"different hinges", "R", "L", "seitlich", "", ""},
        {"neighbour's groove on top", "L", "L", "oben", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FrontScene s;
        CPO_QZ* a = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000);
        CPO_QZ* b = s.Front(cls::C_FI_DREHTUER, 500, 0, 500, 2000);
        // The features are written onto both fronts because the probe reads the neighbour's groove
        // and hinge from its features. The probed front's own groove and hinge come from the call
        // arguments.
        a->F_SS(feat::GRIFF_NUT_POSITION_S, k.leftGroove);
        a->F_SS(feat::FI_FRONT_ANSCHLAG_S, k.leftHinge);
        b->F_SS(feat::GRIFF_NUT_POSITION_S, names::GRIFF_NUT_SEITLICH);
        b->F_SS(feat::FI_FRONT_ANSCHLAG_S, k.rightHinge);
        // With both hinges L only the right door (b) gets "_klein"; with both R only the left door
        // (a) does. Mixed hinges, or a neighbour whose groove is not lateral, give "" on both
        // sides.
        EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(a, k.leftGroove, k.leftHinge), k.expectLeft);
        EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, names::GRIFF_NUT_SEITLICH, k.rightHinge),
                  k.expectRight);
    }
}

TEST_F(DaUtilFronts, StackedGroovesMeetWhenTheyFaceEachOther) {
    // The lower front fills z 0 to 200 and the upper drawer fills 200 to 400, so the two touch.
    struct Case {
        const char* what;
        long lowerClass;
        bool lowerBox;
        const char* lowerGroove;
        const char* upperGroove;
        const char* expectUpper;
        const char* expectLower;
    } cases[] = {
        {"unten above oben", cls::C_FI_SCHUBKASTEN, true, "oben", "unten", "_klein", "_klein"},
        {"unten above unten", cls::C_FI_SCHUBKASTEN, true, "unten", "unten", "", ""},
        {"oben above oben", cls::C_FI_SCHUBKASTEN, true, "oben", "oben", "", ""},
        {"unten above a flap with oben", cls::C_FI_KLAPPE, true, "oben", "unten", "_klein", "_klein"},
        {"lower front without a box", cls::C_FI_SCHUBKASTEN, false, "oben", "unten", "", ""},
        {"lower part of another class", cls::C_FI_EINLEGEBODEN, true, "oben", "unten", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FrontScene s;
        CPO_QZ* lower = s.Front(k.lowerClass, 0, 0, 1000, 200, k.lowerBox);
        CPO_QZ* upper = s.Front(cls::C_FI_SCHUBKASTEN, 0, 200, 1000, 200);
        lower->F_SS(feat::GRIFF_NUT_POSITION_S, k.lowerGroove);
        upper->F_SS(feat::GRIFF_NUT_POSITION_S, k.upperGroove);
        EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(upper, k.upperGroove, ""), k.expectUpper);
        // The lower front is probed only when it is a front that has a box; in the other cases it
        // is not probed.
        if (k.lowerBox && k.lowerClass != cls::C_FI_EINLEGEBODEN) {
            EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(lower, k.lowerGroove, ""), k.expectLower);
        }
    }
}

TEST_F(DaUtilFronts, OtherPositionsOrHingesGiveThePlainGroove) {
    // Both doors are set up with a lateral groove and hinge L, so b first yields "_klein" as a
    // baseline.
    FrontScene s;
    CPO_QZ* a = s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000);
    CPO_QZ* b = s.Front(cls::C_FI_DREHTUER, 500, 0, 500, 2000);
    for (CPO_QZ* f : {a, b}) {
        f->F_SS(feat::GRIFF_NUT_POSITION_S, names::GRIFF_NUT_SEITLICH);
        f->F_SS(feat::FI_FRONT_ANSCHLAG_S, "L");
    }
    ASSERT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "seitlich", "L"), "_klein");
    // Only the call arguments change here, while b's stored features stay the same. Another hinge,
    // an empty hinge, "Seitlich" with a capital (so the comparison is case-sensitive) or another
    // position all give "".
    EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "seitlich", "D"), "");
    EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "seitlich", ""), "");
    EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "Seitlich", "L"), "");
    EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "mitte", "L"), "");
    // The probe leaves the filter on the three front classes.
    const auto& filter = GetQzMc()->TouchInfoGetFilter();
    for (long id : {cls::C_FI_DREHTUER, cls::C_FI_KLAPPE, cls::C_FI_SCHUBKASTEN})
        EXPECT_NE(std::find(filter.begin(), filter.end(), id), filter.end());
}

TEST_F(DaUtilFronts, MissingFeaturesOnTheNeighbourReadAsEmpty) {
    // This neighbour has no groove or hinge features; they read as empty strings, so nothing
    // matches and b gets "".
    FrontScene s;
    s.Front(cls::C_FI_DREHTUER, 0, 0, 500, 2000);
    CPO_QZ* b = s.Front(cls::C_FI_DREHTUER, 500, 0, 500, 2000);
    EXPECT_EQ(GetDaUtil()->ErmittlungGriffNutVariante(b, "seitlich", "L"), "");
}

// ---------------------------------------------------------------------------
// Handle-groove option

bool HasPickBox(const CPO_QZ* o, long key) {
    for (const auto& b : o->GetPickBoxes())
        if (b.key == key) return true;
    return false;
}

TEST_F(DaUtilFronts, GrooveOptionIsOfferedReadAndWithdrawn) {
    struct Case {
        const char* what;
        bool first, second;
        const char* own;      // the front's own choice ("" = none)
        const char* inherited;
        const char* result;
    } cases[] = {
        {"no option", false, false, "", "", "oben"},
        {"no option ignores a choice", false, false, "unten", "", "oben"},
        {"first, nothing chosen", true, false, "", "", "oben"},
        {"first, chosen", true, false, "unten", "", "unten"},
        {"second, chosen on the area", false, true, "", "seitlich", "seitlich"},
        {"both, own choice wins", true, true, "unten", "seitlich", "unten"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        FrontScene s;
        CPO_QZ* door = s.Front(cls::C_FI_DREHTUER, 0, 0, 1000, 2000);
        // *k.own is false for an empty string, so an empty case stores no choice at all.
        if (*k.own) door->AddString(val::HANDLE_GROOVE_POSITION, k.own, true);
        if (*k.inherited) FrontScene::Area(door)->AddString(val::HANDLE_GROOVE_POSITION, k.inherited, true);
        EXPECT_EQ(GetDaUtil()->UebertragungGriffNutPosition(door, k.first, k.second), k.result);
        // Each offered option shows up twice, as a key on the door and as a pick box; both checks
        // must match the flags.
        EXPECT_EQ(door->IfIsKey(opt::HANDLE_GROOVE_1), k.first);
        EXPECT_EQ(door->IfIsKey(opt::HANDLE_GROOVE_2), k.second);
        EXPECT_EQ(HasPickBox(door, opt::HANDLE_GROOVE_1), k.first);
        EXPECT_EQ(HasPickBox(door, opt::HANDLE_GROOVE_2), k.second);
        // The user's choice is never deleted by the offer.
        EXPECT_EQ(door->ExistsStringLocal(val::HANDLE_GROOVE_POSITION), *k.own != '\0');
    }
}

// The drawer sits at z 300 to 500, so it is not at the bottom of its area; the test offers option
// 2 to it.
TEST_F(DaUtilFronts, WithdrawnGrooveOptionTakesItsKeysButKeepsTheChoice) {
    FrontScene s;
    CPO_QZ* drawer = s.Front(cls::C_FI_SCHUBKASTEN, 0, 300, 1000, 200);
    // Nothing is chosen yet, so the offer returns the default "oben".
    ASSERT_EQ(GetDaUtil()->UebertragungGriffNutPosition(drawer, false, true), "oben");
    drawer->AddString(val::HANDLE_GROOVE_POSITION, "unten", true);
    // With "unten" stored on the drawer, the same offer returns the stored choice.
    EXPECT_EQ(GetDaUtil()->UebertragungGriffNutPosition(drawer, false, true), "unten");
    EXPECT_TRUE(drawer->IfIsKey(opt::HANDLE_GROOVE_2));

    // The drawer moves down to the bottom of its area: the option goes.
    EXPECT_EQ(GetDaUtil()->UebertragungGriffNutPosition(drawer, false, false), "oben");
    EXPECT_FALSE(drawer->IfIsKey(opt::HANDLE_GROOVE_1));
    EXPECT_FALSE(drawer->IfIsKey(opt::HANDLE_GROOVE_2));
    EXPECT_TRUE(drawer->ExistsStringLocal(val::HANDLE_GROOVE_POSITION));
    // Offered again, the stored choice counts again.
    EXPECT_EQ(GetDaUtil()->UebertragungGriffNutPosition(drawer, false, true), "unten");
}

// ---------------------------------------------------------------------------
// Front colour surcharge

constexpr long FINISH = 508;
// Main and sub index under which the surcharge child is expected. A non-zero offset moves both:
// with offset 2 the child is at 8450, 4414.
constexpr long SURCHARGE_MAIN = 8448, SURCHARGE_SUB = 4412;

// families maps Lack_weiss to family Lack and Eiche to family Furnier. ctp gives family Lack the
// group FG1 in column FARBGRUPPE_FRONTAUFPREISE_S. articles lists FA-900 for model M1 and group
// FG1 with wmin 0 and wmax 900. Eiche's family has no ctp row, so it has no group.
const std::map<std::string, std::string> kColourCatalogue = {
    {"families.csv",
     "manufacturer;model;finish;text;family\n"
     "pelvok;*;*;Lack_weiss;Lack\n"
     "pelvok;*;*;Eiche;Furnier\n"},
    {"ctp.csv",
     "manufacturer;model;entry;part;column;value\n"
     "pelvok;*;Lack;;FARBGRUPPE_FRONTAUFPREISE_S;FG1\n"},
    {"articles.csv",
     "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
     "pelvok;M1;0;FG1;;;;;*;;;;;;;0;900;*;*;*;*;FA-900\n"},
};

// A surcharge test runs a 600 x 20 x 700 piece of model M1 with finish Lack_weiss, and checks what
// the surcharge call leaves under it.
class DaUtilFrontColour : public DaUtilFronts {
protected:
    void SetUp() override {
        // The base fixture's setup runs first; the catalogue is loaded before the pieces are
        // created.
        DaUtilFronts::SetUp();
        cat.Load();
        // object carries the finish under the key FINISH; the GUID of owner is what the surcharge
        // is expected to record.
        object = AddScriptedPiece(1, "M1", 600, 20, 700);
        owner = AddScriptedPiece(2);
        object->AddString(FINISH, "Lack_weiss", true);
        // Every run of the object calls the surcharge method with the fixture's current width and
        // offset, so a test can change these between runs.
        object->body = [this](CPO_QZ& self) {
            GetDaUtil()->ErmittlungFrontAufpreisFarbe(&self, owner, FINISH, width, offset);
        };
    }
    pelvok_test::TempCatalogue cat{kColourCatalogue};
    ScriptedPiece* object = nullptr;
    ScriptedPiece* owner = nullptr;
    // With width 0 the object's own X dimension is used, as the test below checks.
    double width = 0;
    long offset = 0;
};

TEST_F(DaUtilFrontColour, FoundSurchargeRecordsItsOwnerAndSizes) {
    // A second run must give the same snapshot as the first, so the call does not add a second
    // surcharge or change the first one.
    const std::string first = RunAndSnapshot(object);
    CPO_QZ* s = object->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "FA-900");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 1);
    EXPECT_EQ(s->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
    EXPECT_EQ(s->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), owner->GetGUID());
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 600);  // width 0: the object's own
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 20);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 700);
    EXPECT_TRUE(object->RedBoxGetEntries().empty());
    EXPECT_EQ(RunAndSnapshot(object), first);
}

TEST_F(DaUtilFrontColour, WidthAndOffsetFromTheCaller) {
    // 1000 is over the article's wmax of 900, so no article is found. No child is made, and the
    // not-found conflict is raised.
    object->SetDim(1000, 20, 700);
    RunAndSnapshot(object);
    EXPECT_EQ(object->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB), nullptr);
    EXPECT_TRUE(HasConflict(object, pelvok::keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));

    // A width of 800 from the caller is within the range, so the article is found even though the
    // object itself is 1000 wide. Offset 2 moves the child by 2 in both indices, and the conflict
    // clears.
    width = 800;
    offset = 2;
    RunAndSnapshot(object);
    CPO_QZ* s = object->GetChildAt(SURCHARGE_MAIN + 2, SURCHARGE_SUB + 2);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 800);
    EXPECT_FALSE(HasConflict(object, pelvok::keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));
}

TEST_F(DaUtilFrontColour, MissingArticleIsAConflictAndTheOldSurchargeGoes) {
    RunAndSnapshot(object);
    ASSERT_NE(object->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB), nullptr);
    // 950 is over 900: the surcharge child from the earlier run is removed and the conflict is
    // raised, leaving the object with no children.
    width = 950;
    RunAndSnapshot(object);
    EXPECT_EQ(object->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB), nullptr);
    EXPECT_TRUE(HasConflict(object, pelvok::keys::FRONT_FARB_AUFPREIS_NICHT_GEFUNDEN_S));
    EXPECT_EQ(object->GetChildCount(), 0);
}

TEST_F(DaUtilFrontColour, FinishWithoutColourGroupCostsNothing) {
    // Eiche has a family but no group, Unbekannt has no family, and "" has neither. None of them
    // adds a child or a conflict.
    for (const char* colour : {"Eiche", "Unbekannt", ""}) {
        SCOPED_TRACE(colour);
        object->AddString(FINISH, colour, true);
        RunAndSnapshot(object);
        EXPECT_EQ(object->GetChildCount(), 0);
        EXPECT_TRUE(object->RedBoxGetEntries().empty());
    }
    // The colour inherited from a parent counts as well.
    object->DelString(FINISH);
    SceneRoot()->AddString(FINISH, "Lack_weiss", true);
    RunAndSnapshot(object);
    EXPECT_NE(object->GetChildAt(SURCHARGE_MAIN, SURCHARGE_SUB), nullptr);
}

}  // namespace
