#pragma once
// Runs the built driver as a user would and collects what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace driver_test {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs TESSVARD_BIN with args; stderr goes through a file next to the test's
// other temporaries so the two streams stay apart.
inline Result RunDriver(const std::string& args) {
    static int n = 0;
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                          ("pelvok_drv_err_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(n++) + ".txt");
    const std::string cmd = std::string(TESSVARD_BIN) + " " + args + " 2>" + errFile.string();
    Result r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, got);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Read(errFile);
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

}  // namespace driver_test
