#pragma once
// Shared fixtures: a clean host per test and catalogues written on the fly.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qzhost/qz_host.h"
#include "qzhost/qzhost.h"

namespace pelvok_test {

// Closes the scene (every test starts from a fresh one), clears logs and switches.
void ResetHost();

// A temporary catalogue directory; files are written as given (file name -> content).
class TempCatalogue {
public:
    explicit TempCatalogue(const std::map<std::string, std::string>& files);
    // Braced lists of (file, content) pairs; a single pair would otherwise
    // read as an iterator range.
    TempCatalogue(std::initializer_list<std::pair<const std::string, std::string>> files)
        : TempCatalogue(std::map<std::string, std::string>(files)) {}
    TempCatalogue(const TempCatalogue&) = delete;
    TempCatalogue& operator=(const TempCatalogue&) = delete;
    ~TempCatalogue();
    const std::string& Dir() const { return m_dir; }
    // Writes the files and loads the directory into the host.
    void Load() const;

private:
    std::string m_dir;
};

std::string ReadFile(const std::filesystem::path& p);

// Update passes until the whole-tree snapshot stops changing (at most
// maxPasses): the settle rule by text, to hold the host's settle loop against.
QzSettleResult SettleBySnapshot(int maxPasses);

// Whether obj carries the conflict (red box entry) `key`.
bool HasConflict(const CPO_QZ* obj, const std::string& key);

// Expects the object's position and size (within 1e-9); fails when it is null.
inline void ExpectBox(const CPO_QZ* c, double x, double y, double z, double dx, double dy, double dz) {
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->GetPosX(), x, 1e-9);
    EXPECT_NEAR(c->GetPosY(), y, 1e-9);
    EXPECT_NEAR(c->GetPosZ(), z, 1e-9);
    EXPECT_NEAR(c->GetDimX(), dx, 1e-9);
    EXPECT_NEAR(c->GetDimY(), dy, 1e-9);
    EXPECT_NEAR(c->GetDimZ(), dz, 1e-9);
}

// Calls `run` twice and returns what the second call changed in the whole
// tree: empty when the runs are idempotent, else the first differing line of
// each snapshot. Use as EXPECT_EQ(SecondRunChanges(...), "").
std::string SecondRunChanges(const std::function<void()>& run);

// A test on a fresh host: closed scene, empty catalogue, logs and switches
// cleared before and after. LoadCatalogue writes a small table of files
// (file name -> content) and keeps it on disk until the test ends.
class HostTest : public ::testing::Test {
protected:
    using Files = std::map<std::string, std::string>;
    void SetUp() override {
        ResetHost();
        QzHost::Instance().ClearCatalogue();
    }
    void TearDown() override {
        ResetHost();
        QzHost::Instance().ClearCatalogue();
    }
    void LoadCatalogue(const Files& files) {
        m_catalogue = std::make_unique<TempCatalogue>(files);
        m_catalogue->Load();
    }

private:
    std::unique_ptr<TempCatalogue> m_catalogue;
};

}  // namespace pelvok_test
