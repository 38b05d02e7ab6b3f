// The example scene of the inserted shelves through tessvard: the middle
// bottom behind a hinged door and its label in the front view, the glass
// shelf behind a glass door, the middle bottom refused behind a flap, the
// inner-colour texture, the extra part, the TELSAN, MOXA and unsold shelves,
// and a second run that prints the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_support.h"

using nlohmann::json;

namespace {

using driver_test::BillField;
using driver_test::BillSurcharge;
using driver_test::Child;
using driver_test::HasKey;
using driver_test::Piece;
using driver_test::Result;
using driver_test::RunDriver;

const std::string kArgs = driver_test::ExampleArgs("inserted_shelves.json");
const std::string kCarcase = "{6A3E5B20-1C4D-4F7A-9B00-000000000001}";
const std::string kShallow = "{6A3E5B20-1C4D-4F7A-9B00-000000000002}";

constexpr long kMiddleBottomMark = 22001030;
constexpr long kMiddleBottomOption = 22003028;
constexpr long kExtraPartOption = 22003026;
constexpr long kHangingRailOption = 22003006;
const std::vector<long> kBoard = {1, 0};
const std::vector<long> kExtraPart = {846, 1221};

// The shelf of interior insert n of a carcase.
const json* Shelf(const json& carcase, long n) {
    const json* area = Child(carcase, {20, 0});
    const json* fitting = area ? Child(*area, {1, 0}) : nullptr;
    const json* insert = fitting ? Child(*fitting, {100, n}) : nullptr;
    return insert ? Child(*insert, {1, 0}) : nullptr;
}

std::string ShelfPath(long piece, long n) {
    return std::to_string(piece) + ":0/20:0/1:0/100:" + std::to_string(n) + "/1:0";
}

class InsertedShelvesScene : public driver_test::OneDriverRun<InsertedShelvesScene> {
public:
    static std::string RunArgs() { return kArgs + " --json --front-view"; }

protected:
    void SetUp() override {
        OneDriverRun::SetUp();
        if (HasFatalFailure()) return;
        carcase = Piece(s_doc, kCarcase);
        shallow = Piece(s_doc, kShallow);
        ASSERT_NE(carcase, nullptr);
        ASSERT_NE(shallow, nullptr);
    }
    const json* carcase = nullptr;
    const json* shallow = nullptr;
};

}  // namespace

TEST_F(InsertedShelvesScene, SettlesWithoutWarningsAndRepeatsItself) {
    EXPECT_EQ(s_run.err, "");
    Result again = RunDriver(RunArgs());
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, s_run.out);
}

TEST_F(InsertedShelvesScene, MiddleBottomBehindTheHingedDoorIsWideAndLabelled) {
    const json* shelf = Shelf(*carcase, 0);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ((*shelf)["values"]["long"].value(std::to_string(kMiddleBottomMark), 0), 1);
    EXPECT_TRUE(HasKey(*shelf, kMiddleBottomOption));
    // A middle bottom fills its space: as wide as the shelf, at its left edge.
    const json* board = Child(*shelf, kBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ((*board)["size"], json({600.0, 580.0, 19.0}));
    EXPECT_EQ((*board)["position"], json({0.0, 0.0, 0.0}));
    const json* s = BillSurcharge(s_doc, ShelfPath(1, 0) + "/8464:1255");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(BillField(*s, "temporaries", 2000), "IB-MB");
    EXPECT_EQ(BillField(*s, "temporaries", 2030), "600.0");
    EXPECT_EQ((*shelf)["features"].value("PELVOK_BG_TEXTURES_ZUSATZ_S", ""), "_Uni");

    // Its label is the one text of the front view, above its middle.
    ASSERT_EQ(s_doc["front_view"].size(), 1u);
    const json& v = s_doc["front_view"][0];
    EXPECT_EQ(v["path"], ShelfPath(1, 0));
    ASSERT_EQ(v["graphic"].size(), 1u);
    EXPECT_EQ(v["graphic"][0]["kind"], "text");
    EXPECT_EQ(v["graphic"][0]["text"], "MB");
}

TEST_F(InsertedShelvesScene, GlassShelfBehindTheGlassDoorIsSetBackAndClearGlass) {
    const json* shelf = Shelf(*carcase, 1);
    ASSERT_NE(shelf, nullptr);
    // 10 behind the glass door and 4 for the glass; 1 in from each side.
    const json* board = Child(*shelf, kBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ((*board)["position"], json({1.0, 14.0, 0.0}));
    EXPECT_EQ((*board)["size"], json({497.0, 566.0, 19.0}));
    EXPECT_FALSE(HasKey(*shelf, kMiddleBottomOption));
    EXPECT_FALSE(HasKey(*shelf, kExtraPartOption));
    EXPECT_EQ(Child(*shelf, {98485, 415}), nullptr);
    const json* s = BillSurcharge(s_doc, ShelfPath(1, 1) + "/8464:1255");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(BillField(*s, "temporaries", 2000), "IB-GB");
    EXPECT_EQ(BillField(*s, "values", 10790), "3");
    const json* node = Child(*shelf, {8464, 1255});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((*node)["values"]["text"].value("4525", ""), "Glas_klar");
}

TEST_F(InsertedShelvesScene, ShelfBehindTheFlapStaysAShelf) {
    const json* shelf = Shelf(*carcase, 2);
    ASSERT_NE(shelf, nullptr);
    EXPECT_FALSE((*shelf)["values"]["long"].contains(std::to_string(kMiddleBottomMark)));
    EXPECT_FALSE(HasKey(*shelf, kMiddleBottomOption));
    // The choice stays stored for when the flap goes.
    EXPECT_EQ((*shelf)["values"]["text"].value(std::to_string(kMiddleBottomOption), ""), "MITTELBODEN");
    const json* s = BillSurcharge(s_doc, ShelfPath(1, 2) + "/8464:1255");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(BillField(*s, "temporaries", 2000), "IB-EB");
    EXPECT_EQ(BillField(*s, "temporaries", 2030), "499.0");
}

TEST_F(InsertedShelvesScene, InnerColourShelfTakesTheCarcasesColour) {
    const json* shelf = Shelf(*carcase, 3);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ((*shelf)["features"].value("PELVOK_BG_TEXTURES_ZUSATZ_S", ""), "_Innenfarbe_Holz");
    const json* node = Child(*shelf, {8464, 1255});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((*node)["values"]["text"].value("4525", ""), "Eiche");
}

TEST_F(InsertedShelvesScene, ShallowShelfCarriesItsFeltExtraPart) {
    const json* shelf = Shelf(*shallow, 0);
    ASSERT_NE(shelf, nullptr);
    EXPECT_TRUE(HasKey(*shelf, kExtraPartOption));
    const json* extra = Child(*shelf, kExtraPart);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ((*extra)["values"]["text"].value("1000", ""), "EINLAGE_FILZ");
    EXPECT_EQ((*extra)["size"], json({799.0, 400.0, 5.0}));
    EXPECT_EQ((*extra)["position"], json({0.0, 0.0, 19.0}));
    const json* s = BillSurcharge(s_doc, ShelfPath(2, 0) + "/554:6545");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(BillField(*s, "temporaries", 2000), "IB-FILZ");
    EXPECT_EQ(BillField(*s, "temporaries", 2050), "5.0");
}

TEST_F(InsertedShelvesScene, LineShelvesAndTheUnsoldShelf) {
    // TELSAN: its own size, ordered by size, with the hanging rail offered.
    const json* telsan = Shelf(*shallow, 1);
    ASSERT_NE(telsan, nullptr);
    EXPECT_TRUE(HasKey(*telsan, kHangingRailOption));
    const json* t = BillSurcharge(s_doc, ShelfPath(2, 1) + "/7465:25");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(BillField(*t, "temporaries", 2000), "IB-ZBT");
    EXPECT_EQ(BillField(*t, "temporaries", 2020), "1");

    // MOXA: ordered and published without the "FI" ending.
    const json* m = BillSurcharge(s_doc, ShelfPath(2, 2) + "/5465:165");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(BillField(*m, "temporaries", 2000), "IB-MX-40");
    EXPECT_EQ(BillField(*m, "values", 10668), "IB-MX-40FI");
    // The last shelf with an article names it on its cabinet.
    EXPECT_EQ((*shallow)["features"].value("PELVOK_BODEN_ARTNR_S", ""), "IB-MX-40");

    // A type the catalogue does not sell: built, not ordered, reported.
    const json* unsold = Shelf(*shallow, 3);
    ASSERT_NE(unsold, nullptr);
    EXPECT_NE(Child(*unsold, kBoard), nullptr);
    EXPECT_EQ(BillSurcharge(s_doc, ShelfPath(2, 3) + "/8464:1255"), nullptr);
    bool reported = false;
    for (const json& c : s_doc["conflicts"])
        reported = reported || (c["path"] == ShelfPath(2, 3) &&
                                c.dump().find("INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR") != std::string::npos);
    EXPECT_TRUE(reported) << s_doc["conflicts"];
}
