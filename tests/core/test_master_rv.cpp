// The component base: identity, base run, run frame and the placeholder it
// leaves behind in a linked fitting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/C_MASTER_RV.h"
#include "core/entry_points.h"
#include "core/run_frame.h"
#include "module_test.h"
#include "test_support.h"

namespace {

// A component with the base behaviour only, so the checks do not depend on
// what the classes build in their bodies.
class BareComponent : public C_MASTER_RV {};

// A component that stands in for a placeholder's parent: it counts its runs
// (in a counter that outlives it) and fails on request.
class ProbeParent : public C_MASTER_RV {
public:
    explicit ProbeParent(int& runs) : m_runs(runs) {}
    bool fail = false;
    void Run() override {
        pelvok::RunFrame(__LINE__, "ProbeParent::Run", [&] {
            ++m_runs;
            if (fail) throw std::runtime_error("parent run failed");
            C_MASTER_RV::Run();
            ChildRun(0);
        });
    }

private:
    int& m_runs;
};

struct FrameError : std::runtime_error {
    FrameError() : std::runtime_error("frame") {}
};

class MasterRvTest : public pelvok_test::ModuleTest {
protected:
    QzHost& Host() { return QzHost::Instance(); }
    QzLogs& Logs() { return QzHost::Instance().Logs(); }

    // A probe parent attached under the scene root; the host frees it.
    ProbeParent* AttachProbe(int& runs, long main) {
        auto* probe = new ProbeParent(runs);
        EXPECT_TRUE(GetQzMc()->PointerGetScenePointer()->AddLO(probe, main, 0));
        return probe;
    }
    C_MASTER_RV* PlaceComponent(CPO_QZ* parent, long main) {
        auto* c = new BareComponent();
        EXPECT_TRUE((parent ? parent : GetQzMc()->PointerGetScenePointer())->AddLO(c, main, 0));
        return c;
    }
    CPO_QZ* PlacePlaceholder(CPO_QZ* parent) {
        CPO_QZ* p = Host().PlaceObject(parent, 896, 0, 100031, "_global");
        EXPECT_NE(p, nullptr);
        return p;
    }
};

TEST_F(MasterRvTest, ConstructorSetsIdentityAndEmptyGuids) {
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetManufacturerName(), "pelvok");
    EXPECT_EQ(c->GetStringLocal(10499, ""), "pelvok");
    EXPECT_EQ(c->GetVerlinktesFittingGuid(), "");
    EXPECT_EQ(c->GetDummyObjekt(), nullptr);
}

TEST_F(MasterRvTest, Accessors) {
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    ASSERT_NE(c, nullptr);
    c->SetVerlinktesFittingGuid("{LINKED}");
    EXPECT_EQ(c->GetVerlinktesFittingGuid(), "{LINKED}");

    CPO_QZ* fitting = Host().PlaceObject(nullptr, 2, 0, 100030, "_global");
    CPO_QZ* placeholder = PlacePlaceholder(fitting);
    c->SetDummyObjekt(placeholder);
    EXPECT_EQ(c->GetDummyObjekt(), placeholder);
    c->SetDummyObjekt(nullptr);
    EXPECT_EQ(c->GetDummyObjekt(), nullptr);

    // A placeholder that no longer exists is not found.
    c->SetDummyObjekt(placeholder);
    Host().DeleteObject(placeholder);
    EXPECT_EQ(c->GetDummyObjekt(), nullptr);
}

TEST_F(MasterRvTest, BaseRunResetsGraphicGenlinesAndRedBox) {
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    ASSERT_NE(c, nullptr);
    const double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    c->GetGraphicObject()->AddLine(m, CQzPoint3D(0, 0, 0), CQzPoint3D(1, 0, 0), 1, 0.0, 0);
    c->GetGenLines()->Add("Sockelplatte", "");
    c->RedBoxAddEntry("ARTIKELNICHTGEFUNDEN");
    Host().RunObject(c);
    EXPECT_TRUE(c->GetGraphicObject()->Entries().empty());
    EXPECT_TRUE(c->GetGenLines()->Requests().empty());
    EXPECT_TRUE(c->RedBoxGetEntries().empty());
    EXPECT_EQ(c->GetStringLocal(10499, ""), "pelvok");
}

TEST_F(MasterRvTest, RunWritesOneNegatedTraceLineOnlyWhenTraceIsOn) {
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    ASSERT_NE(c, nullptr);
    Host().RunObject(c);
    EXPECT_TRUE(Logs().traceLines.empty());

    Host().SetTrace(true);
    Host().RunObject(c);
    ASSERT_EQ(Logs().traceLines.size(), 1u);
    EXPECT_LT(Logs().traceLines[0], 0);
    Host().RunObject(c);
    ASSERT_EQ(Logs().traceLines.size(), 2u);
    EXPECT_EQ(Logs().traceLines[1], Logs().traceLines[0]);  // a fixed line per function
    EXPECT_TRUE(Logs().errorReports.empty());
}

TEST_F(MasterRvTest, FrameReportsAndRethrowsTheSameException) {
    for (bool trace : {false, true}) {
        SCOPED_TRACE(trace);
        pelvok_test::ResetHost();
        Host().SetTrace(trace);
        const FrameError* seen = nullptr;
        try {
            pelvok::RunFrame(4711, "C_MASTER_RV::Run", [&] { throw FrameError(); });
            ADD_FAILURE() << "no exception passed on";
        } catch (const FrameError& e) {
            seen = &e;
        }
        EXPECT_NE(seen, nullptr);
        ASSERT_EQ(Logs().errorReports.size(), 1u);
        EXPECT_EQ(Logs().errorReports[0].name, "C_MASTER_RV::Run");
        EXPECT_EQ(Logs().errorReports[0].line, 4711);
        EXPECT_GT(Logs().errorReports[0].catchLine, 0);
        if (trace) {
            ASSERT_EQ(Logs().traceLines.size(), 1u);
            EXPECT_EQ(Logs().traceLines[0], -4711);
        } else {
            EXPECT_TRUE(Logs().traceLines.empty());
        }
    }
}

TEST_F(MasterRvTest, FramePassesResultsAndReportFrameFallsBack) {
    EXPECT_EQ(pelvok::RunFrame(10, "X::Run", [] { return 42; }), 42);
    EXPECT_TRUE(Logs().errorReports.empty());

    EXPECT_TRUE(pelvok::ReportFrame(11, "X::SetAlignByDrop", false, [] { return true; }));
    EXPECT_FALSE(pelvok::ReportFrame(12, "X::SetAlignByDrop", false, []() -> bool { throw FrameError(); }));
    ASSERT_EQ(Logs().errorReports.size(), 1u);
    EXPECT_EQ(Logs().errorReports[0].name, "X::SetAlignByDrop");
    EXPECT_EQ(Logs().errorReports[0].line, 12);
}

// A derived run that fails after the base run: reported once under its own
// name, passed on to the host, and what the base run did stays done.
TEST_F(MasterRvTest, DerivedRunFailureIsReportedAndPassedOn) {
    int runs = 0;
    ProbeParent* probe = AttachProbe(runs, 1);
    probe->RedBoxAddEntry("ARTIKELNICHTGEFUNDEN");
    Host().RunObject(probe);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Logs().errorReports.empty());

    probe->fail = true;
    EXPECT_THROW(Host().RunObject(probe), std::runtime_error);
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(Logs().errorReports.size(), 1u);
    EXPECT_EQ(Logs().errorReports[0].name, "ProbeParent::Run");
}

TEST_F(MasterRvTest, DestroyedComponentRemovesItsPlaceholderThroughTheParentRun) {
    int runs = 0;
    ProbeParent* fitting = AttachProbe(runs, 1);
    CPO_QZ* placeholder = PlacePlaceholder(fitting);
    const std::string guid = placeholder->GetGUID();
    C_MASTER_RV* c = PlaceComponent(nullptr, 2);
    c->SetDummyObjekt(placeholder);

    Host().DeleteObject(c);
    EXPECT_EQ(runs, 1);
    // The parent's run honoured the mark.
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(guid, -1), nullptr);
    EXPECT_EQ(fitting->GetChildAt(896, 0), nullptr);
    EXPECT_TRUE(Logs().errorReports.empty());
}

TEST_F(MasterRvTest, DestroyedComponentWithoutPlaceholderOnlyDestroysItself) {
    int runs = 0;
    ProbeParent* fitting = AttachProbe(runs, 1);
    CPO_QZ* placeholder = PlacePlaceholder(fitting);
    C_MASTER_RV* never = PlaceComponent(nullptr, 2);
    C_MASTER_RV* gone = PlaceComponent(nullptr, 3);
    gone->SetDummyObjekt(placeholder);
    CPO_QZ* other = PlacePlaceholder(Host().PlaceObject(nullptr, 4, 0, 100030, "_global"));

    Host().DeleteObject(never);  // no placeholder recorded
    Host().DeleteObject(placeholder);
    Host().DeleteObject(gone);   // its placeholder is already gone
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(other->IsMarkedForDeletion());
}

// The parent's run fails while the component is destroyed: nothing leaves the
// destructor, the placeholder stays marked for the parent's next run.
TEST_F(MasterRvTest, FailingParentRunDoesNotEscapeTheDestructor) {
    int runs = 0;
    ProbeParent* fitting = AttachProbe(runs, 1);
    CPO_QZ* placeholder = PlacePlaceholder(fitting);
    C_MASTER_RV* c = PlaceComponent(nullptr, 2);
    c->SetDummyObjekt(placeholder);
    fitting->fail = true;

    EXPECT_NO_THROW(Host().DeleteObject(c));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(fitting->GetChildAt(896, 0), placeholder);
    EXPECT_TRUE(placeholder->IsMarkedForDeletion());
    // Reported once, by the parent's own frame; the destructor adds nothing.
    ASSERT_EQ(Logs().errorReports.size(), 1u);
    EXPECT_EQ(Logs().errorReports[0].name, "ProbeParent::Run");

    fitting->fail = false;
    Host().RunObject(fitting);
    EXPECT_EQ(fitting->GetChildAt(896, 0), nullptr);
}

// The parent is being destroyed itself and deletes its children one by one:
// it must not be run from a child's destructor.
TEST_F(MasterRvTest, ParentBeingDeletedIsNotRun) {
    int runs = 0;
    ProbeParent* fitting = AttachProbe(runs, 1);
    CPO_QZ* placeholder = PlacePlaceholder(fitting);
    // Freed before the placeholder: children go from the last pair back.
    C_MASTER_RV* c = PlaceComponent(fitting, 900);
    c->SetDummyObjekt(placeholder);

    EXPECT_NO_THROW(delete fitting);
    EXPECT_EQ(runs, 0);
}

TEST_F(MasterRvTest, PlaceholderWithoutParentIsOnlyMarked) {
    auto* loose = new CPO_QZ();
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    c->SetDummyObjekt(loose);
    EXPECT_NO_THROW(Host().DeleteObject(c));
    EXPECT_TRUE(loose->IsMarkedForDeletion());
    delete loose;
}

TEST_F(MasterRvTest, RunningTwiceGivesTheSameTree) {
    C_MASTER_RV* c = PlaceComponent(nullptr, 1);
    ASSERT_NE(c, nullptr);
    c->SetDim(600, 19, 2000);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Host().RunObject(c); }), "");
}

}  // namespace
