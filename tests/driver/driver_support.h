#pragma once
// Runs the built driver as a user would and collects what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace driver_test {

struct Result {
    int code = -1;    // -1 when the driver did not exit by itself
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the driver at `program` (the built one by default) with args; stderr
// goes through a file next to the test's other temporaries so the two streams
// stay apart.
inline Result RunDriver(const std::string& args, const std::string& program = TESSVARD_BIN) {
    static int n = 0;
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                          ("pelvok_drv_err_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(n++) + ".txt");
    const std::string cmd = program + " " + args + " 2>" + errFile.string();
    Result r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, got);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.err = Read(errFile);
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

// A fresh folder for the scene files of one test, removed afterwards.
class SceneDir {
public:
    SceneDir() {
        static int n = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("pelvok_scene_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(m_dir);
    }
    ~SceneDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    SceneDir(const SceneDir&) = delete;
    SceneDir& operator=(const SceneDir&) = delete;

    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = m_dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    const std::filesystem::path& Path() const { return m_dir; }
    // The driver's arguments for a scene against the example catalogue.
    static std::string Args(const std::string& scene) {
        return "--catalogue " + std::string(PELVOK_EXAMPLES_DIR) + "/catalogue --scene " + scene;
    }

private:
    std::filesystem::path m_dir;
};

// The names of the JSON files in a folder, in name order; none for a folder
// that cannot be read.
inline std::vector<std::string> JsonNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A test's name from the scene file it runs.
inline std::string SceneTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A placed piece of the JSON tree by GUID, or null.
inline const nlohmann::json* Piece(const nlohmann::json& doc, const std::string& guid) {
    for (const nlohmann::json& n : doc["tree"])
        if (n["guid"] == guid) return &n;
    return nullptr;
}

// A placed piece that a test needs: a missing one fails the test by name
// instead of reading through a null.
inline const nlohmann::json& PieceOrFail(const nlohmann::json& doc, const std::string& guid) {
    const nlohmann::json* p = Piece(doc, guid);
    if (p == nullptr) throw std::runtime_error("no piece " + guid);
    return *p;
}

// A temporary or value of a bill line (group "temporaries" or "values") as
// text, "" when absent.
inline std::string Field(const nlohmann::json& entry, const char* group, const std::string& index) {
    const nlohmann::json& g = entry[group];
    if (!g.contains(index)) return "";
    const nlohmann::json& v = g[index];
    if (v.contains("text")) return v["text"].get<std::string>();
    if (v.contains("long")) return std::to_string(v["long"].get<long>());
    return nlohmann::json(v["double"].get<double>()).dump();
}

// A child of a JSON tree node by pair, or null.
inline const nlohmann::json* Child(const nlohmann::json& node, const std::vector<long>& pair) {
    for (const nlohmann::json& c : node["children"])
        if (c["pair"] == nlohmann::json(pair)) return &c;
    return nullptr;
}

// The order view's surcharge line of the object at `path`, or null.
inline const nlohmann::json* BillSurcharge(const nlohmann::json& doc, const std::string& path) {
    for (const nlohmann::json& s : doc["bill"]["surcharges"])
        if (s["path"] == path) return &s;
    return nullptr;
}

// The article of the surcharge object at `path` (its temporary 2000 in the
// order view), "" when there is none.
inline std::string BillArticle(const nlohmann::json& doc, const std::string& path) {
    const nlohmann::json* s = BillSurcharge(doc, path);
    return s ? (*s)["temporaries"].value("2000", nlohmann::json::object()).value("text", "") : "";
}

// A temporary or value (`group` "temporaries" or "values") of a bill line as
// text, "" when absent; doubles as JSON writes them ("600.0").
inline std::string BillField(const nlohmann::json& entry, const char* group, long index) {
    const nlohmann::json& g = entry[group];
    const std::string i = std::to_string(index);
    if (!g.contains(i)) return "";
    const nlohmann::json& v = g[i];
    if (v.contains("text")) return v["text"].get<std::string>();
    if (v.contains("long")) return std::to_string(v["long"].get<long>());
    return nlohmann::json(v["double"].get<double>()).dump();
}

// Whether a JSON tree node carries the key.
inline bool HasKey(const nlohmann::json& node, long key) {
    for (const nlohmann::json& k : node["keys"])
        if (k == key) return true;
    return false;
}

// The GUID "{prefix-0000-4000-8000-n}" that example scenes number their pieces
// with; prefix is eight hex digits of the scene's own.
inline std::string NumberedGuid(const char* prefix, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{%s-0000-4000-8000-%012d}", prefix, n);
    return buf;
}

// A text value of a JSON tree node, or "<none>".
inline std::string TextValue(const nlohmann::json& node, long index) {
    const nlohmann::json& t = node["values"]["text"];
    const std::string k = std::to_string(index);
    return t.contains(k) ? t[k].get<std::string>() : std::string("<none>");
}

#ifdef PELVOK_EXAMPLES_DIR
// The driver's arguments for one of the example scenes with the example
// catalogue.
inline std::string ExampleArgs(const std::string& scene) {
    const std::string dir = PELVOK_EXAMPLES_DIR;
    return "--catalogue " + dir + "/catalogue --scene " + dir + "/scenes/" + scene;
}
#endif

// A suite that checks one driver run: the run (with Suite::RunArgs(), which
// asks for JSON) is made once for all its tests, and each test starts only
// when it succeeded and printed a JSON document.
template <class Suite>
class OneDriverRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_run = RunDriver(Suite::RunArgs());
        if (s_run.code == 0) s_doc = nlohmann::json::parse(s_run.out, nullptr, false);
    }
    void SetUp() override {
        ASSERT_EQ(s_run.code, 0) << s_run.err;
        ASSERT_FALSE(s_doc.is_discarded()) << s_run.out;
    }
    static inline Result s_run;
    static inline nlohmann::json s_doc;
};

// A double of a bill line; -1 when absent.
inline double BillNumber(const nlohmann::json& entry, const char* group, long index) {
    return entry[group].value(std::to_string(index), nlohmann::json::object()).value("double", -1.0);
}

}  // namespace driver_test
