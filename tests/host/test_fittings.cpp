// Fitting structure: lookups, inserts, forced placement and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo_fixture.h"

using geo_test::Place;

namespace {

// Every fitting is made with the same two values as in the insert tests. The run right after
// placing sets its size before any insert is added.
CPO_QZ* MakeFitting(CPO_QZ* area, long main, const std::string& kind) {
    CPO_QZ* f = QzHost::Instance().PlaceObject(area, main, 0, QzKind::Fitting, "_global");
    f->AddLong(2700, 1000);
    f->AddString(1000, kind);
    QzHost::Instance().RunObject(f);  // takes the area's size
    return f;
}

// The link table's first column holds GUIDs in the order they were appended. The tests compare it
// with geo_test::Guids lists in that order.
std::vector<std::string> Links(CPO_QZ* f) { return geo_test::TableColumn0(f, "QZ_LINKFITTINGS"); }

class GeoFitting : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        piece = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 1000, 600, 2000);
        // The area is 962 by 560 by 1800, so after its run the fitting has depth 560 and every
        // insert gets that depth.
        area = Place(piece, 20, 0, geo_test::kComponent, 19, 20, 100, 962, 560, 1800);
        fitting = MakeFitting(area, 30, "FITTING_KORPUS_INNEN");
    }
    CPO_QZ* Insert(double x, double z, double w, double h, const std::string& code = "EB") {
        // Every element is of class kComponent + 1 with the last text "L". Only the code text
        // changes, "EB" unless a test gives another.
        return QzHost::Instance().InsertFittingElement(fitting, geo_test::kComponent + 1, x, z, w, h, code, "L");
    }
    CPO_QZ* piece = nullptr;
    CPO_QZ* area = nullptr;
    CPO_QZ* fitting = nullptr;
};

// The insert gets main index 100 and carries long 2700 = 1001, where the fitting holds 1000. The
// element itself sits at (1, 0) below the insert.
TEST_F(GeoFitting, InsertMakesTheInsertAndTheElement) {
    CPO_QZ* e = Insert(0, 300, 962, 400, "GLASBODEN");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetClassId(), geo_test::kComponent + 1);
    EXPECT_EQ(e->GetMainIndex(), 1);
    EXPECT_EQ(e->GetSubIndex(), 0);
    CPO_QZ* im = e->GetParent();
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->GetParent(), fitting);
    EXPECT_EQ(im->GetMainIndex(), 100);
    EXPECT_EQ(im->GetSubIndex(), 0);
    EXPECT_EQ(im->GetClassId(), QzKind::Fitting);
    EXPECT_TRUE(im->IfIsKey(QzKind::Fitting));
    EXPECT_EQ(im->GetLongLocal(2700, 0), 1001);
    EXPECT_EQ(im->GetStringLocal(1003, ""), "GLASBODEN");
    EXPECT_EQ(im->GetStringLocal(10580, ""), "L");
    EXPECT_EQ(im->GetLongLocal(2002, 0), 1);
    ASSERT_NE(im->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"), nullptr);
    EXPECT_EQ(im->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->GetRowCount(), 0);
    EXPECT_EQ(im->GetOrigin(), QzOrigin::Planned);
    EXPECT_EQ(e->GetOrigin(), QzOrigin::Planned);
    // Placement: the rectangle, y 0 and the fitting's depth; the element fills the insert.
    EXPECT_DOUBLE_EQ(im->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(im->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(im->GetPosZ(), 300);
    EXPECT_DOUBLE_EQ(im->GetDimX(), 962);
    EXPECT_DOUBLE_EQ(im->GetDimY(), 560);
    EXPECT_DOUBLE_EQ(im->GetDimZ(), 400);
    EXPECT_DOUBLE_EQ(e->GetDimY(), 560);
    EXPECT_DOUBLE_EQ(e->GetPosZ(), 0);
}

TEST_F(GeoFitting, InsertsAreNumberedInInsertionOrder) {
    CPO_QZ* e0 = Insert(0, 0, 962, 300);
    CPO_QZ* e1 = Insert(0, 300, 962, 300);
    EXPECT_EQ(e1->GetParent()->GetSubIndex(), 1);
    QzHost::Instance().DeleteObject(e0->GetParent());
    CPO_QZ* e2 = Insert(0, 600, 962, 300);
    // Sub indices go 0, 1, then 2 after 0 was deleted.
    EXPECT_EQ(e2->GetParent()->GetSubIndex(), 2);  // a freed number is not reused
    // A class the module refuses leaves no empty insert behind.
    long before = fitting->GetChildCount();
    // A class the module refuses makes InsertFittingElement return null.
    EXPECT_EQ(QzHost::Instance().InsertFittingElement(fitting, geo_test::kRefused, 0, 900, 962, 300, "EB", ""), nullptr);
    EXPECT_EQ(fitting->GetChildCount(), before);
}

// Both lookups walk up from the object to the nearest fitting or insert above it. The starting
// object is not counted.
TEST_F(GeoFitting, LookupsFindTheNearestFittingAndInsert) {
    CPO_QZ* e = Insert(0, 0, 962, 300);
    CPO_QZ* im = e->GetParent();
    CPO_QZ* sub = Place(e, 5, 0, geo_test::kComponent, 0, 0, 0, 10, 10, 10);
    RvTools* t = GetRvTools();
    EXPECT_EQ(t->GetFittingPointer(e), fitting);
    EXPECT_EQ(t->GetFittingMasterInsertPointer(e), im);
    EXPECT_EQ(t->GetFittingPointer(sub), fitting);
    EXPECT_EQ(t->GetFittingMasterInsertPointer(sub), im);
    EXPECT_EQ(t->GetFittingPointer(im), fitting);
    // The object itself is excluded.
    EXPECT_EQ(t->GetFittingPointer(fitting), nullptr);
    EXPECT_EQ(t->GetFittingMasterInsertPointer(im), nullptr);
    EXPECT_EQ(t->GetFittingMasterInsertPointer(fitting), nullptr);
    EXPECT_EQ(t->GetFittingPointer(piece), nullptr);
    EXPECT_EQ(t->GetFittingPointer(nullptr), nullptr);
    // A fitting nested inside an element is nearer.
    CPO_QZ* inner = MakeFitting(e, 40, "FITTING_KORPUS_INNEN");
    // The element has its own fitting at (40, 0). An element of that inner fitting finds the inner
    // fitting and its own insert, not the outer ones.
    CPO_QZ* ie = QzHost::Instance().InsertFittingElement(inner, geo_test::kComponent, 0, 0, 10, 10, "EB", "");
    EXPECT_EQ(t->GetFittingPointer(ie), inner);
    EXPECT_EQ(t->GetFittingMasterInsertPointer(ie), ie->GetParent());
}

TEST_F(GeoFitting, SearchHighestPoFindsTheTopmostPieceBelowTheRoot) {
    CPO_QZ* e = Insert(0, 0, 962, 300);
    CPO_QZ* nested = Place(area, 50, 0, geo_test::kPiece, 0, 0, 0, 10, 10, 10);
    CPO_QZ* deep = Place(nested, 1, 0, geo_test::kComponent, 0, 0, 0, 1, 1, 1);
    RvTools* t = GetRvTools();
    // The third argument is 0 here. Starting from the element or from a component under a nested
    // piece, the result is the outer piece, not the nearer nested one.
    EXPECT_EQ(t->SearchHighestPo(e, 1, 0, 0, false), piece);
    EXPECT_EQ(t->SearchHighestPo(deep, 1, 0, 0, false), piece);  // topmost, not nearest
    EXPECT_EQ(t->SearchHighestPo(nested, 1, 1, 0, false), piece);
    // Nothing above: the piece itself for s = 0, else null; never a component.
    EXPECT_EQ(t->SearchHighestPo(piece, 1, 0, 0, false), piece);
    EXPECT_EQ(t->SearchHighestPo(piece, 1, 1, 0, false), nullptr);
    CPO_QZ* loose = Place(nullptr, 2, 0, geo_test::kComponent, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(t->SearchHighestPo(loose, 1, 0, 0, false), nullptr);
}

// A run of the fitting overwrites the values set below. The fitting goes back to the area's origin
// with zero rotation and takes the area's new size of 900 by 500 by 1700. The insert keeps its
// rectangle (100, 300, 500, 400) but gets y 0, depth 500 and rotation 0. The element becomes (0,
// 0, 0), unturned, with size 500 by 500 by 400.
TEST_F(GeoFitting, RunsForceThePlacementOfFittingInsertAndElement) {
    CPO_QZ* e = Insert(100, 300, 500, 400);
    CPO_QZ* im = e->GetParent();
    fitting->SetPos(5, 6, 7);
    fitting->SetRot(0, 0, 10);
    fitting->SetDim(1, 2, 3);
    im->SetPosY(33);
    im->SetDimY(7);
    im->SetRot(0, 0, 5);
    e->SetPos(1, 2, 3);
    e->SetRot(-90, 0, 0);
    e->SetDim(4, 5, 6);
    area->SetDim(900, 500, 1700);
    QzHost::Instance().RunObject(fitting);
    EXPECT_DOUBLE_EQ(fitting->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(fitting->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(fitting->GetPosZ(), 0);
    EXPECT_DOUBLE_EQ(fitting->GetRotZ(), 0);
    EXPECT_DOUBLE_EQ(fitting->GetDimX(), 900);
    EXPECT_DOUBLE_EQ(fitting->GetDimY(), 500);
    EXPECT_DOUBLE_EQ(fitting->GetDimZ(), 1700);
    // The insert keeps its rectangle; depth axis and rotation are forced.
    EXPECT_DOUBLE_EQ(im->GetPosX(), 100);
    EXPECT_DOUBLE_EQ(im->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(im->GetPosZ(), 300);
    EXPECT_DOUBLE_EQ(im->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(im->GetDimY(), 500);
    EXPECT_DOUBLE_EQ(im->GetDimZ(), 400);
    EXPECT_DOUBLE_EQ(im->GetRotZ(), 0);
    EXPECT_DOUBLE_EQ(e->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(e->GetPosY(), 0);
    EXPECT_DOUBLE_EQ(e->GetPosZ(), 0);
    EXPECT_DOUBLE_EQ(e->GetRotX(), 0);
    EXPECT_DOUBLE_EQ(e->GetDimX(), 500);
    EXPECT_DOUBLE_EQ(e->GetDimY(), 500);
    EXPECT_DOUBLE_EQ(e->GetDimZ(), 400);
    // A snapped insert keeps its new height position through its run.
    im->SetPosZ(250);
    // Running the insert alone does not reset its z, so a moved insert stays at 250.
    QzHost::Instance().RunObject(im);
    EXPECT_DOUBLE_EQ(im->GetPosZ(), 250);
    // Only the element at (1, 0) is forced.
    CPO_QZ* extra = Place(im, 2, 0, geo_test::kComponent, 7, 8, 9, 1, 1, 1);
    QzHost::Instance().RunObject(im);
    EXPECT_DOUBLE_EQ(extra->GetPosX(), 7);
    EXPECT_DOUBLE_EQ(extra->GetDimX(), 1);
}

TEST_F(GeoFitting, AdjacentInsertsBelowAndAbove) {
    CPO_QZ* e0 = Insert(0, 0, 962, 300);
    CPO_QZ* e1 = Insert(0, 300, 962, 300);
    // Its z of 600.0009 leaves a gap of 0.0009 above e1 and still counts as adjacent. A gap of
    // 0.002 is not adjacent.
    CPO_QZ* eAbove = Insert(0, 600.0009, 962, 300);
    CPO_QZ* eBeside = Insert(962, 0, 100, 300);           // touches e1 only in X
    // This element starts at z 900.0009, level with eAbove's top. It overlaps eAbove in X only
    // from 961.9995 to 962, which is too little to make them neighbours.
    CPO_QZ* eSliver = Insert(961.9995, 900.0009, 50, 100);  // X overlap 0.0005 with eAbove
    RvTools* t = GetRvTools();
    // The second argument is 0 in every call. "Unten" finds the insert below, "Oben" the one
    // above. For e1 these are e0 and eAbove.
    EXPECT_EQ(t->ErmittleAngrenzendesFittingUnten(e1, 0), e0);
    EXPECT_EQ(t->ErmittleAngrenzendesFittingOben(e1, 0), eAbove);
    EXPECT_EQ(t->ErmittleAngrenzendesFittingOben(e0, 0), e1);
    EXPECT_EQ(t->ErmittleAngrenzendesFittingUnten(e0, 0), nullptr);
    EXPECT_EQ(t->ErmittleAngrenzendesFittingOben(eAbove, 0), nullptr);
    // eBeside shares only the edge at x 962 with e0, so there is no X overlap and no insert below
    // it.
    EXPECT_EQ(t->ErmittleAngrenzendesFittingUnten(eBeside, 0), nullptr);
    EXPECT_EQ(t->ErmittleAngrenzendesFittingUnten(eSliver, 0), nullptr);
    // A gap of 0.002 is not adjacent.
    eAbove->GetParent()->SetPosZ(600.002);
    // This is checked after eAbove's insert has been raised to z 600.002, so the gap above e1 is
    // now 0.002.
    EXPECT_EQ(t->ErmittleAngrenzendesFittingOben(e1, 0), nullptr);
    // Outside a fitting there is nothing to find.
    EXPECT_EQ(t->ErmittleAngrenzendesFittingOben(piece, 0), nullptr);
}

class GeoLinks : public geo_test::GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        // The piece stands at x 500 turned by 90. The front area has depth 0 and spans the whole
        // width. The two inner areas split the width at x 500.
        piece = Place(nullptr, 1, 0, geo_test::kPiece, 500, 0, 0, 1000, 600, 2000, 90);
        frontArea = Place(piece, 10, 0, geo_test::kComponent, 0, 0, 0, 1000, 0, 2000);  // flat front
        front = MakeFitting(frontArea, 30, "FITTING_KORPUS_FRONT");
        left = Place(piece, 21, 0, geo_test::kComponent, 0, 20, 100, 500, 560, 1800);
        right = Place(piece, 20, 0, geo_test::kComponent, 500, 20, 100, 500, 560, 1800);
        // Created left first, but the right area has the earlier pair.
        innerLeft = MakeFitting(left, 30, "FITTING_KORPUS_INNEN");
        innerRight = MakeFitting(right, 30, "FITTING_KORPUS_INNEN");
    }
    CPO_QZ *piece = nullptr, *frontArea = nullptr, *front = nullptr, *left = nullptr, *right = nullptr;
    CPO_QZ *innerLeft = nullptr, *innerRight = nullptr;
};

TEST_F(GeoLinks, ModeTwoLinksBothWaysInPartnerTreeOrderWithoutDuplicates) {
    RvTools* t = GetRvTools();
    // The second call adds nothing, so the tables hold no duplicates. Mode 2 writes the front's
    // GUID into each inner fitting as well.
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    EXPECT_EQ(Links(front), geo_test::Guids({innerRight, innerLeft}));
    EXPECT_EQ(Links(innerLeft), geo_test::Guids({front}));
    EXPECT_EQ(Links(innerRight), geo_test::Guids({front}));
}

TEST_F(GeoLinks, OtherModesFillTheFirstKindOnly) {
    // Mode 1 writes only the front fitting's table; the inner tables stay empty.
    GetRvTools()->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 1);
    EXPECT_EQ(Links(front), geo_test::Guids({innerRight, innerLeft}));
    EXPECT_TRUE(Links(innerLeft).empty());
    EXPECT_TRUE(Links(innerRight).empty());
}

TEST_F(GeoLinks, OverlapInXAndZMustExceedTheTolerance) {
    RvTools* t = GetRvTools();
    // The front covers only the left half; it touches the right area's left face.
    frontArea->SetDimX(500);
    // The fitting is run again so that it takes the area's new width before the links are
    // computed.
    QzHost::Instance().RunObject(front);
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    EXPECT_EQ(Links(front), geo_test::Guids({innerLeft}));
    EXPECT_TRUE(Links(innerRight).empty());

    // The tables are cleared so that the next check sees only new links. Without this, the old
    // innerLeft entry would stay in front's list.
    front->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->Reset();
    innerLeft->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->Reset();
    // An overlap of 0.001 is still within the tolerance and gives no link. At 0.002 innerRight is
    // appended after the existing innerLeft.
    frontArea->SetDimX(500.001);  // 0.001 into the right area: still not linked
    QzHost::Instance().RunObject(front);
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    EXPECT_EQ(Links(front), geo_test::Guids({innerLeft}));
    frontArea->SetDimX(500.002);
    QzHost::Instance().RunObject(front);
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    EXPECT_EQ(Links(front), geo_test::Guids({innerLeft, innerRight}));  // appended, no duplicate

    // No overlap in Z: a front above the interior areas.
    front->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->Reset();
    // The front area now starts at z 1900, where the inner areas end (100 + 1800). They touch in Z
    // but do not overlap, so even mode 1 links nothing.
    frontArea->SetPosZ(1900);
    t->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 1);
    EXPECT_TRUE(Links(front).empty());
}

TEST_F(GeoLinks, OnlyRootFittingsOfTheNamedKindsBelowThePiece) {
    // An insert is not a root fitting; a fitting outside the piece is not below it.
    QzHost::Instance().InsertFittingElement(innerLeft, geo_test::kComponent, 0, 0, 500, 300, "EB", "");
    // This second piece has its own inner fitting outside the linked piece, so it must not be
    // picked up.
    CPO_QZ* otherPiece = Place(nullptr, 2, 0, geo_test::kPiece, 500, 0, 0, 1000, 600, 2000, 90);
    CPO_QZ* otherArea = Place(otherPiece, 10, 0, geo_test::kComponent, 0, 20, 0, 1000, 560, 2000);
    MakeFitting(otherArea, 30, "FITTING_KORPUS_INNEN");
    // A fitting whose kind is "OTHER" is neither of the named kinds. Its table stays empty.
    CPO_QZ* shelf = MakeFitting(Place(piece, 30, 0, geo_test::kComponent, 0, 20, 0, 1000, 560, 2000), 1, "OTHER");
    GetRvTools()->LinkFittingWithBG(piece, "FITTING_KORPUS_FRONT", "FITTING_KORPUS_INNEN", 2);
    // The insert made in innerLeft earlier does not show up here. Only root fittings are linked.
    EXPECT_EQ(Links(front), geo_test::Guids({innerRight, innerLeft}));
    EXPECT_TRUE(Links(shelf).empty());
}

}  // namespace
