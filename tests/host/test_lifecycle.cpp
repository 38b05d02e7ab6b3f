// Object tree rules: sweep, adoption, explicit deletion, kind replacement,
// base-run resets, run stack and deletion order.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "host_internal.h"
#include "test_support.h"

namespace {

// A piece whose body is set by the test; it runs the host base run, the body
// and its children like a module class does.
class BodyPiece : public CPO_MASTERPO {
public:
    std::function<void(BodyPiece*)> body;
    // Each test sets this to a lambda that requests or builds children during the run; when it is
    // empty, Run does only the base run and ChildRun(0).
    bool skipBaseRun = false;
    int preFirstRuns = 0;
    int runs = 0;
    void PreFirstRun() override { ++preFirstRuns; }
    // The base run comes first, so its resets of conflicts, boxes and order texts happen before
    // the body adds anything. Children the body requests in this pass already exist when
    // ChildRun(0) is reached.
    void Run() override {
        ++runs;
        // With skipBaseRun set, unrequested children are not swept.
        // ABodyThatSkipsTheBaseRunSweepsNothing relies on this to show that the sweep comes from
        // CPO_MASTERPO::Run and not from ChildRun(0).
        if (!skipBaseRun) CPO_MASTERPO::Run();
        if (body) body(this);
        ChildRun(0);
    }
};

// A component that records, when destroyed, what the host tells it.
class WatchingComponent : public CPO_RV {
public:
    std::string watchGuid;
    bool* sawWatched = nullptr;
    // The check runs inside the destructor. SubtreeLeavesTheRegistryBeforeAnyDestructorRuns reads
    // the result to see which GUIDs the registry still held at that moment.
    ~WatchingComponent() override {
        if (sawWatched) *sawWatched = GetQzMc()->SearchLObyGuid(watchGuid, -1) != nullptr;
    }
};

// Factory for the "test" module. Id 1 gives a BodyPiece and id 2 gives a WatchingComponent. Any
// other id, such as 99, returns 0 and leaves *out untouched, which the tests use as a refused
// kind. SetClassId makes GetClassId match the requested id.
long CreateTestObject(CPO_QZ** out, const char*, long id, const char*) {
    if (id == 1) *out = new BodyPiece();
    else if (id == 2) *out = new WatchingComponent();
    else return 0;
    (*out)->SetClassId(id);
    return 1;
}
void DeleteTestObject(CPO_QZ* o) { delete o; }

class Lifecycle : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        // The base fixture's SetUp runs first, so the module is registered in the scene that
        // HostTest has just prepared.
        HostTest::SetUp();
        QzHost::Instance().RegisterManufacturerModule("test", &CreateTestObject, &DeleteTestObject);
    }
    BodyPiece* Piece(long main) {
        // Places a top-level piece with a null parent, sub index 0 and kind 1. The dynamic_cast
        // yields null if the factory built anything other than a BodyPiece.
        return dynamic_cast<BodyPiece*>(QzHost::Instance().PlaceObject(nullptr, main, 0, 1, "test"));
    }
    // Called inside a run, the child counts as requested by that run. Called outside any run, it
    // comes out Planned, as RunStackIsRestoredWhenARunThrows checks.
    static CPO_QZ* Make(CPO_QZ* parent, long m, long s, long kind = QzKind::Surcharge) {
        return GetQzMc()->CreateOrGetChildLO(m, s, parent, kind, "_global", nullptr);
    }
    static void Run(CPO_QZ* o) { QzHost::Instance().RunObject(o); }
};

TEST_F(Lifecycle, ChildrenNoLongerRequestedAreSweptAndKeptOnesStay) {
    // The first pass requests (1,0) and (1,1); the second pass requests only (1,0). The kept child
    // must keep its GUID, which shows it was not deleted and rebuilt.
    BodyPiece* p = Piece(1);
    bool second = true;
    p->body = [&](BodyPiece* self) {
        Make(self, 1, 0);
        if (second) Make(self, 1, 1);
    };
    Run(p);
    ASSERT_EQ(p->GetChildCount(), 2);
    // GUIDs are kept as strings because the pointer of the swept child is no longer valid after
    // the second run.
    std::string keptGuid = p->GetChildAt(1, 0)->GetGUID();
    std::string goneGuid = p->GetChildAt(1, 1)->GetGUID();
    second = false;
    Run(p);
    EXPECT_EQ(p->GetChildCount(), 1);
    EXPECT_EQ(p->GetChildAt(1, 0)->GetGUID(), keptGuid);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(goneGuid, -1), nullptr);
}

TEST_F(Lifecycle, PlannedChildrenAreNeverSwept) {
    BodyPiece* p = Piece(1);
    // Placed with a parent but outside any run, the child is Planned. The body requests nothing,
    // yet two runs leave it in place.
    CPO_QZ* planned = QzHost::Instance().PlaceObject(p, 7, 0, QzKind::Placeholder, "_global");
    ASSERT_NE(planned, nullptr);
    EXPECT_EQ(planned->GetOrigin(), QzOrigin::Planned);
    Run(p);
    Run(p);
    EXPECT_EQ(p->GetChildAt(7, 0), planned);
}

TEST_F(Lifecycle, MarkedChildGoesAtTheParentsNextChildRun) {
    BodyPiece* p = Piece(1);
    CPO_QZ* planned = QzHost::Instance().PlaceObject(p, 7, 0, QzKind::Placeholder, "_global");
    std::string guid = planned->GetGUID();
    // Marking does not delete at once, as the next check shows; the child is gone only after the
    // parent's next run.
    planned->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
    EXPECT_NE(GetQzMc()->SearchLObyGuid(guid, -1), nullptr);
    Run(p);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(guid, -1), nullptr);
    EXPECT_EQ(p->GetChildCount(), 0);
}

TEST_F(Lifecycle, AnotherKindAtThePairReplacesTheChild) {
    BodyPiece* p = Piece(1);
    long kind = QzKind::Placeholder;
    p->body = [&](BodyPiece* self) {
        // The first pass puts a keyless placeholder at (3,4) through CreateAndGetLo. The second
        // pass asks Make for a Surcharge at the same pair. The test expects a new object with the
        // new class and key, and the old GUID gone from the registry.
        if (kind == QzKind::Placeholder)
            self->CreateAndGetLo(0, 3, 4, 0);
        else
            Make(self, 3, 4, kind);
    };
    Run(p);
    CPO_QZ* first = p->GetChildAt(3, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClassId(), QzKind::Placeholder);
    EXPECT_TRUE(first->GetKeys().empty());
    std::string oldGuid = first->GetGUID();
    kind = QzKind::Surcharge;
    Run(p);
    CPO_QZ* second = p->GetChildAt(3, 4);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetClassId(), QzKind::Surcharge);
    EXPECT_TRUE(second->IfIsKey(QzKind::Surcharge));
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(oldGuid, -1), nullptr);
}

TEST_F(Lifecycle, RefusedKindLeavesThePlaceholderAtThePairAlone) {
    // The article is still missing: the module falls back to a placeholder on
    // every run. That placeholder must keep its GUID, or the scene never settles.
    BodyPiece* p = Piece(1);
    CPO_QZ* got = nullptr;
    p->body = [&](BodyPiece* self) {
        // Kind 99 makes the factory return 0, so this yields null and the body falls back to a
        // placeholder. On the second run the same placeholder must be found again, not replaced.
        got = GetQzMc()->CreateOrGetChildLO(3, 4, self, 99, "test", nullptr);
        if (!got) self->CreateAndGetLo(0, 3, 4, 0);
    };
    Run(p);
    CPO_QZ* first = p->GetChildAt(3, 4);
    ASSERT_NE(first, nullptr);
    const std::string guid = first->GetGUID();
    Run(p);
    EXPECT_EQ(got, nullptr);
    ASSERT_NE(p->GetChildAt(3, 4), nullptr);
    EXPECT_EQ(p->GetChildAt(3, 4)->GetGUID(), guid);
    EXPECT_EQ(p->GetChildAt(3, 4)->GetClassId(), QzKind::Placeholder);
    // A refused kind that nobody falls back from leaves nothing behind after the sweep.
    p->body = [&](BodyPiece* self) { got = GetQzMc()->CreateOrGetChildLO(3, 4, self, 99, "test", nullptr); };
    Run(p);
    EXPECT_EQ(p->GetChildAt(3, 4), nullptr);
}

TEST_F(Lifecycle, CreateAndGetLoReturnsAnyExistingChildUnchanged) {
    BodyPiece* p = Piece(1);
    CPO_QZ* surcharge = nullptr;
    CPO_QZ* got = nullptr;
    // The surcharge is made first, and CreateAndGetLo then hits the occupied pair. It returns that
    // child with its text 2000 intact instead of putting a placeholder there, unlike Make with a
    // different kind.
    p->body = [&](BodyPiece* self) {
        surcharge = Make(self, 2, 2);
        surcharge->AddStringTemp(2000, "A-1");
        got = self->CreateAndGetLo(0, 2, 2, 0);
    };
    Run(p);
    EXPECT_EQ(got, surcharge);
    EXPECT_EQ(got->GetStringTemp(2000, ""), "A-1");
}

TEST_F(Lifecycle, ChildBuiltUnderANeighbourStaysUntilAdoptedAndDropped) {
    BodyPiece* w = Piece(1);
    BodyPiece* n = Piece(2);
    // These flags switch between passes who requests (5,0): first w builds it under n, later n
    // requests it itself.
    bool wBuilds = true, nRequests = false;
    w->body = [&](BodyPiece* self) {
        if (wBuilds) Make(n, 5, 0);
        (void)self;
    };
    n->body = [&](BodyPiece* self) {
        if (nRequests) Make(self, 5, 0);
    };
    Run(w);
    Run(n);
    CPO_QZ* wall = n->GetChildAt(5, 0);
    ASSERT_NE(wall, nullptr);
    // The creator recorded is the object whose run was active, w, not the parent n.
    EXPECT_EQ(wall->GetCreatorGuid(), w->GetGUID());
    wBuilds = false;
    Run(w);
    Run(n);
    ASSERT_EQ(n->GetChildAt(5, 0), wall) << "a child made by another object's run is not swept by its parent";
    nRequests = true;
    Run(n);
    // Once n requests the child in its own run, it becomes the creator, so n's next run without a
    // request sweeps it.
    EXPECT_EQ(wall->GetCreatorGuid(), n->GetGUID());
    nRequests = false;
    Run(n);
    EXPECT_EQ(n->GetChildAt(5, 0), nullptr);
}

TEST_F(Lifecycle, ABodyThatSkipsTheBaseRunSweepsNothing) {
    BodyPiece* p = Piece(1);
    bool build = true;
    p->body = [&](BodyPiece* self) {
        if (build) Make(self, 1, 0);
    };
    Run(p);
    build = false;
    // The body no longer requests (1,0), but without the base run the child stays. It is swept
    // only once the base run runs again.
    p->skipBaseRun = true;
    Run(p);
    EXPECT_NE(p->GetChildAt(1, 0), nullptr);
    p->skipBaseRun = false;
    Run(p);
    EXPECT_EQ(p->GetChildAt(1, 0), nullptr);
}

TEST_F(Lifecycle, BaseRunResetsConflictsBoxesAndOrderTextsButKeepsValues) {
    BodyPiece* p = Piece(1);
    CPO_QZ* s = nullptr;
    p->body = [&](BodyPiece* self) { s = Make(self, 1, 0); };
    Run(p);
    p->RedBoxAddEntry("X");
    p->AddOrderText("line");
    // Two contact boxes differ only in their last-but-one field, which is read back as fixed; only
    // the fixed one (the second) is expected to survive the base run.
    p->AddContactBox({20, 0, 0, 0, 1, 1, 1, false, 63});
    p->AddContactBox({20, 0, 0, 0, 1, 1, 1, true, 63});
    p->AddPickBox({22003000, 0, 0, 0, 1, 1, 1, true});
    p->AddLong(10, 5);
    p->F_SS("K", "v");
    // Entries on the surcharge child are checked inside the next run's body. The test expects them
    // cleared during the parent's base run, before Make requests the child again.
    s->RedBoxAddEntry("ARTIKELNICHTGEFUNDEN");
    s->AddOrderText("surcharge line");
    p->body = nullptr;
    p->body = [&](BodyPiece* self) {
        // what the parent sees on its surcharge child before it is rebuilt
        EXPECT_TRUE(s->RedBoxGetEntries().empty());
        EXPECT_TRUE(s->GetOrderTexts().empty());
        Make(self, 1, 0);
    };
    Run(p);
    EXPECT_TRUE(p->RedBoxGetEntries().empty());
    EXPECT_TRUE(p->GetOrderTexts().empty());
    EXPECT_TRUE(p->GetPickBoxes().empty());
    ASSERT_EQ(p->GetContactBoxes().size(), 1u);
    EXPECT_TRUE(p->GetContactBoxes()[0].fixed);
    // Long 10 and feature K survive the same run that empties the red box, order texts, pick boxes
    // and non-fixed contact boxes.
    EXPECT_EQ(p->GetLongLocal(10, 0), 5);
    EXPECT_EQ(p->F_GS("K", ""), "v");
}

TEST_F(Lifecycle, RunStackIsRestoredWhenARunThrows) {
    BodyPiece* p = Piece(1);
    // The body throws during Run, after the host has pushed p on the run stack. The stack must be
    // empty afterwards, or later creations would still count as made inside p's run.
    p->body = [](BodyPiece*) { throw std::runtime_error("boom"); };
    EXPECT_THROW(Run(p), std::runtime_error);
    EXPECT_TRUE(Scene().runStack.empty());
    // Made outside any run: planned.
    CPO_QZ* c = Make(p, 9, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetOrigin(), QzOrigin::Planned);
}

TEST_F(Lifecycle, PreFirstRunIsCalledOnceBeforeTheFirstRun) {
    BodyPiece* p = Piece(1);
    Run(p);
    Run(p);
    // Two runs give runs == 2 but preFirstRuns == 1.
    EXPECT_EQ(p->preFirstRuns, 1);
    EXPECT_EQ(p->runs, 2);
}

TEST_F(Lifecycle, SubtreeLeavesTheRegistryBeforeAnyDestructorRuns) {
    BodyPiece* p = Piece(1);
    auto* a = dynamic_cast<WatchingComponent*>(QzHost::Instance().PlaceObject(p, 1, 0, 2, "test"));
    auto* b = dynamic_cast<WatchingComponent*>(QzHost::Instance().PlaceObject(p, 2, 0, 2, "test"));
    ASSERT_TRUE(a && b);
    // aSawB starts true and bSawOutside starts false, so each expected value can only come from
    // the destructor writing it.
    bool aSawB = true, bSawOutside = false;
    // a watches its sibling b inside the deleted subtree, and b watches a piece outside it. The
    // test expects a not to find b, whichever destructor runs first, while the lookup of an
    // unrelated object still succeeds.
    a->watchGuid = b->GetGUID();
    a->sawWatched = &aSawB;
    BodyPiece* other = Piece(2);
    b->watchGuid = other->GetGUID();
    b->sawWatched = &bSawOutside;
    std::string pg = p->GetGUID();
    QzHost::Instance().DeleteObject(p);
    EXPECT_FALSE(aSawB);
    EXPECT_TRUE(bSawOutside);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(pg, -1), nullptr);
}

TEST_F(Lifecycle, FreeSubIndexAndPairOrder) {
    BodyPiece* p = Piece(1);
    // Sub indices 0, 1 and 3 are taken at main 896, so the free index is 2; main 4 is unused, so
    // it gives 0.
    for (long s : {0, 1, 3}) QzHost::Instance().PlaceObject(p, 896, s, QzKind::LinkedPlaceholder, "_global");
    QzHost::Instance().PlaceObject(p, 5, 9, QzKind::Placeholder, "_global");
    EXPECT_EQ(p->GetFreeAufrufIndexSchluessel(896), 2);
    EXPECT_EQ(p->GetFreeAufrufIndexSchluessel(4), 0);
    EXPECT_EQ(p->GetFirstChild()->GetMainIndex(), 5);
    std::vector<long> subs;
    // Iteration goes by pair: main 5 comes before 896 though it was placed later, and subs rise
    // within a main, giving {9, 0, 1, 3}.
    for (CPO_QZ* c : *p) subs.push_back(c->GetSubIndex());
    EXPECT_EQ(subs, (std::vector<long>{9, 0, 1, 3}));
}

TEST_F(Lifecycle, UnknownModuleOrFactoryFailureGivesNull) {
    BodyPiece* p = Piece(1);
    // The four calls cover a refused kind, an unknown module, a null parent and an uppercase
    // module name that still finds "test".
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(1, 0, p, 99, "test", nullptr), nullptr);
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(1, 0, p, 1, "nobody", nullptr), nullptr);
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(1, 0, nullptr, 1, "test", nullptr), nullptr);
    EXPECT_NE(GetQzMc()->CreateOrGetChildLO(1, 0, p, 1, "TEST", nullptr), nullptr) << "manufacturer is case-insensitive";
}

TEST_F(Lifecycle, SettledSceneAndASceneThatKeepsChanging) {
    BodyPiece* calm = Piece(1);
    // The body writes the same child and text on every run. The test expects settling after 2
    // passes and an unchanged snapshot after one more UpdatePass.
    calm->body = [](BodyPiece* self) { Make(self, 1, 0)->AddStringTemp(2000, "A"); };
    QzSettleResult r = QzHost::Instance().RunUntilSettled();
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(r.passes, 2);
    std::string once = QzHost::Instance().Snapshot();
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(QzHost::Instance().Snapshot(), once);

    BodyPiece* restless = Piece(2);
    // Long 1 grows by one on every run, so no two passes match. With a limit of 3, the result is
    // unsettled and only restless is listed as changing, not calm.
    restless->body = [](BodyPiece* self) { self->AddLong(1, self->GetLongLocal(1, 0) + 1); };
    r = QzHost::Instance().RunUntilSettled(3);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.passes, 3);
    ASSERT_EQ(r.changing.size(), 1u);
    EXPECT_NE(r.changing[0].find(restless->GetGUID()), std::string::npos);
}

TEST_F(Lifecycle, ClosingTheSceneRunsNoHostKindAndEmptiesTheRegistry) {
    BodyPiece* p = Piece(1);
    p->body = [](BodyPiece* self) { Make(self, 1, 0, QzKind::Assembly); };
    Run(p);
    QzHost::Instance().CloseScene();
    EXPECT_EQ(GetQzMc()->PointerGetScenePointer()->GetChildCount(), 0);
    // After CloseScene the registry holds one entry, the fresh scene root, and that root has no
    // children.
    EXPECT_EQ(Scene().registry.size(), 1u);  // the new scene root
}

}  // namespace
