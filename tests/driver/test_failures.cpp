// A class that throws, end to end through the driver: each failure is named
// on stderr (one line: operation, object, class, message) and in the JSON
// report's `failures`, the reports of what did run still print, and the exit
// code is 1. The throwing class comes from a test-only stand-in for the
// libraries (tests/throwing_module).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "driver_support.h"

namespace {

using driver_test::Result;
using driver_test::SceneDir;

constexpr long kThrower = 99000001;
const std::string kFirst = "{5A0E6B2C-1D3F-4E5A-9B7C-000000000001}";
const std::string kSecond = "{5A0E6B2C-1D3F-4E5A-9B7C-000000000002}";

// Two throwers side by side; the first throws in the calls `what` names,
// `extra` adds top-level members (drops, moves) and `room` the room's text 900.
std::string Scene(const std::string& what, const std::string& extra = "", const std::string& room = "") {
    return R"({"room": {"values": {"text": {"900": ")" + room + R"("}}},
  "pieces": [
    {"class": 99000001, "guid": ")" + kFirst + R"(", "size": [600, 580, 2000],
     "values": {"text": {"900": ")" + what + R"("}}},
    {"class": 99000001, "guid": ")" + kSecond + R"(", "position": [1000, 0, 0], "size": [600, 580, 2000]}
  ])" + extra + "}";
}

Result RunThrowing(const std::string& scene, const std::string& options = "--json") {
    SceneDir dir;
    return driver_test::RunDriver("--lib-dir " + std::string(THROWING_LIB_DIR) + " " +
                                  SceneDir::Args(dir.Write("throwing.json", scene)) + " " + options);
}

TEST(DriverFailures, EachFailureIsNamedOnStderrAndInTheJsonAndTheRunExitsOne) {
    struct Case {
        const char* name;
        std::string scene;
        std::string object;  // "" for a callback
        long classId;
        const char* operation;
        const char* message;  // as thrown
        std::string line;     // what stderr says
    };
    const std::string first = "THROWER " + kFirst;
    const Case cases[] = {
        {"run", Scene("run"), first, kThrower, "Run", "run failed\non purpose",
         "tessvard: Run of " + first + " (class 99000001) failed: run failed on purpose\n"},
        {"not a std::exception", Scene("other"), first, kThrower, "Run",
         "an exception that is not a std::exception",
         "tessvard: Run of " + first + " (class 99000001) failed: an exception that is not a std::exception\n"},
        {"drop", Scene("drop", R"(, "drop": {"object": ")" + kFirst + R"(", "hit": ")" + kSecond + R"("})"), first,
         kThrower, "SetAlignByDrop", "drop failed on purpose",
         "tessvard: SetAlignByDrop of " + first + " (class 99000001) failed: drop failed on purpose\n"},
        {"move", Scene("move", R"(, "moves": [{"object": ")" + kFirst + R"(", "delta": [100, 0, 0]}])"), first,
         kThrower, "SetActionMove", "move failed on purpose",
         "tessvard: SetActionMove of " + first + " (class 99000001) failed: move failed on purpose\n"},
        {"callback", Scene("", "", "callback"), "", 0, "Callback", "order build failed on purpose",
         "tessvard: Callback failed: order build failed on purpose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunThrowing(c.scene);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        const nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << r.out;
        // The reports of what did run: both pieces are in the tree.
        ASSERT_EQ(doc["tree"].size(), 2u) << r.out;
        ASSERT_FALSE(doc["failures"].empty()) << r.out;
        const nlohmann::json want = {
            {"object", c.object}, {"class", c.classId}, {"operation", c.operation}, {"message", c.message}};
        EXPECT_EQ(doc["failures"][0], want);
        // Every entry is one of the first's kind: the second piece never throws.
        for (const nlohmann::json& f : doc["failures"]) EXPECT_EQ(f, want);
    }
}

// The thrower throws in every pass it runs in; the failure is one line on
// stderr and one entry of the JSON report all the same.
TEST(DriverFailures, AFailureOfEveryPassIsListedOnce) {
    const Result r = RunThrowing(Scene("run"));
    EXPECT_EQ(r.code, 1) << r.err;
    const std::string line = "tessvard: Run of THROWER " + kFirst + " (class 99000001) failed: run failed on purpose\n";
    const size_t at = r.err.find(line);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    EXPECT_EQ(doc["failures"].size(), 1u) << doc["failures"].dump(2);
}

TEST(DriverFailures, TheTextReportEndsWithTheFailures) {
    const Result r = RunThrowing(Scene("run"), "");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("== tree ==\n"), std::string::npos) << r.out;
    const size_t at =
        r.out.find("== failures ==\nRun of THROWER " + kFirst + " (class 99000001) failed: run failed on purpose\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_GT(at, r.out.find("== conflicts ==\n"));
}

TEST(DriverFailures, ARunWithoutFailuresExitsZeroWithAnEmptyList) {
    const Result r = RunThrowing(Scene(""));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("failed"), std::string::npos) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    EXPECT_EQ(doc["failures"], nlohmann::json::array());
    const Result text = RunThrowing(Scene(""), "");
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.find("== failures =="), std::string::npos) << text.out;
}

// Reports that stdout refuses (a full disk) are no reports: exit 1.
TEST(DriverFailures, ReportsThatCannotBeWrittenFailTheRun) {
    for (const char* options : {"", "--json"}) {
        SCOPED_TRACE(options);
        const std::string sample = PELVOK_EXAMPLES_DIR "/scenes/sample.json";
        const Result r = driver_test::RunDriver(SceneDir::Args(sample) + " " + options + " >/dev/full");
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("tessvard: the reports could not be written to standard output\n"), std::string::npos)
            << r.err;
    }
}

}  // namespace
