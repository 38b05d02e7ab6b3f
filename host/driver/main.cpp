// tessvard: loads the manufacturer libraries the way the planning application
// does, runs one scene until it settles and prints the tree, the order view,
// the conflicts and, when asked, the front view.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "qzhost/qz_host.h"
#include "qzhost/qzhost.h"

// The installed library directory relative to the driver's own directory;
// the build tree keeps them in ../lib.
#ifndef PELVOK_BIN_TO_LIB
#define PELVOK_BIN_TO_LIB "../lib"
#endif

namespace {

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1;    // a run threw, or the driver itself failed (no memory, output lost)
constexpr int kBadInput = 2;  // usage, libraries, catalogue or scene
constexpr int kUnsettled = 3;

// Under AddressSanitizer the libraries stay mapped after dlclose: the module
// keeps a few objects for the life of the process on purpose, and they must
// stay reachable (and their frames nameable) when the leak check runs at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;
#endif

constexpr const char* kManufacturer = "pelvok";
constexpr const char* kDaLibrary = "libpelvok_da.so";
constexpr const char* kInitLibrary = "libpelvok_init.so";

struct InputError {
    std::string what;
};

std::string ExeDir() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

// A loaded library. Only Close() unloads it: after a teardown that failed,
// objects of the module may still be in the host, and their code stays.
class Library {
public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void Open(const std::vector<std::string>& dirs, const std::string& name) {
        std::string errors;
        for (const std::string& dir : dirs) {
            if (dir.empty()) continue;
            std::string path = (std::filesystem::path(dir) / name).string();
            if (!std::filesystem::exists(path)) {
                errors += "\n  " + path + ": not found";
                continue;
            }
            m_handle = dlopen(path.c_str(), kOpenFlags);
            if (m_handle) {
                m_path = path;
                return;
            }
            const char* e = dlerror();
            errors += "\n  " + path + ": " + (e ? e : "cannot be loaded");
        }
        throw InputError{"cannot load " + name + ":" + (errors.empty() ? std::string(" no library directory") : errors)};
    }

    template <class Fn>
    Fn Bind(const char* symbol) const {
        dlerror();
        void* p = dlsym(m_handle, symbol);
        if (!p) throw InputError{m_path + " does not export " + symbol};
        return reinterpret_cast<Fn>(p);
    }

    void Close() {
        if (m_handle) dlclose(m_handle);
        m_handle = nullptr;
    }

private:
    void* m_handle = nullptr;
    std::string m_path;
};

struct Options {
    std::string catalogue;
    std::string scene;
    std::string libDir;
    std::string logFile;
    bool json = false;
    bool frontView = false;
    bool trace = false;
    bool developer = false;
    int passes = 4;
};

constexpr int kMinPasses = 1;
constexpr int kMaxPasses = 100;

// --passes: a whole number in range, and a plain word when it is not.
std::string CheckPasses(std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, n);
    if (ec == std::errc::invalid_argument || stop != end) return "'" + text + "' is not a whole number";
    if (ec == std::errc::result_out_of_range || n < kMinPasses || n > kMaxPasses)
        return text + " is not between " + std::to_string(kMinPasses) + " and " + std::to_string(kMaxPasses);
    return "";
}

// A log the host cannot write would drop every line without a word: it is
// refused before anything runs. Opening it for appending creates it, as the
// first line would.
void CheckLog(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw InputError{"--log " + path + ": is a directory, not a file"};
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) throw InputError{"--log " + path + ": cannot be opened: " + std::strerror(errno)};
    std::fclose(f);
}

// stdout is where the reports go: a write that fails there (a full disk, a
// closed pipe) is a failed run, not a short report.
void FlushReports() {
    std::cout.flush();
    if (!std::cout) throw std::runtime_error("the reports could not be written to standard output");
}

void PrintText(bool frontView) {
    std::cout << "== tree ==\n" << QzReport::TreeText();
    std::cout << "== bill ==\n" << QzReport::BillText();
    std::string conflicts = QzReport::ConflictsText();
    std::cout << "== conflicts ==\n" << (conflicts.empty() ? std::string("none\n") : conflicts);
    const std::string events = QzReport::EventsText();
    if (!events.empty()) std::cout << "== drops and moves ==\n" << events;
    if (frontView) {
        std::string view = QzReport::FrontViewText();
        std::cout << "== front view ==\n" << (view.empty() ? std::string("none\n") : view);
    }
    const std::string failures = QzReport::FailuresText();
    if (!failures.empty()) std::cout << "== failures ==\n" << failures;
}

// Every failure of the scene on stderr, one line each.
void PrintFailures() {
    std::istringstream lines(QzReport::FailuresText());
    for (std::string line; std::getline(lines, line);) std::cerr << "tessvard: " << line << "\n";
}

std::vector<std::string> LibraryDirs(const Options& opt) {
    std::vector<std::string> dirs;
    if (!opt.libDir.empty()) {
        dirs.push_back(opt.libDir);
        return dirs;
    }
    const std::string exe = ExeDir();
    if (!exe.empty()) {
        for (const char* rel : {PELVOK_BIN_TO_LIB, "../lib"}) {
            std::string dir = (std::filesystem::path(exe) / rel).lexically_normal().string();
            if (dirs.empty() || dirs.front() != dir) dirs.push_back(dir);
        }
    }
    return dirs;
}

// The scene's run, from the libraries to the last report; the exit code.
int RunScene(const Options& opt, Library& da, Library& init) {
    QzHost& host = QzHost::Instance();
    host.SetWarningsToStderr(true);
    if (!opt.logFile.empty()) {
        CheckLog(opt.logFile);
        host.SetLogFile(opt.logFile);
    }
    host.SetTrace(opt.trace);

    const std::vector<std::string> dirs = LibraryDirs(opt);
    da.Open(dirs, kDaLibrary);
    init.Open(dirs, kInitLibrary);
    auto daSetMc = da.Bind<QzSetMcFn>("SetQzMcPointer");
    auto create = da.Bind<QzCreateFn>("CreateInstanceLO");
    auto destroy = da.Bind<QzDeleteFn>("DeleteInstanceLO");
    auto initSetMc = init.Bind<QzSetMcFn>("SetQzMcPointer");

    host.RegisterManufacturerModule(kManufacturer, create, destroy);
    host.SetDefaultManufacturer(kManufacturer);
    // The catalogue is there before the modules start, as in the application.
    // Only what the catalogue's files hold is bad input; anything else (no
    // memory) is the driver's own failure.
    try {
        host.LoadCatalogue(opt.catalogue);
    } catch (const QzCatalogueError& e) {
        // An error about the directory itself already names it.
        const bool aboutDir = e.File() == opt.catalogue;
        throw InputError{"catalogue " + (aboutDir ? std::string() : opt.catalogue + ": ") + e.what()};
    }
    daSetMc(GetQzMc());
    initSetMc(GetQzMc());

    try {
        QzScene::LoadFile(opt.scene);
    } catch (const QzSceneError& e) {
        throw InputError{std::string("scene ") + e.what()};
    }
    if (opt.developer) host.SetDeveloperMode(true);

    int rc = kOk;
    QzSettleResult settled = host.RunUntilSettled(opt.passes);
    if (!settled.settled) {
        std::cerr << "tessvard: the scene did not settle after " << settled.passes << " passes; still changing:\n";
        for (const std::string& c : settled.changing) std::cerr << "  " << c << "\n";
        rc = kUnsettled;
    }
    host.CallCallbacks(100, 0);
    // Whatever threw while the scene loaded, ran or built its order: the
    // reports of what did run still follow.
    if (!host.Failures().empty()) {
        PrintFailures();
        rc = kFailed;
    }

    if (opt.json)
        std::cout << QzReport::Json(opt.frontView);
    else
        PrintText(opt.frontView);
    FlushReports();
    return rc;
}

int Run(const Options& opt) {
    // Declared before everything that can hold module objects or callbacks,
    // so they are closed last.
    Library da, init;
    int rc = kOk;
    try {
        rc = RunScene(opt, da, init);
    } catch (const InputError& e) {
        std::cerr << "tessvard: " << e.what << "\n";
        rc = kBadInput;
    } catch (const std::exception& e) {
        std::cerr << "tessvard: " << e.what() << "\n";
        rc = kFailed;
    }

    // Module objects are freed through the module, and the callbacks point
    // into pelvok_init: both go before the libraries do. When this fails the
    // libraries stay loaded (see Library), as objects of theirs may be left.
    QzHost& host = QzHost::Instance();
    host.CloseScene();
    CQzFunctionCallController::GetQzFunctionCallPointer()->Clear();
    host.UnregisterManufacturerModules();
    init.Close();
    da.Close();
    return rc;
}

int Main(int argc, char** argv) {
    CLI::App app{"tessvard: runs a planning scene against the pelvok manufacturer module"};
    Options opt;
    app.add_option("--catalogue", opt.catalogue, "catalogue directory")->required();
    app.add_option("--scene", opt.scene, "scene file (JSON)")->required();
    app.add_flag("--json", opt.json, "print the reports as JSON");
    app.add_flag("--front-view", opt.frontView, "also print the front view of every object");
    app.add_option("--lib-dir", opt.libDir, "directory of libpelvok_da.so and libpelvok_init.so");
    app.add_flag("--trace", opt.trace, "switch the host trace on");
    app.add_flag("--developer", opt.developer, "switch the developer mode on");
    app.add_option("--log", opt.logFile, "append the host's logs to this file");
    app.add_option("--passes", opt.passes, "maximum number of update passes")
        ->check(CLI::Validator(CheckPasses, "INT in [" + std::to_string(kMinPasses) + " - " +
                                                std::to_string(kMaxPasses) + "]"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? kOk : kBadInput;
    }
    return Run(opt);
}

}  // namespace

int main(int argc, char** argv) {
    // One handler for the whole run, from the options to the teardown: what
    // escapes (no memory while the options are read, the host state is made
    // or the scene is closed) is a failure with its message, never a
    // termination without one. The message goes out without allocating.
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fputs("tessvard: ", stderr);
        std::fputs(e.what(), stderr);
        std::fputs("\n", stderr);
    } catch (...) {
        std::fputs("tessvard: failed with an exception that is not a std::exception\n", stderr);
    }
    return kFailed;
}
