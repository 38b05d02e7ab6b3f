// Malformed input, each with a clear word from the driver: a scene path that
// is no file, a member given twice, a log that cannot be opened, a pass count
// that is no number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_support.h"

namespace fs = std::filesystem;

namespace {

using driver_test::Result;
using driver_test::SceneDir;

// A scene the driver accepts, so in the log and pass-count cases only the flag under test is
// malformed.
std::string Sample() { return PELVOK_EXAMPLES_DIR "/scenes/sample.json"; }

// Every case must end with exit code 2, leave stdout empty and carry its message somewhere in
// stderr. A substring match is used because some messages begin with "tessvard:" and others do
// not.
TEST(DriverClearWords, MalformedInputIsRefusedWithItsReason) {
    SceneDir dir;
    const std::string twice = dir.Write("twice.json", R"({"pieces": [
  {"class": 22000015, "values": {"text": {"10500": "M1",
                                          "10500": "M2"}}}
]})");
    // On a single line, column and byte offset agree (36 here), and the location is called "top
    // level" instead of a member path.
    const std::string twiceTop = dir.Write("twice-top.json", R"({"pieces": [], "developer": false, "pieces": []})");
    // "text" and the escaped te"xt are different keys, so only the second te"xt is a duplicate.
    // The message quotes the name after unescaping.
    const std::string escaped = dir.Write("escaped.json", R"({"room": {"text": "a", "te\"xt": 1, "te\"xt": 2}})");
    // The first element is a plain number, yet the error still names pieces[2]. The index
    // therefore counts every array element, not only objects.
    const std::string inArray = dir.Write(
        "in-array.json", R"({"pieces": [1, {"class": 22000015}, {"class": 22000015, "pair": [1, 0], "pair": [2, 0]}]})");
    // All written scenes share one directory. It serves as a scene that is a directory and as a
    // log target that is a directory.
    const fs::path sceneDir = fs::path(twice).parent_path();
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    };
    // 99999999999 does not fit a 32-bit int, yet it must be reported as out of range, not as "not
    // a whole number".
    const Case cases[] = {
        {"scene is a directory", SceneDir::Args(sceneDir.string()),
         "tessvard: scene " + sceneDir.string() + ": is a directory, not a scene file\n"},
        {"scene is missing", SceneDir::Args((sceneDir / "none.json").string()),
         (sceneDir / "none.json").string() + ": cannot be opened: No such file or directory\n"},
        {"member twice", SceneDir::Args(twice),
         twice + ": line 3, column 43 (byte 113): pieces[0].values.text: member '10500' is given twice\n"},
        {"member twice at the top", SceneDir::Args(twiceTop),
         twiceTop + ": line 1, column 36 (byte 36): top level: member 'pieces' is given twice\n"},
        {"escaped member twice", SceneDir::Args(escaped),
         escaped + ": line 1, column 37 (byte 37): room: member 'te\"xt' is given twice\n"},
        {"member twice in an array's object", SceneDir::Args(inArray),
         inArray + ": line 1, column 73 (byte 73): pieces[2]: member 'pair' is given twice\n"},
        {"log in a missing directory", SceneDir::Args(Sample()) + " --log " + (sceneDir / "no" / "run.log").string(),
         "tessvard: --log " + (sceneDir / "no" / "run.log").string() +
             ": cannot be opened: No such file or directory\n"},
        {"log onto a directory", SceneDir::Args(Sample()) + " --log " + sceneDir.string(),
         "tessvard: --log " + sceneDir.string() + ": is a directory, not a file\n"},
        {"passes not a number", SceneDir::Args(Sample()) + " --passes abc", "--passes: 'abc' is not a whole number"},
        {"passes with a tail", SceneDir::Args(Sample()) + " --passes 4x", "--passes: '4x' is not a whole number"},
        {"passes out of range", SceneDir::Args(Sample()) + " --passes 101", "--passes: 101 is not between 1 and 100"},
        {"passes far out of range", SceneDir::Args(Sample()) + " --passes 99999999999",
         "--passes: 99999999999 is not between 1 and 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = driver_test::RunDriver(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A log that can be opened is kept.
    const std::string log = (sceneDir / "run.log").string();
    // A log in an existing directory with a pass count inside 1..100 must run cleanly and create
    // the file.
    const Result ok = driver_test::RunDriver(SceneDir::Args(Sample()) + " --log " + log + " --passes 4");
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(fs::exists(log));
}

}  // namespace
