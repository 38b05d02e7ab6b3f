// Bad input the random scenes once turned up, kept as fixed cases: each one
// crashed, hung, tripped a sanitizer or left with the wrong exit code.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "driver_support.h"
#include "random_scene.h"
#include "module_test.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using property_test::NestedSceneText;

constexpr long kShelf = 22000015;
constexpr long kPlaceholder = 0;

CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

class BadInput : public pelvok_test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        SetQzMcPointer(GetQzMc());
        QzHost::Instance().LoadCatalogue(std::string(PELVOK_EXAMPLES_DIR) + "/catalogue");
    }
    // The scene error of text, or "" when it loads.
    static std::string Refusal(const std::string& text, const std::string& name = "bad.json") {
        try {
            QzScene::LoadText(text, name);
        } catch (const QzSceneError& e) {
            EXPECT_EQ(Root()->GetChildCount(), 0) << "a refused scene left objects";
            return e.what();
        }
        return "";
    }
};

struct Case {
    const char* what;
    std::string text;
    std::string expected;  // the whole message, or a part of it when partial
    bool partial = false;
};

TEST_F(BadInput, RefusedScenesNameFilePlaceAndReason) {
    const Case cases[] = {
        // Children nested about 1,400 deep overflowed the stack while loading.
        {"deep children", NestedSceneText(1400, kPlaceholder),
         "bad.json: line 1, column 1755 (byte 1755): arrays and objects nest deeper than 136 levels"},
        {"one level too deep", NestedSceneText(65, kPlaceholder),
         "bad.json: pieces[0]" + [] {
             std::string p;
             for (int i = 1; i < 65; ++i) p += ".children[0]";
             return p;
         }() + ": objects nest deeper than 64 levels"},
        {"deep arrays in a value", "{\"pieces\": [{\"class\": 0, \"tables\": {\"t\": " + std::string(200, '[') +
                                       std::string(200, ']') + "}}]}",
         "arrays and objects nest deeper than 136 levels", true},
        // A number the parser cannot hold left with exit 1 and the library's text.
        {"number overflow", "{\n  \"pieces\": [{\"class\": 0, \"size\": [1e400, 1, 1]}]\n}",
         "bad.json: line 2, column 36 (byte 38): number overflow parsing '1e400'"},
        {"whole number beyond long", R"({"pieces": [{"class": 18446744073709551615}]})",
         "bad.json: pieces[0].class: a whole number lies between -9223372036854775808 and 9223372036854775807"},
        {"option beyond long", R"({"pieces": [{"class": 0, "options": {"22003000": 9223372036854775808}}]})",
         "bad.json: pieces[0].options.22003000: a whole number lies between", true},
        // Texts that are not UTF-8.
        {"stray byte", "{\"room\": {\"text\": \"a\xFF\"}}",
         "bad.json: line 1, column 21 (byte 21): the scene is not UTF-8 text (byte 0xFF)"},
        {"overlong form", "{\"room\": {\"text\": \"\xC0\xAF\"}}", "not UTF-8 text (byte 0xC0)", true},
        {"surrogate", "{\"room\":\n {\"text\": \"\xED\xA0\x80\"}}",
         "bad.json: line 2, column 12 (byte 21): the scene is not UTF-8 text (byte 0xED)"},
        {"cut sequence", "{\"room\": {\"text\": \"\xE2\x82\"}}", "not UTF-8 text (byte 0xE2)", true},
        // A counter GUID at the top of the range wrapped the counter.
        {"counter GUID without room", R"({"pieces": [{"class": 0, "guid": "{0000FFFF-0000-4000-8000-FFFFFFFFFFFF}"}]})",
         "bad.json: pieces[0].guid: GUID {0000FFFF-0000-4000-8000-FFFFFFFFFFFF} is of the host's counter form and "
         "leaves the counter no room (the first group is at most 00007FFF)"},
        {"counter GUID in a drop", R"({"drop": {"object": "{00008000-0000-4000-8000-000000000000}"}})",
         "bad.json: drop.object: GUID {00008000-0000-4000-8000-000000000000} is of the host's counter form", true},
        // The root's fixed GUID on a piece was reported as "used twice".
        {"root GUID on a piece", R"({"pieces": [{"class": 0, "guid": "{00000000-0000-0000-0000-000000000000}"}]})",
         "bad.json: pieces[0].guid: GUID {00000000-0000-0000-0000-000000000000} is the scene root's own GUID; a "
         "piece or child needs a GUID of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string got = Refusal(c.text);
        if (c.partial)
            EXPECT_NE(got.find(c.expected), std::string::npos) << got;
        else
            EXPECT_EQ(got, c.expected);
    }
}

TEST_F(BadInput, TreesUpToTheDepthBoundLoadRunReportAndClose) {
    // The deepest tree a file may hold, of module objects, through every walk.
    for (long classId : {kPlaceholder, kShelf}) {
        SCOPED_TRACE(classId);
        ASSERT_EQ(Refusal(NestedSceneText(64, classId)), "");
        QzHost::Instance().RunUntilSettled(4);
        EXPECT_FALSE(QzReport::TreeText().empty());
        EXPECT_FALSE(QzReport::Json().empty());
        const std::string saved = QzScene::SaveText();
        pelvok_test::ResetHost();
        EXPECT_EQ(Refusal(saved), "");
        pelvok_test::ResetHost();
    }
}

TEST_F(BadInput, CounterGuidsJustBelowTheBoundLeaveRoomAndAreNotHandedOut) {
    const std::string top = "{00007FFF-0000-4000-8000-FFFFFFFFFFFF}";
    // Beyond anything the counter writes: no clash possible, nothing reserved.
    const std::string beyond = "{FFFFFFFF-0000-4000-8000-FFFFFFFFFFFF}";
    ASSERT_EQ(Refusal(R"({"pieces": [{"class": 0, "guid": ")" + top + R"("}, {"class": 0, "guid": ")" + beyond +
                      R"("}]})"),
              "");
    std::set<std::string> guids{top, beyond};
    for (int i = 0; i < 4; ++i) {
        CPO_QZ* p = QzHost::Instance().PlacePiece(kPlaceholder, "_global");
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(guids.insert(p->GetGUID()).second) << p->GetGUID() << " handed out twice";
    }
}

TEST_F(BadInput, HugeTurnsKeepTheirExactRemainder) {
    struct Turn {
        double degrees;
        double same;  // the same turn, in less than a whole turn
    };
    const Turn turns[] = {
        {1e21, 280},  // 10^21 = 280 modulo 360
        {-1e21, -280},
        {90.0 + 360.0 * 1099511627776.0, 90},
        {360.0 * 1152921504606846976.0, 0},
        {-90.0 - 360.0 * 7, -90},
        {450, 90},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.degrees);
        double m[4][4], expected[4][4];
        CQzMath3D::Rotation(0, 0, t.degrees, m);
        CQzMath3D::Rotation(0, 0, t.same, expected);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], expected[r][c]) << r << "," << c;
    }
    // Quarter turns stay exact however many whole turns come before them.
    double q[4][4];
    CQzMath3D::Rotation(0, 0, 90.0 + 360.0 * 1099511627776.0, q);
    EXPECT_EQ(q[1][0], 1.0);
    EXPECT_EQ(q[0][0], 0.0);
    CQzMath3D::Rotation(1e300, 0, 0, q);
    EXPECT_TRUE(std::isfinite(q[1][1]) && std::isfinite(q[2][1]));

    // The same turns through a scene, its run and a drop.
    ASSERT_EQ(Refusal(R"({"pieces": [{"class": 22000015, "guid": "{5A0E6B2C-1D3F-4E5A-9B7C-000000000001}",
                                      "rotation": [1e21, -1e300, 4.5e15], "values": {"text": {"10500": "M1"}}}],
                         "drop": {"object": "{5A0E6B2C-1D3F-4E5A-9B7C-000000000001}", "rotation": [0, 0, 1e21]}})"),
              "");
    QzHost::Instance().RunUntilSettled(4);
    // The drop's turn of 10^21 degrees is 280, that is -80.
    EXPECT_NEAR(Root()->GetChildAt(1, 0)->GetRotZ(), -80, 1e-9);
}

TEST_F(BadInput, ReportsAndSavesCarryTextsThatAreNotUtf8) {
    // Texts reach the tree from the catalogue and from modules, not only from
    // scene files; the JSON report and the save must not throw on them.
    CPO_QZ* piece = QzHost::Instance().PlacePiece(kPlaceholder, "_global");
    ASSERT_NE(piece, nullptr);
    piece->AddString(10500, std::string("M\xFF\xC0", 3), true);
    std::string report, saved;
    ASSERT_NO_THROW(report = QzReport::Json());
    ASSERT_NO_THROW(saved = QzScene::SaveText());
    EXPECT_NE(report.find("M\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos);
    EXPECT_NE(saved.find("M\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos);
}

// A catalogue whose model number leaves no room for a finish number.
class HugeModelNumber : public BadInput {
protected:
    void SetUp() override {
        BadInput::SetUp();
        m_dir = fs::temp_directory_path() / ("pelvok_huge_model_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        for (const auto& e : fs::directory_iterator(fs::path(PELVOK_EXAMPLES_DIR) / "catalogue"))
            fs::copy_file(e.path(), m_dir / e.path().filename());
        std::ofstream(m_dir / "prog_info.csv", std::ios::binary)
            << "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;" << (LONG_MAX - 100) << "\n";
        try {
            QzHost::Instance().LoadCatalogue(m_dir.string());
        } catch (const QzCatalogueError& e) {
            m_refused = e.what();
        }
    }
    void TearDown() override {
        BadInput::TearDown();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
    std::string m_refused;
};

TEST_F(BadInput, FinishKeysThatLeaveTheRangeAreTheFinishAlone) {
    CPO_QZ* piece = QzHost::Instance().PlacePiece(kPlaceholder, "_global");
    piece->AddString(10499, "pelvok", true);
    piece->AddString(10500, "M1", true);  // model number 1000
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, 508), 1508);
    // Treated as no model number, as when the lookup fails.
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, LONG_MAX), LONG_MAX);
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, LONG_MAX - 999), LONG_MAX - 999);
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, LONG_MAX - 1000), LONG_MAX);  // just fits
}

// The catalogue refuses such a number at load; the sums hold without that.
TEST_F(HugeModelNumber, IsRefusedAtLoadOrItsFinishKeysMatchNothing) {
    if (!m_refused.empty()) {
        EXPECT_NE(m_refused.find("prog_info.csv:2"), std::string::npos) << m_refused;
        return;
    }
    CPO_QZ* piece = QzHost::Instance().PlacePiece(kPlaceholder, "_global");
    piece->AddString(10499, "pelvok", true);
    piece->AddString(10500, "M1", true);
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, 99), LONG_MAX - 1);
    EXPECT_EQ(GetRvTools()->GetAusfKey_With_DaModellNr(piece, 508), 508);
    // Property keys whose sum leaves the range are skipped.
    CQzVectorLong keys;
    GetQzInfoCenter()->ProgInfoGetPropertyKeys("pelvok", "M1", keys, 0, 0);
    EXPECT_EQ(keys.GetSize(), 0);
}

TEST_F(HugeModelNumber, IsRefusedByTheDriverOrTheOrderCallbackRunsWithoutOverflow) {
    const fs::path scene = m_dir / "scene.json";
    std::ofstream(scene, std::ios::binary)
        << R"({"pieces": [{"class": 22000015, "size": [800, 350, 1800], "values": {"text": {"10500": "M1"}}}]})";
    const driver_test::Result r =
        driver_test::RunDriver("--catalogue " + m_dir.string() + " --scene " + scene.string());
    if (!m_refused.empty())
        EXPECT_EQ(r.code, 2) << r.err;
    else
        EXPECT_TRUE(r.code == 0 || r.code == 3) << r.code << "\n" << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

struct DriverCase {
    const char* what;
    std::string scene;
    std::string expected;  // in stderr besides the file name
};

TEST(BadInputThroughTheDriver, IsBadInputNamingFileAndPlace) {
    const DriverCase cases[] = {
        {"number overflow", "{\"pieces\": [{\"class\": 0, \"size\": [1e400, 1, 1]}]}",
         "line 1, column 35 (byte 35): number overflow parsing '1e400'"},
        {"not UTF-8", "{\"room\": {\"text\": \"\xFF\"}}", "the scene is not UTF-8 text (byte 0xFF)"},
        {"deep children", NestedSceneText(1400, kPlaceholder), "nest deeper than"},
    };
    const driver_test::SceneDir dir;
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string scene = dir.Write("scene.json", c.scene);
        const driver_test::Result r = driver_test::RunDriver(driver_test::SceneDir::Args(scene));
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(scene + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// Sizes and positions at the edge of the doubles, and sums of them that
// overflow, converted out of the range of long while counting: the whole
// width of a board's free gap, the foot pairs under a plinth plate.
TEST(BadInputThroughTheDriver, SizesAtTheEdgeOfTheDoublesRunClean) {
    const std::string max = "1.7976931348623157e+308";
    struct Clean {
        const char* what;
        std::string scene;
        std::vector<std::string> shown;   // in the output
        std::vector<std::string> absent;  // not in it
    };
    const Clean cases[] = {
        {"board as wide as the largest double",
         R"({"version":1,"pieces":[{"class":22000040,"size":[)" + max +
             R"(,800,762],"position":[-421,30,2791.5859]}]})",
         {"1:0 PELVOK_C_PO_VAZ_REGALBODEN: BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE REGAL_BODEN_BENOETIGT_UNTERBAU "
          "ARTIKELNICHTGEFUNDEN\n"},
         {"TablarBereich_Offen"}},
        {"wardrobe as wide as the largest double, on plate feet",
         R"({"version":1,"room":{"height":2400,"values":{"text":{"1502":"Plattenfuss_120_120","1503":"Eiche"}}},
             "pieces":[{"class":22000021,"size":[)" + max + R"(,580,2000],"position":[0,0,30],
                        "values":{"text":{"10500":"M1","10501":"DTS50"}}}]})",
         {"text: 1000=\"SockelfussPaare_2\"",
          "1:0 PELVOK_C_PO_DREHTUERENSCHRANK: FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR\n"},
         {}},
        {"shelving whose ends overflow",
         R"({"version":1,"room":{"height":2600},"pieces":[
             {"class":22000041,"position":[)" + max + R"(,0,60],"size":[)" + max + R"(,400,1150],
              "values":{"text":{"10500":"VAZ","10501":"VAZ_RS"}}},
             {"class":22000040,"position":[)" + max + R"(,0,1210],"size":[)" + max + R"(,400,19],
              "values":{"text":{"10500":"VAZ"}}},
             {"class":22000040,"position":[-)" + max + R"(,0,1210],"size":[)" + max + R"(,400,19],
              "values":{"text":{"10500":"VAZ"}}}]})",
         {"3:0 PELVOK_C_PO_VAZ_REGALBODEN: BENOETIGT_UNTEN_2_BEFESTIGUNGSPUNKTE REGAL_BODEN_BENOETIGT_UNTERBAU "
          "ARTIKELNICHTGEFUNDEN\n"},
         {"TablarBereich_Offen"}},
    };
    const driver_test::SceneDir dir;
    for (const Clean& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string scene = dir.Write("scene.json", c.scene);
        const driver_test::Result r = driver_test::RunDriver(driver_test::SceneDir::Args(scene));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const std::string& text : c.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text;
        for (const std::string& text : c.absent) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
