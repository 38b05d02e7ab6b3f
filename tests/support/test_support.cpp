/*
 * Helpers behind the host fixtures: reset the singleton host between tests, write catalogue files
 * into a temporary directory that is removed on destruction, and compare whole-tree Snapshot
 * strings after host updates. SettleBySnapshot and SecondRunChanges judge change purely by
 * snapshot text.
 */
#include "test_support.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pelvok_test {

void ResetHost() {
    // A fresh scene (objects, GUIDs, drops, selection, order entries and
    // filters all go with the old one); then the switches and logs.
    QzHost& h = QzHost::Instance();
    h.CloseScene();
    h.SetTrace(false);
    h.SetDeveloperMode(false);
    h.SetGridLevel(1);
    h.Logs().Clear();
}

TempCatalogue::TempCatalogue(const std::map<std::string, std::string>& files) {
    // The pid keeps parallel test processes apart and the atomic counter keeps catalogues within
    // one process apart, e.g. pelvok_cat_<pid>_0 then pelvok_cat_<pid>_1.
    static std::atomic<int> counter{0};
    std::filesystem::path base = std::filesystem::temp_directory_path() /
                                 ("pelvok_cat_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(base);
    m_dir = base.string();
    for (const auto& [name, content] : files) {
        std::ofstream out(base / name, std::ios::binary);
        out << content;
    }
}

TempCatalogue::~TempCatalogue() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_dir, ec);
}

void TempCatalogue::Load() const { QzHost::Instance().LoadCatalogue(m_dir); }

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

QzSettleResult SettleBySnapshot(int maxPasses) {
    QzSettleResult r;
    std::string before = QzHost::Instance().Snapshot();
    // With maxPasses of zero or less no pass runs and r is returned as constructed.
    for (int pass = 1; pass <= maxPasses; ++pass) {
        QzHost::Instance().UpdatePass();
        const std::string after = QzHost::Instance().Snapshot();
        r.passes = pass;
        // A pass that leaves the snapshot unchanged counts, so an already stable scene reports
        // passes 1.
        if (after == before) {
            r.settled = true;
            return r;
        }
        before = after;
    }
    return r;
}

bool HasConflict(const CPO_QZ* obj, const std::string& key) {
    for (const auto& k : obj->RedBoxGetEntries())
        if (k == key) return true;
    return false;
}

std::string SecondRunChanges(const std::function<void()>& run) {
    run();
    const std::string once = QzHost::Instance().Snapshot();
    run();
    const std::string twice = QzHost::Instance().Snapshot();
    if (twice == once) return "";
    std::istringstream a(once), b(twice);
    std::string la, lb;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        // Reached when every line matched yet the strings differ, such as a trailing line break
        // that getline drops.
        if (!moreA && !moreB) return "the snapshots differ";
        if (!moreA) la = "(end)";
        if (!moreB) lb = "(end)";
        // A stream that ended early shows "(end)", so a longer second snapshot is reported at its
        // first extra line.
        if (la != lb || !moreA || !moreB) return "first run: " + la + "\nsecond run: " + lb;
    }
}

}  // namespace pelvok_test
