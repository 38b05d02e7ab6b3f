// The carcase and the sideboard of the DREN line: stand or hang with their
// own maximum widths, the rear-wall offset of a raised piece, the division by
// centre distances, the wall hanging of each and the article.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korpus_fixture.h"

using namespace korpus_test;

namespace {

// Every expected box below is built from this thickness, except in DivisionOfTheThicknessDefault,
// whose catalogue has no thickness row and so gives 12.4.
constexpr double T = 19.0;  // the catalogue's side thickness

// SetUp loads the base catalogue for every test; a test that needs other rows reloads through
// ModuleTest::LoadCatalogue on top of it.
class KorpusDren : public KorpusTest {
protected:
    void SetUp() override {
        KorpusTest::SetUp();
        LoadCatalogue();
    }
    // Pieces stand at Y 0; z is the height above the floor, so z 0 stands and z 800 or 1200 is
    // raised. Plinth variant S100 goes on every piece; later tests expect 100 from it, as the Z a
    // set-down piece moves to and the outline's lower edge.
    static CPO_QZ* Piece(long classId, double x, double z, double w = 1000, double d = 400, double h = 700) {
        CPO_QZ* p = Place(classId, x, 0, z, w, d, h);
        SetFinish(p, finish::SOCKELVARIANTE, "S100");
        return p;
    }
};

}  // namespace

TEST_F(KorpusDren, ConstructorsWriteIdentityAndPieceValues) {
    struct Case {
        long classId;
        long kindCode;
        const char* typeText;
    };
    // The kind code differs by class, 15 for the carcase and 3 for the sideboard, while both write
    // the add-on flag 1.
    const Case cases[] = {{cls::C_PO_KORPUS_DREN, 15, "PELVOK_C_PO_KORPUS_DREN"},
                          {cls::C_PO_SIDEBOARD_DREN, 3, "PELVOK_C_PO_SIDEBOARD_DREN"}};
    for (const Case& c : cases) {
        CPO_QZ* p = Piece(c.classId, 0, 0);
        EXPECT_TRUE(p->IfIsKey(c.classId));
        EXPECT_EQ(p->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
        EXPECT_EQ(p->GetLongLocal(val::PIECE_KIND_CODE, 0), c.kindCode);
        EXPECT_EQ(p->GetTypeText(), c.typeText);
    }
}

// 2500 wide: the carcase (2400 at most) never hangs, the sideboard (2700) may.
TEST_F(KorpusDren, MaximumHangingWidthDiffersBetweenCarcaseAndSideboard) {
    struct Case {
        long classId;
        bool tooWide;
    };
    const Case cases[] = {{cls::C_PO_KORPUS_DREN, true}, {cls::C_PO_SIDEBOARD_DREN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        // The scene is closed between cases so that the first case's piece is not left as a
        // neighbour of the second.
        Host().CloseScene();
        CPO_QZ* p = Piece(c.classId, 0, 1200, 2500);
        Run(p);
        // Only the too-wide carcase keeps a placement mode and a last plinth height, as a piece
        // that counts as standing although lifted to 1200; it still reports that it hangs.
        EXPECT_EQ(p->ExistsLongLocal(pelvok::val::PLACEMENT_MODE), c.tooWide);
        EXPECT_EQ(p->ExistsDoubleLocal(val::PLINTH_HEIGHT_LAST), c.tooWide);
        EXPECT_EQ(p->GetLongLocal(val::CARCASE_HANGS, 0), 1);
        // Either way raised: the bracket comes (nothing below the carcase).
        EXPECT_NE(p->GetChildAt(8544, 4112), nullptr);
        // A lifted piece that counts as standing keeps its plinth.
        EXPECT_EQ(HasGenline(p, "S100"), c.tooWide);
    }
}

TEST_F(KorpusDren, DivisionEntriesAreCentreDistances) {
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 0, 0, 800, 400, 700);
    k->AddString(pelvok::val::DEFAULT_HINGE, "400#400", true);
    Run(k);
    const double t = T;
    EXPECT_DOUBLE_EQ(k->F_GD(kfeat::MATERIALSTAERKE, 0), T);
    // With a centre distance of 400, the first compartment loses the outer side and half the
    // middle side: 400 - 19 - 9.5 = 371.5.
    const double first = 400 - 1.5 * t;
    // 17 behind the front, 12 at the back, 28 below and above.
    ExpectBox(k->GetChildAt(8400, 2000), t, 17, 28, first, 400 - 17 - 12, 700 - 56);
    // The second compartment starts after two sides and the first compartment (38 + 371.5 = 409.5)
    // and is 800 - 371.5 - 57 = 371.5 wide, so both halves match.
    ExpectBox(k->GetChildAt(8410, 2010), 2 * t + first, 17, 28, 800 - first - 3 * t, 400 - 17 - 12, 700 - 56);
    EXPECT_EQ(k->GetChildAt(8400, 2000)->GetClassId(), cls::C_RV_FACHBEREICH_DREN);
    EXPECT_NEAR(k->F_GD(feat::POS_MITTELSEITE_1_D, 0), first, 1e-9);
    EXPECT_EQ(k->F_GL(feat::ANZAHL_MITTELSEITEN_L, -1), 1);
}

TEST_F(KorpusDren, DivisionOfTheThicknessDefault) {
    // Without a row the DREN sides are 12.4 thick: 400 and 400 on 800 give
    // two compartments of 381.4.
    Files f = BaseCatalogue();
    f["ctp.csv"] = CTP_HEAD + Ctp("S100", "\"\"", "DIMZ_D", "100");
    ModuleTest::LoadCatalogue(f);
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 0, 0, 800, 400, 700);
    k->AddString(pelvok::val::DEFAULT_HINGE, "400#400", true);
    Run(k);
    // The same formula with 12.4: 400 - 1.5 × 12.4 = 381.4, and the second one starts at 2 × 12.4
    // + 381.4 = 406.2.
    ExpectBox(k->GetChildAt(8400, 2000), 12.4, 17, 28, 381.4, 371, 644);
    ExpectBox(k->GetChildAt(8410, 2010), 406.2, 17, 28, 381.4, 371, 644);
    EXPECT_NEAR(k->F_GD(feat::POS_MITTELSEITE_1_D, 0), 381.4, 1e-9);
    EXPECT_NEAR(k->F_GD(kfeat::MATERIALSTAERKE, 0), 12.4, 1e-9);
}

TEST_F(KorpusDren, RaisedCarcaseTakesTheRearWallOffsetIntoItsCompartments) {
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 0, 1200);
    Run(k);
    // Raised at 1200, the carcase carries a rear-wall offset of 25, which shortens the compartment
    // depth to 400 - 17 - 37 = 346.
    EXPECT_DOUBLE_EQ(k->F_GD(kfeat::DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D, -1), 25);
    EXPECT_NEAR(k->GetChildAt(8400, 2000)->GetDimY(), 400 - 17 - (25 + 12), 1e-9);
    // Set down to the floor and run again, the offset feature goes, the depth returns to 371 and
    // the plinth lifts the piece to Z 100.
    k->SetPosZ(0);
    Run(k);
    EXPECT_FALSE(k->FeatureExists(kfeat::DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D));
    EXPECT_NEAR(k->GetChildAt(8400, 2000)->GetDimY(), 400 - 17 - 12, 1e-9);
    EXPECT_NEAR(k->GetPosZ(), 100, 1e-9);
}

TEST_F(KorpusDren, HangingCarcaseGetsBracketAndSurchargeUntilSetDown) {
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 0, 1200);
    Run(k);
    EXPECT_EQ(SurchargeArticle(k->GetChildAt(845, 154)), "WH-DREN");
    EXPECT_DOUBLE_EQ(k->F_GD(kfeat::WANDHALTERUNG_DIMX_D, 0), 40);
    // (1000 - 2 x 70, 30, 80) at (70, 400 - 30, 700 - 35 - 80).
    ExpectBox(k->GetChildAt(8544, 4112), 70, 370, 585, 860, 30, 80);
    // Once standing, the bracket, the surcharge and the bracket width feature all go away in the
    // same run.
    k->SetPosZ(0);
    Run(k);
    EXPECT_EQ(k->GetChildAt(845, 154), nullptr);
    EXPECT_EQ(k->GetChildAt(8544, 4112), nullptr);
    EXPECT_FALSE(k->FeatureExists(kfeat::WANDHALTERUNG_DIMX_D));
}

// On another carcase the DREN carcase gets neither bracket nor surcharge; the
// sideboard always hangs when raised.
TEST_F(KorpusDren, RaisedOnAnotherPieceOnlyTheSideboardHangs) {
    struct Case {
        long classId;
        bool hangs;
    };
    const Case cases[] = {{cls::C_PO_KORPUS_DREN, false}, {cls::C_PO_SIDEBOARD_DREN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        Host().CloseScene();
        // The lower piece is run first so that the upper one, placed at Z 800, finds it below.
        CPO_QZ* lower = Piece(c.classId, 0, 0);
        Run(lower);
        CPO_QZ* upper = Piece(c.classId, 0, 800);
        Run(upper);
        Run(upper);
        EXPECT_EQ(upper->GetLongLocal(val::CARCASE_HANGS, 0), 1);
        EXPECT_EQ(upper->GetChildAt(8544, 4112) != nullptr, c.hangs);
        EXPECT_EQ(upper->GetChildAt(845, 154) != nullptr, c.hangs);
        EXPECT_EQ(upper->FeatureExists(kfeat::WANDHALTERUNG_DIMX_D), c.hangs);
    }
}

TEST_F(KorpusDren, MissingWallHangingArticleStillOrdersAPlaceholder) {
    Files f = BaseCatalogue();
    // Only the header is kept, so no article matches: a conflict is raised, but a child at 845/154
    // is still made, just not of the surcharge kind.
    f["articles.csv"] = ARTICLES_HEAD;
    ModuleTest::LoadCatalogue(f);
    CPO_QZ* s = Piece(cls::C_PO_SIDEBOARD_DREN, 0, 1200);
    Run(s);
    EXPECT_TRUE(HasConflict(s, keys::ARTIKELNICHTGEFUNDEN));
    ASSERT_NE(s->GetChildAt(845, 154), nullptr);
    EXPECT_NE(s->GetChildAt(845, 154)->GetClassId(), kind::SURCHARGE);
}

TEST_F(KorpusDren, SideboardCarriesTheRearWallOffsetOnlyWhileRaised) {
    // The wall-hanging article exists only 350 deep: the sideboard looks it
    // up 50 less deep than it is.
    Files f = BaseCatalogue();
    // The correction of 50 lets a 400-deep sideboard find the article listed at 350 deep; the
    // feature read back is 25, which is not that row's value.
    f["ctp.csv"] += Ctp("22000058", "ArtikelsucheKorrektur", "DIMY_D", "50");
    f["articles.csv"] =
        ARTICLES_HEAD + "pelvok;K1;0;Wandmontage;\"\";*;*;*;*;*;*;*;*;*;*;*;*;350;350;*;*;WH-SB\n";
    ModuleTest::LoadCatalogue(f);
    CPO_QZ* s = Piece(cls::C_PO_SIDEBOARD_DREN, 0, 1200);
    Run(s);
    EXPECT_DOUBLE_EQ(s->F_GD(kfeat::WANDHALTERUNG_DIMY_KORREKTUR_D, -1), 25);
    EXPECT_EQ(SurchargeArticle(s->GetChildAt(845, 154)), "WH-SB");
    // Set down, the correction, the bracket width and the article number all go, while the S100
    // plinth is written.
    s->SetPosZ(0);
    Run(s);
    EXPECT_FALSE(s->FeatureExists(kfeat::WANDHALTERUNG_DIMY_KORREKTUR_D));
    EXPECT_FALSE(s->FeatureExists(kfeat::WANDHALTERUNG_DIMX_D));
    EXPECT_TRUE(HasGenline(s, "S100"));
    EXPECT_NE(s->GetChildAt(1, 0), nullptr);
    EXPECT_FALSE(s->ExistsStringLocal(val::ARTICLE_NUMBER));
}

TEST_F(KorpusDren, CarcaseArticleIsWrittenAndGoesWhenNoLongerFound) {
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 0, 0);
    // Type DK100 with the catalogue's default model finds DREN-1; switching the model to K2
    // matches no row, so the number is removed and a conflict is raised.
    k->AddString(val::TYPE, "DK100", true);
    Run(k);
    EXPECT_EQ(k->GetStringLocal(val::ARTICLE_NUMBER, ""), "DREN-1");
    EXPECT_EQ(k->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "DK100");
    k->AddString(val::MODEL, "K2", true);
    Run(k);
    EXPECT_FALSE(k->ExistsStringLocal(val::ARTICLE_NUMBER));
    EXPECT_TRUE(HasConflict(k, keys::ARTIKELNICHTGEFUNDEN));
}

TEST_F(KorpusDren, OutlineStartsBelowAStandingPiece) {
    CPO_QZ* k = Piece(cls::C_PO_SIDEBOARD_DREN, 0, 0, 1000, 400, 700);
    Run(k);
    const auto& v = k->GetOutline()->Vertices();
    ASSERT_EQ(v.size(), 2u);
    // A standing piece's outline starts 100 below it, the S100 plinth height.
    EXPECT_EQ(v[0], CQzPoint3D(0, 0, -100));
    EXPECT_EQ(v[1], CQzPoint3D(1000, 400, 700));
}

TEST_F(KorpusDren, CarcaseDropsBesideAWardrobeLikeTheFilkCarcase) {
    CPO_QZ* hit = Place(cls::C_PO_DREHTUERENSCHRANK, 1000, 0, 0, 600, 580, 2000);
    CPO_QZ* k = Piece(cls::C_PO_KORPUS_DREN, 3000, 0, 600);
    Settle();
    double m[4][4];
    CQzMath3D::Translation(1700, 0, 0, m);
    ASSERT_TRUE(Host().DropObject(k, hit, m));
    // Dropped to the right of the 600-wide wardrobe at X 1000, the carcase lands one side
    // thickness past its right edge: 1000 + 600 + 19.
    EXPECT_NEAR(k->GetPosX(), 1000 + 600 + 19, 1e-9);
}

TEST_F(KorpusDren, SceneOfDrenPiecesSettlesAndRepeats) {
    CPO_QZ* a = Piece(cls::C_PO_KORPUS_DREN, 0, 0, 800);
    a->AddString(pelvok::val::DEFAULT_HINGE, "400#400", true);
    Piece(cls::C_PO_KORPUS_DREN, 0, 800, 800);
    Piece(cls::C_PO_SIDEBOARD_DREN, 800, 0, 1600);
    Piece(cls::C_PO_SIDEBOARD_DREN, 3000, 1200, 1600);
    Settle();
    // An empty result means the extra update pass changed nothing in the settled scene.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Host().UpdatePass(); }), "");
    EXPECT_TRUE(ErrorReports().empty());
}
