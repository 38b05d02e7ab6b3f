// tessvard end to end: the real libraries through dlopen, the example
// catalogue and scenes, and what a user sees for bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver_support.h"

namespace fs = std::filesystem;

namespace {

using driver_test::Read;
using driver_test::Result;

// Each test gets its own scratch directory, created in SetUp and removed in TearDown, so files
// written by one test never reach another; Run starts the driver through driver_test::RunDriver
// and hands back its exit code, stdout and stderr.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static counter together with the process id keeps names apart between tests of one
        // process and between processes run side by side, e.g. pelvok_drv_4242_0 and then
        // pelvok_drv_4242_1.
        static int n = 0;
        m_dir = fs::temp_directory_path() / ("pelvok_drv_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown; the
        // failure is ignored.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    static Result Run(const std::string& args) { return driver_test::RunDriver(args); }

    fs::path Write(const std::string& name, const std::string& text) const {
        fs::path p = m_dir / name;
        // Binary mode writes the text without newline translation, so the line and column the
        // driver reports match the text exactly as the test wrote it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    static std::string Catalogue() { return std::string(PELVOK_EXAMPLES_DIR) + "/catalogue"; }
    static std::string Sample() { return std::string(PELVOK_EXAMPLES_DIR) + "/scenes/sample.json"; }

    // Only catalogue and scene; tests append options such as --json or --log to this.
    std::string Args(const std::string& scene) const { return "--catalogue " + Catalogue() + " --scene " + scene; }

    fs::path m_dir;
};

TEST_F(DriverTest, SampleSceneRunsAndRepeatsItself) {
    Result a = Run(Args(Sample()));
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_NE(a.out.find("== tree ==\n"), std::string::npos);
    EXPECT_NE(a.out.find("== bill ==\n"), std::string::npos);
    EXPECT_NE(a.out.find("== conflicts ==\n"), std::string::npos);
    EXPECT_NE(a.out.find("PELVOK_C_PO_REGAL (1,0)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("PELVOK_C_FI_EINLEGEBODEN (1,0)"), std::string::npos) << a.out;
    // A second run must give byte-identical output, so nothing in the report may depend on time,
    // addresses or unordered iteration.
    Result b = Run(Args(Sample()));
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
}

TEST_F(DriverTest, JsonParsesAndIsTheSameTwice) {
    Result a = Run(Args(Sample()) + " --json");
    ASSERT_EQ(a.code, 0) << a.err;
    nlohmann::json j = nlohmann::json::parse(a.out);
    ASSERT_TRUE(j.contains("tree") && j.contains("bill") && j.contains("conflicts"));
    ASSERT_FALSE(j["tree"].empty());
    EXPECT_EQ(j["tree"][0]["guid"], "{5A0E6B2C-1D3F-4E5A-9B7C-000000000001}");
    EXPECT_EQ(j["tree"][0]["class"], 22000015);
    Result b = Run(Args(Sample()) + " --json");
    EXPECT_EQ(a.out, b.out);
}

TEST_F(DriverTest, MalformedSceneNamesFileAndPosition) {
    fs::path scene = Write("broken.json", "{\n  \"pieces\": [\n    { \"class\": 22000015 \n  ]\n}\n");
    Result r = Run(Args(scene.string()));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(scene.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4, column 3"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    // Well-formed JSON of the wrong shape: size has two numbers instead of three, and the message
    // names the field by its path in the scene.
    fs::path wrong = Write("wrong.json", R"({"pieces": [{"class": 22000015, "size": [1, 2]}]})");
    r = Run(Args(wrong.string()));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(wrong.string() + ": pieces[0].size: expected 3 numbers"), std::string::npos) << r.err;
}

TEST_F(DriverTest, UnknownClassWarnsAndTheRunGoesOn) {
    fs::path scene = Write("unknown.json", R"({"pieces": [{"class": 22009999, "pair": [1, 0]},
                                                          {"class": 22000015, "pair": [2, 0],
                                                           "values": {"text": {"10500": "M1"}}}]})");
    // The unknown class is warned about on stderr and left out of the report, but the log file
    // still records it, so the run carries on with the known piece.
    fs::path log = m_dir / "run.log";
    Result r = Run(Args(scene.string()) + " --log " + log.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Could not create [pelvok|22009999]"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("PELVOK_C_PO_REGAL (2,0)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("22009999"), std::string::npos);
    EXPECT_NE(Read(log).find("22009999"), std::string::npos);
}

TEST_F(DriverTest, MalformedCatalogueNamesFileAndLine) {
    fs::path cat = m_dir / "catalogue";
    fs::copy(Catalogue(), cat);
    std::ofstream(cat / "genlines.csv") << "pattern;class;placement;thickness\n"
                                           "Sockelplatte*;22000004;below;\n"
                                           "Kranz*;22000035;sideways;\n";
    Result r = Run("--catalogue " + cat.string() + " --scene " + Sample());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("genlines.csv:3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sideways"), std::string::npos) << r.err;
}

TEST_F(DriverTest, CatalogueErrorsSayWhatIsWrongAndWhere) {
    fs::path missing = m_dir / "no-catalogue";
    Result r = Run("--catalogue " + missing.string() + " --scene " + Sample());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("catalogue " + missing.string() + ": no such catalogue directory\n"), std::string::npos)
        << r.err;
    // A missing directory has no line to report, so neither a ":0:" position nor the path printed
    // twice may appear.
    EXPECT_EQ(r.err.find(":0:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(missing.string() + ": " + missing.string()), std::string::npos) << r.err;

    fs::path cat = m_dir / "catalogue";
    fs::copy(Catalogue(), cat);
    // Twenty digits exceed the largest signed 64-bit integer, so reading the value column must
    // fail with an out-of-range message naming file, line and column.
    std::ofstream(cat / "prog_info.csv") << "manufacturer;model;key;value\n"
                                            "pelvok;M1;DA_MODELL_NR_L;12345678901234567890\n";
    r = Run("--catalogue " + cat.string() + " --scene " + Sample());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("catalogue " + cat.string() + ": prog_info.csv:2: column value: '12345678901234567890' is "
                         "out of range"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(DriverTest, BadInvocationsFailClearly) {
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case is an invocation with one fault and a fragment its message must contain: an empty
    // library directory, a scene file that does not exist, no --scene at all, and zero passes.
    const Case cases[] = {
        {"--lib-dir " + m_dir.string() + " " + Args(Sample()), "cannot load libpelvok_da.so"},
        {"--catalogue " + Catalogue() + " --scene " + (m_dir / "none.json").string(), "none.json: cannot be opened"},
        {"--catalogue " + Catalogue(), "--scene"},
        {Args(Sample()) + " --passes 0", "--passes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(DriverTest, LibraryWithoutTheEntryPointsIsRefused) {
    // A library directory whose pelvok_da is really pelvok_init: it has
    // SetQzMcPointer but no factory.
    fs::path libs = m_dir / "lib";
    fs::create_directories(libs);
    // TESSVARD_BIN lives one directory below the build tree, whose lib directory sits beside it.
    fs::path real = fs::path(TESSVARD_BIN).parent_path().parent_path() / "lib";
    // The init library under the factory library's name loads without trouble, so the failure can
    // only come from the missing CreateInstanceLO symbol.
    fs::copy_file(real / "libpelvok_init.so", libs / "libpelvok_da.so");
    fs::copy_file(real / "libpelvok_init.so", libs / "libpelvok_init.so");
    Result r = Run("--lib-dir " + libs.string() + " " + Args(Sample()));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("does not export CreateInstanceLO"), std::string::npos) << r.err;
}

TEST_F(DriverTest, FindsTheLibrariesBesideItselfWhenMoved) {
    // The driver and its library directory copied elsewhere, with the
    // versioned names and their links, as an installed tree has them.
    const fs::path built = fs::path(TESSVARD_BIN).parent_path().parent_path();
    fs::create_directories(m_dir / "bin");
    fs::copy_file(TESSVARD_BIN, m_dir / "bin" / "tessvard");
    // copy_symlinks keeps the unversioned names as links, as in an installed tree, which the
    // following assertion checks.
    fs::copy(built / "lib", m_dir / "lib", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ASSERT_TRUE(fs::is_symlink(m_dir / "lib" / "libpelvok_da.so"));

    // The moved copy is run by its new path, and its report must equal the built driver's.
    Result moved = driver_test::RunDriver(Args(Sample()), (m_dir / "bin" / "tessvard").string());
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(moved.out, Run(Args(Sample())).out);

    // Without the module it names where it looked.
    for (const char* name : {"libpelvok_da.so", "libpelvok_da.so.1"}) fs::remove(m_dir / "lib" / name);
    Result bare = driver_test::RunDriver(Args(Sample()), (m_dir / "bin" / "tessvard").string());
    EXPECT_EQ(bare.code, 2);
    EXPECT_NE(bare.err.find((m_dir / "lib" / "libpelvok_da.so").string() + ": not found"), std::string::npos)
        << bare.err;
}

}  // namespace
