// The bedside table: texture suffixes from its colours, its main assembly,
// and the drop of it (and of the beds) by the model's align table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bett_fixture.h"

using namespace bed_test;
using pelvok_test::ExpectBox;
using pelvok_test::SecondRunChanges;

namespace {

class Nachttisch : public BedTest {
protected:
    void SetUp() override {
        BedTest::SetUp();
        LoadCatalogue();
    }
    static CPO_QZ* PlaceTable(double x = 0) {
        CPO_QZ* t = Host().PlacePiece(cls::C_PO_NACHTTISCH, names::MANUFACTURER);
        EXPECT_NE(t, nullptr);
        t->AddString(val::MODEL, "M1", true);
        t->AddString(val::TYPE, "NT45", true);
        t->SetDim(450, 400, 500);
        t->SetPos(x, 0, 0);
        return t;
    }
    // Drops `obj` at world x on `hit` and returns the drop's answer.
    static bool DropAt(CPO_QZ* obj, CPO_QZ* hit, double x) {
        double m[4][4];
        CQzMath3D::Translation(x, 0, 0, m);
        return Host().DropObject(obj, hit, m);
    }
};

}  // namespace

TEST_F(Nachttisch, ConstructorWritesItsAlignTypeGroupAndPieceValues) {
    CPO_QZ* t = PlaceTable();
    EXPECT_EQ(t->GetTypeText(), "PELVOK_C_PO_NACHTTISCH");
    EXPECT_TRUE(t->IfIsKey(cls::C_PO_NACHTTISCH));
    EXPECT_EQ(t->GetStringLocal(10901, ""), "Nachttisch");
    EXPECT_EQ(t->GetLongLocal(13270, 0), 1);
    EXPECT_EQ(t->GetLongLocal(13271, 0), 1);
}

// The colour text itself is the row of the texture suffix; a colour without
// a row has none.
TEST_F(Nachttisch, TextureSuffixesFollowTheColours) {
    struct Case {
        const char* carcase;
        const char* front;
        const char* carcaseSuffix;
        const char* frontSuffix;
    };
    const std::vector<Case> cases = {
        {"Eiche", "Weiss", "_Holz", "_Lack"},
        {"Weiss", "Eiche", "_Lack", "_Holz"},
        {"Nussbaum", "", "", ""},
    };
    CPO_QZ* t = PlaceTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carcase);
        SetFinish(t, 500, c.carcase);
        SetFinish(t, 508, c.front);
        Run(t);
        EXPECT_EQ(t->F_GS("PELVOK_BG_TEXTURES_ZUSATZ_S", "<none>"), c.carcaseSuffix);
        EXPECT_EQ(t->F_GS("PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S", "<none>"), c.frontSuffix);
    }
}

TEST_F(Nachttisch, MainAssemblyIsNamedAfterTheConstructionType) {
    CPO_QZ* t = PlaceTable();
    Run(t);
    CPO_QZ* main = t->GetChildAt(2, 1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetStringLocal(val::ASSEMBLY_NAME, ""), "NT45");
    EXPECT_EQ(t->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "NT45");
    ExpectBox(main, 0, 0, 0, 450, 400, 500);

    t->AddString(val::CONSTRUCTION_TYPE, "NT45_Schublade", true);
    Run(t);
    EXPECT_EQ(t->GetChildAt(2, 1)->GetStringLocal(val::ASSEMBLY_NAME, ""), "NT45_Schublade");
    EXPECT_EQ(t->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "NT45_Schublade");
    EXPECT_EQ(SecondRunChanges([&] { Run(t); }), "");
}

// Dropped left of a bed the table takes the align table's place; on the
// right, where the table has no row, it stands beside the bed as any piece.
TEST_F(Nachttisch, DropsByTheAlignTableElseBesideTheHit) {
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT);
    bed->SetDim(2 * BS + 1400, FE + 2000 + 100 - 20, BED_H);  // its own size: it does not move
    bed->SetPos(1000, 300, 0);
    struct Case {
        const char* what;
        double dropX;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"left: align table", 200, 1000 - 450, 300},
        {"right: beside the bed", 2800, 1000 + bed->GetDimX(), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPO_QZ* t = PlaceTable(5000);
        EXPECT_TRUE(DropAt(t, bed, c.dropX));
        EXPECT_DOUBLE_EQ(t->GetPosX(), c.x);
        EXPECT_DOUBLE_EQ(t->GetPosY(), c.y);
    }
}

// The beds drop the same way: by their own align type group.
TEST_F(Nachttisch, ABedDropsByTheAlignTableToo) {
    LoadCatalogue({{"align.csv", "M1-align;Bett;Nachttisch;8;450;-100;0\n"}});
    CPO_QZ* t = PlaceTable(0);
    CPO_QZ* bed = PlaceBed(cls::C_PO_BETT_BERLO, "1400", "2000", "Kopf_B");
    bed->SetPos(4000, 0, 0);
    EXPECT_TRUE(DropAt(bed, t, 3000));
    EXPECT_DOUBLE_EQ(bed->GetPosX(), 450);
    EXPECT_DOUBLE_EQ(bed->GetPosY(), -100);
}
