// Placeholders in linked fittings and construction bottoms at fronts.
#include <functional>
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "core/C_MASTER_RV.h"
#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace cls = pelvok::cls;
namespace kind = pelvok::kind;
namespace feat = pelvok::feat;
namespace names = pelvok::names;

namespace {

// Main index under which placeholders are placed in a fitting. Placeholders with any sub index are
// collected by the function Placeholders below.
constexpr long PLACEHOLDER_MAIN = 896;
// Main and sub indices, under a front, of its construction bottom below, its bottom above and its
// middle bottom.
constexpr long BELOW_MAIN = 19465, BELOW_SUB = 54;
constexpr long ABOVE_MAIN = 19466, ABOVE_SUB = 55;
constexpr long MIDDLE_MAIN = 3454, MIDDLE_SUB = 54;

// With the table defaults: thickness 19, clearance X 3, clearance Y 1.
constexpr double THICK = 19.0;
// The inset of a plain bottom from each side. A 1000-wide front gets a bottom at x 17.5 that is
// 1000 - 35 = 965 wide.
constexpr double INSET = 17.5;  // 19 - 3 / 2
// The inset used on the side where a middle side stands.
constexpr double INSET_AT_MIDDLE_SIDE = 8.0;  // (19 - 3) / 2

// A piece whose base run links its fittings, then does what the test asks,
// then runs its children, as a carcase does.
class LinkingPiece : public C_MASTER_PO {
public:
    // Hook run after the base run and before the children; this is where tests place their calls.
    std::function<void(CPO_QZ&)> body;
    void Run() override {
        // The base run comes first because it links the fittings. The placeholder and bottom calls
        // in body need those links, and the children then run with the results already in place.
        C_MASTER_PO::Run();
        if (body) body(*this);
        ChildRun(0);
    }
};

// Carcase 1000 x 600 x 2000: areas and root fittings are placed as the
// host's scene would hold them.
class Carcase {
public:
    LinkingPiece* piece = nullptr;

    // The piece is added to the scene root at mainIndex, and then gets model M1 and size 1000 x
    // 600 x 2000.
    explicit Carcase(long mainIndex = 1) {
        piece = new LinkingPiece();
        EXPECT_TRUE(SceneRoot()->AddLO(piece, mainIndex, 0));
        piece->AddString(val::MODEL, "M1", true);
        piece->SetDim(1000, 600, 2000);
    }

    // An area with its root fitting of the given kind; returns the fitting.
    CPO_QZ* AddFitting(long areaMain, const std::string& fittingKind, double x, double y, double z, double w,
                       double d, double h) {
        CPO_QZ* area = QzHost::Instance().PlaceObject(piece, areaMain, 0, kind::PLACEHOLDER, names::GLOBAL);
        area->SetPos(x, y, z);
        area->SetDim(w, d, h);
        CPO_QZ* fitting = QzHost::Instance().PlaceObject(area, 1, 0, kind::FITTING, names::GLOBAL);
        fitting->AddString(val::ASSEMBLY_NAME, fittingKind, true);
        fitting->AddLong(val::FITTING_ROLE, pelvok::fitting_role::FITTING, true);
        fitting->SetDim(w, d, h);
        return fitting;
    }
    // A front fitting of depth 20 at y 0 and full height. x and w let a test put narrower fronts
    // side by side.
    CPO_QZ* Front(long areaMain = 10, double x = 0, double w = 1000) {
        return AddFitting(areaMain, names::FITTING_KORPUS_FRONT, x, 0, 0, w, 20, 2000);
    }
    // An interior fitting from y 20 with depth 580, directly behind the fronts.
    CPO_QZ* Interior(long areaMain = 20, double x = 0, double w = 1000) {
        return AddFitting(areaMain, names::FITTING_KORPUS_INNEN, x, 20, 0, w, 580, 2000);
    }
    void Run() { QzHost::Instance().RunObject(piece); }
};

// Direct children at PLACEHOLDER_MAIN, in child order and with any sub index.
std::vector<CPO_QZ*> Placeholders(const CPO_QZ* fitting) {
    std::vector<CPO_QZ*> out;
    for (CPO_QZ* c : fitting->GetChildren())
        if (c->GetMainIndex() == PLACEHOLDER_MAIN) out.push_back(c);
    return out;
}

// Centre in world X, the mean of the two world corners; the tests compare placeholders and
// components with it.
double WorldCentreX(const CPO_QZ* o) { return (o->GetP1w().x + o->GetP2w().x) * 0.5; }

// A failed downcast is recorded as a test failure and nullptr is returned.
C_MASTER_RV* AsComponent(CPO_QZ* o) {
    auto* rv = dynamic_cast<C_MASTER_RV*>(o);
    EXPECT_NE(rv, nullptr);
    return rv;
}

class DaUtilLinked : public DaUtilTest {};

// ---------------------------------------------------------------------------
// Placeholders

TEST_F(DaUtilLinked, MiddleSidePlaceholderIsThinCentredAndCarriesItsOwner) {
    Carcase c;
    CPO_QZ* front = c.Front();
    CPO_QZ* inner = c.Interior();
    // A middle side at x 480, width 19, so its world centre is 489.5.
    CPO_QZ* side = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
    ASSERT_NE(side, nullptr);
    c.piece->body = [side](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
    };
    c.Run();

    auto ph = Placeholders(front);
    ASSERT_EQ(ph.size(), 1u);
    CPO_QZ* p = ph[0];
    EXPECT_EQ(p->GetClassId(), kind::LINKED_PLACEHOLDER);
    EXPECT_EQ(p->GetSubIndex(), 0);
    // The sub index of the placeholder is stored on the component as well; this is how it is found
    // again later.
    EXPECT_EQ(side->GetLongLocal(val::PLACEHOLDER_SUB_INDEX, -1), 0);
    EXPECT_EQ(p->GetLongLocal(val::PLACEHOLDER_OWNER_CLASS, 0), cls::C_FI_MITTELSEITE);
    EXPECT_EQ(p->GetLongLocal(val::LINKED_PLACEHOLDER_MODE, 0), 3);
    EXPECT_EQ(p->GetLongLocal(val::LINKED_PLACEHOLDER_ACTIVE, 0), 1);
    EXPECT_EQ(p->GetStringLocal(val::LINKED_PLACEHOLDER_OWNER, ""), side->GetGUID());
    // The placeholder is 3 wide and takes the full depth and height of the front fitting it sits
    // in.
    EXPECT_DOUBLE_EQ(p->GetDimX(), 3);
    EXPECT_DOUBLE_EQ(p->GetDimY(), front->GetDimY());
    EXPECT_DOUBLE_EQ(p->GetDimZ(), front->GetDimZ());
    EXPECT_NEAR(WorldCentreX(p), WorldCentreX(side), 1e-9);
    EXPECT_EQ(AsComponent(side)->GetDummyObjekt(), p);
    EXPECT_EQ(AsComponent(side)->GetVerlinktesFittingGuid(), front->GetGUID());

    // Run again: same placeholder, same index, same tree.
    const std::string first = QzHost::Instance().Snapshot();
    c.Run();
    EXPECT_EQ(QzHost::Instance().Snapshot(), first);
    ASSERT_EQ(Placeholders(front).size(), 1u);
    EXPECT_EQ(Placeholders(front)[0], p);
}

// The placeholder is centred on its component also when the linked fitting
// does not start at the left of the component's fitting (the shift is the
// plain difference of the two frames, not its absolute value).
TEST_F(DaUtilLinked, PlaceholderIsCentredWhateverTheOffsetOfTheLinkedFitting) {
    // Front fittings 900 wide starting at x 0, 100 and -50; the interior fitting always starts at
    // 0.
    for (double frontX : {0.0, 100.0, -50.0}) {
        SCOPED_TRACE(frontX);
        pelvok_test::ResetHost();
        Carcase c;
        CPO_QZ* front = c.Front(10, frontX, 900);
        CPO_QZ* inner = c.Interior();
        CPO_QZ* side = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
        c.piece->body = [side](CPO_QZ&) {
            GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
        };
        c.Run();
        auto ph = Placeholders(front);
        ASSERT_EQ(ph.size(), 1u);
        EXPECT_NEAR(WorldCentreX(ph[0]), 489.5, 1e-9);
        // Position in the front's frame = component centre 489.5 - frontX - 1.5 (half of 3). For
        // frontX -50 that is 538; using the absolute value of the shift would give 438.
        EXPECT_NEAR(ph[0]->GetPosX(), 480 - frontX + 9.5 - 1.5, 1e-9);
    }
}

// A drawer front at z 300 to 550. Its placeholder goes the other way, into the interior fitting
// behind it.
TEST_F(DaUtilLinked, DrenDrawerPlaceholderSpansTheLinkedFittingAtFrameHeight) {
    Carcase c;
    CPO_QZ* front = c.Front();
    CPO_QZ* inner = c.Interior();
    CPO_QZ* drawer =
        QzHost::Instance().InsertFittingElement(front, cls::C_FI_SCHUBKASTEN_DREN, 0, 300, 1000, 250, "", "");
    ASSERT_NE(drawer, nullptr);
    // The height of the placeholder is the sum of these two features, 150 + 20 = 170. Its bottom
    // is at the drawer's z of 300.
    drawer->F_SD(feat::ZARGE_DZ_D, 150.0);
    drawer->F_SD(feat::ZARGE_UNTEN_VERSCHUB_DZ_D, 20.0);
    c.piece->body = [drawer](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(drawer, cls::C_FI_SCHUBKASTEN_DREN);
    };
    c.Run();
    auto ph = Placeholders(inner);
    ASSERT_EQ(ph.size(), 1u);
    CPO_QZ* p = ph[0];
    EXPECT_EQ(p->GetLongLocal(val::PLACEHOLDER_OWNER_CLASS, 0), cls::C_FI_SCHUBKASTEN_DREN);
    EXPECT_DOUBLE_EQ(p->GetDimX(), inner->GetDimX());
    EXPECT_DOUBLE_EQ(p->GetDimY(), inner->GetDimY());
    EXPECT_DOUBLE_EQ(p->GetDimZ(), drawer->F_GD(feat::ZARGE_DZ_D, 0) + drawer->F_GD(feat::ZARGE_UNTEN_VERSCHUB_DZ_D, 0));
    EXPECT_DOUBLE_EQ(p->GetPosZ(), 300);
}

TEST_F(DaUtilLinked, PlaceholderGoesWithItsDestroyedOwner) {
    Carcase c;
    CPO_QZ* front = c.Front();
    CPO_QZ* inner = c.Interior();
    CPO_QZ* side = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
    // A second middle side at x 200 gets its own placeholder in the same front fitting.
    CPO_QZ* other = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 200, 0, 19, 2000, "", "");
    c.piece->body = [side, other](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(other, cls::C_FI_MITTELSEITE);
    };
    c.Run();
    ASSERT_EQ(Placeholders(front).size(), 2u);
    const std::string sideGuid = side->GetGUID();
    const std::string placeholderGuid = AsComponent(side)->GetDummyObjekt()->GetGUID();
    CPO_QZ* otherPlaceholder = AsComponent(other)->GetDummyObjekt();
    ASSERT_NE(otherPlaceholder, nullptr);

    // The user removes the middle side (its insert with it).
    c.piece->body = [other](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(other, cls::C_FI_MITTELSEITE);
    };
    // Deleting the side's insert (its parent) takes the side and its placeholder with it; the
    // other side's placeholder stays.
    QzHost::Instance().DeleteObject(side->GetParent());
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(sideGuid, -1), nullptr);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(placeholderGuid, -1), nullptr);
    auto left = Placeholders(front);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], otherPlaceholder);

    // The test expects SecondRunChanges to report no changes when the carcase runs again after the
    // delete.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { c.Run(); }), "");
    EXPECT_EQ(Placeholders(front).size(), 1u);
    EXPECT_EQ(AsComponent(other)->GetDummyObjekt(), otherPlaceholder);
}

TEST_F(DaUtilLinked, VanishedLinkedFittingWithdrawsThePlaceholderBookkeeping) {
    Carcase c;
    CPO_QZ* front = c.Front();
    CPO_QZ* inner = c.Interior();
    CPO_QZ* side = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
    c.piece->body = [side](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
    };
    c.Run();
    ASSERT_EQ(Placeholders(front).size(), 1u);
    // Deleting the front's area removes the linked fitting. The next run clears the component's
    // placeholder pointer and its stored index, and the run after that changes nothing.
    QzHost::Instance().DeleteObject(front->GetParent());
    c.Run();
    EXPECT_EQ(AsComponent(side)->GetDummyObjekt(), nullptr);
    EXPECT_FALSE(side->ExistsLongLocal(val::PLACEHOLDER_SUB_INDEX));
    const std::string once = QzHost::Instance().Snapshot();
    c.Run();
    EXPECT_EQ(QzHost::Instance().Snapshot(), once);
}

// A component outside any fitting has no frame: it places nothing and drops
// a placeholder it still holds.
TEST_F(DaUtilLinked, ComponentWithoutFittingPlacesNothing) {
    Carcase c;
    CPO_QZ* front = c.Front();
    c.Interior();
    // A component placed straight under the piece at main 30, not inside any fitting.
    CPO_QZ* loose = QzHost::Instance().PlaceObject(c.piece, 30, 0, cls::C_FI_MITTELSEITE, names::MANUFACTURER);
    ASSERT_NE(loose, nullptr);
    // It is given a link and index 0 by hand, as if it had held a placeholder before.
    AsComponent(loose)->SetVerlinktesFittingGuid(front->GetGUID());
    loose->AddLong(val::PLACEHOLDER_SUB_INDEX, 0, true);
    c.Run();
    // Called directly after the run: nothing is placed, and the stored index is removed.
    GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(loose, cls::C_FI_MITTELSEITE);
    EXPECT_TRUE(Placeholders(front).empty());
    EXPECT_FALSE(loose->ExistsLongLocal(val::PLACEHOLDER_SUB_INDEX));
}

// A middle side whose interior fitting comes to be linked to another front
// fitting: the old placeholder goes, and the new one takes a free index
// instead of the one another middle side holds there.
TEST_F(DaUtilLinked, LinkChangeRemovesOldPlaceholderAndTakesAFreeIndex) {
    Carcase c;
    // Two halves, each 500 wide: front and interior A at x 0, front and interior B at x 500. Each
    // middle side sits at x 240 inside its own interior.
    CPO_QZ* frontA = c.Front(10, 0, 500);
    CPO_QZ* frontB = c.Front(11, 500, 500);
    CPO_QZ* innerA = c.Interior(20, 0, 500);
    CPO_QZ* innerB = c.Interior(21, 500, 500);
    CPO_QZ* sideA = QzHost::Instance().InsertFittingElement(innerA, cls::C_FI_MITTELSEITE, 240, 0, 19, 2000, "", "");
    CPO_QZ* sideB = QzHost::Instance().InsertFittingElement(innerB, cls::C_FI_MITTELSEITE, 240, 0, 19, 2000, "", "");
    c.piece->body = [sideA, sideB](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(sideA, cls::C_FI_MITTELSEITE);
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(sideB, cls::C_FI_MITTELSEITE);
    };
    c.Run();
    ASSERT_EQ(Placeholders(frontA).size(), 1u);
    ASSERT_EQ(Placeholders(frontB).size(), 1u);
    CPO_QZ* placeholderB = Placeholders(frontB)[0];
    // Each side first gets index 0 in its own front fitting.
    ASSERT_EQ(placeholderB->GetSubIndex(), 0);
    const std::string oldGuidA = Placeholders(frontA)[0]->GetGUID();

    // The left interior moves behind the right front.
    innerA->GetParent()->SetPos(500, 20, 0);
    c.Run();

    EXPECT_TRUE(Placeholders(frontA).empty());
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(oldGuidA, -1), nullptr);
    auto ph = Placeholders(frontB);
    ASSERT_EQ(ph.size(), 2u);
    // Placeholder B keeps index 0. The placeholder for side A is created at index 1, the first
    // free one, and side A now stores 1.
    EXPECT_EQ(frontB->GetChildAt(PLACEHOLDER_MAIN, 0), placeholderB);
    EXPECT_EQ(placeholderB->GetStringLocal(val::LINKED_PLACEHOLDER_OWNER, ""), sideB->GetGUID());
    CPO_QZ* newA = frontB->GetChildAt(PLACEHOLDER_MAIN, 1);
    ASSERT_NE(newA, nullptr);
    EXPECT_EQ(newA->GetStringLocal(val::LINKED_PLACEHOLDER_OWNER, ""), sideA->GetGUID());
    EXPECT_EQ(sideA->GetLongLocal(val::PLACEHOLDER_SUB_INDEX, -1), 1);
    EXPECT_EQ(sideB->GetLongLocal(val::PLACEHOLDER_SUB_INDEX, -1), 0);
    EXPECT_EQ(AsComponent(sideA)->GetVerlinktesFittingGuid(), frontB->GetGUID());
    EXPECT_NEAR(WorldCentreX(newA), WorldCentreX(sideA), 1e-9);
    EXPECT_NEAR(WorldCentreX(placeholderB), WorldCentreX(sideB), 1e-9);

    // A third run must not move or renumber anything.
    const std::string settled = QzHost::Instance().Snapshot();
    c.Run();
    EXPECT_EQ(QzHost::Instance().Snapshot(), settled);
}

// After a reload the component knows no GUIDs but keeps its index; the pair
// it names still holds its own placeholder, which it takes up again.
TEST_F(DaUtilLinked, KeptIndexFindsItsOwnPlaceholderAgain) {
    Carcase c;
    CPO_QZ* front = c.Front();
    CPO_QZ* inner = c.Interior();
    CPO_QZ* side = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
    CPO_QZ* side2 = QzHost::Instance().InsertFittingElement(inner, cls::C_FI_MITTELSEITE, 100, 0, 19, 2000, "", "");
    c.piece->body = [&](CPO_QZ&) {
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
        // The second call gets index 1, because index 0 is already held by the first side.
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side2, cls::C_FI_MITTELSEITE);
    };
    c.Run();
    CPO_QZ* p2 = AsComponent(side2)->GetDummyObjekt();
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->GetSubIndex(), 1);
    // Clearing the pointer and the link GUID leaves only the stored index 1, as after a reload.
    AsComponent(side2)->SetDummyObjekt(nullptr);
    AsComponent(side2)->SetVerlinktesFittingGuid("");
    c.Run();
    // The run finds p2 at index 1, owned by side2, and takes it up again; no third placeholder is
    // made.
    EXPECT_EQ(Placeholders(front).size(), 2u);
    EXPECT_EQ(AsComponent(side2)->GetDummyObjekt(), p2);
    EXPECT_EQ(side2->GetLongLocal(val::PLACEHOLDER_SUB_INDEX, -1), 1);
}

// ---------------------------------------------------------------------------
// Construction bottoms

struct FrontPlan {
    long classId;
    // Points to a names string that Add stores under FRONT_KIND.
    const std::string* kind;
    double x, z, w, h;
};

class BottomScene {
public:
    Carcase c;
    CPO_QZ* front = nullptr;
    CPO_QZ* inner = nullptr;

    // A full-width front fitting with a full-width interior behind it.
    BottomScene() {
        front = c.Front();
        inner = c.Interior();
    }
    // Inserts the planned element into the front fitting and marks its kind. Bottom calls made
    // before Link leave the front as it is.
    CPO_QZ* Add(const FrontPlan& s) {
        CPO_QZ* e = QzHost::Instance().InsertFittingElement(front, s.classId, s.x, s.z, s.w, s.h, "", "");
        EXPECT_NE(e, nullptr);
        e->AddString(val::FRONT_KIND, *s.kind, true);
        return e;
    }
    // Links are built by the carcase's run; the call itself comes after it.
    void Link() { c.Run(); }
};

// Default plans at z 0 and full width: a door 400 high and a drawer 200 high. At replaces their
// geometry.
const FrontPlan DOOR{cls::C_FI_DREHTUER, &names::FRONT_DREHTUER, 0, 0, 1000, 400};
const FrontPlan DRAWER{cls::C_FI_SCHUBKASTEN, &names::FRONT_SCHUBKASTEN, 0, 0, 1000, 200};

// The plan is taken by value, so the shared DOOR and DRAWER constants stay as they are.
FrontPlan At(FrontPlan s, double x, double z, double w, double h) {
    s.x = x;
    s.z = z;
    s.w = w;
    s.h = h;
    return s;
}

void MakeBottoms(CPO_QZ* f, bool left = false, bool right = false, bool glass = false) {
    // The three flags are passed through unchanged: a middle side on the left, a middle side on
    // the right, and glass.
    GetDaUtil()->ErzeugeKonstruktionsBoedenAnFront(f, 2, names::MITTELBODEN, left, right, glass);
}

TEST_F(DaUtilLinked, DoorInTheMiddleGetsBottomsBelowAndAbove) {
    BottomScene s;
    // A door at z 300 to 900 leaves room both below and above inside the 2000-high fitting.
    CPO_QZ* door = s.Add(At(DOOR, 0, 300, 1000, 600));
    s.Link();
    MakeBottoms(door);

    CPO_QZ* below = door->GetChildAt(BELOW_MAIN, BELOW_SUB);
    CPO_QZ* above = door->GetChildAt(ABOVE_MAIN, ABOVE_SUB);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    for (CPO_QZ* b : {below, above}) {
        EXPECT_EQ(b->GetClassId(), cls::C_RV_MITTELBODEN);
        EXPECT_EQ(b->F_GL(feat::BIN_MITTELBODEN_L, 0, 0, true), 1);
        EXPECT_EQ(b->GetStringLocal(val::ASSEMBLY_NAME, ""), names::MITTELBODEN);
        EXPECT_DOUBLE_EQ(b->GetDimX(), 1000 - 2 * INSET);
        EXPECT_DOUBLE_EQ(b->GetDimY(), s.inner->GetDimY());
        EXPECT_DOUBLE_EQ(b->GetDimZ(), THICK);
        EXPECT_DOUBLE_EQ(b->GetPosX(), INSET);
        // y = front depth 20 + clearance 1 = 21; the bottom is as deep as the interior, 580.
        EXPECT_DOUBLE_EQ(b->GetPosY(), door->GetDimY() + 1);
        EXPECT_DOUBLE_EQ(b->GetRotZ(), 0);
        EXPECT_FALSE(b->ExistsLongLocal(val::MIDDLE_CONSTRUCTION_BOTTOM));
    }
    // Both bottoms are centred on a door edge in the door's frame: -9.5 below and 600 - 9.5 =
    // 590.5 above.
    EXPECT_DOUBLE_EQ(below->GetPosZ(), -THICK * 0.5);
    EXPECT_DOUBLE_EQ(above->GetPosZ(), 600 - THICK * 0.5);
    // The call marks the door as handled and leaves neither of the no-bottom flags behind.
    EXPECT_EQ(door->GetLongLocal(val::FRONT_HANDLED, 0), 1);
    EXPECT_FALSE(door->ExistsLongLocal(val::NO_BOTTOM_BELOW));
    EXPECT_FALSE(door->ExistsLongLocal(val::NO_BOTTOM_ABOVE));
}

TEST_F(DaUtilLinked, BottomsDependOnTheEdgesOfTheFitting) {
    struct Case {
        const char* what;
        double z, h;
        bool below, above;
    } cases[] = {
        {"on the floor", 0, 400, false, true},
        {"20 above the floor", 20, 400, false, true},
        {"just over 20 above the floor", 20.5, 400, true, true},
        {"up to the top", 1400, 600, true, false},
        {"ending 20 below the top", 1380, 600, true, false},
        {"ending just over 20 below the top", 1379.5, 600, true, true},
        {"filling the fitting", 0, 2000, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        BottomScene s;
        CPO_QZ* door = s.Add(At(DOOR, 0, k.z, 1000, k.h));
        s.Link();
        MakeBottoms(door);
        EXPECT_EQ(door->GetChildAt(BELOW_MAIN, BELOW_SUB) != nullptr, k.below);
        EXPECT_EQ(door->GetChildAt(ABOVE_MAIN, ABOVE_SUB) != nullptr, k.above);
    }
}

TEST_F(DaUtilLinked, NeighbouringFrontsDecideTheBottoms) {
    struct Case {
        const char* what;
        FrontPlan lower, upper;
        bool upperBelow;      // the upper front gets a bottom below
        double upperBelowZ;   // its position
        bool lowerAbove;      // the lower front gets a bottom above
    } cases[] = {
        {"drawer on drawer", At(DRAWER, 0, 100, 1000, 200), At(DRAWER, 0, 300, 1000, 200), false, 0, false},
        {"narrow drawer on door", At(DOOR, 0, 100, 800, 400), At(DRAWER, 0, 500, 800, 200), true,
         -(THICK * 0.5 + 7), false},
        {"840 drawer on door", At(DOOR, 0, 100, 840, 400), At(DRAWER, 0, 500, 840, 200), true, -THICK * 0.5, false},
        {"door on drawer", At(DRAWER, 0, 100, 1000, 200), At(DOOR, 0, 300, 1000, 400), true, -THICK * 0.5, false},
        {"drawer on door shifted sideways", At(DOOR, 0, 100, 500, 400), At(DRAWER, 500, 500, 500, 200), false, 0,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        BottomScene s;
        CPO_QZ* lower = s.Add(k.lower);
        CPO_QZ* upper = s.Add(k.upper);
        s.Link();
        // The upper front is handled before the lower one in every case.
        MakeBottoms(upper);
        MakeBottoms(lower);
        CPO_QZ* below = upper->GetChildAt(BELOW_MAIN, BELOW_SUB);
        EXPECT_EQ(below != nullptr, k.upperBelow);
        if (below != nullptr && k.upperBelow) {
            EXPECT_DOUBLE_EQ(below->GetPosZ(), k.upperBelowZ);
        }
        EXPECT_EQ(lower->GetChildAt(ABOVE_MAIN, ABOVE_SUB) != nullptr, k.lowerAbove);
        // The decisions of the run are gone again; the handled mark stays.
        for (CPO_QZ* f : {lower, upper}) {
            EXPECT_FALSE(f->ExistsLongLocal(val::NO_BOTTOM_BELOW));
            EXPECT_FALSE(f->ExistsLongLocal(val::NO_BOTTOM_ABOVE));
            EXPECT_EQ(f->GetLongLocal(val::FRONT_HANDLED, 0), 1);
        }
    }
}

TEST_F(DaUtilLinked, RuledOutBottomRecordsTheLastChildOfTheFitting) {
    BottomScene s;
    CPO_QZ* lower = s.Add(At(DRAWER, 0, 100, 1000, 200));
    CPO_QZ* upper = s.Add(At(DRAWER, 0, 300, 1000, 200));
    s.Link();
    MakeBottoms(upper);
    MakeBottoms(lower);
    // The GUID of the last child of the front fitting, after both calls. The bottoms ruled out
    // between the two drawers record it: below on the upper drawer and above on the lower one.
    const std::string last = s.front->GetChild(s.front->GetChildCount() - 1)->GetGUID();
    EXPECT_EQ(upper->GetStringLocal(val::LAST_CHILD_GUID_BELOW, ""), last);
    EXPECT_EQ(lower->GetStringLocal(val::LAST_CHILD_GUID_ABOVE, ""), last);
    EXPECT_FALSE(upper->ExistsStringLocal(val::LAST_CHILD_GUID_ABOVE));
}

TEST_F(DaUtilLinked, NothingBelowADoorButADrawerHasNoBottom) {
    // A lone door at z 300 to 700 gets a bottom below; a drawer in the same place does not.
    for (const FrontPlan* plan : {&DOOR, &DRAWER}) {
        SCOPED_TRACE(*plan->kind);
        pelvok_test::ResetHost();
        BottomScene s;
        CPO_QZ* f = s.Add(At(*plan, 0, 300, 1000, 400));
        s.Link();
        MakeBottoms(f);
        EXPECT_EQ(f->GetChildAt(BELOW_MAIN, BELOW_SUB) != nullptr, plan == &DOOR);
    }
}

TEST_F(DaUtilLinked, MiddleSidesAndGlassChangeInsetsAndClearance) {
    struct Case {
        const char* what;
        bool left, right, glass;
        double x, w, y;
    } cases[] = {
        {"plain", false, false, false, INSET, 1000 - 2 * INSET, 21},
        {"middle side left", true, false, false, INSET_AT_MIDDLE_SIDE, 1000 - INSET - INSET_AT_MIDDLE_SIDE, 21},
        {"middle side right", false, true, false, INSET, 1000 - INSET - INSET_AT_MIDDLE_SIDE, 21},
        {"both", true, true, false, INSET_AT_MIDDLE_SIDE, 1000 - 2 * INSET_AT_MIDDLE_SIDE, 21},
        // clearance 1 + thickness 19 - front depth 20
        {"glass", false, false, true, INSET, 1000 - 2 * INSET, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pelvok_test::ResetHost();
        BottomScene s;
        CPO_QZ* door = s.Add(At(DOOR, 0, 300, 1000, 600));
        s.Link();
        MakeBottoms(door, k.left, k.right, k.glass);
        CPO_QZ* below = door->GetChildAt(BELOW_MAIN, BELOW_SUB);
        ASSERT_NE(below, nullptr);
        EXPECT_DOUBLE_EQ(below->GetPosX(), k.x);
        EXPECT_DOUBLE_EQ(below->GetDimX(), k.w);
        EXPECT_DOUBLE_EQ(below->GetPosY(), k.y);
    }
}

TEST_F(DaUtilLinked, TableValuesSetThicknessAndClearances) {
    // Thickness 25, clearance X 4 and clearance Y 2. The inset becomes 25 - 4/2 = 23, the width
    // 1000 - 46, y = 20 + 2 = 22, and the bottom is centred at -12.5.
    pelvok_test::TempCatalogue cat({{"ctp.csv",
                                     "manufacturer;model;entry;part;column;value\n"
                                     "pelvok;*;Materialstaerke;;DIMX_D;25\n"
                                     "pelvok;*;Luft;DX;DIMX_D;4\n"
                                     "pelvok;*;LuftBisFittingbereich;DY;DIMY_D;2\n"}});
    cat.Load();
    BottomScene s;
    CPO_QZ* door = s.Add(At(DOOR, 0, 300, 1000, 600));
    s.Link();
    MakeBottoms(door);
    CPO_QZ* below = door->GetChildAt(BELOW_MAIN, BELOW_SUB);
    ASSERT_NE(below, nullptr);
    EXPECT_DOUBLE_EQ(below->GetDimZ(), 25);
    EXPECT_DOUBLE_EQ(below->GetPosX(), 23);
    EXPECT_DOUBLE_EQ(below->GetDimX(), 1000 - 46);
    EXPECT_DOUBLE_EQ(below->GetPosY(), 22);
    EXPECT_DOUBLE_EQ(below->GetPosZ(), -12.5);

    // The middle bottom takes thickness 25 and inset 23, but its y stays 21 here.
    GetDaUtil()->ErzeugeKonstruktionsMittigHinterFront(door);
    CPO_QZ* middle = door->GetChildAt(MIDDLE_MAIN, MIDDLE_SUB);
    ASSERT_NE(middle, nullptr);
    EXPECT_DOUBLE_EQ(middle->GetDimZ(), 25);
    EXPECT_DOUBLE_EQ(middle->GetPosX(), 23);
    EXPECT_DOUBLE_EQ(middle->GetPosY(), 21);
}

TEST_F(DaUtilLinked, UnlinkedOrInsertingFrontMakesNoBottoms) {
    {
        BottomScene s;
        CPO_QZ* door = s.Add(At(DOOR, 0, 300, 1000, 600));
        // Never linked: the carcase has not run.
        MakeBottoms(door);
        // Before the carcase has run, the call neither adds children nor marks the front as
        // handled.
        EXPECT_EQ(door->GetChildCount(), 0);
        EXPECT_FALSE(door->ExistsLongLocal(val::FRONT_HANDLED));
    }
    pelvok_test::ResetHost();
    {
        BottomScene s;
        CPO_QZ* door = s.Add(At(DOOR, 0, 300, 1000, 600));
        s.Link();
        MakeBottoms(door);
        ASSERT_EQ(door->GetLongLocal(val::FRONT_HANDLED, 0), 1);
        auto* rv = dynamic_cast<CPO_RV*>(door);
        ASSERT_NE(rv, nullptr);
        door->AddLong(val::NO_BOTTOM_BELOW, 1, true);
        // In insert mode 1 the call clears the handled mark and the no-bottom flag. It adds
        // nothing, and the middle-bottom call makes nothing either.
        rv->SetFittingMasterInsertmode(1);
        const long before = door->GetChildCount();
        MakeBottoms(door);
        EXPECT_FALSE(door->ExistsLongLocal(val::FRONT_HANDLED));
        EXPECT_FALSE(door->ExistsLongLocal(val::NO_BOTTOM_BELOW));
        EXPECT_EQ(door->GetChildCount(), before);
        GetDaUtil()->ErzeugeKonstruktionsMittigHinterFront(door);
        EXPECT_EQ(door->GetChildAt(MIDDLE_MAIN, MIDDLE_SUB), nullptr);
    }
}

TEST_F(DaUtilLinked, MiddleBottomAcrossTheBackOfADoor) {
    BottomScene s;
    // A full-height door gets its middle bottom centred at 2000 / 2 - 9.5 = 990.5. The middle
    // bottom otherwise has the same size and place as the plain bottoms.
    CPO_QZ* door = s.Add(At(DOOR, 0, 0, 1000, 2000));
    s.Link();
    GetDaUtil()->ErzeugeKonstruktionsMittigHinterFront(door);
    CPO_QZ* m = door->GetChildAt(MIDDLE_MAIN, MIDDLE_SUB);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetClassId(), cls::C_RV_MITTELBODEN);
    EXPECT_EQ(m->F_GL(feat::BIN_MITTELBODEN_L, 0, 0, true), 1);
    EXPECT_EQ(m->GetLongLocal(val::MIDDLE_CONSTRUCTION_BOTTOM, 0), 1);
    EXPECT_EQ(m->GetStringLocal(val::ASSEMBLY_NAME, ""), names::MITTELBODEN);
    EXPECT_DOUBLE_EQ(m->GetDimX(), 1000 - 2 * INSET);
    EXPECT_DOUBLE_EQ(m->GetDimY(), s.inner->GetDimY());
    EXPECT_DOUBLE_EQ(m->GetDimZ(), THICK);
    EXPECT_DOUBLE_EQ(m->GetPosX(), INSET);
    EXPECT_DOUBLE_EQ(m->GetPosY(), door->GetDimY() + 1);
    EXPECT_DOUBLE_EQ(m->GetPosZ(), 1000 - THICK * 0.5);

    // With the link gone the bookkeeping is reset.
    door->AddLong(val::FRONT_HANDLED, 1, true);
    QzHost::Instance().DeleteObject(s.inner->GetParent());
    s.Link();
    GetDaUtil()->ErzeugeKonstruktionsMittigHinterFront(door);
    EXPECT_FALSE(door->ExistsLongLocal(val::FRONT_HANDLED));
}

TEST_F(DaUtilLinked, ResetRemovesTheBookkeeping) {
    BottomScene s;
    CPO_QZ* door = s.Add(DOOR);
    for (long i : {val::FRONT_HANDLED, val::NO_BOTTOM_BELOW, val::NO_BOTTOM_ABOVE}) door->AddLong(i, 1, true);
    door->AddLong(val::MIDDLE_CONSTRUCTION_BOTTOM, 1, true);
    // Reset removes the three bookkeeping values but keeps the middle-bottom mark.
    GetDaUtil()->ResetValuesFrom_ErzeugeKonstruktionsBoedenAnFront(door);
    for (long i : {val::FRONT_HANDLED, val::NO_BOTTOM_BELOW, val::NO_BOTTOM_ABOVE})
        EXPECT_FALSE(door->ExistsLongLocal(i));
    EXPECT_TRUE(door->ExistsLongLocal(val::MIDDLE_CONSTRUCTION_BOTTOM));
}

// The carcase's run asks for the bottoms every time: once settled, the tree stays the same.
TEST_F(DaUtilLinked, RunningTheSceneTwiceGivesTheSameTree) {
    BottomScene s;
    // A door at z 300 to 700 and a drawer at 700 to 900, both 800 wide, with a middle side at 480
    // in the interior.
    CPO_QZ* lower = s.Add(At(DOOR, 0, 300, 800, 400));
    CPO_QZ* upper = s.Add(At(DRAWER, 0, 700, 800, 200));
    CPO_QZ* side = QzHost::Instance().InsertFittingElement(s.inner, cls::C_FI_MITTELSEITE, 480, 0, 19, 2000, "", "");
    s.c.piece->body = [=](CPO_QZ&) {
        MakeBottoms(lower);
        MakeBottoms(upper);
        GetDaUtil()->ErzeugeDummyObjektImVerlinktenFitting(side, cls::C_FI_MITTELSEITE);
    };
    // The first pass adds the placeholder after the fronts have recorded the
    // fitting's last child, so the records settle on the second pass.
    const QzSettleResult settle = QzHost::Instance().RunUntilSettled();
    // The host must settle within three passes, and one more carcase run must leave the snapshot
    // unchanged.
    EXPECT_TRUE(settle.settled);
    EXPECT_LE(settle.passes, 3);
    const std::string first = QzHost::Instance().Snapshot();
    s.c.Run();
    EXPECT_EQ(QzHost::Instance().Snapshot(), first);
    // The door gets a bottom below but none above, because the drawer is on top. The 800-wide
    // drawer gets its lowered bottom at -16.5.
    EXPECT_NE(lower->GetChildAt(BELOW_MAIN, BELOW_SUB), nullptr);
    EXPECT_EQ(lower->GetChildAt(ABOVE_MAIN, ABOVE_SUB), nullptr);
    ASSERT_NE(upper->GetChildAt(BELOW_MAIN, BELOW_SUB), nullptr);
    EXPECT_DOUBLE_EQ(upper->GetChildAt(BELOW_MAIN, BELOW_SUB)->GetPosZ(), -(THICK * 0.5 + 7));
    EXPECT_EQ(Placeholders(s.front).size(), 1u);
}

}  // namespace
