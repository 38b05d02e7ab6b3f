// The example wardrobe scene through tessvard: what a user of the example
// catalogue sees of the hinged-door wardrobes — shared middle sides, the
// filler, the plinth genline, fronts, surcharges, the ceiling conflict, print
// positions and the accessories of the order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using driver_test::BillSurcharge;
using driver_test::BillArticle;
using driver_test::Child;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("wardrobes.json");

// The pieces of the scene file.
const std::string kLeft = "{7D2C41A0-0B1E-4C3A-9F00-000000000001}";
const std::string kMiddle = "{7D2C41A0-0B1E-4C3A-9F00-000000000002}";
const std::string kRight = "{7D2C41A0-0B1E-4C3A-9F00-000000000003}";
const std::string kCorner = "{7D2C41A0-0B1E-4C3A-9F00-000000000004}";

constexpr long kWardrobe = 22000021;
constexpr long kOuterSide = 22000022;
constexpr long kMiddleSide = 22000023;
constexpr long kPlinth = 22000004;

// Children the wardrobes make, by pair.
const std::vector<long> kMiddleSidePair = {84634, 848};
const std::vector<long> kLeftSidePair = {84635, 849};
const std::vector<long> kRightSidePair = {84636, 850};
const std::vector<long> kFrontAreaPair = {84413, 2112};
const std::vector<long> kFrontSurchargePair = {34845, 875};
const std::vector<long> kSideArticlePair = {846465, 555};
const std::vector<long> kLeftFillerPair = {8465, 187};
const std::vector<long> kLeftFillerSurchargePair = {46865, 123};
const std::vector<long> kShorteningPair = {57435, 421241};

const std::string kCeiling = "SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE";

void Walk(const json& nodes, const std::function<void(const json&)>& f) {
    for (const json& n : nodes) {
        f(n);
        Walk(n["children"], f);
    }
}

std::string Text(const json& node, long index) {
    const json& t = node["values"]["text"];
    const std::string k = std::to_string(index);
    return t.contains(k) ? t[k].get<std::string>() : std::string();
}

bool Contains(const json& list, const std::string& text) {
    for (const json& e : list)
        if (e == text) return true;
    return false;
}

class ExampleWardrobes : public driver_test::OneDriverRun<ExampleWardrobes> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        for (const std::string& g : {kLeft, kMiddle, kRight, kCorner}) ASSERT_NE(Piece(s_doc, g), nullptr) << g;
        left = Piece(s_doc, kLeft);
        middle = Piece(s_doc, kMiddle);
        right = Piece(s_doc, kRight);
        corner = Piece(s_doc, kCorner);
    }

    const json* left = nullptr;
    const json* middle = nullptr;
    const json* right = nullptr;
    const json* corner = nullptr;
};

TEST_F(ExampleWardrobes, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);

    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("PELVOK_C_PO_DREHTUERENSCHRANK_ECK (4,0)"), std::string::npos) << text.out;
    EXPECT_EQ(RunDriver(kArgs).out, text.out);
}

// Both reports carry the outline a wardrobe writes: from the middle side,
// the front offset and the plinth below to its far corner; the end of the row
// reaches over its outer side.
TEST_F(ExampleWardrobes, OutlinesReachTheTreeAndTheJsonReport) {
    ASSERT_TRUE(left->contains("outline"));
    EXPECT_EQ((*left)["outline"], json::parse("[[-19, -20, -30], [500, 580, 2000]]"));
    EXPECT_EQ((*right)["outline"], json::parse("[[-19, -20, -30], [579, 580, 2350]]"));
    Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    const size_t at = text.out.find("PELVOK_C_PO_DREHTUERENSCHRANK (3,0)");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.out.find("    outline: (-19 -20 -30) (579 580 2350)\n", at), std::string::npos) << text.out;
    // Children that write none show none.
    Walk(s_doc["tree"], [](const json& n) {
        if (n["class"] == kPlinth) {
            EXPECT_FALSE(n.contains("outline")) << n["path"];
        }
    });
}

// Touching wardrobes share one middle side, carried by the right one of each
// pair; only the ends of the row have outer sides, and one plinth runs under
// the whole row.
TEST_F(ExampleWardrobes, RowSharesMiddleSidesAndOnePlinth) {
    struct Sides {
        const json* piece;
        bool outerLeft, middleLeft, outerRight;
    };
    const std::vector<Sides> cases = {
        {left, true, false, false}, {middle, false, true, false}, {right, false, true, true}};
    for (const Sides& c : cases) {
        SCOPED_TRACE((*c.piece)["guid"].get<std::string>());
        EXPECT_EQ((*c.piece)["class"], kWardrobe);
        const json* outerLeft = Child(*c.piece, kLeftSidePair);
        const json* middleSide = Child(*c.piece, kMiddleSidePair);
        const json* outerRight = Child(*c.piece, kRightSidePair);
        EXPECT_EQ(outerLeft != nullptr, c.outerLeft);
        EXPECT_EQ(middleSide != nullptr, c.middleLeft);
        EXPECT_EQ(outerRight != nullptr, c.outerRight);
        if (outerLeft) {
            EXPECT_EQ((*outerLeft)["class"], kOuterSide);
        }
        if (outerRight) {
            EXPECT_EQ((*outerRight)["class"], kOuterSide);
        }
        if (middleSide) {
            EXPECT_EQ((*middleSide)["class"], kMiddleSide);
            // At the wardrobe's left, one side thick, as high as the wardrobe.
            EXPECT_EQ((*middleSide)["position"], json::array({-19, 0, 0}));
            EXPECT_EQ((*middleSide)["size"][0], 19);
            EXPECT_EQ((*middleSide)["size"][2], (*c.piece)["size"][2]);
            ASSERT_NE(Child(*middleSide, {874654, 5512}), nullptr);
            EXPECT_EQ(Text(*Child(*middleSide, {874654, 5512}), 1000), "Grafik_Mittelseite");
        }
    }
    // The right end's outer side is sold on its own; the left end's is not.
    EXPECT_EQ(BillArticle(s_doc, "3:0/84636:850/846465:555"), "AS-M1");
    EXPECT_EQ(Child(*Child(*left, kLeftSidePair), kSideArticlePair), nullptr);

    std::vector<json> plinths;
    Walk(s_doc["tree"], [&](const json& n) {
        if (n["class"] == kPlinth) plinths.push_back(n);
    });
    // The row's plinth, the corner wardrobe's two legs and the second row's.
    ASSERT_EQ(plinths.size(), 4u);
    const json rowOwners = json::array({json::array({kLeft}), json::array({kMiddle}), json::array({kRight})});
    const json secondRowOwners = json::array({json::array({"{7D2C41A0-0B1E-4C3A-9F00-000000000005}"}),
                                              json::array({"{7D2C41A0-0B1E-4C3A-9F00-000000000006}"})});
    bool rowFound = false, secondRowFound = false;
    long cornerParts = 0;
    for (const json& p : plinths) {
        EXPECT_EQ(p["pair"][0], 9000);
        const json& owners = p["tables"]["QZ_GENLINE_PART_OWNER"];
        if (owners == rowOwners) {
            rowFound = true;
            EXPECT_EQ(Text(p, -6012), kLeft);
        } else if (owners == secondRowOwners) {
            secondRowFound = true;
        } else if (owners == json::array({json::array({kCorner})})) {
            ++cornerParts;
        } else {
            ADD_FAILURE() << "unexpected plinth owners " << owners;
        }
    }
    EXPECT_TRUE(rowFound);
    EXPECT_TRUE(secondRowFound);
    EXPECT_EQ(cornerParts, 2);
}

// The left wardrobe stands 49 from the wall with its filler chosen; every
// wardrobe orders its front by the front's size and hinge.
TEST_F(ExampleWardrobes, FillerAndFrontsAreOrdered) {
    const json* filler = Child(*left, kLeftFillerPair);
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(Text(*filler, 1000), "Passblende");
    EXPECT_EQ((*filler)["size"], json::array({49, 83, 2000}));
    EXPECT_EQ(BillArticle(s_doc, "1:0/46865:123"), "PB-M1");
    const json* fillerBill = BillSurcharge(s_doc, "1:0/46865:123");
    ASSERT_NE(fillerBill, nullptr);
    EXPECT_TRUE(Contains((*fillerBill)["order_texts"], "Frontfarbe: Weiss matt")) << (*fillerBill)["order_texts"];
    for (const json* p : {middle, right, corner}) EXPECT_EQ(Child(*p, kLeftFillerPair), nullptr);

    struct Front {
        const json* piece;
        std::string path, area, article;
        long doors;
    };
    const std::vector<Front> fronts = {
        {left, "1:0", "Front_Tuer", "DT-M1-EL", 1},
        {middle, "2:0", "Front_Tuer_Doppel", "DT-M1-DD", 2},
        {right, "3:0", "Front_Tuer_Doppel", "DT-M1-DD", 2},
        {corner, "4:0", "Front_Tuer_Eck", "DT-M1-ECK", 2},
    };
    for (const Front& f : fronts) {
        SCOPED_TRACE(f.path);
        const json* area = Child(*f.piece, kFrontAreaPair);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(Text(*area, 1000), f.area);
        EXPECT_EQ((*area)["children"].size(), static_cast<size_t>(f.doors));
        EXPECT_EQ(BillArticle(s_doc, f.path + "/34845:875"), f.article);
        EXPECT_EQ((*f.piece)["features"].value("PELVOK_FRONTAUFPREISGUID", ""),
                  (*Child(*f.piece, kFrontSurchargePair))["guid"]);
    }
    // The single door of the left wardrobe has the colour-picker front colour.
    const json* leftFront = BillSurcharge(s_doc, "1:0/34845:875");
    ASSERT_NE(leftFront, nullptr);
    EXPECT_TRUE(Contains((*leftFront)["order_texts"], "Drehtuer 1: Farbfaecher RAL hochglanz"))
        << (*leftFront)["order_texts"];
    EXPECT_EQ((*leftFront)["values"]["10790"]["long"], 5);
    const json* middleFront = BillSurcharge(s_doc, "2:0/34845:875");
    ASSERT_NE(middleFront, nullptr);
    EXPECT_EQ((*middleFront)["order_texts"], json::array({"Drehtuer 1: Weiss matt", "Drehtuer 2: Weiss matt"}));
    EXPECT_EQ((*middleFront)["values"]["10790"]["long"], 2);
}

// The narrowed right wardrobe costs the shortening surcharge and stands too
// close to the ceiling; print positions come from the catalogue per class.
TEST_F(ExampleWardrobes, ShorteningCeilingPrintValuesAndAccessories) {
    std::vector<std::string> shortening;
    for (const json& s : s_doc["bill"]["surcharges"])
        if (s["temporaries"].value("2000", json::object()).value("text", "") == "KA-1")
            shortening.push_back(s["path"]);
    EXPECT_EQ(shortening, std::vector<std::string>{"3:0/57435:421241"});

    std::vector<std::string> ceiling;
    for (const json& c : s_doc["conflicts"])
        if (Contains(c["keys"], kCeiling)) ceiling.push_back(c["guid"]);
    EXPECT_EQ(ceiling, std::vector<std::string>{kRight});

    struct Print {
        const json* piece;
        double x, y, size;
        long align;
    };
    for (const Print& p : {Print{left, 35, 80, 3.5, 2}, Print{corner, 60, 120, 2, 1}}) {
        SCOPED_TRACE((*p.piece)["guid"].get<std::string>());
        const json& v = (*p.piece)["values"];
        EXPECT_EQ(v["double"]["10756"], p.x);
        EXPECT_EQ(v["double"]["10757"], p.y);
        EXPECT_EQ(v["double"]["10754"], p.size);
        EXPECT_EQ(v["long"]["10758"], p.align);
    }

    double ralncs = -1, metallic = -1;
    for (const json& a : s_doc["bill"]["accessories"]) {
        if (a["manufacturer"] != "pelvok" || a["model"] != "M1") continue;
        if (a["name"] == "RALNCS") ralncs = a["quantity"];
        if (a["name"] == "METALLIC") metallic = a["quantity"];
    }
    EXPECT_EQ(ralncs, 1);
    EXPECT_EQ(metallic, 1);
}

}  // namespace
