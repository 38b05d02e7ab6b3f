// The plinths of the example wardrobe scene through tessvard: one plinth per
// row with its plates and feet or its castor pack, the plinth article with
// price group and colour surcharge, colours named by reference, and the
// coating and variant conflicts.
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

const std::string kArgs = driver_test::ExampleArgs("wardrobes.json");

const std::string kLeft = "{7D2C41A0-0B1E-4C3A-9F00-000000000001}";
const std::string kMiddle = "{7D2C41A0-0B1E-4C3A-9F00-000000000002}";
const std::string kRight = "{7D2C41A0-0B1E-4C3A-9F00-000000000003}";
const std::string kCorner = "{7D2C41A0-0B1E-4C3A-9F00-000000000004}";
const std::string kCastorLeft = "{7D2C41A0-0B1E-4C3A-9F00-000000000005}";
const std::string kCastorRight = "{7D2C41A0-0B1E-4C3A-9F00-000000000006}";

constexpr long kPlinth = 22000004;
const std::vector<long> kPlinthPair = {6844, 545};
const std::vector<long> kFeetPair = {2335, 643};
constexpr long kPlateMain = 6845, kPlateSub = 545;

const std::string kCoating = "OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR";
const std::string kVariant = "SOCKELVARIANTE_NICHT_MOEGLICH";

std::string Text(const json& node, long index) {
    const json& t = node["values"]["text"];
    const std::string k = std::to_string(index);
    return t.contains(k) ? t[k].get<std::string>() : std::string();
}

std::string Temp(const json& surcharge, long index, const char* type) {
    const json& t = surcharge["temporaries"];
    const std::string k = std::to_string(index);
    return t.contains(k) && t[k].contains(type) ? t[k][type].dump() : std::string();
}

// The plinth parts (under the scene root) whose owners are exactly `guids`.
std::vector<const json*> PlinthsOf(const json& doc, const std::vector<std::string>& guids) {
    json owners = json::array();
    for (const std::string& g : guids) owners.push_back(json::array({g}));
    std::vector<const json*> out;
    for (const json& n : doc["tree"])
        if (n["class"] == kPlinth && n["tables"]["QZ_GENLINE_PART_OWNER"] == owners) out.push_back(&n);
    return out;
}

std::string PathOf(const json& part) {
    return std::to_string(part["pair"][0].get<long>()) + ":" + std::to_string(part["pair"][1].get<long>());
}

class ExamplePlinths : public driver_test::OneDriverRun<ExamplePlinths> {
public:
    static std::string RunArgs() { return kArgs + " --json"; }

protected:
    static const json* Piece(const std::string& guid) { return driver_test::Piece(s_doc, guid); }

};

TEST_F(ExamplePlinths, OnePlinthPerRowAndTwoAlongTheCornerWardrobe) {
    EXPECT_EQ(PlinthsOf(s_doc, {kLeft, kMiddle, kRight}).size(), 1u);
    EXPECT_EQ(PlinthsOf(s_doc, {kCastorLeft, kCastorRight}).size(), 1u);
    EXPECT_EQ(PlinthsOf(s_doc, {kCorner}).size(), 2u);
    long all = 0;
    for (const json& n : s_doc["tree"])
        if (n["class"] == kPlinth) ++all;
    EXPECT_EQ(all, 4);
}

// The landed row stands on plate feet in oak: a plate at every wardrobe, feet
// under the plinth, one article over the row with its price group and the
// oak surcharge, and a row too long for the veneer coating.
TEST_F(ExamplePlinths, PlateFootRowWithFeetArticleAndColourSurcharge) {
    const std::vector<const json*> found = PlinthsOf(s_doc, {kLeft, kMiddle, kRight});
    ASSERT_EQ(found.size(), 1u);
    const json& p = *found.front();
    EXPECT_EQ(Text(p, 1502), "Plattenfuss_120_120");
    EXPECT_EQ(Text(p, 1503), "Eiche");

    const json* plinth = Child(p, kPlinthPair);
    ASSERT_NE(plinth, nullptr);
    // the left wardrobe's filler leaves the left end open
    EXPECT_EQ(Text(*plinth, 1000), "Plattenfuss_120_120_Offen_Links");
    EXPECT_EQ((*plinth)["size"], json::array({p["size"][0], p["size"][1], 18}));
    EXPECT_EQ((*plinth)["position"], json::array({0, 0, 12}));
    const json* feet = Child(p, kFeetPair);
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(Text(*feet, 1000).rfind("SockelfussPaare_", 0), 0u) << Text(*feet, 1000);
    EXPECT_EQ((*feet)["size"][2], 12);

    // a plate centred on every wardrobe's left face
    const double partX = p["position"][0].get<double>();
    long i = 0;
    for (const std::string& g : {kLeft, kMiddle, kRight}) {
        SCOPED_TRACE(g);
        const json* plate = Child(p, {kPlateMain, kPlateSub + i++});
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(Text(*plate, 1000), "Plattenfuss_120_120_M_2");
        EXPECT_EQ((*plate)["size"], json::array({120, 120, 30}));
        EXPECT_DOUBLE_EQ((*plate)["position"][0].get<double>() + 60,
                         (*Piece(g))["position"][0].get<double>() - partX);
    }
    EXPECT_EQ(Child(p, {kPlateMain, kPlateSub + 3}), nullptr);

    const json* article = BillSurcharge(s_doc, PathOf(p) + "/8746:5454");
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(Temp(*article, 2000, "text"), "\"SOCKEL-PF\"");
    EXPECT_EQ(Temp(*article, 2030, "double"), p["size"][0].dump());
    EXPECT_EQ((*article)["values"]["10790"]["long"], 4);
    const json* colour = BillSurcharge(s_doc, PathOf(p) + "/8784:512");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(Temp(*colour, 2000, "text"), "\"SOCKEL-FARBE-FURNIER\"");
    const json* articleNode = Child(p, {8746, 5454});
    ASSERT_NE(articleNode, nullptr);
    EXPECT_EQ((*colour)["values"]["10658"]["text"], (*articleNode)["guid"]);

    EXPECT_EQ(p["conflicts"], json::array({kCoating}));
}

// The second row stands on castors: its article includes two castors, fewer
// than the four it needs, so one pack of four is sold and the article is not;
// the plinth takes the outer-side colour, which the outer side settles.
TEST_F(ExamplePlinths, CastorRowSellsAPackAndTakesTheOuterSideColour) {
    const std::vector<const json*> found = PlinthsOf(s_doc, {kCastorLeft, kCastorRight});
    ASSERT_EQ(found.size(), 1u);
    const json& p = *found.front();
    EXPECT_EQ(Text(p, 1502), "Rollen_klein");
    EXPECT_EQ(Text(p, 1503), "Weiss");

    const json* pack = BillSurcharge(s_doc, PathOf(p) + "/8750:98788");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Temp(*pack, 2000, "text"), "\"ROLLE-M1\"");
    EXPECT_EQ(Temp(*pack, 2010, "long"), "1");
    EXPECT_EQ(BillSurcharge(s_doc, PathOf(p) + "/8746:5454"), nullptr);

    const json* outer = BillSurcharge(s_doc, PathOf(p) + "/4645:1367");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Temp(*outer, 2000, "text"), "\"SOCKEL-AUSSENFARBE\"");
    EXPECT_EQ((*outer)["values"]["10658"]["text"], kCastorLeft);

    for (long i : {0L, 1L}) {
        const json* plate = Child(p, {kPlateMain, kPlateSub + i});
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(Text(*plate, 1000), "Rollen_klein_M");
        EXPECT_EQ((*plate)["size"], json::array({80, 400, 30}));
    }
    EXPECT_EQ(Child(p, kFeetPair), nullptr);
    EXPECT_EQ(p["conflicts"], json::array());
}

// The corner wardrobe's plinths are in its carcase colour and priced with
// the furniture-colour surcharge; plate feet are not made for it.
TEST_F(ExamplePlinths, CornerPlinthsInCarcaseColourWithTheVariantConflict) {
    const std::vector<const json*> found = PlinthsOf(s_doc, {kCorner});
    ASSERT_EQ(found.size(), 2u);
    for (const json* p : found) {
        SCOPED_TRACE(PathOf(*p));
        EXPECT_EQ(Text(*p, 1503), "Weiss");
        const json* colour = BillSurcharge(s_doc, PathOf(*p) + "/8784:512");
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(Temp(*colour, 2000, "text"), "\"SOCKEL-FARBE-MOEBEL\"");
        EXPECT_EQ((*p)["conflicts"], json::array({kVariant}));
    }
}

TEST_F(ExamplePlinths, TextReportListsThePlinthConflicts) {
    const Result text = RunDriver(kArgs);
    ASSERT_EQ(text.code, 0) << text.err;
    const std::string conflicts = text.out.substr(text.out.find("== conflicts =="));
    EXPECT_NE(conflicts.find("PELVOK_C_GL_SOCKEL: " + kCoating), std::string::npos) << conflicts;
    EXPECT_NE(conflicts.find("PELVOK_C_GL_SOCKEL: " + kVariant), std::string::npos) << conflicts;
}

}  // namespace
