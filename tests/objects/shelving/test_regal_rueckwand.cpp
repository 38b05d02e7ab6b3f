// The back panel: its size from the rays, the parts it needs around it, the
// panel behind it, front or rear mounting with the compartment, finishes and
// options, the article, the print code and the drop.
#include <string>
#include <vector>

#include "tests/objects/shelving/shelving_fixture.h"

using namespace shelving_test;
namespace keys = pelvok::keys;
namespace feat = pelvok::feat;

namespace {

// The panel's geometry against 400-deep boards and sides. Its bottom sits on the top face of a
// board at z 0, which is 25 thick. REAR_Y puts it in the rear half of the depth, and the tests use
// y 5 for the front half.
constexpr double PD = 12;           // the panel's own depth
constexpr double BD = 400;          // the boards' and sides' depth
constexpr double PX = 100, PZ = 25;  // where the panel stands, on a board at z 0
constexpr double REAR_Y = BD - 17;

// Finish keys are offset by the model number, e.g. Key(528) = 3000 + 528 = 3528.
long Key(long finishNumber) { return MODEL_NR + finishNumber; }

class RegalRueckwand : public ShelvingTest {
protected:
    void SetUp() override {
        ShelvingTest::SetUp();
        // The one article row has fixed ranges of width 625, depth 12 and height 375. The family
        // rows put Eiche in Furnier and Weiss_HG in Lack_hochglanz under finish 528; every other
        // colour has no family.
        LoadShelving("pelvok;VAZ;22000045;Typ;Artikel;;;;*;;;;;;;625;625;12;12;375;375;RW-625\n",
                     {{"families.csv", "manufacturer;model;finish;text;family\n"
                                       "pelvok;*;528;Eiche;Furnier\npelvok;*;528;Weiss_HG;Lack_hochglanz\n"}});
    }
    // A default 500 x 300 panel, so the tests can see whether running it stretches these sizes.
    static CPO_QZ* Panel(double y = REAR_Y, double w = 500, double h = 300) {
        return Part(cls::C_PO_VAZ_REGAL_RUECKWAND, PX, y, PZ, w, PD, h);
    }
    static CPO_QZ* Board(double x, double z, double w = 1000) {
        return Part(cls::C_PO_VAZ_REGALBODEN, x, 0, z, w, BD, 25);
    }
    static CPO_QZ* Side(double x, double z = 0, double h = 1000) {
        return Part(cls::C_PO_VAZ_REGALSEITE, x, 0, z, 25, BD, h);
    }
    // A compartment closed all round: board below and above, sides left and right.
    static CPO_QZ* Enclosed(double y = REAR_Y) {
        Board(0, 0);
        Board(0, PZ + 350);
        Side(PX - 25);
        Side(PX + 600);
        return Panel(y);
    }
    // A failed ASSERT in this helper ends only the helper; the calling test goes on.
    static void Settle() { ASSERT_TRUE(QzHost::Instance().RunUntilSettled().settled); }
    // The compartment child that the panel creates in front of or behind itself, expected to be
    // named TablarBereich.
    static const CPO_QZ* Compartment(const CPO_QZ* panel) { return panel->GetChildAt(89546, 15521); }
};

TEST_F(RegalRueckwand, StretchesToTheNextSideAndBoard) {
    struct Case {
        const char* name;
        double sideAt;   // the side's distance to the right of the panel, < 0: none
        double boardAt;  // the board's distance above the panel's bottom, < 0: none
        double w, h;
    } cases[] = {
        {"both found", 600, 350, 600, 350},
        {"a side too near keeps the width", 99, 350, 500, 350},
        {"a side at the least distance", 100, 350, 100, 350},
        {"nothing to the right", -1, 350, 1500, 350},
        {"nothing above", 600, -1, 600, 2000},
        {"a board too near keeps the height", 600, 99.5, 600, 300},
    };
    // Each case starts from an empty scene. The long board below gives the panel something to
    // stand on in every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        Board(0, 0, 3000);
        if (c.sideAt >= 0) Side(PX + c.sideAt);
        if (c.boardAt >= 0) Board(0, PZ + c.boardAt, 3000);
        // the others have run and carry their contact boxes
        ASSERT_TRUE(QzHost::Instance().RunUntilSettled().settled);
        // The panel is placed after the neighbours have settled and is run once, so its rays meet
        // the neighbours' contact boxes.
        CPO_QZ* panel = Panel();
        Run(panel);
        // A side at distance 99 or a board at 99.5 is ignored and the size stays. A side at
        // exactly 100 is used. With no neighbour the panel takes 1500 wide or 2000 high.
        EXPECT_DOUBLE_EQ(panel->GetDimX(), c.w);
        EXPECT_DOUBLE_EQ(panel->GetDimZ(), c.h);
    }
}

TEST_F(RegalRueckwand, NeedsPartsAllRoundAndNoPanelBehind) {
    CPO_QZ* panel = Enclosed();
    Settle();
    EXPECT_FALSE(pelvok_test::HasConflict(panel, keys::BENOETIGT_ALLSEITIG_ELEMENTE));
    EXPECT_FALSE(pelvok_test::HasConflict(panel, keys::REGAL_RUECKWAND_VORNE_HINTEN_KONSTRUKTIV_NICHT_ERLAUBT));
    EXPECT_EQ(panel->GetStringLocal(pelvok::val::ARTICLE_NUMBER, ""), "RW-625");
    EXPECT_TRUE(panel->IfIsKey(pelvok::mark::BACK_PANEL));

    // a second panel 10 behind this one
    CPO_QZ* behind = Part(cls::C_PO_VAZ_REGAL_RUECKWAND, PX, REAR_Y + PD + 10, PZ, 600, PD, 350);
    Run(behind);
    Run(panel);
    EXPECT_TRUE(pelvok_test::HasConflict(panel, keys::REGAL_RUECKWAND_VORNE_HINTEN_KONSTRUKTIV_NICHT_ERLAUBT));
    // The second panel is deleted before the scene is closed.
    QzHost::Instance().DeleteObject(behind);

    QzHost::Instance().CloseScene();
    // A panel with only a board below it. It lacks neighbours all round, and without stretching
    // its size matches no article row.
    CPO_QZ* alone = Panel();
    Board(0, 0);
    RunTwiceSame(alone);
    EXPECT_TRUE(pelvok_test::HasConflict(alone, keys::BENOETIGT_ALLSEITIG_ELEMENTE));
    // Not the size of the grid: no article, none kept from before.
    EXPECT_FALSE(alone->ExistsStringLocal(pelvok::val::ARTICLE_NUMBER));
    EXPECT_TRUE(pelvok_test::HasConflict(alone, keys::ARTIKELNICHTGEFUNDEN));
}

TEST_F(RegalRueckwand, FrontOrRearMountingAndTheCompartment) {
    struct Case {
        const char* name;
        double y;
        bool leftSide;
        bool partInFront;
        bool inFront;
        double compartmentDepth;  // < 0: none
        double compartmentY;
    } cases[] = {
        {"at the rear", REAR_Y, true, false, false, BD - 17, -(BD - 17)},
        {"at the front", 5, true, false, true, BD - 17, PD},
        {"no left neighbour", REAR_Y, false, false, false, 100, -100},
        {"something in front", REAR_Y, true, true, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        Board(0, 0);
        Board(0, PZ + 350);
        if (c.leftSide) Side(PX - 25);
        Side(PX + 600);
        CPO_QZ* panel = Panel(c.y);
        // SetPosY(REAR_Y - BD) = -17, so the side spans y -17 to 383 and ends at the panel's face.
        if (c.partInFront) Side(PX + 100, PZ, 100)->SetPosY(c.y - BD);
        Settle();
        RunTwiceSame(panel);
        EXPECT_EQ(panel->GetLongLocal(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF, 0), c.inFront ? 1 : 0);
        // The front-half value exists only when the panel is in front; at the rear it is absent
        // rather than 0.
        EXPECT_EQ(panel->ExistsLongLocal(pelvok::val::VAZ_BACK_PANEL_FRONT_HALF), c.inFront);
        const CPO_QZ* comp = Compartment(panel);
        if (c.compartmentDepth < 0) {
            EXPECT_EQ(comp, nullptr);
            continue;
        }
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(comp->GetStringLocal(pelvok::val::ASSEMBLY_NAME, ""), "TablarBereich");
        EXPECT_DOUBLE_EQ(comp->GetDimY(), c.compartmentDepth);
        EXPECT_DOUBLE_EQ(comp->GetPosY(), c.compartmentY);
        EXPECT_DOUBLE_EQ(comp->GetDimX(), 600);
        EXPECT_DOUBLE_EQ(comp->GetDimZ(), 350);
    }
}

TEST_F(RegalRueckwand, FinishesDecideOptionsFeaturesAndGraphic) {
    struct Case {
        const char* name;
        const char* colour;
        const char* highGloss;
        const char* veneer;
        double y;
        bool veneerKey, glossKey;
        const char* hgFeature;  // "<none>" when absent
        const char* turned;
        const char* graphic;
    } cases[] = {
        {"veneer across", "Eiche", "", "Furnierrichtung_Quer", REAR_Y, true, false, "<none>", "<none>",
         "Grafik_Typ_Furnierrichtung_Quer"},
        {"veneer upright", "Eiche", "", "Furnierrichtung_Aufrecht", REAR_Y, true, false, "<none>", "<none>",
         "Grafik_Typ"},
        {"high gloss at the rear", "Weiss_HG", "Innen", "", REAR_Y, false, true, "_Innen", "<none>", "Grafik_Typ"},
        {"high gloss at the front", "Weiss_HG", "Innen", "", 5, false, true, "_Innen", "_gedreht", "Grafik_Typ"},
        {"plain", "Grau", "", "Furnierrichtung_Quer", 5, false, false, "<none>", "<none>", "Grafik_Typ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* panel = Enclosed(c.y);
        // 528 holds the colour, 530 the high-gloss side and 531 the veneer direction. 529 is set
        // as a key so the test can see whether it is removed.
        panel->AddString(Key(528), c.colour, true);
        panel->AddString(Key(530), c.highGloss, true);
        panel->AddString(Key(531), c.veneer, true);
        panel->AddKey(Key(529));
        Settle();
        // The veneer key stays only for the Furnier colour and the gloss key only for the
        // Lack_hochglanz colour. Grau, which has no family, keeps neither.
        EXPECT_EQ(panel->IfIsKey(Key(531)), c.veneerKey);
        EXPECT_EQ(panel->IfIsKey(Key(530)), c.glossKey);
        // Key 529 stays only when the high-gloss text is non-empty.
        EXPECT_EQ(panel->IfIsKey(Key(529)), *c.highGloss != '\0');
        EXPECT_EQ(Feature(panel, "PELVOK_RUECKWAND_HG_SEITE_S"), c.hgFeature);
        // "_gedreht" appears only for a high-gloss panel at the front.
        EXPECT_EQ(Feature(panel, feat::FRONT_GEDREHT_ZUSATZ_S), c.turned);
        EXPECT_EQ(AssemblyName(panel, 1, 0), c.graphic);
    }
}

TEST_F(RegalRueckwand, PrintsItsCodeInTheFrontViewOnly) {
    struct Case {
        long viewKind;
        double y;
        long noPrint;
        const char* code;  // "" = nothing printed
    } cases[] = {{50, REAR_Y, 0, "RW"}, {50, 5, 0, "RWV"}, {40, REAR_Y, 0, ""}, {50, REAR_Y, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewKind) + " " + c.code);
        QzHost::Instance().CloseScene();
        CPO_QZ* panel = Enclosed(c.y);
        Settle();
        // The value 1 under long 13250 stops printing even in view kind 50.
        panel->AddLong(13250, c.noPrint, true);
        CQzExportViewData view(c.viewKind);
        double m[4][4];
        CQzMath3D::Translation(1, 2, 3, m);
        // Only view kind 50 prints. The code is RW at the rear and RWV at the front.
        EXPECT_TRUE(panel->EvaluateData4Print(&view, m));
        const auto& entries = view.GetGraphicObject()->Entries();
        if (!*c.code) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        const QzGraphicEntry& e = entries[0];
        EXPECT_EQ(e.kind, "text");
        EXPECT_EQ(e.text, c.code);
        EXPECT_DOUBLE_EQ(e.textSize, 2.0);
        EXPECT_DOUBLE_EQ(e.matrix[3], 1);
        ASSERT_EQ(e.points.size(), 3u);
        // For the 600 x 350 panel the text starts at x 600 / 2 - 70 = 230, half-way up at z 175.
        EXPECT_DOUBLE_EQ(e.points[0].x, 600 / 2.0 - 70);
        EXPECT_DOUBLE_EQ(e.points[0].z, 350 / 2.0);
        EXPECT_DOUBLE_EQ(e.points[1].x, 600 + 600 / 2.0 - 70);  // P2 moved
        EXPECT_DOUBLE_EQ(e.points[2].y, PD);                     // P3 keeps its depth
    }
}

TEST_F(RegalRueckwand, DropsAtTheFrontOrRearOfABoardOrBesideAVariantSide) {
    struct Case {
        const char* name;
        bool onSide, hitVariant;
        CQzPoint3D pick;
        CQzPoint3D at;  // in the hit's frame
    } cases[] = {
        {"front half of a basic board", false, false, {310, 100, 40}, {250 + 25, 5, 40}},
        {"rear half of a basic board", false, false, {310, 200, 40}, {250 + 25, REAR_Y, 40}},
        {"variant board", false, true, {310, 100, 40}, {0, 5, 25}},
        {"variant side", true, true, {10, 300, 500}, {25, REAR_Y, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QzHost::Instance().CloseScene();
        // The part hit by the drop sits at x 2000, z 100. Expected positions are this origin plus
        // the case's offset in the hit's frame.
        CPO_QZ* hit = c.onSide ? Side(2000, 100) : Board(2000, 100);
        if (c.hitVariant) Variant(hit);
        CPO_QZ* panel = Panel();
        Run(hit);
        Run(panel);
        // On a basic board, pick y 100 lands the panel at the front (y 5) and pick y 200 at the
        // rear (REAR_Y). A variant board or a variant side places it at fixed offsets instead.
        EXPECT_TRUE(Drop(panel, hit, c.pick));
        EXPECT_DOUBLE_EQ(panel->GetPosX(), 2000 + c.at.x);
        EXPECT_DOUBLE_EQ(panel->GetPosY(), c.at.y);
        EXPECT_DOUBLE_EQ(panel->GetPosZ(), 100 + c.at.z);
    }
    // On a side in basic mode: the base drop.
    QzHost::Instance().CloseScene();
    CPO_QZ* side = Side(2000, 100);
    CPO_QZ* panel = Panel();
    Run(side);
    QzDropContext& ctx = QzHost::Instance().DropContext();
    ctx.hitGuid = side->GetGUID();
    double m[4][4];
    // A basic side leaves placement to the base drop, which takes x 7 and y 8 from this
    // translation matrix.
    CQzMath3D::Translation(7, 8, 9, m);
    EXPECT_TRUE(panel->SetAlignByDrop(0, m));
    EXPECT_DOUBLE_EQ(panel->GetPosX(), 7);
    EXPECT_DOUBLE_EQ(panel->GetPosY(), 8);
}

}  // namespace
