// The example corner row through tessvard: wardrobes along both legs of a
// corner wardrobe, each leg's plinth and cornice running on with the pieces
// along it, and cornice returns at the free ends only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("corner_row.json");

const std::string kLeft = "{5E1A7C20-3B44-4D0E-8A10-000000000001}";
const std::string kMiddle = "{5E1A7C20-3B44-4D0E-8A10-000000000002}";
const std::string kCorner = "{5E1A7C20-3B44-4D0E-8A10-000000000003}";
const std::string kFront = "{5E1A7C20-3B44-4D0E-8A10-000000000004}";

constexpr long kPlinth = 22000004;
constexpr long kCornice = 22000035;

const std::vector<long> kFrontPanelPair = {846854, 64};
const std::vector<long> kLeftReturnPair = {5768511, 15255};
const std::vector<long> kLeftReturnSurchargePair = {854, 654};
const std::vector<long> kRightReturnPair = {15151, 14555};
const std::vector<long> kRightReturnSurchargePair = {84234, 65234};

json Owners(const std::vector<std::string>& guids) {
    json rows = json::array();
    for (const std::string& g : guids) rows.push_back(json::array({g}));
    return rows;
}

// The genline part of a class whose owner table is `owners`, or null.
const json* PartOf(const json& doc, long classId, const json& owners) {
    for (const json& n : doc["tree"])
        if (n["class"] == classId && n["tables"].value("QZ_GENLINE_PART_OWNER", json()) == owners) return &n;
    return nullptr;
}

long Long(const json& node, long index) { return node["values"]["long"].value(std::to_string(index), -1L); }

class ExampleCornerRow : public driver_test::OneDriverRun<ExampleCornerRow> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }
};

TEST_F(ExampleCornerRow, SceneSettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    // Every article of the row is in the catalogue: plinths on castors,
    // cornices, fronts and sides.
    EXPECT_TRUE(s_doc["conflicts"].empty()) << s_doc["conflicts"];
    Result again = RunDriver(kArgs + " --json");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

struct LegCase {
    const char* name;
    long classId;
    std::vector<std::string> owners;
    std::vector<double> position, size;
    double rotZ;
    long leftEnd, rightEnd;
};

// The inner corner is at (1858, 0). The left leg's parts run from the left
// wardrobe's outer side to it; the right leg's parts are turned and run from
// it along the right leg to the far side of the wardrobe in front of the leg.
TEST_F(ExampleCornerRow, EachLegsPartsLieAlongTheLegAndItsPieces) {
    const LegCase cases[] = {
        {"left leg plinth", kPlinth, {kLeft, kMiddle, kCorner}, {-19, 40, 0}, {1877, 540, 30}, 0, 0, 4},
        {"right leg plinth", kPlinth, {kCorner, kFront}, {1898, 0, 0}, {1058, 540, 30}, -90, 4, 0},
        {"left leg cornice", kCornice, {kLeft, kMiddle, kCorner}, {-19, 0, 2030}, {1877, 580, 70}, 0, 0, 4},
        {"right leg cornice", kCornice, {kCorner, kFront}, {1858, 0, 2030}, {1058, 580, 70}, -90, 4, 0},
    };
    long parts = 0;
    for (const json& n : s_doc["tree"])
        if (n["class"] == kPlinth || n["class"] == kCornice) ++parts;
    EXPECT_EQ(parts, 4);
    for (const LegCase& c : cases) {
        SCOPED_TRACE(c.name);
        const json* part = PartOf(s_doc, c.classId, Owners(c.owners));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ((*part)["pair"][0], 9000);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR((*part)["position"][a].get<double>(), c.position[static_cast<size_t>(a)], 1e-6) << a;
            EXPECT_NEAR((*part)["size"][a].get<double>(), c.size[static_cast<size_t>(a)], 1e-6) << a;
        }
        EXPECT_NEAR((*part)["rotation"][2].get<double>(), c.rotZ, 1e-9);
        EXPECT_EQ(Long(*part, -6009), c.leftEnd);
        EXPECT_EQ(Long(*part, -6010), c.rightEnd);
    }
}

double Quantity(const json& doc, const json& part, const std::vector<long>& pair) {
    const std::string path =
        part["path"].get<std::string>() + "/" + std::to_string(pair[0]) + ":" + std::to_string(pair[1]);
    const json* s = BillSurcharge(doc, path);
    if (s == nullptr) return -1;
    EXPECT_EQ((*s)["temporaries"]["2000"]["text"], "BO-M1") << path;
    return (*s)["temporaries"]["2011"]["double"].get<double>();
}

// Returns stand at the free ends: left of the back row, right of the piece in
// front of the right leg; where the legs meet there is none.
TEST_F(ExampleCornerRow, CorniceReturnsOnlyAtTheFreeEnds) {
    const json* back = PartOf(s_doc, kCornice, Owners({kLeft, kMiddle, kCorner}));
    const json* side = PartOf(s_doc, kCornice, Owners({kCorner, kFront}));
    ASSERT_TRUE(back && side);
    EXPECT_NE(Child(*back, kLeftReturnPair), nullptr);
    EXPECT_EQ(Child(*back, kRightReturnPair), nullptr);
    EXPECT_EQ(Child(*side, kLeftReturnPair), nullptr);
    EXPECT_NE(Child(*side, kRightReturnPair), nullptr);

    // By the running metre: the fronts over their lengths, returns 580 - 19 deep.
    EXPECT_NEAR(Quantity(s_doc, *back, kFrontPanelPair), 1.877, 1e-9);
    EXPECT_NEAR(Quantity(s_doc, *back, kLeftReturnSurchargePair), 0.561, 1e-9);
    EXPECT_EQ(Quantity(s_doc, *back, kRightReturnSurchargePair), -1);
    EXPECT_NEAR(Quantity(s_doc, *side, kFrontPanelPair), 1.058, 1e-9);
    EXPECT_NEAR(Quantity(s_doc, *side, kRightReturnSurchargePair), 0.561, 1e-9);
    EXPECT_EQ(Quantity(s_doc, *side, kLeftReturnSurchargePair), -1);
    for (const json* p : {back, side}) {
        EXPECT_TRUE((*p)["conflicts"].empty()) << (*p)["conflicts"];
        EXPECT_EQ((*p)["values"]["text"]["1508"], "Weiss");
    }
}

}  // namespace
