// Seeded random scenes against the whole module: every scene either loads or
// is refused as bad input naming the file, settles or says it does not, gives
// the same tree when run again, and nothing crashes, leaks or trips a
// sanitizer on the way. PELVOK_PROPERTY_SEEDS sets how many seeds run
// (PELVOK_PROPERTY_FIRST_SEED where they start) for a longer run.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/class_table.h"
#include "core/entry_points.h"
#include "driver_support.h"
#include "random_scene.h"
#include "module_test.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using property_test::GeneratorConfig;
using property_test::RandomCatalogue;
using property_test::RandomScene;

// Seeds that once failed under the sanitizers, kept as they were found: turns
// of 1e21 and 1e300 degrees cast out of the range of long while quarter turns
// were counted (8, 26, 32); a shelf board as wide as the largest double whose
// free gap was cast out of the range of long while it was matched to the grid
// (3134). A change to the generator changes what a seed makes: run the old
// faults again and put the seeds that find them here.
const std::vector<uint64_t> kFoundSeeds = {8, 26, 32, 3134};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

const GeneratorConfig& Config() {
    static const GeneratorConfig config = [] {
        GeneratorConfig c;
        for (const pelvok::ClassEntry& e : pelvok::RegisteredClasses()) {
            c.moduleClasses.push_back(e.id);
            if (std::string(e.name).rfind("C_PO_", 0) == 0) c.planningClasses.push_back(e.id);
        }
        return c;
    }();
    return config;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// GUIDs renamed by first appearance: a second run in the same process counts
// on from where the first stopped, the tree must be the same all the same.
std::string CanonicalGuids(const std::string& text) {
    static const size_t kDashes[] = {9, 14, 19, 24};
    std::map<std::string, std::string> names;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool guid = text[i] == '{' && i + 38 <= text.size() && text[i + 37] == '}';
        for (size_t k = 1; guid && k < 37; ++k) {
            bool dash = false;
            for (size_t d : kDashes) dash = dash || k == d;
            guid = dash ? text[i + k] == '-' : IsHex(text[i + k]);
        }
        if (!guid) {
            out += text[i++];
            continue;
        }
        auto [it, fresh] = names.emplace(text.substr(i, 38), "");
        if (fresh) it->second = "{guid-" + std::to_string(names.size()) + "}";
        out += it->second;
        i += 38;
    }
    return out;
}

struct Outcome {
    bool loaded = false;
    std::string refusal;  // the scene error when not loaded
    bool settled = false;
    std::string reports;  // every report, GUIDs canonical
    long objects = 0;     // in the settled tree
};

long CountObjects(const CPO_QZ* o) {
    long n = 0;
    for (const CPO_QZ* c : o->GetChildren()) n += 1 + CountObjects(c);
    return n;
}

// What threw in the scene's calls, one line each.
std::string FailureLines() {
    std::string out;
    for (const QzFailure& f : QzHost::Instance().Failures())
        out += f.operation + " of " + f.object + " (class " + std::to_string(f.classId) + "): " + f.message + "\n";
    return out;
}

// Loads, settles and reports one scene; any exception but a scene error, in
// the host's calls or around them, is a failure of the run (the driver's exit 1).
Outcome RunScene(const std::string& text, const std::string& name) {
    QzHost& host = QzHost::Instance();
    pelvok_test::ResetHost();
    Outcome out;
    try {
        QzScene::LoadText(text, name);
    } catch (const QzSceneError& e) {
        out.refusal = e.what();
        EXPECT_EQ(out.refusal.rfind(name + ": ", 0), 0u) << "the refusal does not name the file: " << out.refusal;
        EXPECT_EQ(GetQzMc()->PointerGetScenePointer()->GetChildCount(), 0) << "a refused scene left objects";
        return out;
    }
    out.loaded = true;
    try {
        QzSettleResult settled = host.RunUntilSettled(4);
        out.settled = settled.settled;
        out.objects = CountObjects(GetQzMc()->PointerGetScenePointer());
        EXPECT_TRUE(settled.settled || !settled.changing.empty()) << "unsettled without naming what changes";
        if (std::getenv("PELVOK_PROPERTY_SHOW") && name == "seed-" + std::string(std::getenv("PELVOK_PROPERTY_SHOW")) + ".json")
            std::cout << QzReport::TreeText() << QzReport::ConflictsText();
        out.reports = CanonicalGuids(QzReport::TreeText() + QzReport::BillText() + QzReport::ConflictsText() +
                                     QzReport::Json() + QzScene::SaveText());
        EXPECT_EQ(FailureLines(), "") << name << ": a call into an object threw";
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << ": the run threw: " << e.what();
    }
    pelvok_test::ResetHost();
    return out;
}

class RandomScenes : public pelvok_test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        SetQzMcPointer(GetQzMc());
    }

    // The seed's catalogue, or the example catalogue when the host refuses
    // the cut one (a refusal is fine; the scene still gets its run).
    static void LoadCatalogue(uint64_t seed) {
        pelvok_test::TempCatalogue cat(RandomCatalogue(seed, fs::path(PELVOK_EXAMPLES_DIR) / "catalogue"));
        try {
            cat.Load();
        } catch (const QzCatalogueError&) {
            QzHost::Instance().LoadCatalogue(std::string(PELVOK_EXAMPLES_DIR) + "/catalogue");
        }
    }

    struct Tally {
        int loaded = 0, refused = 0, settled = 0;
        long objects = 0;
    };

    static void CheckSeed(uint64_t seed, Tally* tally = nullptr) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A sanitizer stops the process before any trace is printed.
        if (std::getenv("PELVOK_PROPERTY_VERBOSE")) std::cout << "seed " << seed << std::endl;
        LoadCatalogue(seed);
        const std::string text = RandomScene(seed, Config()).dump(2);
        const std::string name = "seed-" + std::to_string(seed) + ".json";
        if (EnvNumber("PELVOK_PROPERTY_SHOW", 0) == seed) std::cout << text << "\n";
        const Outcome first = RunScene(text, name);
        const Outcome second = RunScene(text, name);
        EXPECT_EQ(first.loaded, second.loaded) << text;
        EXPECT_EQ(first.refusal, second.refusal);
        EXPECT_EQ(first.settled, second.settled) << text;
        EXPECT_EQ(first.reports, second.reports) << text;
        if (tally) {
            tally->loaded += first.loaded;
            tally->refused += !first.loaded;
            tally->settled += first.settled;
            tally->objects += first.objects;
            if (std::getenv("PELVOK_PROPERTY_VERBOSE") && !first.loaded) std::cout << first.refusal << "\n";
        }
    }
};

TEST_F(RandomScenes, LoadOrRefuseSettleOrSayNotAndRunTheSameTwice) {
    const uint64_t first = EnvNumber("PELVOK_PROPERTY_FIRST_SEED", 1);
    const uint64_t count = EnvNumber("PELVOK_PROPERTY_SEEDS", 150);
    Tally tally;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        CheckSeed(seed, &tally);
        if (HasFailure()) break;  // one seed's text is enough to read
    }
    std::cout << "seeds " << first << ".." << first + count - 1 << ": " << tally.loaded << " loaded ("
              << tally.settled << " settled, " << tally.objects << " objects), " << tally.refused << " refused\n";
    // Most scenes must get as far as a run, or the test tests only the loader.
    EXPECT_GE(tally.loaded * 2, tally.refused) << "the generator makes too many scenes the loader refuses";
}

TEST_F(RandomScenes, SeedsThatOnceFailedStayFixed) {
    for (uint64_t seed : kFoundSeeds) CheckSeed(seed);
}

// The exit-code contract through the driver: 0 or 3 with the reports, or 2
// naming the file; the same output on a second run. Exit 1 (a run threw) and
// a signal are faults.
TEST(RandomScenesThroughTheDriver, KeepTheExitCodes) {
    const uint64_t count = EnvNumber("PELVOK_PROPERTY_DRIVER_SEEDS", 4);
    const fs::path dir = fs::temp_directory_path() / ("pelvok_property_" + std::to_string(::getpid()));
    for (uint64_t seed = 1; seed <= count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path cat = dir / ("cat-" + std::to_string(seed));
        fs::create_directories(cat);
        for (const auto& [file, content] :
             RandomCatalogue(seed, fs::path(PELVOK_EXAMPLES_DIR) / "catalogue"))
            std::ofstream(cat / file, std::ios::binary) << content;
        const fs::path scene = dir / ("seed-" + std::to_string(seed) + ".json");
        std::ofstream(scene, std::ios::binary) << RandomScene(seed, Config()).dump(2);
        const std::string args = "--json --catalogue " + cat.string() + " --scene " + scene.string();
        const driver_test::Result a = driver_test::RunDriver(args);
        const driver_test::Result b = driver_test::RunDriver(args);
        EXPECT_EQ(a.signal, 0) << "killed by signal " << a.signal << "\n" << a.err;
        EXPECT_NE(a.code, 1) << "a run failed:\n" << a.err;
        EXPECT_TRUE(a.code == 0 || a.code == 2 || a.code == 3) << a.code << "\n" << a.err;
        if (a.code == 2) {
            const bool named = a.err.find(scene.string()) != std::string::npos ||
                               a.err.find(cat.string()) != std::string::npos;
            EXPECT_TRUE(named) << a.err;
        } else {
            EXPECT_NE(a.out.find("\"tree\""), std::string::npos) << a.out;
        }
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.out, b.out);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
