// The sliding-door wardrobe: its front variant and offsets, side extensions,
// the ceiling, the side probes that switch its fillers off, its one front
// area, the shortening surcharge counted by its doors, and its drop shift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drehtuerenschrank_fixture.h"

using namespace wardrobe_test;

namespace {

constexpr long kSliding = cls::C_PO_SCHIEBETUERENSCHRANK;

// Offsets of front variants STB2 and STB1, a construction type that brings its
// own front variant, the wall and ceiling distances, the largest width and the
// shortening surcharge.
const Files kRows = {
    {"ctp.csv",
     "pelvok;*;Schiebetuerenschrank;WandabstandSeitlich;DIMX_D;45\n"
     "pelvok;*;Schiebetuerenschrank;Deckenabstand;DIMZ_D;60\n"
     "pelvok;*;STB2;Korpusseiten;GRAFIK_ZUSATZ_S;_vorlaufend\n"
     "pelvok;*;STB2;FrontVersatzNachHinten;DIMY_D;25\n"
     "pelvok;*;STB2;AussenseitenVersatzNachVorne;DIMY_D;12\n"
     "pelvok;*;STB2;AussenseitenVerlaengerungNachVorne;DIMY_D;30\n"
     "pelvok;*;STB2;SockelVersatzNachHinten;DIMY_D;40\n"
     "pelvok;*;STB0;AussenseitenVerlaengerungNachVorne;DIMY_D;0\n"
     "pelvok;*;SWT-FIX3;\"\";DEFAULT_FRONTVARIANTE;STB2\n"
     "pelvok;*;Kuerzungsaufpreis;\"\";AUFPREIS_ARTIKELNUMMER_S;KA-1\n"},
    {"dim_limits.csv", "manufacturer;model;type;maxx;maxy;maxz\npelvok;M1;*;3000;*;*\n"},
    {"prog_table.csv",
     "manufacturer;model;article;text;column;value\n"
     "pelvok;M1;SWT3;\"\";9;2000\npelvok;M1;SWT3;\"\";13;650\npelvok;M1;SWT3;\"\";11;2200\n"},
};

class Schiebetuerenschrank : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        LoadCatalogue(kRows);
    }
    // A sliding-door wardrobe of type SWT3 with front variant `variant`.
    static CPO_QZ* PlaceSliding(double x, double w, const std::string& variant = "STB2") {
        CPO_QZ* s = Place(kSliding, x, w, 650, 2200);
        s->AddString(val::TYPE, "SWT3", true);
        s->AddString(FinishKey(finish::FRONTVARIANTE), variant, true);
        return s;
    }
    static void Run(CPO_QZ* s) { QzHost::Instance().RunObject(s); }
    static CPO_QZ* Shortening(CPO_QZ* s) { return s->GetChildAt(57435, 421241); }
};

}  // namespace

TEST_F(Schiebetuerenschrank, RunWritesOffsetsFrontAreaAndOutline) {
    CPO_QZ* s = PlaceSliding(0, 2000);
    EXPECT_TRUE(s->IfIsKey(kSliding));
    EXPECT_EQ(s->GetStringLocal(val::ADDON_TYPE_GROUP, ""), "Schiebetuerenschrank");
    EXPECT_EQ(s->GetLongLocal(val::PIECE_ADDON_ON, 0), 1);
    Run(s);

    EXPECT_EQ(s->F_GS(feat::FRONTVARIANTE_S, ""), "STB2");
    EXPECT_EQ(s->F_GS(feat::GRAFIK_ZUSATZ_SEITE_S, ""), "_vorlaufend");
    EXPECT_DOUBLE_EQ(s->F_GD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_D, -1), 12);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::SOCKEL_VERSATZ_DY_D, -1), 40);
    EXPECT_DOUBLE_EQ(s->F_GD(feat::DY_ANPASSUNG_SICHTRUECKWAND_D, -1), 0);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::SIDE_WALL_DISTANCE, 0), 45);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::DRAWN_ADDITION_Y, 0), -25);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT, -1), 0);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::PLINTH_HEIGHT_2, -1), 0);
    EXPECT_EQ(s->GetLongLocal(val::CORNER_SIDE_ARTICLE, -1), 0);
    EXPECT_EQ(s->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, ""), "SWT3");
    EXPECT_FALSE(s->ExistsDoubleLocal(val::WIDTH_LOWER));

    CPO_QZ* area = s->GetChildAt(84636, 850);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetClassId(), cls::C_RV_FRONTBEREICH_SCHIEBETUEREN);
    EXPECT_NEAR(area->GetDimX(), 2000, 1e-9);
    EXPECT_NEAR(area->GetDimY(), 650, 1e-9);
    EXPECT_NEAR(area->GetDimZ(), 2200, 1e-9);
    ASSERT_NE(s->GetChildAt(846458, 54), nullptr);
    EXPECT_EQ(s->GetChildAt(846458, 54)->GetStringLocal(val::ASSEMBLY_NAME, ""), "SWT3");

    const auto& v = s->GetOutline()->Vertices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].y, 25);
    EXPECT_DOUBLE_EQ(v[1].x, 2000);
    EXPECT_DOUBLE_EQ(v[1].y, 650);
    EXPECT_DOUBLE_EQ(v[1].z, 2200);

    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(s); }), "");
}

TEST_F(Schiebetuerenschrank, ConstructionTypeWithItsOwnFrontVariantOverridesTheUsers) {
    CPO_QZ* s = PlaceSliding(0, 2000, "STB0");
    s->AddString(val::CONSTRUCTION_TYPE, "SWT-FIX3", true);
    Run(s);
    EXPECT_EQ(s->GetStringLocal(FinishKey(finish::FRONTVARIANTE), ""), "STB2");
    EXPECT_EQ(s->F_GS(feat::FRONTVARIANTE_S, ""), "STB2");
    EXPECT_DOUBLE_EQ(s->F_GD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_D, -1), 12);
    // Without the preset the user's variant holds.
    s->DelString(val::CONSTRUCTION_TYPE);
    s->AddString(FinishKey(finish::FRONTVARIANTE), "STB0", true);
    Run(s);
    EXPECT_EQ(s->F_GS(feat::FRONTVARIANTE_S, ""), "STB0");
    EXPECT_DOUBLE_EQ(s->F_GD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_D, -1), 0);
}

TEST_F(Schiebetuerenschrank, FullWidthVariantTakesTheLargestWidthOnEveryRun) {
    CPO_QZ* s = PlaceSliding(0, 1800, "STB1");
    Run(s);
    EXPECT_NEAR(s->GetDimX(), 3000, 1e-9);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::WIDTH_LOWER, 0), 3000);
    EXPECT_DOUBLE_EQ(s->GetDoubleLocal(val::WIDTH_UPPER, 0), 3000);
    s->SetDimX(1200);
    Run(s);
    EXPECT_NEAR(s->GetDimX(), 3000, 1e-9);
    // Another variant keeps the user's width and drops the values.
    s->AddString(FinishKey(finish::FRONTVARIANTE), "STB2", true);
    s->SetDimX(1200);
    Run(s);
    EXPECT_NEAR(s->GetDimX(), 1200, 1e-9);
    EXPECT_FALSE(s->ExistsDoubleLocal(val::WIDTH_LOWER));
    EXPECT_FALSE(s->ExistsDoubleLocal(val::WIDTH_UPPER));
}

TEST_F(Schiebetuerenschrank, SideExtensionBySideModeWidthAndLength) {
    struct Case {
        const char* mode;
        const char* variant;
        double width;
        bool left, right;
    };
    const std::vector<Case> cases = {
        {"Vorlaufend_1", "STB2", 2000, true, false},
        {"Vorlaufend_2", "STB2", 2560, false, true},
        {"Vorlaufend_2", "STB2", 2561, false, false},  // wide wardrobes keep their sides back
        {"Vorlaufend_1", "STB0", 2000, false, false},  // an extension of 0
        {"Buendig", "STB2", 2000, false, false},
    };
    CPO_QZ* s = PlaceSliding(0, 2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.variant + " " + std::to_string(c.width));
        // Start from both features, so each case shows what it deletes.
        s->F_SD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D, 1);
        s->F_SD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D, 1);
        s->AddString(FinishKey(finish::SEITENVERLAENGERUNG), c.mode, true);
        s->AddString(FinishKey(finish::FRONTVARIANTE), c.variant, true);
        s->SetDimX(c.width);
        Run(s);
        EXPECT_EQ(s->FeatureExists(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D), c.left);
        EXPECT_EQ(s->FeatureExists(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D), c.right);
        if (c.left) {
            EXPECT_DOUBLE_EQ(s->F_GD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_LINKS_D, 0), 30);
        }
        if (c.right) {
            EXPECT_DOUBLE_EQ(s->F_GD(feat::AUSSENSEITE_VERLAENGERUNG_VORNE_RECHTS_D, 0), 30);
        }
    }
}

TEST_F(Schiebetuerenschrank, CeilingNeedsItsOwnDistanceInARealRoom) {
    struct Case {
        double room;
        bool conflict;
    };
    // 2200 high: 60 are needed above it.
    for (const Case& c : std::vector<Case>{{2300, false}, {2260, false}, {2259, true}, {1000, false}}) {
        SCOPED_TRACE(c.room);
        pelvok_test::ResetHost();
        LoadCatalogue(kRows);
        QzHost::Instance().SetRoomHeight(c.room);
        CPO_QZ* s = PlaceSliding(0, 2000);
        Run(s);
        EXPECT_EQ(HasConflict(s, keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE_SCHWEBER), c.conflict);
        EXPECT_FALSE(HasConflict(s, keys::SCHRANK_BENOETIGT_MEHR_ABSTAND_ZU_RAUMDECKE));
    }
}

// The side probes look straight out of each side face over 20: a unit there
// switches that side's filler off; one further away, or a wall, does not.
TEST_F(Schiebetuerenschrank, UnitBesideASideSwitchesItsFillerOff) {
    struct Case {
        const char* name;
        double unitX, unitWidth;
        long boxId;
        bool leftOffered, rightOffered;
    };
    const std::vector<Case> cases = {
        {"unit 10 left", 490, 500, mark::SIDE_UNIT, false, true},
        {"unit touching right", 3500, 500, mark::SIDE_UNIT, true, false},
        {"unit 25 left", 475, 500, mark::SIDE_UNIT, true, true},
        {"wall 10 left", 490, 500, mark::WALL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        LoadCatalogue(kRows);
        QzContactBox b;
        b.id = c.boxId;
        b.x = c.unitX, b.y = 0, b.z = 0, b.dx = c.unitWidth, b.dy = 600, b.dz = 2000;
        QzHost::Instance().AddFixedBox(nullptr, b);
        CPO_QZ* s = PlaceSliding(1000, 2500);
        Run(s);
        EXPECT_EQ(s->IfIsKey(opt::FILLER_LEFT), c.leftOffered);
        EXPECT_EQ(s->IfIsKey(opt::FILLER_RIGHT), c.rightOffered);
    }
}

// The shortening surcharge counts the doors by the construction type's last
// character; the type is current before the base run, so the first run and a
// changed type count right away.
TEST_F(Schiebetuerenschrank, ShorteningCountsTheDoorsOfThisRunsType) {
    CPO_QZ* s = PlaceSliding(0, 1800);
    Run(s);
    ASSERT_NE(Shortening(s), nullptr);
    EXPECT_EQ(Shortening(s)->GetLongTemp(val::TMP_COUNT, 0), 3);
    s->AddString(val::CONSTRUCTION_TYPE, "SWT2", true);
    Run(s);
    ASSERT_NE(Shortening(s), nullptr);
    EXPECT_EQ(Shortening(s)->GetLongTemp(val::TMP_COUNT, 0), 2);
}

// Dropped beside a wardrobe it keeps clear of the hit's middle side; a hit
// without one leaves it where the host placed it.
TEST_F(Schiebetuerenschrank, DropShiftsByTheHitsMiddleSide) {
    struct Case {
        const char* name;
        long hitClass;
        double dropX;
        double shift;
    };
    const std::vector<Case> cases = {
        {"left of a hinged-door wardrobe", cls::C_PO_DREHTUERENSCHRANK, -3000, -19},
        {"right of a hinged-door wardrobe", cls::C_PO_DREHTUERENSCHRANK, 3000, 19},
        {"left of a piece without middle side", cls::C_PO_REGAL, -3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        LoadCatalogue(kRows);
        CPO_QZ* hit = Place(c.hitClass, 1000, 600, 580, 2000);
        CPO_QZ* s = PlaceSliding(0, 2000);
        QzHost::Instance().RunObject(hit);
        Run(s);
        double m[4][4];
        Translation(c.dropX, 0, 0, m);
        ASSERT_TRUE(QzHost::Instance().DropObject(s, hit, m));
        const double beside = c.dropX < 1000 ? 1000 - 2000 : 1000 + 600;
        EXPECT_NEAR(s->GetPosX(), beside + c.shift, 1e-9);
    }
}
