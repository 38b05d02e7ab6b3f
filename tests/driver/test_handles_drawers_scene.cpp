// The example scene of the handles and drawer parts through tessvard: the
// TELSAN handles on the wardrobes' door leaves (place by hinge, height above
// the plinth plate, the conflict of aluminium on oak), the drawer front with
// its knob and a box carrying both parts, the sliding-door handle drawn and
// sold twice, the wide flap's two general handles, and the veneer lines of
// the front view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::Piece;

// These guids must match the pieces in handles_drawers.json.
const std::string kOakDoubleDoor = "{5C3B9E10-2A4D-4E6F-8A00-000000000001}";
const std::string kSingleDoor = "{5C3B9E10-2A4D-4E6F-8A00-000000000002}";
const std::string kBoard = "{5C3B9E10-2A4D-4E6F-8A00-000000000003}";

// Each handle below is reached as kFrontArea, then {1, leaf}, then kLeaf, then {1, 0}. kGraphic is
// the first drawn handle and kSlidingSecond or kGeneralSecond the second one. kOwnAssembly is the
// handle's assembly part, and kTopPart and kBackPiece are the drawer box's parts.
const std::vector<long> kFrontArea = {84413, 2112}, kLeaf = {87489485, 651};
const std::vector<long> kGraphic = {8715, 7875}, kOwnAssembly = {3443, 455};
const std::vector<long> kSlidingSecond = {8716, 7877}, kGeneralSecond = {84654, 7125};
const std::vector<long> kTopPart = {546, 21}, kBackPiece = {54, 125};
// Expected only on the aluminium handles of the oak double door.
const std::string kConflict = "GRIFF_BEI_DIESER_FRONTFARBE_NICHT_MOEGLICH";

// Follows pairs down from a node; null when one is missing.
const json* Path(const json* node, const std::vector<std::vector<long>>& pairs) {
    // Stops with null at the first missing step or at a null start; an empty list returns the
    // start unchanged.
    for (const std::vector<long>& p : pairs) {
        if (node == nullptr) return nullptr;
        node = Child(*node, p);
    }
    return node;
}

// Gives "" when the index is missing or has no "text", so a missing field fails as a string
// mismatch, not as an exception.
std::string Text(const json& entry, const char* group, const std::string& index) {
    const json& g = entry[group];
    return g.contains(index) && g[index].contains("text") ? g[index]["text"].get<std::string>() : "";
}

// Prefers "double" and falls back to a "long" converted to double. Neither gives -1, which differs
// from every expected quantity and size.
double Number(const json& entry, const char* group, const std::string& index) {
    const json& v = entry[group].value(index, json::object());
    if (v.contains("double")) return v["double"].get<double>();
    if (v.contains("long")) return static_cast<double>(v["long"].get<long>());
    return -1;
}

// Accepts a feature stored as a plain string or as an object with "text"; anything else gives "".
std::string Feature(const json& node, const std::string& name) {
    const json& f = node["features"].value(name, json());
    if (f.is_string()) return f.get<std::string>();
    if (f.is_object() && f.contains("text")) return f["text"].get<std::string>();
    return "";
}

class HandlesDrawersScene : public driver_test::OneDriverRun<HandlesDrawersScene> {
public:
    static std::string RunArgs() { return driver_test::ExampleArgs("handles_drawers.json") + " --json --front-view"; }

protected:
    static const json* PieceOf(const std::string& guid) { return Piece(s_doc, guid); }
};

// x is measured from the leaf's left edge. Left leaf: 517.5 - 50 - 8 = 459.5. Right leaf: 8 + 50 =
// 58, the mirror image. Single door: 535 - 40 - 10 = 485. The z values are 1000 + 30 = 1030 and
// 900 + 30 = 930.
TEST_F(HandlesDrawersScene, WardrobeDoorHandlesSitAwayFromTheHingeAboveThePlinthPlate) {
    struct Case {
        const char* name;
        std::string piece;
        long leaf;
        double x, z;
        std::string graphicName, article;
        bool conflict;
    };
    // Handles lie 1000 (aluminium) or 900 (bar) above the plate of 30; the
    // table's place counts inwards from the edge away from the hinge.
    const Case cases[] = {
        {"double door, left leaf", kOakDoubleDoor, 0, 517.5 - 50 - 8, 1030, "Alu_metallic", "GT-ALU", true},
        {"double door, right leaf", kOakDoubleDoor, 1, 8 + 50, 1030, "Alu_metallic", "GT-ALU", true},
        {"single door hinged left", kSingleDoor, 0, 535 - 40 - 10, 930, "Stange_TELSAN_L", "GT-STANGE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json* piece = PieceOf(c.piece);
        ASSERT_NE(piece, nullptr);
        const json* handle = Path(piece, {kFrontArea, {1, c.leaf}, kLeaf, {1, 0}});
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ((*handle)["type"], "PELVOK_C_RV_GRIFF_TELSAN");
        EXPECT_EQ(Feature(*handle, "PELVOK_GRAFIKNAME_S"), c.graphicName);
        const json* graphic = Child(*handle, kGraphic);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ((*graphic)["position"][0], c.x);
        EXPECT_EQ((*graphic)["position"][2], c.z);
        ASSERT_NE(Child(*handle, kOwnAssembly), nullptr);
        // The handle's bill entry sits at its own path plus 8754:8454. A quantity of 1 in 2010
        // means one handle per leaf.
        const json* bill = BillSurcharge(s_doc, (*handle)["path"].get<std::string>() + "/8754:8454");
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(Text(*bill, "temporaries", "2000"), c.article);
        EXPECT_EQ(Number(*bill, "temporaries", "2010"), 1);
        // Sold with the wardrobe's front.
        EXPECT_EQ(Text(*bill, "values", "10658"), Feature(*piece, "PELVOK_FRONTAUFPREISGUID"));
        // Only the presence of kConflict matters; other keys in the list are ignored.
        bool conflict = false;
        for (const json& k : (*handle)["conflicts"])
            if (k == kConflict) conflict = true;
        EXPECT_EQ(conflict, c.conflict);
    }
}

TEST_F(HandlesDrawersScene, DrawerFrontKnobAndBoxWithBothParts) {
    const json* front = Path(PieceOf(kBoard), {{1, 0}});
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(Feature(*front, "PELVOK_GRAFIK_ZUSATZ_FRONT_S"), "_SKK");
    EXPECT_EQ(Feature(*front, "PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S"), "_CHROM");
    ASSERT_NE(Child(*front, {9884, 456}), nullptr);

    const json* knob = Child(*front, {2, 0});
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(Feature(*knob, "PELVOK_GRAFIKNAME_S"), "Knopf_TELSAN_SK");
    EXPECT_EQ(Feature(*knob, "PELVOK_GRAFIK_ZUSATZ_FRONT_S"), "_KN");
    // Centred, its middle 40 below the top edge; its assembly reaches the 20 it stands out.
    const json* knobGraphic = Child(*knob, kGraphic);
    ASSERT_NE(knobGraphic, nullptr);
    // x 400 is the middle of the 800 wide front. y -20 matches the 20 the knob stands out, which
    // its assembly also reaches.
    EXPECT_EQ((*knobGraphic)["position"], json::array({400, -20, 254}));
    EXPECT_EQ((*Child(*knob, kOwnAssembly))["position"], json::array({0, -20, 0}));

    const json* box = Child(*front, {3, 0});
    ASSERT_NE(box, nullptr);
    const json* top = Child(*box, kTopPart);
    const json* back = Child(*box, kBackPiece);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((*top)["position"], json::array({10, 215, 200}));
    EXPECT_EQ((*top)["size"], json::array({740, 20, 30}));
    EXPECT_EQ((*back)["size"], json::array({730, 410, 100}));
    struct Part {
        std::string pair, article;
        double w, d, h;
    };
    // w, d and h map to bill fields 2030, 2040 and 2050. The bill pairs 7565:21 and 854:54 differ
    // from the tree pairs kTopPart and kBackPiece, yet the sizes must agree: 740 x 20 x 30 and 730
    // x 410 x 100.
    for (const Part& p : {Part{"7565:21", "SK-RELING", 740, 20, 30}, Part{"854:54", "SK-RUECKTEIL", 730, 410, 100}}) {
        SCOPED_TRACE(p.article);
        // The box is {3, 0} under the front {1, 0} under piece 3:0.
        const json* bill = BillSurcharge(s_doc, "3:0/1:0/3:0/" + p.pair);
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(Text(*bill, "temporaries", "2000"), p.article);
        EXPECT_EQ(Number(*bill, "temporaries", "2030"), p.w);
        EXPECT_EQ(Number(*bill, "temporaries", "2040"), p.d);
        EXPECT_EQ(Number(*bill, "temporaries", "2050"), p.h);
    }
}

TEST_F(HandlesDrawersScene, MiddleSlidingHandleAndWideFlapHandleAreDrawnAndSoldTwice) {
    struct Case {
        const char* name;
        std::vector<std::vector<long>> path;
        std::vector<long> second;
        double x, x2;
        std::string article;
    };
    const Case cases[] = {
        // Door 900, handle 20, table place -60: 10 + 60 and 900 - 60 - 10.
        {"sliding door", {{2, 0}, {1, 0}, {1, 0}}, kSlidingSecond, 70, 830, "GS-LEISTE"},
        // Flap 1200 with handles 250 in from each edge.
        {"flap", {{3, 0}, {1, 0}, {1, 0}}, kGeneralSecond, 250, 950, "GR-128-CHROM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json* handle = Path(PieceOf(kBoard), c.path);
        ASSERT_NE(handle, nullptr);
        const json* first = Child(*handle, kGraphic);
        const json* second = Child(*handle, c.second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ((*first)["position"][0], c.x);
        EXPECT_EQ((*second)["position"][0], c.x2);
        const json* bill = BillSurcharge(s_doc, (*handle)["path"].get<std::string>() + "/8754:8454");
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(Text(*bill, "temporaries", "2000"), c.article);
        // One bill entry with quantity 2 covers both drawn handles.
        EXPECT_EQ(Number(*bill, "temporaries", "2010"), 2);
    }
    // The dereferences below need no null check: a failed ASSERT in the loop above has already
    // left the test.
    const json* sliding = Path(PieceOf(kBoard), cases[0].path);
    // The sliding handle itself is named M, while its second graphic is named L.
    EXPECT_EQ(Feature(*Child(*sliding, kSlidingSecond), "PELVOK_GRAFIKNAME_S"), "Leiste_TELSAN_L");
    EXPECT_EQ(Feature(*sliding, "PELVOK_GRAFIKNAME_S"), "Leiste_TELSAN_M");
}

TEST_F(HandlesDrawersScene, ConflictsAreTheAluminiumHandlesOnOakOnly) {
    std::vector<std::string> paths;
    // Exactly these two paths, in this order: the aluminium handles on leaves 1:0 and 1:1 of the
    // oak double door. The single door's bar handle adds none.
    for (const json& c : s_doc["conflicts"]) paths.push_back(c["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"1:0/84413:2112/1:0/87489485:651/1:0",
                                               "1:0/84413:2112/1:1/87489485:651/1:0"}));
}

TEST_F(HandlesDrawersScene, FrontViewShowsTheVeneerOfTheDrawerFrontAndTheSlidingHandle) {
    struct Case {
        std::string path;
        // First stroke of each symbol, world coordinates.
        double x0, z0, x1, z1;
    };
    // Drawer front 800 x 300 at z 100 on the board: lying strokes, 45 lower on a
    // front higher than 240. Sliding handle 900 x 2000 at x 1000: standing strokes.
    const Case cases[] = {
        {"3:0/1:0", 675, 100 + 300 - 25 - 45, 725, 100 + 300 - 25 - 45},
        {"3:0/2:0/1:0/1:0", 1000 + 900 - 75, 2000 - 200, 1000 + 900 - 75, 2000 - 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const json* drawn = nullptr;
        for (const json& v : s_doc["front_view"])
            if (v["path"] == c.path) drawn = &v;
        ASSERT_NE(drawn, nullptr);
        const json& lines = (*drawn)["graphic"];
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["points"][0][0], c.x0);
        EXPECT_EQ(lines[0]["points"][0][2], c.z0);
        EXPECT_EQ(lines[0]["points"][1][0], c.x1);
        EXPECT_EQ(lines[0]["points"][1][2], c.z1);
        // Both symbols must carry the same numbers pair on their first stroke.
        EXPECT_EQ(lines[0]["numbers"], json::array({-11.0, -1.0}));
    }
}

}  // namespace
