// Neighbour tables of pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo_fixture.h"
#include "host_internal.h"

using geo_test::Place;

namespace {

// The six tables the neighbour check fills, one per face of obj; the first test shows their faces
// are -X, +X, -Z, +Z, -Y and +Y in this order.
const char* const kTables[6] = {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Unten",
                                "Nachbarn_Oben",  "Nachbarn_Vorne",  "Nachbarn_Hinten"};

// Each test starts from a fresh GeoTest with obj placed; Place is called with the parent, the two
// pair numbers, the class, then a position and a size.
class GeoNeighbours : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        // The wardrobe under test: x 1000..1600, y 0..580, z 0..2000.
        obj = Place(nullptr, 10, 0, geo_test::kPiece, 1000, 0, 0, 600, 580, 2000);
    }
    // sw is the switch that lets the check write flag; flag is a member, so its value carries over
    // from one Check to the next, which the intrusion test relies on.
    void Check(bool sw = false) { GetBasicTools()->CheckNeighboursAndWriteToTable(obj, sw, flag); }
    CPO_QZ* obj = nullptr;
    bool flag = false;
};

TEST_F(GeoNeighbours, EachFaceFindsTheTouchingCandidate) {
    using geo_test::kPiece;
    CPO_QZ* left = Place(nullptr, 1, 0, kPiece, 400, 0, 0, 600, 580, 2000);
    // Starts 0.0009 past obj's +X face at 1600, inside the 0.001 tolerance, so it still counts as
    // touching.
    CPO_QZ* right = Place(nullptr, 2, 0, kPiece, 1600.0009, 0, 0, 600, 580, 2000);  // within 0.001
    CPO_QZ* below = Place(nullptr, 3, 0, kPiece, 1000, 0, -100, 600, 580, 100);
    // Covers only part of obj's top face (x 1100..1300, y 100..300); partial contact is enough.
    CPO_QZ* above = Place(nullptr, 4, 0, kPiece, 1100, 100, 2000, 200, 200, 300);
    CPO_QZ* front = Place(nullptr, 5, 0, kPiece, 1000, -20, 0, 600, 20, 2000);
    CPO_QZ* back = Place(nullptr, 6, 0, kPiece, 1000, 580, 0, 600, 20, 2000);
    // A gap of 0.002 is beyond the tolerance, so this piece is in no table.
    Place(nullptr, 7, 0, kPiece, 1600.002, 0, 0, 600, 580, 2000);      // a gap of 0.002
    // Spans y 579.999..1159.999, so its contact with obj's -X face is only 0.001 wide; that is too
    // little, and it is left out.
    Place(nullptr, 8, 0, kPiece, 400, 579.999, 0, 600, 580, 2000);     // touches left, overlap 0.001 in Y
    // With 0.002 of overlap the contact counts, so it joins left in the -X table, after left
    // because its P1 has the larger y.
    CPO_QZ* thin = Place(nullptr, 9, 0, kPiece, 400, 579.998, 0, 600, 580, 2000);  // overlap 0.002
    // The class list ends with 0; without a filter every table stays empty.
    GetBasicTools()->TouchInfoSetFilter(obj, kPiece, 0);
    Check();
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Links"), geo_test::Guids({left, thin}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Rechts"), geo_test::Guids({right}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Unten"), geo_test::Guids({below}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Oben"), geo_test::Guids({above}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Vorne"), geo_test::Guids({front}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Hinten"), geo_test::Guids({back}));
}

TEST_F(GeoNeighbours, OnlyFilteredClassesAndNoFilterMeansEmptyTables) {
    CPO_QZ* left = Place(nullptr, 1, 0, geo_test::kOtherPiece, 400, 0, 0, 600, 580, 2000);
    Check();
    for (const char* t : kTables) EXPECT_TRUE(geo_test::TableColumn0(obj, t).empty()) << t;
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
    Check();
    EXPECT_TRUE(geo_test::TableColumn0(obj, "Nachbarn_Links").empty());
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, geo_test::kOtherPiece, 0);
    Check();
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Links"), geo_test::Guids({left}));
    // Every call rewrites the tables.
    left->SetPosX(300);
    Check();
    EXPECT_TRUE(geo_test::TableColumn0(obj, "Nachbarn_Links").empty());
    // The filter is kept on the object without its terminating 0.
    EXPECT_EQ(HostData(obj).neighbourFilter, (std::vector<long>{geo_test::kPiece, geo_test::kOtherPiece}));
}

TEST_F(GeoNeighbours, RowsAreSortedByP1InTheObjectsFrameThenTreeOrder) {
    using geo_test::kPiece;
    CPO_QZ* high = Place(nullptr, 1, 0, kPiece, 400, 0, 1000, 600, 580, 1000);
    CPO_QZ* low = Place(nullptr, 2, 0, kPiece, 400, 0, 0, 600, 580, 1000);
    CPO_QZ* narrow = Place(nullptr, 3, 0, kPiece, 900, 0, 0, 100, 580, 500);
    CPO_QZ* deep = Place(nullptr, 4, 0, kPiece, 900, -100, 500, 100, 200, 100);
    // Same P1, different sizes: the earlier pair first, whatever the creation order.
    CPO_QZ* twinB = Place(nullptr, 6, 0, kPiece, 900, 0, 1500, 100, 100, 100);
    CPO_QZ* twinA = Place(nullptr, 5, 0, kPiece, 900, 0, 1500, 100, 200, 300);
    GetBasicTools()->TouchInfoSetFilter(obj, kPiece, 0);
    Check();
    // Rows go by x, then y, then z of P1: the two pieces at x 400 come first, low before high by
    // z; at x 900 deep (y -100) precedes narrow, and the twins, equal in P1, follow in pair order.
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Links"), geo_test::Guids({low, high, deep, narrow, twinA, twinB}));
}

TEST_F(GeoNeighbours, CandidatesAreTakenIntoATurnedObjectsFrame) {
    obj->SetPos(0, 0, 0);
    obj->SetRot(0, 0, 90);  // own +X is world +Y, own +Y is world -X
    // In world terms obj spans x -580..0, y 0..600; this piece lies against world y 600, which is
    // obj's own +X face.
    CPO_QZ* onRight = Place(nullptr, 1, 0, geo_test::kPiece, -580, 600, 0, 580, 600, 2000);
    // Ends at world x -580, which is obj's own +Y face at local y 580.
    CPO_QZ* behind = Place(nullptr, 2, 0, geo_test::kPiece, -1000, 0, 0, 420, 600, 2000);
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
    Check();
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Rechts"), geo_test::Guids({onRight}));
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Hinten"), geo_test::Guids({behind}));
    EXPECT_TRUE(geo_test::TableColumn0(obj, "Nachbarn_Links").empty());
}

TEST_F(GeoNeighbours, AncestorsAndDescendantsAreNeverNeighbours) {
    using geo_test::kPiece;
    obj->SetPos(9000, 0, 0);  // out of the way
    // A carcase whose right face is obj's left face, obj hanging below it.
    CPO_QZ* carcase = Place(nullptr, 1, 0, kPiece, 0, 0, 0, 1000, 580, 2000);
    CPO_QZ* inner = Place(carcase, 5, 0, kPiece, 1000, 0, 0, 600, 580, 2000);
    // A child of inner that pokes out below it and a stranger below.
    Place(inner, 7, 0, kPiece, 0, 0, -100, 600, 580, 100);
    CPO_QZ* stranger = Place(nullptr, 3, 0, kPiece, 1000, 0, -100, 600, 580, 100);
    CPO_QZ* cousin = Place(carcase, 6, 0, kPiece, 1600, 0, 0, 100, 580, 2000);
    GetBasicTools()->TouchInfoSetFilter(inner, kPiece, 0);
    bool f = false;
    // With the switch on, f still stays false: neither the ancestor carcase nor inner's own child
    // sets it.
    GetBasicTools()->CheckNeighboursAndWriteToTable(inner, true, f);
    EXPECT_TRUE(geo_test::TableColumn0(inner, "Nachbarn_Links").empty());
    EXPECT_EQ(geo_test::TableColumn0(inner, "Nachbarn_Unten"), geo_test::Guids({stranger}));
    EXPECT_EQ(geo_test::TableColumn0(inner, "Nachbarn_Rechts"), geo_test::Guids({cousin}));
    EXPECT_FALSE(f);  // the parent and the child overlap it, but do not count
}

TEST_F(GeoNeighbours, IntrusionSetsTheFlagOnlyWithTheSwitch) {
    CPO_QZ* other = Place(nullptr, 1, 0, geo_test::kPiece, 1590, 0, 0, 600, 580, 2000);  // 10 inside
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
    Check(false);
    EXPECT_FALSE(flag);
    Check(true);
    EXPECT_TRUE(flag);
    // The switch off leaves the flag as it is.
    Check(false);
    EXPECT_TRUE(flag);
    // Touching with 0.0009 of overlap is not an intrusion; the tables are written either way.
    other->SetPosX(1599.9991);
    Check(true);
    EXPECT_FALSE(flag);
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Rechts"), geo_test::Guids({other}));
    other->SetPosX(1599.998);
    Check(true);
    EXPECT_TRUE(flag);
    // An intruding piece with 0.002 of overlap is not written as a neighbour.
    EXPECT_TRUE(geo_test::TableColumn0(obj, "Nachbarn_Rechts").empty());
}

}  // namespace
