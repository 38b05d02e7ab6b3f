// The simple pieces and the metal structure: the common run (construction
// type, boxes, main assembly), the side table's plinth, outline and textures,
// the wall board's colour combination, and the metal structure's textures,
// options and order texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning_fixture.h"

using namespace piece_test;

namespace {

// Sockel_60 gives a 60 plinth, Uni the _Uni suffix, and Eckig/Korpus the _Eckig texture. MX_S
// allows the mirror and the swivelling tray. The directory rows give the group names and display
// texts that the order texts are built from.
Files SimpleCatalogue() {
    Files f;
    f["ctp.csv"] = CTP_HEAD + Ctp("Sockel_60", "", "DIMZ_D", "60") +
                   Ctp("Uni", "", "KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S", "_Uni") +
                   Ctp("Eckig", "Korpus", "BG_TEXTURE_ZUSATZ_S", "_Eckig") +
                   Ctp("MX_S", "", "SPIEGEL_MOEGLICH_L", "1") + Ctp("MX_S", "", "ABLAGE_DREHBAR_MOEGLICH_L", "1");
    f["families.csv"] = FAMILIES_HEAD + "pelvok;*;500;Weiss;Uni\npelvok;*;513;Weiss;Uni\n";
    f["directory.csv"] = DIRECTORY_HEAD + "pelvok;finish-groups;1561;Gestellfarbe\n" +
                         "pelvok;finish-groups;1562;Design\n" + "pelvok;finish;Schwarz;Schwarz matt\n" +
                         "pelvok;finish;Eckig;Eckiges Design\n";
    return f;
}

class SimplePieces : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Load(SimpleCatalogue());
    }
};

}  // namespace

// Each of the six classes runs through the same common path. The construction-type feature and the
// main assembly at (1, 0) both take TYP_A, the contact ids hold only the piece's own class, and
// one pick box with key 1 has the piece's full 500 × 400 × 600 size.
TEST_F(SimplePieces, CommonRunNamesTypeBoxesAndMainAssembly) {
    const long ids[] = {cls::C_PO_KORPUS_MOXA, cls::C_PO_ORVANEL, cls::C_PO_WANDBOARD, cls::C_PO_WANDSPIEGEL,
                        cls::C_PO_BEISTELLTISCH, cls::C_PO_METALLSTRUKTUR_MOXA};
    for (long id : ids) {
        SCOPED_TRACE(id);
        pelvok_test::ResetHost();
        CPO_QZ* p = Place(id, "TYP_A", 500, 400, 600);
        Settle();
        EXPECT_TRUE(p->IfIsKey(id));
        EXPECT_EQ(p->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "TYP_A");
        EXPECT_EQ(AssemblyAt(p, 1, 0), "TYP_A");
        EXPECT_EQ(ContactIds(p), std::vector<long>{id});
        bool plainPick = false;
        for (const QzPickBox& b : p->GetPickBoxes())
            plainPick = plainPick || (b.key == 1 && b.dx == 500 && b.dy == 400 && b.dz == 600);
        EXPECT_TRUE(plainPick);
        EXPECT_EQ(SettleTwiceChanges(), "");
    }
}

// A construction type set on the scene wins over the piece's own type, both for the feature and
// for the assembly name.
TEST_F(SimplePieces, ConstructionTypeComesFromTheInheritedValueFirst) {
    CPO_QZ* p = Place(cls::C_PO_WANDSPIEGEL, "TYP_A", 500, 30, 900);
    GetQzMc()->PointerGetScenePointer()->AddString(val::CONSTRUCTION_TYPE, "KONSTR", true);
    Settle();
    EXPECT_EQ(p->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "KONSTR");
    EXPECT_EQ(AssemblyAt(p, 1, 0), "KONSTR");
}

// The Orvanel run sets both plinth heights back to 0, even after a height of 30 was written.
TEST_F(SimplePieces, OrvanelStandsOnNoPlinth) {
    CPO_QZ* p = Place(cls::C_PO_ORVANEL, "ORV", 500, 400, 600);
    p->AddDouble(val::PLINTH_HEIGHT, 30, true);
    Settle();
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(val::PLINTH_HEIGHT_2, -1), 0.0);
}

// Weiss belongs to family Uni in finish 513, giving _Uni. Lila has no family, so the suffix is
// written but empty, not missing.
TEST_F(SimplePieces, WallBoardTextureFromItsColourFamily) {
    struct Case {
        const char* colour;
        const char* suffix;
    };
    const Case cases[] = {{"Weiss", "_Uni"}, {"Lila", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        pelvok_test::ResetHost();
        CPO_QZ* p = Place(cls::C_PO_WANDBOARD, "WB", 1200, 250, 40, 1200);
        SetFinish(p, finish::REGALFARBE, c.colour);
        Settle();
        EXPECT_EQ(p->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), c.suffix);
    }
}

TEST_F(SimplePieces, SideTableStandsOnItsPlinthGenline) {
    struct Case {
        const char* plinth;
        const char* colour;
        double height;
        const char* textures;
    };
    // Sockel_60 gives a height of 60 and Ohne gives 0. Weiss on the outer side gives _Uni, and a
    // Moebelfarbe carcase appends _Moebelfarbe, while Eiche adds nothing. The outline reaches down
    // by the plinth height.
    const Case cases[] = {{"Sockel_60", "Moebelfarbe", 60, "_Uni_Moebelfarbe"},
                          {"Sockel_60", "Eiche", 60, "_Uni"},
                          {"Ohne", "Moebelfarbe", 0, "_Uni_Moebelfarbe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plinth + std::string("/") + c.colour);
        pelvok_test::ResetHost();
        CPO_QZ* p = Place(cls::C_PO_BEISTELLTISCH, "BT", 450, 450, 500, c.height);
        SetFinish(p, finish::SOCKELVARIANTE, c.plinth);
        SetFinish(p, finish::KORPUSFARBE, c.colour);
        SetFinish(p, finish::AUSSENSEITENFARBE, "Weiss");
        Settle();
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(val::PLINTH_HEIGHT, -1), c.height);
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(val::PLINTH_HEIGHT_2, -1), c.height);
        // Made on every run, also of height 0.
        EXPECT_EQ(GenlineKeys(p), std::vector<std::string>{c.plinth});
        EXPECT_DOUBLE_EQ(p->F_GD(feat::DIMZ_D, -1), c.height);
        EXPECT_EQ(p->F_GS(feat::BG_TEXTURES_ZUSATZ_S, "<none>"), c.textures);
        EXPECT_EQ(Outline(p), (std::vector<CQzPoint3D>{{0, 0, -c.height}, {450, 450, 500}}));
        EXPECT_EQ(SettleTwiceChanges(), "");
    }
}

// A Korpus Moxa piece of the same kind of size gets an empty outline.
TEST_F(SimplePieces, OnlyTheSideTableHasAnOutline) {
    CPO_QZ* p = Place(cls::C_PO_KORPUS_MOXA, "MX", 500, 400, 600);
    Settle();
    EXPECT_TRUE(Outline(p).empty());
}

class MetalStructure : public SimplePieces {
protected:
    // The frame colour is always Schwarz; only the design varies between cases.
    CPO_QZ* PlaceStructure(const std::string& design) {
        CPO_QZ* p = Place(cls::C_PO_METALLSTRUKTUR_MOXA, "MX_S", 800, 400, 1800);
        SetFinish(p, finish::STRUKTURFARBE, "Schwarz");
        SetFinish(p, finish::STRUKTUR_DESIGN, design);
        return p;
    }
};

// The colour text itself becomes the texture name. The design picks _Eckig through the
// Eckig/Korpus row.
TEST_F(MetalStructure, ColourAndDesignNameTheTextures) {
    CPO_QZ* p = PlaceStructure("Eckig");
    Settle();
    EXPECT_EQ(p->F_GS(feat::BG_TEXTURES_S, ""), "Schwarz");
    EXPECT_EQ(p->F_GS(feat::BG_VARIABLE_S, "<none>"), "_Eckig");
}

// Each text is the group name from the directory plus the finish's display text. A design other
// than Standard_Design appends kein Standard Design mehr! to the colour line and adds a separate
// Design line.
TEST_F(MetalStructure, OrderTextsNameColourAndAnyOtherThanTheStandardDesign) {
    struct Case {
        const char* design;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"Standard_Design", {"Gestellfarbe: Schwarz matt"}},
        {"Eckig", {"Gestellfarbe: Schwarz matt kein Standard Design mehr!", "Design: Eckiges Design"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        pelvok_test::ResetHost();
        CPO_QZ* p = PlaceStructure(c.design);
        Settle();
        EXPECT_EQ(p->GetOrderTexts(), c.texts);
        EXPECT_EQ(SettleTwiceChanges(), "");
    }
}

// Setting the type after placement replaces MX_S. MX_X has neither option row, so neither the
// mirror nor the swivelling tray is offered.
TEST_F(MetalStructure, OffersMirrorAndSwivellingShelfWhereTheTypeAllows) {
    struct Case {
        const char* type;
        bool offered;
    };
    const Case cases[] = {{"MX_S", true}, {"MX_X", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pelvok_test::ResetHost();
        CPO_QZ* p = PlaceStructure("Standard_Design");
        p->AddString(val::TYPE, c.type, true);
        Settle();
        EXPECT_EQ(p->IfIsKey(opt::MIRROR), c.offered);
        EXPECT_EQ(p->IfIsKey(opt::SWIVEL_TRAY), c.offered);
    }
}
