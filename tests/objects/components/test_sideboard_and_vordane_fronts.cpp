// The sideboard's sliding door (colour surcharge, veneer direction, texture
// suffix, assembly and front-view print) and the VORDANE front (its left and
// right display codes rewritten for the joint where it meets its neighbour).
#include <map>
#include <string>
#include <vector>

#include "compartment_fixture.h"
#include "core/CDaUtil.h"
#include "core/veneer_print.h"

using namespace compartment_test;

namespace {

// FURNIER_RICHTUNG and TEXTURES_FRONT are features the sliding-door run writes or deletes on the
// door. CODE_LEFT, CODE_RIGHT and HANDLE_SUFFIX are written on the door fitting and read back from
// the VORDANE front after its run.
const std::string FURNIER_RICHTUNG = "PELVOK_FRONT_FURNIER_RICHTUNG_S";
const std::string TEXTURES_FRONT = "PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S";
const std::string CODE_LEFT = "PELVOK_FRONT_CODE_LINKS_S";
const std::string CODE_RIGHT = "PELVOK_FRONT_CODE_RECHTS_S";
const std::string HANDLE_SUFFIX = "PELVOK_GRAFIK_GRIFF_ZUSATZ_S";

// These are the child pairs under the sliding door where the tests expect its assembly and its
// colour surcharge.
constexpr long DOOR_BG_MAIN = 8746545, DOOR_BG_SUB = 415;
constexpr long COLOUR_SC_MAIN = 8448, COLOUR_SC_SUB = 4412;

// Both keys are written as strings on the door before a run. FRONT_COLOUR carries the colour text
// and VENEER the direction text.
const long FRONT_COLOUR = FinishKey(finish::FRONTFARBE);
const long VENEER = FinishKey(finish::FURNIERRICHTUNG);

std::map<std::string, std::string> Catalogue() {
    std::map<std::string, std::string> f;
    f["prog_info.csv"] = PROG_INFO;
    // The ctp rows switch the direction on for the Furnier family and cap Furnierrichtung_Quer at
    // a height of 800. They also give the family the texture suffix _FUR and the surcharge group
    // FG1.
    f["ctp.csv"] = CTP_HEADER +
                   "pelvok;*;Furnier;\"\";FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L;1\n"
                   "pelvok;*;Furnier;Furnierrichtung_Quer;MAXIMAL_HOEHE_QUERFURNIER_D;800\n"
                   "pelvok;*;Furnier;\"\";KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_FUR\n"
                   "pelvok;*;Furnier;\"\";FARBGRUPPE_FRONTAUFPREISE_S;FG1\n";
    // This single article row maps group FG1 to FARB-1, the article the colour surcharge is
    // expected to carry.
    f["articles.csv"] = ARTICLE_HEADER + "pelvok;*;0;FG1;\"\";*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;FARB-1\n";
    // Eiche falls in Furnier and Weiss in Lack, so only the Eiche doors reach the Furnier rows in
    // ctp.csv.
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\n";
    f["line_styles.csv"] = "name;handle\nCONTINUOUS01;7\n";
    // Each row places one child at main 1, sub 0, with the class from its class column. The _U and
    // _O rows differ from the plain row only in the data column, and that column is what the
    // VORDANE cases vary.
    f["assemblies.csv"] =
        "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
        "Vordane;1;0;;22000001;pelvok;;;;;;;;;;;;;\n"
        "Vordane_U;1;0;;22000001;pelvok;;;;;;;;;;;;22001014=U;\n"
        "Vordane_O;1;0;;22000001;pelvok;;;;;;;;;;;;22001014=O;\n";
    return f;
}

class FrontsTest : public CompartmentTest {
protected:
    // The catalogue is loaded after the base setup, so every test in this fixture starts with
    // these files.
    void SetUp() override {
        CompartmentTest::SetUp();
        LoadCatalogue(Catalogue());
    }

    // A sideboard's sliding door of the colour and veneer direction, inside a
    // DREN sideboard of model M1.
    static CPO_QZ* SlidingDoor(const std::string& colour, const std::string& veneer, double w, double h) {
        // Closing the scene first means each case builds a fresh sideboard, so no door from an
        // earlier case survives into the next one.
        Host().CloseScene();
        CPO_QZ* sideboard = Host().PlacePiece(cls::C_PO_SIDEBOARD_DREN, pelvok::names::MANUFACTURER);
        EXPECT_NE(sideboard, nullptr);
        // Model and assembly name go on the sideboard, not the door. The door's assembly at
        // DOOR_BG_MAIN/SUB is still expected to carry this name.
        sideboard->AddString(val::MODEL, "M1", true);
        sideboard->SetDim(1800, 450, 800);
        sideboard->AddString(val::COMPONENT_BG_NAME, "Schiebetuer_Sideboard", true);
        CPO_QZ* door = Part(sideboard, cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD, 5, 0, -20, 0, w, 20, h);
        door->AddString(FRONT_COLOUR, colour, true);
        // An empty veneer leaves VENEER unwritten on the door.
        if (!veneer.empty()) door->AddString(VENEER, veneer, true);
        return door;
    }

    // The identity matrix keeps the printed points in the door's own coordinates. The expected
    // corner points in the print test rely on that.
    static std::vector<QzGraphicEntry> Print(CPO_QZ* obj, long viewKind) {
        double m[4][4];
        CQzMath3D::Identity(m);
        CQzExportViewData view(viewKind);
        EXPECT_TRUE(obj->EvaluateData4Print(&view, m));
        return view.GetGraphicObject()->Entries();
    }

    // A door fitting stand-in holding the codes and handle suffix, and the
    // VORDANE front its assembly of the given name makes.
    static CPO_QZ* Vordane(const std::string& assembly, const std::string& left, const std::string& right,
                           const std::string& suffix) {
        Host().CloseScene();
        CPO_QZ* carcase = Carcase(1000, 450, 800);
        // The fitting sits at pair 7, 0 of the carcase and measures 500 x 20 x 700. Each of the
        // three features is written only when its argument is non-empty, so "" means the feature
        // is absent.
        CPO_QZ* door = Host().PlaceObject(carcase, 7, 0, kind::PLACEHOLDER, pelvok::names::GLOBAL);
        EXPECT_NE(door, nullptr);
        door->SetDim(500, 20, 700);
        if (!left.empty()) door->F_SS(CODE_LEFT, left);
        if (!right.empty()) door->F_SS(CODE_RIGHT, right);
        if (!suffix.empty()) door->F_SS(HANDLE_SUFFIX, suffix);
        // The named assembly is built under the fitting and then run. The front is then read at
        // main 1, sub 0, the pair its assembly row gives.
        CPO_QZ* bg = GetDaUtil()->ErstelleBaugruppe(door, assembly, 1, 0);
        Run(bg);
        CPO_QZ* front = bg->GetChildAt(1, 0);
        EXPECT_NE(front, nullptr);
        // The conditional keeps a null front from being dereferenced, so a missing child fails the
        // checks instead of crashing the test.
        EXPECT_EQ(front ? front->GetClassId() : 0, cls::C_RV_FRONT_VORDANE);
        return front;
    }
};

// ---------------------------------------------------------------------------
// Sideboard sliding door

TEST_F(FrontsTest, SlidingDoorOffersVeneerAndAddsTheColourSurchargeOfItsFamily) {
    struct Case {
        const char* colour;
        const char* veneer;
        double height;
        bool veneerKey;
        const char* direction;  // "" = feature deleted
        const char* texture;
        bool colourSurcharge;
        bool tooHighForCross;
    };
    const Case cases[] = {
        {"Eiche", "Furnierrichtung_Aufrecht", 700, true, "_Furnierrichtung_Aufrecht", "_FUR", true, false},
        {"Eiche", "Furnierrichtung_Liegend", 700, true, "", "_FUR", true, false},
        {"Eiche", "Furnierrichtung_Quer", 900, true, "_Furnierrichtung_Quer", "_FUR", true, true},
        {"Weiss", "Furnierrichtung_Aufrecht", 700, false, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << " " << c.veneer << " " << c.height);
        // Every door is 600 wide. The height varies, so only the Quer case at 900 exceeds the 800
        // cap.
        CPO_QZ* door = SlidingDoor(c.colour, c.veneer, 600, c.height);
        // Features of an earlier run must not survive a colour without them.
        door->F_SS(FURNIER_RICHTUNG, "_OLD");
        // The key is preset so the Weiss case can show that the run removes it for a family
        // outside Furnier.
        door->AddKey(VENEER);
        Run(door);
        EXPECT_TRUE(door->IfIsKey(cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD));
        EXPECT_EQ(door->IfIsKey(VENEER), c.veneerKey);
        const std::string direction = c.direction;
        // In the Liegend case the run deletes the direction feature, which removes the preset
        // _OLD. Aufrecht and Quer are written with a leading underscore.
        EXPECT_EQ(door->FeatureExists(FURNIER_RICHTUNG), !direction.empty());
        if (!direction.empty()) {
            EXPECT_EQ(door->F_GS(FURNIER_RICHTUNG, "", 0, true), direction);
        }
        EXPECT_TRUE(door->FeatureExists(TEXTURES_FRONT));
        EXPECT_EQ(door->F_GS(TEXTURES_FRONT, "", 0, true), c.texture);
        EXPECT_EQ(HasConflict(door, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN), c.tooHighForCross);
        EXPECT_EQ(AssemblyAt(door, DOOR_BG_MAIN, DOOR_BG_SUB), "Schiebetuer_Sideboard");

        const CPO_QZ* colour = door->GetChildAt(COLOUR_SC_MAIN, COLOUR_SC_SUB);
        // A mismatch in surcharge presence ends the whole test here, not just this case.
        ASSERT_EQ(colour != nullptr, c.colourSurcharge);
        if (colour != nullptr) {
            EXPECT_EQ(ArticleAt(door, COLOUR_SC_MAIN, COLOUR_SC_SUB), "FARB-1");
            // The door measures itself and records its own GUID.
            ExpectOrderSize(colour, 600, 20, c.height);
            EXPECT_EQ(colour->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), door->GetGUID());
        }
        // No article of its own: the assembly and the colour surcharge only.
        EXPECT_EQ(door->GetChildCount(), c.colourSurcharge ? 2 : 1);
        // The front colour is the sideboard's to offer.
        EXPECT_FALSE(door->IfIsKey(FRONT_COLOUR));
        // This runs after the checks and requires a second run to leave the door unchanged.
        RunTwiceSame(door);
    }
}

TEST_F(FrontsTest, SlidingDoorDrawsItsVeneerDirectionInTheFrontViewOnly) {
    struct Case {
        const char* colour;
        long viewKind;
        long printFlag;
        size_t lines;
    };
    // Only view 50 with flag 0 on an Eiche door gives three entries. View 51, flag 1 or the Weiss
    // colour each give none.
    const Case cases[] = {{"Eiche", 50, 0, 3}, {"Eiche", 51, 0, 0}, {"Eiche", 50, 1, 0}, {"Weiss", 50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << " view " << c.viewKind << " flag " << c.printFlag);
        CPO_QZ* door = SlidingDoor(c.colour, "Furnierrichtung_Aufrecht", 600, 700);
        Run(door);
        // The flag is written after the run and still suppresses the drawing, so it is read while
        // printing.
        door->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlag, true);
        const auto entries = Print(door, c.viewKind);
        ASSERT_EQ(entries.size(), c.lines);
        if (c.lines == 0) continue;
        // Standing strokes in the top right corner of the door's own box.
        EXPECT_EQ(entries[1].points[0], CQzPoint3D(550, 0, 575));
        EXPECT_EQ(entries[1].points[1], CQzPoint3D(550, 0, 675));
    }
}

// ---------------------------------------------------------------------------
// VORDANE front

TEST_F(FrontsTest, VordaneCodesShowTheJointAtTheMeetingEdges) {
    struct Case {
        const char* assembly;  // its row names the vertical mode
        const char* left;
        const char* right;
        const char* suffix;
        const char* wantLeft;   // "" = not written
        const char* wantRight;
    };
    // Worked example with "_LSRSOSUS": the left front turns the letter after R into G, giving
    // "_LSRGOSUS". The right front does the same to the letter after L, giving "_LGRSOSUS". _U
    // also changes the letter after O, and _O the letter after U. A handle suffix such as _GA
    // stays at the end.
    const Case cases[] = {
        {"Vordane", "_LSRSOSUS", "_LSRSOSUS", "", "_LSRGOSUS", "_LGRSOSUS"},
        {"Vordane_U", "_LSRSOSUS", "_LSRSOSUS", "", "_LSRGOGUS", "_LGRSOGUS"},
        {"Vordane_O", "_LSRSOSUS", "_LSRSOSUS", "", "_LSRGOSUG", "_LGRSOSUG"},
        {"Vordane", "_LSRSOSUS_GA", "_LSRSOSUS_GA", "_GA", "_LSRGOSUS_GA", "_LGRSOSUS_GA"},
        {"Vordane", "_LSRSOSUS", "", "", "_LSRGOSUS", ""},
        {"Vordane", "", "_LSRSOSUS", "", "", "_LGRSOSUS"},
        // a short code keeps what it has: missing edges read as empty
        {"Vordane", "_LS", "_LSRS", "", "_LSRG", "_LGRS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.assembly << " " << c.left << " " << c.right << " " << c.suffix);
        CPO_QZ* front = Vordane(c.assembly, c.left, c.right, c.suffix);
        ASSERT_NE(front, nullptr);
        Run(front);
        const std::string wantLeft = c.wantLeft, wantRight = c.wantRight;
        // An input left empty also leaves the matching front feature absent, not written as an
        // empty string.
        EXPECT_EQ(front->FeatureExists(CODE_LEFT), !wantLeft.empty());
        EXPECT_EQ(front->FeatureExists(CODE_RIGHT), !wantRight.empty());
        EXPECT_EQ(front->F_GS(CODE_LEFT, "", 0, true), wantLeft);
        EXPECT_EQ(front->F_GS(CODE_RIGHT, "", 0, true), wantRight);
        RunTwiceSame(front);
        // The left code is checked again to show that repeated runs do not stack further G letters
        // onto the already rewritten code.
        EXPECT_EQ(front->F_GS(CODE_LEFT, "", 0, true), wantLeft);
    }
}

// The front reads the fitting's current codes on every run: a changed door
// (another handle, a single door that no longer has a right leaf) reaches it.
TEST_F(FrontsTest, VordaneFollowsTheFittingsCurrentCodesOnLaterRuns) {
    CPO_QZ* front = Vordane("Vordane", "_LSRSOSUS_GA", "_LSRSOSUS_GA", "_GA");
    ASSERT_NE(front, nullptr);
    Run(front);
    // "_LSRSOSUS_GA" has become "_LSRGOSUS_GA", the same rewrite as in the table test.
    ASSERT_EQ(front->F_GS(CODE_LEFT, "", 0, true), "_LSRGOSUS_GA");
    // The path front to assembly to fitting reaches the object the codes were read from.
    CPO_QZ* door = front->GetParent()->GetParent();
    door->F_SS(CODE_LEFT, "_LGRSOSUS_GB");
    door->FeatureDelFeature(CODE_RIGHT);
    door->F_SS(HANDLE_SUFFIX, "_GB");
    Run(front);
    // The new code "_LGRSOSUS_GB" turns the letter after R into G. The right code deleted on the
    // fitting also vanishes from the front.
    EXPECT_EQ(front->F_GS(CODE_LEFT, "", 0, true), "_LGRGOSUS_GB");
    EXPECT_FALSE(front->FeatureExists(CODE_RIGHT));
}

TEST_F(FrontsTest, VordaneBuildsTheAssemblyItsOwnNameGives) {
    CPO_QZ* front = Vordane("Vordane", "_LSRSOSUS", "", "");
    ASSERT_NE(front, nullptr);
    // A name on the front itself becomes the name of the assembly at the front's main 1, sub 0.
    front->AddString(val::COMPONENT_BG_NAME, "Front_Vordane_Links", true);
    Run(front);
    EXPECT_EQ(AssemblyAt(front, 1, 0), "Front_Vordane_Links");
}

}  // namespace
