// The module (core/, objects/, module/, init/) sees the host only through its
// public headers (host/include). The build cannot hold that by itself: the
// module's include path holds the source root, so host/src is one path away.
// This test reads every include of the module's sources instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kModuleDirs[] = {"core", "objects", "module", "init"};
const std::set<std::string> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"};

bool Within(const fs::path& p, const fs::path& dir) {
    const fs::path rel = p.lexically_normal().lexically_relative(dir.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// The file named by an #include line ("x" or <x>), or "" for any other line.
std::string IncludeTarget(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {};
    const size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

// Every include under the module's directories of `root` that reaches into
// host/src: by a path that lands there from the including file or from one of
// the module's include roots, or by the bare name of a host/src header that
// nothing outside host/src answers. One "file:line: target" each.
std::vector<std::string> HostSourceIncludes(const fs::path& root) {
    const fs::path hostSrc = root / "host" / "src";
    std::set<std::string> hostHeaders;
    for (const auto& e : fs::directory_iterator(hostSrc))
        if (e.is_regular_file()) hostHeaders.insert(e.path().filename().string());

    std::vector<std::string> found;
    for (const char* dir : kModuleDirs) {
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            if (!e.is_regular_file() || !kSourceExtensions.count(e.path().extension().string())) continue;
            std::ifstream in(e.path());
            std::string line;
            for (long n = 1; std::getline(in, line); ++n) {
                const std::string target = IncludeTarget(line);
                if (target.empty()) continue;
                bool intoHost = false, elsewhere = false;
                for (const fs::path& base : {e.path().parent_path(), root, root / "host" / "include"}) {
                    const fs::path p = (base / target).lexically_normal();
                    if (Within(p, hostSrc))
                        intoHost = true;
                    else if (fs::exists(p))
                        elsewhere = true;
                }
                const bool byName = hostHeaders.count(fs::path(target).filename().string()) > 0 && !elsewhere;
                if (intoHost || byName)
                    found.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(n) + ": " + target);
            }
        }
    }
    return found;
}

TEST(Layers, TheModuleIncludesNothingOfTheHostSources) {
    const fs::path root = fs::path(PELVOK_EXAMPLES_DIR).parent_path();
    ASSERT_TRUE(fs::is_directory(root / "host" / "src")) << root;
    ASSERT_TRUE(fs::is_directory(root / "core")) << root;
    EXPECT_EQ(HostSourceIncludes(root), std::vector<std::string>{});
}

// The check itself, on a small tree: it finds each way into host/src and
// leaves the public headers, the module's own files and a header of the same
// name beside its includer alone.
TEST(Layers, TheCheckFindsEveryWayIntoTheHostSources) {
    static std::atomic<int> counter{0};
    const fs::path root = fs::temp_directory_path() /
                          ("pelvok_layers_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    const auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("host/src/host_internal.h", "");
    write("host/src/geo_util.h", "");
    write("host/src/utf8.h", "");
    write("host/include/qzhost/qzhost.h", "");
    write("core/keys.h", "");
    write("core/a.cpp",
          "#include \"core/keys.h\"\n"
          "#include <qzhost/qzhost.h>\n"
          "#include <vector>\n"
          "#include \"host_internal.h\"\n"
          "  #  include <geo_util.h>\n"
          "#include \"host/src/utf8.h\"\n");
    write("objects/shelving/b.h", "#include \"../../host/src/geo_util.h\"\n#include \"utf8.h\"\n");
    write("objects/shelving/c.cpp", "// #include \"host_internal.h\" in a comment is fine\n#include \"b.h\"\n");
    write("init/utf8.h", "");
    write("init/d.cpp", "#include \"utf8.h\"\n");  // its own header
    write("host/src/e.cpp", "#include \"host_internal.h\"\n");  // the host itself may

    std::vector<std::string> found = HostSourceIncludes(root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"core/a.cpp:4: host_internal.h", "core/a.cpp:5: geo_util.h",
                                               "core/a.cpp:6: host/src/utf8.h",
                                               "objects/shelving/b.h:1: ../../host/src/geo_util.h",
                                               "objects/shelving/b.h:2: utf8.h"}));
    fs::remove_all(root);
}

}  // namespace
