// Sample scenes run with an injected fault, the way a planner's machine may
// meet one: the n-th allocation fails, or the host refuses the n-th child a
// run asks for. For every n (allocations in strides, see below) the run must
// not crash or leak (the sanitizers watch that), and it either ends exactly
// as the run without the fault did, or it says it failed (a recorded failure
// or the failed allocation itself). A wrong bill that looks like success is
// the fault this test is for.
//
// PELVOK_FAULT_STRIDE sets the allocation stride (1 tries every allocation;
// the default keeps the test within seconds under the sanitizers), and
// PELVOK_FAULT_SCENES (names separated by commas) the scenes both sweeps run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "alloc_fault.h"
#include "module_test.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

enum class Fault { None, Allocation, ChildCreation };

struct Outcome {
    bool fired = false;        // the fault happened
    std::string failure;       // what said the run failed; empty for a success
    std::string reports;       // of a success
};

bool ScenesChosen() {
    const char* v = std::getenv("PELVOK_FAULT_SCENES");
    return v && *v;
}

// The scenes of a sweep: those of PELVOK_FAULT_SCENES when set.
std::vector<std::string> Scenes(std::vector<std::string> defaults) {
    if (!ScenesChosen()) return defaults;
    const char* v = std::getenv("PELVOK_FAULT_SCENES");
    std::vector<std::string> names;
    std::string name;
    for (const char* c = v;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!name.empty()) names.push_back(name);
            name.clear();
            if (*c == '\0') break;
        } else {
            name += *c;
        }
    }
    return names;
}

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string Reports() {
    return QzReport::TreeText() + QzReport::BillText() + QzReport::ConflictsText() + QzReport::EventsText() +
           QzReport::Json(true);
}

// "" when a and b are the same, else their first differing lines.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
    start = a.rfind('\n', start) == std::string::npos ? 0 : a.rfind('\n', start) + 1;
    auto line = [start](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
    return "'" + line(a) + "' instead of '" + line(b) + "'";
}

// Loads, settles and closes the scene with the fault armed at n. The
// reports are written with the fault paused: writing them is the driver's
// part, and the tree they show is what the fault may have spoilt. An
// allocation fault is armed after loading: the parsed document frees itself
// through an allocation, which a failure there turns into std::terminate.
Outcome RunScene(const std::string& text, Fault fault, long n) {
    QzHost& host = QzHost::Instance();
    pelvok_test::ResetHost();
    Outcome out;
    if (fault == Fault::ChildCreation) host.FailChildCreation(n);
    try {
        QzScene::LoadText(text, "scene.json");
        if (fault == Fault::Allocation) alloc_fault::FailNth(n);
        const QzSettleResult settled = host.RunUntilSettled(8);
        alloc_fault::Paused paused;
        if (!host.Failures().empty())
            out.failure = host.Failures().front().operation + ": " + host.Failures().front().message;
        else if (!settled.settled)
            out.failure = "did not settle";
        else
            out.reports = Reports();
    } catch (const QzSceneError& e) {
        out.failure = e.what();
    } catch (const std::bad_alloc&) {
        alloc_fault::Paused paused;
        out.failure = "bad_alloc";
    }
    // The scene goes with the fault still armed: nothing on that path may fail.
    host.CloseScene();
    out.fired = fault == Fault::Allocation ? alloc_fault::Fired() : host.ChildCreationsCounted() >= n;
    alloc_fault::Disarm();
    host.FailChildCreation(0);
    return out;
}

class FaultSweep : public pelvok_test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        SetQzMcPointer(GetQzMc());
        QzHost::Instance().LoadCatalogue((fs::path(PELVOK_EXAMPLES_DIR) / "catalogue").string());
    }

    static std::string Scene(const std::string& name) {
        return pelvok_test::ReadFile(fs::path(PELVOK_EXAMPLES_DIR) / "scenes" / name);
    }

    // Runs the scene without a fault, then with it at n = first, first +
    // stride, ... until the fault no longer comes; checks every outcome.
    // Returns how many runs failed (said so).
    static long Sweep(const std::string& scene, Fault fault, long stride) {
        const std::string text = Scene(scene);
        const Outcome clean = RunScene(text, Fault::None, 0);
        EXPECT_TRUE(clean.failure.empty()) << scene << ": " << clean.failure;
        long failed = 0, runs = 0;
        for (long n = 1;; n += stride) {
            const Outcome o = RunScene(text, fault, n);
            ++runs;
            if (!o.failure.empty()) {
                ++failed;
            } else if (const std::string d = FirstDifference(o.reports, clean.reports); !d.empty()) {
                ADD_FAILURE() << scene << ": the fault at " << n << " gave other reports without a failure: " << d;
                break;
            }
            if (!o.fired) break;
        }
        std::cout << scene << ": " << runs << " runs, " << failed << " failed as they should\n";
        return failed;
    }
};

// Every child creation of the small scene refused in turn, every 4th of the
// hinged-door wardrobes' (whose first run loses its front colour when one is
// refused).
TEST_F(FaultSweep, RefusedChildCreationsNeverPassAsSuccess) {
    for (const std::string& scene : Scenes({"wardrobes.json", "sample.json"})) {
        const long stride = ScenesChosen() || scene == "sample.json" ? 1 : 4;
        const long failed = Sweep(scene, Fault::ChildCreation, stride);
        if (!ScenesChosen()) {
            EXPECT_GT(failed, 0) << scene << ": no run met the fault";
        }
    }
}

// Every 7th allocation of a small scene, every 997th of the wardrobes'.
TEST_F(FaultSweep, FailedAllocationsNeverPassAsSuccessNorCrashNorLeak) {
    const long stride = EnvNumber("PELVOK_FAULT_STRIDE", 0);
    for (const std::string& scene : Scenes({"sample.json", "wardrobes.json"})) {
        const long fallback = ScenesChosen() ? 1 : scene == "sample.json" ? 7 : 997;
        const long failed = Sweep(scene, Fault::Allocation, stride > 0 ? stride : fallback);
        if (!ScenesChosen()) {
            EXPECT_GT(failed, 0) << scene << ": no run met the fault";
        }
    }
}

}  // namespace
