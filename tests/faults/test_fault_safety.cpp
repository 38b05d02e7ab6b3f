// The host's tree operations under injected faults: an allocation that fails
// (the n-th one after arming, for every n a call reaches) or a child the
// factory refuses. Each case sweeps one operation and checks what the fault
// may leave: the call completes, or it fails and everything is as before;
// nothing leaks; no default answer stands in for a failure.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <string>

#include "alloc_fault.h"
#include "host_internal.h"
#include "test_support.h"

namespace {

// A module whose objects count themselves, so a leak shows without a
// sanitizer: kPiece runs a body set by the test, kPart is a plain component.
constexpr long kPiece = 1;
constexpr long kPart = 2;
int g_live = 0;

class CountedPiece : public CPO_MASTERPO {
public:
    CountedPiece() { ++g_live; }
    ~CountedPiece() override { --g_live; }
    std::function<void(CPO_QZ*)> body;
    void Run() override {
        CPO_MASTERPO::Run();
        if (body) body(this);
        ChildRun(0);
    }
};

class CountedPart : public CPO_RV {
public:
    CountedPart() { ++g_live; }
    ~CountedPart() override { --g_live; }
};

long Create(CPO_QZ** out, const char*, long id, const char*) {
    if (id == kPiece)
        *out = new CountedPiece();
    else if (id == kPart)
        *out = new CountedPart();
    else
        return 0;
    (*out)->SetClassId(id);
    return 1;
}
void Destroy(CPO_QZ* o) { delete o; }

// Runs `step` with the n-th allocation failing, for n = 1, 2, ... until the
// step makes fewer than n allocations; before each, `prepare` (not armed)
// sets the scene up, after each `check(n, failed)` looks at it (not armed),
// failed telling whether the step threw std::bad_alloc. Returns the number
// of allocations of the whole step.
long SweepAllocations(const std::function<void()>& prepare, const std::function<void()>& step,
                      const std::function<void(long, bool)>& check) {
    for (long n = 1;; ++n) {
        prepare();
        bool failed = false;
        bool fired = false;
        {
            alloc_fault::Armed armed(n);
            try {
                step();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            fired = alloc_fault::Fired();
        }
        SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
        check(n, failed);
        if (::testing::Test::HasFailure() || !fired) return n - 1;
    }
}

class FaultSafety : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QzHost::Instance().RegisterManufacturerModule("counted", &Create, &Destroy);
    }
    void TearDown() override {
        QzHost::Instance().FailChildCreation(0);
        HostTest::TearDown();
        EXPECT_EQ(g_live, 0) << "objects of the module outlived the scene";
        g_live = 0;
    }
    static CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }
    static CountedPiece* Piece() {
        return dynamic_cast<CountedPiece*>(QzHost::Instance().PlacePiece(kPiece, "counted"));
    }
    // Every object of the tree is registered under its GUID, and the registry
    // holds nothing else; both child lists of every parent agree.
    static void ExpectConsistentTree() {
        size_t objects = 0;
        std::function<void(CPO_QZ*)> walk = [&](CPO_QZ* o) {
            ++objects;
            EXPECT_EQ(GetQzMc()->SearchLObyGuid(o->GetGUID(), -1), o);
            const QzObjectData& d = HostData(o);
            ASSERT_EQ(d.children.size(), d.childPtrs.size()) << o->I(true);
            for (size_t i = 0; i < d.children.size(); ++i) {
                ASSERT_EQ(d.children[i].obj, d.childPtrs[i]) << o->I(true) << " child " << i;
                EXPECT_EQ(d.children[i].obj->GetParent(), o);
                if (i > 0) {
                    EXPECT_LT(std::make_pair(d.children[i - 1].main, d.children[i - 1].sub),
                              std::make_pair(d.children[i].main, d.children[i].sub));
                }
            }
            for (CPO_QZ* c : d.childPtrs) walk(c);
        };
        walk(Root());
        EXPECT_EQ(Scene().registry.size(), objects);
        // The spatial index holds the tree's objects and nothing else: an
        // object whose making failed must not stay in it.
        QzWorldBox everywhere;
        for (int i = 0; i < 3; ++i) everywhere.lo[i] = -1e9, everywhere.hi[i] = 1e9;
        EXPECT_EQ(Scene().spatial.Near(everywhere).size(), objects);
    }
};

// Attaching a child inserts into the parent's two child lists; a failure
// between the two inserts must not leave them out of step. Parents with 0 to
// 9 children take the lists across several of their growth steps.
TEST_F(FaultSafety, AttachingEitherCompletesOrLeavesTheParentAsItWas) {
    for (long existing = 0; existing < 10; ++existing) {
        SCOPED_TRACE(std::to_string(existing) + " children before");
        CPO_QZ* parent = nullptr;
        const long made = SweepAllocations(
            [&] {
                pelvok_test::ResetHost();
                parent = Piece();
                for (long i = 0; i < existing; ++i)
                    GetQzMc()->CreateOrGetChildLO(2 * i, 0, parent, i % 2 ? kPart : QzKind::Surcharge,
                                                  i % 2 ? "counted" : "_global", nullptr);
            },
            [&] { GetQzMc()->CreateOrGetChildLO(1, 0, parent, kPart, "counted", nullptr); },
            [&](long, bool failed) {
                ExpectConsistentTree();
                EXPECT_EQ(parent->GetChildCount(), existing + (failed ? 0 : 1));
                EXPECT_EQ(parent->GetChildAt(1, 0) != nullptr, !failed);
            });
        EXPECT_GT(made, 0);
        if (HasFailure()) return;
    }
}

// Nothing on the deletion path allocates (so nothing there can fail):
// deleting a piece with its subtree and closing the scene count none.
TEST_F(FaultSafety, DeletionAndClosingTheSceneAllocateNothing) {
    CountedPiece* first = Piece();
    CountedPiece* second = Piece();
    for (CountedPiece* p : {first, second}) {
        p->body = [](CPO_QZ* self) {
            CPO_QZ* a = GetQzMc()->CreateOrGetChildLO(1, 0, self, kPart, "counted", nullptr);
            GetQzMc()->CreateOrGetChildLO(1, 0, a, QzKind::Surcharge, "_global", nullptr);
            GetQzMc()->CreateOrGetChildLO(2, 0, self, QzKind::Placeholder, "_global", nullptr);
            self->CreateAndGetLo(0, 3, 0, 0);
        };
    }
    // A GUID of another form (a scene file's own) is kept out of line.
    first->SetGUID("{a GUID text longer than the host's own form}");
    QzHost::Instance().RunUntilSettled(3);
    ASSERT_EQ(first->GetChildCount(), 3);
    ASSERT_GT(g_live, 2);

    long allocations = 0;
    {
        alloc_fault::Armed counting(std::numeric_limits<long>::max());
        EXPECT_NO_THROW(QzHost::Instance().DeleteObject(first));
        EXPECT_NO_THROW(QzHost::Instance().CloseScene());
        allocations = alloc_fault::Counted();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(g_live, 0);
    EXPECT_TRUE(Scene().registry.empty());
}

// A new object is owned until it is attached: whatever fails on the way
// frees it (its module's deleter runs), through every way the host makes
// objects.
TEST_F(FaultSafety, NewObjectsAreFreedWhenMakingThemFailsHalfWay) {
    LoadCatalogue({{"assemblies.csv",
                    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
                    "Zwei;1;0;Zwei Teile;2;counted;;;;;;;;;;7;13250:L=7;;\n"
                    "Zwei;1;1;;2;counted;;;;;;;;;;;;;\n"}});
    struct Way {
        const char* name;
        std::function<void(CPO_QZ* piece)> make;
    };
    const Way ways[] = {
        {"CreateOrGetChildLO", [](CPO_QZ* p) { GetQzMc()->CreateOrGetChildLO(4, 0, p, kPart, "counted", nullptr); }},
        {"CreateAndGetLo", [](CPO_QZ* p) { p->CreateAndGetLo(0, 4, 0, 0); }},
        {"PlaceObject", [](CPO_QZ* p) { QzHost::Instance().PlaceObject(p, 4, 0, kPart, "counted"); }},
        {"InsertFittingElement",
         [](CPO_QZ* p) {
             CPO_QZ* fitting = p->GetChildAt(9, 0);
             QzHost::Instance().InsertFittingElement(fitting, kPart, 0, 0, 100, 100, "T", "L", "counted");
         }},
        {"assembly rows",
         [](CPO_QZ* p) {
             CPO_QZ* a = GetQzMc()->CreateOrGetChildLO(4, 0, p, QzKind::Assembly, "_global", nullptr);
             a->AddString(1000, "Zwei");
             QzHost::Instance().RunObject(a);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CPO_QZ* piece = nullptr;
        const long made = SweepAllocations(
            [&] {
                pelvok_test::ResetHost();
                piece = Piece();
                QzHost::Instance().PlaceObject(piece, 9, 0, QzKind::Fitting, "_global");
            },
            [&] { way.make(piece); },
            [&](long, bool) {
                ExpectConsistentTree();
                pelvok_test::ResetHost();
                EXPECT_EQ(g_live, 0) << "an object made on the way is left over";
            });
        EXPECT_GT(made, 0);
        if (HasFailure()) return;
    }
}

// An assembly is expanded only once its rows' children exist: a run that
// stops half way is finished by the next one, never trusted as done.
TEST_F(FaultSafety, AnAssemblyExpandedHalfWayIsFinishedByItsNextRun) {
    QzHost::Instance().LoadCatalogue(std::string(PELVOK_TEST_DATA_DIR) + "/catalogue/base");
    CPO_QZ* a = nullptr;
    const long made = SweepAllocations(
        [&] {
            pelvok_test::ResetHost();
            CPO_QZ* piece = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
            a = GetQzMc()->CreateOrGetChildLO(1, 0, piece, QzKind::Assembly, "_global", nullptr);
            a->SetDim(1000, 600, 2000);
            a->AddString(1000, "Front_Tuer_Doppel");
        },
        [&] { QzHost::Instance().RunObject(a); },
        [&](long, bool) {
            QzHost::Instance().RunObject(a);
            ExpectConsistentTree();
            ASSERT_EQ(a->GetChildCount(), 2);
            EXPECT_EQ(a->GetStringLocal(1001, ""), "Doppeltuer");
            CPO_QZ* right = a->GetChildAt(1, 1);
            ASSERT_NE(right, nullptr);
            EXPECT_DOUBLE_EQ(right->GetPosX(), 500);
            EXPECT_DOUBLE_EQ(right->GetRotZ(), 90);
            EXPECT_TRUE(HostData(a).expandedOnce);
            EXPECT_EQ(HostData(a).expandedPairs.size(), 2u);
        });
    EXPECT_GT(made, 0);
}

// A catalogue lookup that cannot allocate fails; it never answers its
// default as though the row were missing.
TEST_F(FaultSafety, LookupsPassAFailedAllocationOnInsteadOfTheirDefault) {
    QzHost::Instance().LoadCatalogue(std::string(PELVOK_TEST_DATA_DIR) + "/catalogue/base");
    CPO_QZ* m1 = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
    m1->AddString(10499, "pelvok");
    m1->AddString(10500, "M1");
    const std::string entry = "Materialstaerke", column = "DIMX_D", none;
    const std::string textEntry = "Kuerzungsaufpreis", textColumn = "AUFPREIS_ARTIKELNUMMER_S";
    const std::string manufacturer = "pelvok", model = "M1", colour = "Weiss", combination = "2-4";
    struct Lookup {
        const char* name;
        std::function<std::string()> ask;
        std::string answer;
    };
    auto* ic = GetQzInfoCenter();
    const Lookup lookups[] = {
        {"ctp number", [&] { return Qz2String(ic->CtpTableGetInfoValue(m1, column, 0.0, entry, none, true)); },
         Qz2String(25.0)},
        {"ctp text", [&] { return ic->CtpTableGetInfoValue(m1, textColumn, none, textEntry, none, true); }, "KA-1"},
        {"price group", [&] { return std::to_string(ic->ProgInfoGetPriceGroup(manufacturer, model, colour)); }, "2"},
        {"colour combination",
         [&] { return std::to_string(ic->ProgInfoGetPriceGroup(manufacturer, model, combination)); }, "6"},
        {"finish key", [&] { return std::to_string(GetRvTools()->GetAusfKey_With_DaModellNr(m1, 5)); }, "1005"},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.ask(), l.answer);
        std::string got;
        const long made = SweepAllocations([&] { got.clear(); }, [&] { got = l.ask(); },
                                           [&](long, bool failed) {
                                               if (!failed) {
                                                   EXPECT_EQ(got, l.answer);
                                               }
                                           });
        EXPECT_GT(made, 0);
    }
}

// A child the factory refuses (an unknown class, or the host's test switch
// standing in for it) is a failure of the run that asked for it, naming the
// class and the pair; the call answers null.
TEST_F(FaultSafety, ARefusedChildIsRecordedAsAFailure) {
    CountedPiece* piece = Piece();
    QzHost& host = QzHost::Instance();
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(3, 1, piece, 99, "counted", nullptr), nullptr);
    ASSERT_EQ(host.Failures().size(), 1u);
    const QzFailure& unknown = host.Failures()[0];
    EXPECT_EQ(unknown.operation, "CreateOrGetChildLO");
    EXPECT_EQ(unknown.object, piece->I(true));
    EXPECT_EQ(unknown.classId, kPiece);
    EXPECT_NE(unknown.message.find("class 99"), std::string::npos) << unknown.message;
    EXPECT_NE(unknown.message.find("(3,1)"), std::string::npos) << unknown.message;

    // The switch refuses the second creation only, whatever its kind.
    host.FailChildCreation(2);
    EXPECT_NE(GetQzMc()->CreateOrGetChildLO(4, 0, piece, kPart, "counted", nullptr), nullptr);
    EXPECT_EQ(piece->CreateAndGetLo(0, 5, 2, 0), nullptr);
    EXPECT_NE(GetQzMc()->CreateOrGetChildLO(6, 0, piece, QzKind::Surcharge, "_global", nullptr), nullptr);
    // A child that is there already is no creation.
    EXPECT_NE(GetQzMc()->CreateOrGetChildLO(4, 0, piece, kPart, "counted", nullptr), nullptr);
    EXPECT_EQ(host.ChildCreationsCounted(), 3);
    host.FailChildCreation(0);
    ASSERT_EQ(host.Failures().size(), 2u);
    EXPECT_EQ(host.Failures()[1].operation, "CreateAndGetLo");
    EXPECT_NE(host.Failures()[1].message.find("class 0"), std::string::npos) << host.Failures()[1].message;
    EXPECT_NE(host.Failures()[1].message.find("(5,2)"), std::string::npos) << host.Failures()[1].message;
    EXPECT_EQ(piece->GetChildAt(5, 2), nullptr);
    ExpectConsistentTree();
}

// A factory without memory for the object is a failed allocation, not a
// refused class.
TEST_F(FaultSafety, AFactoryWithoutMemoryFailsTheCreation) {
    QzHost::Instance().RegisterManufacturerModule(
        "empty", [](CPO_QZ** out, const char*, long, const char*) -> long {
            *out = nullptr;
            return 2;
        },
        &Destroy);
    CountedPiece* piece = Piece();
    EXPECT_THROW(GetQzMc()->CreateOrGetChildLO(1, 0, piece, 5, "empty", nullptr), std::bad_alloc);
    EXPECT_EQ(piece->GetChildCount(), 0);
}

}  // namespace
