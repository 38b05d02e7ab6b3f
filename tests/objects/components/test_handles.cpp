// Handles: the general handle's size, place, second handle and placement by
// flush neighbours; the TELSAN sliding-door, hinged-door and drawer handles'
// places, graphics, own assembly, surcharge and conflict; the sliding-door
// handle's print; repeated runs.
#include <string>
#include <vector>

#include "core/veneer_print.h"
#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace mark = pelvok::mark;
namespace val = pelvok::val;

namespace {

// The program info row DA_MODELL_NR_L 3000 has to equal MODEL_NR, because each key below adds a
// finish number to it. Finish 508 becomes FRONT_COLOUR, 512 HANDLE_COLOUR and 524 SLIDING_COLOUR,
// the same numbers that property_keys.csv and families.csv list.
constexpr long MODEL_NR = 3000;  // finish keys are MODEL_NR + finish number
constexpr long FRONT_COLOUR = MODEL_NR + 508;
constexpr long HANDLE_MODEL = MODEL_NR + 511;
constexpr long HANDLE_COLOUR = MODEL_NR + 512;
constexpr long FRONT_TYPE = MODEL_NR + 517;
constexpr long FRONT_VARIANT = MODEL_NR + 521;
constexpr long SLIDING_MODEL = MODEL_NR + 523;
constexpr long SLIDING_COLOUR = MODEL_NR + 524;

// Main and sub numbers of the children the handle makes: its graphic, the general or TELSAN second
// handle, its own assembly and its surcharge. The tests look each child up by these pairs.
constexpr long GRAPHIC_MAIN = 8715, GRAPHIC_SUB = 7875;
constexpr long SECOND_MAIN = 84654, SECOND_SUB = 7125;
constexpr long TELSAN_SECOND_MAIN = 8716, TELSAN_SECOND_SUB = 7877;
constexpr long OWN_MAIN = 3443, OWN_SUB = 455;
constexpr long SURCHARGE_MAIN = 8754, SURCHARGE_SUB = 8454;
constexpr long BG_MAIN = 5;  // where the tests put the assembly that makes a handle

// Header lines for the catalogue tables. Each table in Catalogue is this header followed by
// semicolon-separated rows, so a row must give as many fields as its header names.
const std::string kCtpHeader = "manufacturer;model;entry;part;column;value\n";
const std::string kArticleHeader =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
const std::string kAssemblyHeader =
    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n";

// Builds one assemblies.csv row at main 1, sub 0, with an optional label and a class. After the
// manufacturer come eleven empty fields, so data lands in the data column and the fitting stays
// empty.
std::string HandleRow(const std::string& assembly, long classId, const std::string& data,
                      const std::string& label = "") {
    // Every row uses main 1 and sub 0, which is where Handle looks for the handle after running
    // the assembly.
    return assembly + ";1;0;" + label + ";" + std::to_string(classId) + ";pelvok;;;;;;;;;;;;" + data + ";\n";
}

// The full test catalogue. HandlesTest::SetUp loads it, and a test that needs one more row copies
// it, appends the row and loads it again.
Files Catalogue() {
    Files f;
    // Sets the model number for model M1. The finish keys at the top of the file are derived from
    // this value.
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
    // Handle table rows, given as entry, part, column and value. For G1 they yield a 128 wide
    // handle centred 50 below the top edge. Fronts wider than 1000 get a pair 200 in from each
    // edge, and on doors the handle sits 40 from the edge away from the hinge.
    f["ctp.csv"] = kCtpHeader +
                   // general handle G1: 128 x 30 x 20, 50 below the top, two at 200, 40 from a door's edge
                   "pelvok;*;G1;Chrom;DIMX_D;128\n"
                   "pelvok;*;G1;Chrom;DIMY_D;30\n"
                   "pelvok;*;G1;Chrom;DIMZ_D;20\n"
                   "pelvok;*;GriffPositionVonOben;G1;DIMZ_D;50\n"
                   "pelvok;*;GriffPositionSeitlich2Griffe;G1;DIMX_D;200\n"
                   "pelvok;*;GriffPositionSeitlichTuer;G1;DIMX_D;40\n"
                   // G0: a width of 0 (half the front) and no side distance
                   "pelvok;*;G0;Chrom;DIMX_D;0\n"
                   "pelvok;*;G0;Chrom;DIMY_D;30\n"
                   "pelvok;*;G0;Chrom;DIMZ_D;20\n"
                   "pelvok;*;GriffPositionVonOben;G0;DIMZ_D;50\n"
                   // G2: never two handles
                   "pelvok;*;G2;Chrom;DIMX_D;128\n"
                   "pelvok;*;G2;Chrom;DIMY_D;30\n"
                   "pelvok;*;G2;Chrom;DIMZ_D;20\n"
                   "pelvok;*;GriffPositionVonOben;G2;DIMZ_D;50\n"
                   "pelvok;*;G2;;ZWEI_GRIFFE_MOEGLICH_L;0\n"
                   "pelvok;*;GriffPositionSeitlich2Griffe;G2;DIMX_D;200\n"
                   // GN: placed by its neighbours
                   "pelvok;*;GN;Chrom;DIMX_D;128\n"
                   "pelvok;*;GN;;GRIFF_SONDERGRAFIKEN_JE_NACHBAR_L;1\n"
                   "pelvok;*;GriffPositionSeitlichTuer;GN;DIMX_D;40\n"
                   // GX: no graphic, no colour in the article
                   "pelvok;*;GX;Chrom;DIMX_D;128\n"
                   "pelvok;*;GX;;GRAFIK_NOTWENDIG_L;0\n"
                   // GF: no surcharge
                   "pelvok;*;GF;;AUFPREIS_NOTWENDIG_L;0\n"
                   // TELSAN sliding-door handle S1: 20 x 15 x 600, 30 off the edge, 5 in depth, 1000 above the floor
                   "pelvok;*;S1;;DIMX_D;20\n"
                   "pelvok;*;S1;;DIMY_D;15\n"
                   "pelvok;*;S1;;DIMZ_D;600\n"
                   "pelvok;*;S1;GriffPosition;DIMX_D;30\n"
                   "pelvok;*;S1;GriffPosition;DIMY_D;5\n"
                   "pelvok;*;S1;GriffPositionVonBoden;DIMZ_D;1000\n"
                   "pelvok;*;S1;;GRAFIK_NOTWENDIG_L;1\n"
                   "pelvok;*;S1;GrafikMitAnschlag;GRAFIK_NOTWENDIG_L;1\n"
                   "pelvok;*;Schiebetuer_M;S1;GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S;_M\n"
                   "pelvok;*;Schiebetuer_R;S1;GRIFF_GRAFIK_ANSCHLAG_DREHUNG_S;_RE\n"
                   "pelvok;*;Schiebetuer;S1;GRAFIK_ZUSATZ_S;_AUF\n"
                   "pelvok;*;S1;ZusatzTiefe;DIMY_D;25\n"
                   "pelvok;*;S1;Chrom;BG_TEXTURE_ZUSATZ_S;_CHROM\n"
                   "pelvok;*;S1;Metall;GRIFF_AUSWERTUNG_FARBE_RELEVANT_L;1\n"
                   "pelvok;*;S1;Furnier;REDBOX_ERZEUGEN_L;1\n"
                   // S2: no graphic row, no suffix
                   "pelvok;*;S2;;DIMX_D;20\n"
                   // TELSAN hinged-door handle T1 (graphic default on), 900 above the plinth plate
                   "pelvok;*;T1;;DIMX_D;20\n"
                   "pelvok;*;T1;;DIMY_D;15\n"
                   "pelvok;*;T1;;DIMZ_D;300\n"
                   "pelvok;*;T1;GriffPosition;DIMX_D;30\n"
                   "pelvok;*;T1;GriffPositionVonBoden;DIMZ_D;900\n"
                   "pelvok;*;T1;GrafikMitAnschlag;GRAFIK_NOTWENDIG_L;1\n"
                   // TELSAN drawer handle K1
                   "pelvok;*;K1;Schubkasten;DIMX_D;160\n"
                   "pelvok;*;K1;Schubkasten;DIMY_D;12\n"
                   "pelvok;*;K1;Schubkasten;DIMZ_D;10\n"
                   "pelvok;*;K1;GriffPositionSk;DIMY_D;-12\n"
                   "pelvok;*;K1;GriffPositionVonObenSk;DIMZ_D;40\n"
                   "pelvok;*;Front_Mix;K1_SK;GRAFIK_ZUSATZ_S;_MIX\n"
                   "pelvok;*;K1;ZusatzTiefe;DIMY_D;12\n";
    // One article per handle model. GX leaves the colour column empty, and S1 has two rows, Metall
    // and empty, so the colour family decides between GS-METALL and GS-1. GF has no row at all.
    f["articles.csv"] = kArticleHeader +
                        "pelvok;M1;0;G1;Chrom;\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GR-G1\n"
                        "pelvok;M1;0;G0;Chrom;\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GR-G0\n"
                        "pelvok;M1;0;G2;Chrom;\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GR-G2\n"
                        "pelvok;M1;0;GN;Chrom;\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GR-GN\n"
                        "pelvok;M1;0;GX;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GR-GX\n"
                        "pelvok;M1;0;S1;Metall;\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GS-METALL\n"
                        "pelvok;M1;0;S1;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GS-1\n"
                        "pelvok;M1;0;T1;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GT-1\n"
                        "pelvok;M1;0;K1;\"\";\"\";\"\";\"\";*;\"\";*;*;*;*;*;*;*;*;*;*;*;GK-1\n";
    // Finishes each article asks on the order. GS-1 lists 508, 512 and 524, GT-1 lists 508 and
    // 524, and GR-G1 lists 511, the handle model key.
    f["property_keys.csv"] =
        "manufacturer;model;article;finish\n"
        "pelvok;M1;GS-1;508\npelvok;M1;GS-1;512\npelvok;M1;GS-1;524\n"
        "pelvok;M1;GT-1;508\npelvok;M1;GT-1;524\n"
        "pelvok;M1;GR-G1;511\n";
    // Maps finish texts to families. Eiche is Furnier, which the S1 REDBOX row turns into a
    // conflict and a printed veneer mark. Weiss is Lack and Alu is Metall.
    f["families.csv"] =
        "manufacturer;model;finish;text;family\n"
        "pelvok;*;508;Eiche;Furnier\npelvok;*;508;Weiss;Lack\npelvok;*;512;Alu;Metall\n";
    // Line style 7 is the style every veneer mark line must carry in the print test.
    f["line_styles.csv"] = "name;handle\nCONTINUOUS01;7\n";
    // The data of the _L, _R, _LU, _RU and _M rows holds the hinge code the handle reads. GS has
    // none and falls back to left. The TELSAN door rows carry the hinge only in their label.
    f["assemblies.csv"] =
        kAssemblyHeader + HandleRow("Griff", cls::C_RV_GRIFF, "") + HandleRow("Griff_L", cls::C_RV_GRIFF, "22001011=L") +
        HandleRow("Griff_R", cls::C_RV_GRIFF, "22001011=R") + HandleRow("Griff_LU", cls::C_RV_GRIFF, "22001011=LU") +
        HandleRow("Griff_RU", cls::C_RV_GRIFF, "22001011=RU") +
        HandleRow("GS", cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "") +
        HandleRow("GS_L", cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "22001011=_L") +
        HandleRow("GS_R", cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "22001011=_R") +
        HandleRow("GS_M", cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "22001011=_M") +
        HandleRow("GT_Tuer_R", cls::C_RV_GRIFF_TELSAN, "", "Tuer_R") +
        HandleRow("GT_Tuer_L", cls::C_RV_GRIFF_TELSAN, "", "Tuer_L") +
        HandleRow("GK", cls::C_RV_GRIFF_TELSAN_SCHUBKASTEN, "");
    return f;
}

// Returns the owner's child at the given main/sub pair, or null when there is none.
const CPO_QZ* Child(const CPO_QZ* owner, long main, long sub) { return owner->GetChildAt(main, sub); }

// Null counts as no assembly, so a test can check for a missing child and for its kind with one
// call.
bool IsAssembly(const CPO_QZ* c) { return c != nullptr && c->GetClassId() == pelvok::kind::ASSEMBLY; }

// Returns the surcharge child only if it has the surcharge kind. Any other object at that place is
// treated as no surcharge.
const CPO_QZ* Surcharge(const CPO_QZ* handle) {
    const CPO_QZ* s = Child(handle, SURCHARGE_MAIN, SURCHARGE_SUB);
    return s != nullptr && s->GetClassId() == pelvok::kind::SURCHARGE ? s : nullptr;
}

// Each test starts from the fixture's host with the catalogue loaded. Tests looping over cases
// reset the host per case, so no object from one case remains in the next.
class HandlesTest : public DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // A front of model M1 carrying the handle finishes.
    static ScriptedPiece* Front(double w, double h, const std::string& kind, const std::string& handleModel) {
        // The front is 20 deep. The three strings are added as keys, so the handle finds its kind,
        // model and colour on its owner.
        ScriptedPiece* front = AddScriptedPiece(1, "M1", w, 20, h);
        front->AddString(val::FRONT_KIND, kind, true);
        front->AddString(HANDLE_MODEL, handleModel, true);
        front->AddString(HANDLE_COLOUR, "Chrom", true);
        return front;
    }
    // The handle the named assembly makes on the owner, as large as the owner.
    static CPO_QZ* Handle(CPO_QZ* owner, const std::string& assembly) {
        // Builds the named assembly on the owner at BG_MAIN and runs it, so the handle exists as
        // child (1,0). The caller still has to run the handle to get its graphic and surcharge.
        CPO_QZ* bg = GetDaUtil()->ErstelleBaugruppe(owner, assembly, BG_MAIN, 0);
        Run(bg);
        CPO_QZ* handle = bg->GetChildAt(1, 0);
        EXPECT_NE(handle, nullptr) << assembly;
        return handle;
    }
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    // Runs the object once more and expects no change. A handle that moved, added or dropped a
    // child on a rerun fails here, and the message names the object.
    static void RunTwiceSame(CPO_QZ* obj) {
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
};

// ---------------------------------------------------------------------------
// General handle

TEST_F(HandlesTest, GeneralHandleTakesSizeAndPlaceFromTheTable) {
    // One row per front. W and H are the front's size; w, x and z are the expected graphic's
    // width, middle across and height; count is the number of handles billed.
    struct Case {
        const char* name;
        double W, H;
        const char* kind;
        const char* model;
        const char* assembly;
        double w, x, z;
        long count;
    };
    // Worked from G1's rows: 600 wide gives x 300, half the width, and z 350, which is 400 - 50.
    // Exactly 1000 stays single, while 1000.5 gets the pair at 200. A left hinge puts the handle
    // at 500 - 40 = 460. Below (LU/RU) puts it at z 50. G0's width 0 becomes 300, half of 600,
    // with x 600 - 150 = 450.
    const Case cases[] = {
        {"drawer", 600, 400, "SCHUBKASTEN", "G1", "Griff", 128, 300, 350, 1},
        {"drawer exactly 1000 wide", 1000, 400, "SCHUBKASTEN", "G1", "Griff", 128, 500, 350, 1},
        {"drawer a little wider than 1000", 1000.5, 400, "SCHUBKASTEN", "G1", "Griff", 128, 200, 350, 2},
        {"wide flap", 1200, 400, "KLAPPE", "G1", "Griff", 128, 200, 350, 2},
        {"wide drawer, table forbids two", 1200, 400, "SCHUBKASTEN", "G2", "Griff", 128, 600, 350, 1},
        {"wide door never two", 1200, 2000, "DREHTUER", "G1", "Griff_L", 128, 1160, 1950, 1},
        {"door hinged left", 500, 2000, "DREHTUER", "G1", "Griff_L", 128, 460, 1950, 1},
        {"door hinged right", 500, 2000, "DREHTUER", "G1", "Griff_R", 128, 40, 1950, 1},
        {"door hinged left below", 500, 2000, "DREHTUER", "G1", "Griff_LU", 128, 460, 50, 1},
        {"door hinged right below", 500, 2000, "DREHTUER", "G1", "Griff_RU", 128, 40, 50, 1},
        {"width 0: half the front, side distance half the handle, left", 600, 2000, "DREHTUER", "G0", "Griff_L", 300,
         450, 1950, 1},
        {"width 0, right", 600, 2000, "DREHTUER", "G0", "Griff_R", 300, 150, 1950, 1},
    };
    // Each case resets the host and builds its own front, so no handle carries state from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* front = Front(c.W, c.H, c.kind, c.model);
        CPO_QZ* handle = Handle(front, c.assembly);
        ASSERT_NE(handle, nullptr);
        Run(handle);
        // The graphic name is the handle model itself, read from the handle's feature.
        EXPECT_EQ(handle->F_GS("PELVOK_GRAFIKNAME_S", "", 0, true), c.model);
        const CPO_QZ* graphic = Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB);
        ASSERT_TRUE(IsAssembly(graphic));
        EXPECT_EQ(graphic->GetStringLocal(val::ASSEMBLY_NAME, ""), "GRIFF");
        // The graphic's y is 0 and its depth and height come from G1's DIMY_D 30 and DIMZ_D 20 in
        // every case. Only the width and place change.
        pelvok_test::ExpectBox(graphic, c.x, 0, c.z, c.w, 30, 20);
        const CPO_QZ* second = Child(handle, SECOND_MAIN, SECOND_SUB);
        // A second handle exists exactly when the surcharge counts two. Wide doors and G2, with
        // ZWEI_GRIFFE_MOEGLICH_L 0, stay single.
        EXPECT_EQ(second != nullptr, c.count == 2);
        // The second handle mirrors the first about the middle of the front.
        if (second != nullptr) pelvok_test::ExpectBox(second, c.W - c.x, 0, c.z, c.w, 30, 20);
        const CPO_QZ* s = Surcharge(handle);
        ASSERT_NE(s, nullptr);
        // The article is found by model and colour Chrom, so it is GR-G1, GR-G0 and so on. Its
        // count and dimensions must match the drawn graphic.
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), std::string("GR-") + c.model);
        EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), c.count);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), c.w);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 30);
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 20);
        RunTwiceSame(handle);
    }
}

// The front's surcharge GUID has to reach the handle surcharge. HANDLE_MODEL becomes one of its
// keys because article GR-G1 lists finish 511.
TEST_F(HandlesTest, GeneralHandleSurchargeBelongsToTheFrontSurchargeAndCarriesTheArticleKeys) {
    CPO_QZ* front = Front(600, 400, "SCHUBKASTEN", "G1");
    front->F_SS("PELVOK_FRONTAUFPREISGUID", "{FRONT}");
    CPO_QZ* handle = Handle(front, "Griff");
    Run(handle);
    const CPO_QZ* s = Surcharge(handle);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), "{FRONT}");
    EXPECT_TRUE(s->IfIsKey(HANDLE_MODEL));
}

// Three cases: G1 draws and bills, GX bills the colourless article without a graphic, and GF, with
// AUFPREIS_NOTWENDIG_L 0, has no surcharge child. None of them may raise ARTIKELNICHTGEFUNDEN.
TEST_F(HandlesTest, GeneralHandleWithoutGraphicIsSoldWithoutColourAndWithoutSurchargeNotSold) {
    struct Case {
        const char* model;
        bool graphic;
        const char* article;  // nullptr: no surcharge child at all
    };
    const Case cases[] = {{"G1", true, "GR-G1"}, {"GX", false, "GR-GX"}, {"GF", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        pelvok_test::ResetHost();
        CPO_QZ* front = Front(600, 400, "SCHUBKASTEN", c.model);
        CPO_QZ* handle = Handle(front, "Griff");
        Run(handle);
        EXPECT_EQ(IsAssembly(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)), c.graphic);
        // Without a surcharge the child place must be empty, not merely hold an object of another
        // kind.
        if (c.article == nullptr) {
            EXPECT_EQ(Child(handle, SURCHARGE_MAIN, SURCHARGE_SUB), nullptr);
        } else {
            ASSERT_NE(Surcharge(handle), nullptr);
            EXPECT_EQ(Surcharge(handle)->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
        }
        EXPECT_FALSE(HasConflict(handle, pelvok::keys::ARTIKELNICHTGEFUNDEN));
    }
}

// The front's COMPONENT_BG_NAME replaces the default graphic name GRIFF. After narrowing to 800,
// which is not wider than 1000, a rerun must remove the second handle and bill a count of 1.
TEST_F(HandlesTest, GeneralHandleAssemblyNameIsInheritedAndSecondHandleGoesWhenTheFrontNarrows) {
    CPO_QZ* front = Front(1200, 400, "SCHUBKASTEN", "G1");
    front->AddString(val::COMPONENT_BG_NAME, "Griff_Buegel", true);
    CPO_QZ* handle = Handle(front, "Griff");
    Run(handle);
    ASSERT_TRUE(IsAssembly(Child(handle, SECOND_MAIN, SECOND_SUB)));
    EXPECT_EQ(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Griff_Buegel");
    // Changing the handle's own size is enough; the front keeps 1200, so the width the handle uses
    // comes from itself here.
    handle->SetDim(800, 20, 400);
    Run(handle);
    EXPECT_EQ(Child(handle, SECOND_MAIN, SECOND_SUB), nullptr);
    EXPECT_EQ(Surcharge(handle)->GetLongTemp(val::TMP_COUNT, 0), 1);
}

// Neighbour placement: the handle's front sits in an area of a fitting beside
// other areas; only flush areas at the same top with the same handle model count.
class HandleNeighboursTest : public HandlesTest {
protected:
    // The fitting all areas are inserted into. The piece is 2000 wide so a front at 500 can have
    // neighbours at 0 and 900.
    CPO_QZ* m_fitting = nullptr;
    void SetUp() override {
        HandlesTest::SetUp();
        CPO_QZ* piece = AddScriptedPiece(1, "M1", 2000, 20, 1000);
        // The fitting role is set so the areas count as parts of a fitting when the handle looks
        // for neighbours.
        m_fitting = QzHost::Instance().PlaceObject(piece, 1, 0, pelvok::kind::FITTING, "_global");
        m_fitting->AddLong(val::FITTING_ROLE, pelvok::fitting_role::FITTING, true);
    }
    // Inserts an area at x with the given width and height, all at y 0, carrying the handle model
    // and colour Chrom. Neighbours count only when these match the middle front.
    CPO_QZ* Area(long classId, double x, double w, double h, const std::string& model) {
        CPO_QZ* element = QzHost::Instance().InsertFittingElement(m_fitting, classId, x, 0, w, h, "SK", "");
        EXPECT_NE(element, nullptr);
        element->AddString(HANDLE_MODEL, model, true);
        element->AddString(HANDLE_COLOUR, "Chrom", true);
        return element;
    }
    // The handle of a 400 wide, 300 high drawer front at x 500.
    CPO_QZ* MiddleHandle(const std::string& assembly = "Griff") {
        // The middle front uses GN, whose GRIFF_SONDERGRAFIKEN_JE_NACHBAR_L 1 turns neighbour
        // placement on. Its size is set again so the handle sees 400 by 300.
        CPO_QZ* front = Area(cls::C_FI_SCHUBKASTEN, 500, 400, 300, "GN");
        front->SetDim(400, 20, 300);
        front->AddString(val::FRONT_KIND, "SCHUBKASTEN", true);
        return Handle(front, assembly);
    }
};

// Each case lists the areas placed around the middle front and the expected graphic width w and
// middle x.
TEST_F(HandleNeighboursTest, FlushNeighboursWithTheSameHandleMoveTheHandleToTheirSide) {
    struct Neighbour {
        long classId;
        double x, w, h;
        const char* model;
    };
    struct Case {
        const char* name;
        std::vector<Neighbour> neighbours;
        double w, x;
    };
    const long drawer = cls::C_FI_SCHUBKASTEN;
    // With no neighbour the 128 handle is centred at 200. A left neighbour moves it to 128/2 + 0.5
    // = 64.5 and a right one to 400 - 64.5 = 335.5. With both it spans 399 centred at 200. Gaps up
    // to 3 count as flush, 3.002 do not; another height, another model or a hinged door is
    // ignored.
    const Case cases[] = {
        {"none", {}, 128, 200},
        {"both sides", {{drawer, 0, 500, 300, "GN"}, {drawer, 900, 400, 300, "GN"}}, 399, 200},
        {"left only", {{drawer, 0, 500, 300, "GN"}}, 128, 64.5},
        {"right only", {{drawer, 900, 400, 300, "GN"}}, 128, 335.5},
        {"left 3 away still flush", {{drawer, 0, 497, 300, "GN"}}, 128, 64.5},
        {"left 3.002 away not flush", {{drawer, 0, 496.998, 300, "GN"}}, 128, 200},
        {"right 3 away still flush", {{drawer, 903, 400, 300, "GN"}}, 128, 335.5},
        {"left with another top", {{drawer, 0, 500, 400, "GN"}}, 128, 200},
        {"left with another handle", {{drawer, 0, 500, 300, "G1"}}, 128, 200},
        {"left is a hinged door", {{cls::C_FI_DREHTUER, 0, 500, 300, "GN"}}, 128, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        // SetUp runs again after the reset so the catalogue is loaded and a new fitting is placed
        // before the areas are added.
        SetUp();
        for (const Neighbour& n : c.neighbours) Area(n.classId, n.x, n.w, n.h, n.model);
        CPO_QZ* handle = MiddleHandle();
        ASSERT_NE(handle, nullptr);
        Run(handle);
        const CPO_QZ* graphic = Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB);
        ASSERT_TRUE(IsAssembly(graphic));
        EXPECT_DOUBLE_EQ(graphic->GetPosX(), c.x);
        EXPECT_DOUBLE_EQ(graphic->GetDimX(), c.w);
        // The billed width follows the stretched graphic, so the 399 case is charged as 399, not
        // as the table's 128.
        EXPECT_DOUBLE_EQ(Surcharge(handle)->GetDoubleTemp(val::TMP_DIM_X, 0), c.w);
        RunTwiceSame(handle);
    }
}

// A left flush neighbour would move a drawer handle to 64.5. With the door assembly Griff_L the
// handle stays at the front's middle, 200, rather than going 40 from the edge.
TEST_F(HandleNeighboursTest, DoorHandleIsCentredWhenNeighboursDecide) {
    Area(cls::C_FI_SCHUBKASTEN, 0, 500, 300, "GN");
    CPO_QZ* handle = MiddleHandle("Griff_L");
    ASSERT_NE(handle, nullptr);
    Run(handle);
    EXPECT_DOUBLE_EQ(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)->GetPosX(), 200);
}

// The front stands alone, not in a fitting, so GN finds no neighbours and keeps the centred place
// 200 of a 400 wide front.
TEST_F(HandlesTest, NeighbourPlacementWithoutAnAreaKeepsThePlace) {
    CPO_QZ* front = Front(400, 300, "SCHUBKASTEN", "GN");
    CPO_QZ* handle = Handle(front, "Griff");
    Run(handle);
    EXPECT_DOUBLE_EQ(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)->GetPosX(), 200);
}

// ---------------------------------------------------------------------------
// TELSAN sliding-door handle

class SlidingHandleTest : public HandlesTest {
protected:
    // A sliding door 800 wide standing 100 above the floor.
    static ScriptedPiece* Door(const std::string& variant, const std::string& model = "S1") {
        // The door is 800 by 2000 at z 100. The variant, sliding model and colours are keys the
        // handle reads from its owner, and Griffleiste names its own assembly.
        ScriptedPiece* door = AddScriptedPiece(1, "M1", 800, 20, 2000);
        door->SetPos(0, 0, 100);
        door->AddString(FRONT_VARIANT, variant, true);
        door->AddString(SLIDING_MODEL, model, true);
        door->AddString(SLIDING_COLOUR, "Chrom", true);
        door->AddString(FRONT_COLOUR, "Weiss", true);
        door->AddString(HANDLE_COLOUR, "Weiss", true);
        door->AddString(val::COMPONENT_BG_NAME, "Griffleiste", true);
        return door;
    }
};

// STB1 puts a left-hinged handle on the far side, 820, and STB2 puts it at -20. GS_M doubles only
// at STB2. The graphic name adds the hinge code, which the table maps to _RE for the right and _M
// for the middle.
TEST_F(SlidingHandleTest, PlaceAcrossTheDoorFollowsVariantAndHinge) {
    struct Case {
        const char* variant;
        const char* assembly;
        const char* graphicName;
        double x;
        bool second;
        double x2;
    };
    // Table place 30, handle 20 wide, door 800: W + x - w/2 = 820, w/2 - x = -20.
    const Case cases[] = {
        {"STB1", "GS_L", "S1_L", 820, false, 0},
        {"STB1", "GS_R", "S1_RE", -20, false, 0},
        {"STB2", "GS_L", "S1_L", -20, false, 0},
        {"STB2", "GS_R", "S1_RE", 820, false, 0},
        {"STB2", "GS_M", "S1_M", -20, true, 820},
        {"STB2", "GS", "S1_L", -20, false, 0},  // no hinge code: as "_L"
        // At the hinge variant a middle handle stays single at the table's place.
        {"STB1", "GS_M", "S1_M", 30, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.assembly);
        pelvok_test::ResetHost();
        CPO_QZ* handle = Handle(Door(c.variant), c.assembly);
        ASSERT_NE(handle, nullptr);
        Run(handle);
        // The name joins the model S1 with the mapped hinge code, so with no code GS draws S1_L.
        EXPECT_EQ(handle->F_GS("PELVOK_GRAFIKNAME_S", "", 0, true), c.graphicName);
        const CPO_QZ* graphic = Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB);
        ASSERT_TRUE(IsAssembly(graphic));
        EXPECT_EQ(graphic->GetStringLocal(val::ASSEMBLY_NAME, ""), "Grafik_Griff");
        // 1000 above the floor: the door stands 100 up, so 1100 in the handle.
        pelvok_test::ExpectBox(graphic, c.x, 5, 1100, 20, 15, 600);
        const CPO_QZ* second = Child(handle, TELSAN_SECOND_MAIN, TELSAN_SECOND_SUB);
        EXPECT_EQ(second != nullptr, c.second);
        if (second != nullptr) {
            pelvok_test::ExpectBox(second, c.x2, 5, 1100, 20, 15, 600);
            // The table names a middle graphic, so the second is drawn as the left one.
            EXPECT_EQ(second->F_GS("PELVOK_GRAFIKNAME_S", "", 0, true), "S1_L");
        }
        ASSERT_NE(Surcharge(handle), nullptr);
        // The surcharge count follows the second handle, so the STB2 middle case bills 2.
        EXPECT_EQ(Surcharge(handle)->GetLongTemp(val::TMP_COUNT, 0), c.second ? 2 : 1);
        RunTwiceSame(handle);
    }
}

// The lowest price group mark is set as soon as the handle is built, before any run. The front
// colour key and a pick box appear only after Run.
TEST_F(SlidingHandleTest, ConstructorMarksThePriceGroupPartAndRunOffersTheFrontColour) {
    CPO_QZ* handle = Handle(Door("STB2"), "GS_L");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->IfIsKey(mark::LOWEST_PRICE_GROUP_FRONT));
    Run(handle);
    EXPECT_TRUE(handle->IfIsKey(FRONT_COLOUR));
    bool pickBox = false;
    // Looks for the pick box with key 1 that spans the door's 800 width, 20 deep, starting 40 in
    // front.
    for (const QzPickBox& b : handle->GetPickBoxes())
        if (b.key == 1 && b.y == -40 && b.dy == 20 && b.dx == 800) pickBox = true;
    EXPECT_TRUE(pickBox);
}

// S1 has rows for the Schiebetuer suffix, the extra depth 25 and a graphic. S2 has only a width,
// so it gets an empty suffix, no hinge or texture feature and no graphic.
TEST_F(SlidingHandleTest, SuffixExtraDepthAndTextureReachTheFeaturesAndTheOwnAssembly) {
    struct Case {
        const char* model;
        const char* suffix;
        bool hingeFeature;
        double extraDepth;
        bool graphic;
    };
    const Case cases[] = {{"S1", "_AUF", true, 25, true}, {"S2", "", false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        pelvok_test::ResetHost();
        CPO_QZ* handle = Handle(Door("STB2", c.model), "GS_R");
        ASSERT_NE(handle, nullptr);
        // What an earlier run wrote must not survive a handle without it.
        handle->F_SS("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S", "_OLD");
        handle->F_SS("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S", "_OLD");
        Run(handle);
        EXPECT_TRUE(handle->FeatureExists("PELVOK_GRAFIK_ZUSATZ_FRONT_S"));
        // The suffix feature always exists, even empty for S2, while the hinge and texture
        // features are removed when no value applies.
        EXPECT_EQ(handle->F_GS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "-", 0, true), c.suffix);
        EXPECT_EQ(handle->FeatureExists("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S"), c.hingeFeature);
        if (c.hingeFeature) {
            EXPECT_EQ(handle->F_GS("PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S", "", 0, true), "_R");
        }
        EXPECT_EQ(handle->FeatureExists("PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S"), c.graphic);
        // No row for the graphic: the sliding-door handle draws none.
        EXPECT_EQ(IsAssembly(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)), c.graphic);
        const CPO_QZ* own = Child(handle, OWN_MAIN, OWN_SUB);
        ASSERT_TRUE(IsAssembly(own));
        EXPECT_EQ(own->GetStringLocal(val::ASSEMBLY_NAME, ""), "Griffleiste");
        // The extra depth is added in front of the door: y moves to -25 and the depth grows to 45.
        // The width and height stay the door's 800 and 2000.
        pelvok_test::ExpectBox(own, 0, -c.extraDepth, 0, 800, 20 + c.extraDepth, 2000);
    }
}

// The handle colour changes per case, and the door's FRONT_SURCHARGE_GUID must reach the surcharge
// either way. The billed height is S1's DIMZ_D 600.
TEST_F(SlidingHandleTest, SurchargeByColourFamilyWithoutTheDoorHandleColourKey) {
    struct Case {
        const char* handleColour;
        const char* article;
    };
    // Alu is of the family Metall, for which the colour decides the article.
    const Case cases[] = {{"Weiss", "GS-1"}, {"Alu", "GS-METALL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handleColour);
        pelvok_test::ResetHost();
        ScriptedPiece* door = Door("STB2");
        door->AddString(HANDLE_COLOUR, c.handleColour, true);
        door->F_SS("PELVOK_FRONTAUFPREISGUID", "{FRONT}");
        CPO_QZ* handle = Handle(door, "GS_L");
        Run(handle);
        const CPO_QZ* s = Surcharge(handle);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), c.article);
        EXPECT_EQ(s->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), "{FRONT}");
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 600);
        // Only GS-1 asks finishes on the order, so the key checks apply to that article alone.
        if (std::string(c.article) == "GS-1") {
            // The article's finish bits give 508, 512 and 524; the door handle colour 512 goes.
            EXPECT_TRUE(s->IfIsKey(FRONT_COLOUR));
            EXPECT_TRUE(s->IfIsKey(SLIDING_COLOUR));
            EXPECT_FALSE(s->IfIsKey(HANDLE_COLOUR));
        }
    }
}

// Eiche is of the family Furnier, which S1 marks with REDBOX_ERZEUGEN_L. The conflict is raised,
// yet the graphic and surcharge are still made.
TEST_F(SlidingHandleTest, HandleTheFrontFamilyForbidsIsReportedAndStillBuilt) {
    struct Case {
        const char* frontColour;
        bool conflict;
    };
    const Case cases[] = {{"Eiche", true}, {"Weiss", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontColour);
        pelvok_test::ResetHost();
        ScriptedPiece* door = Door("STB2");
        door->AddString(FRONT_COLOUR, c.frontColour, true);
        CPO_QZ* handle = Handle(door, "GS_L");
        Run(handle);
        EXPECT_EQ(HasConflict(handle, "GRIFF_BEI_DIESER_FRONTFARBE_NICHT_MOEGLICH"), c.conflict);
        EXPECT_TRUE(IsAssembly(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)));
        EXPECT_NE(Surcharge(handle), nullptr);
    }
}

// Cases vary the front colour, the view kind and PRINT_SUPPRESSED. Marks are drawn only for a
// veneer front in the front view with the flag 0.
TEST_F(SlidingHandleTest, PrintMarksVeneeredHandlesInTheFrontViewOnly) {
    struct Case {
        const char* name;
        const char* frontColour;
        long viewKind;
        long printFlag;
        bool lines;
    };
    const Case cases[] = {{"veneer", "Eiche", pelvok::FRONT_VIEW, 0, true},
                          {"lacquer", "Weiss", pelvok::FRONT_VIEW, 0, false},
                          {"other view", "Eiche", 51, 0, false},
                          {"print flag set", "Eiche", pelvok::FRONT_VIEW, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        ScriptedPiece* door = Door("STB2");
        door->AddString(FRONT_COLOUR, c.frontColour, true);
        CPO_QZ* handle = Handle(door, "GS_L");
        Run(handle);
        // The flag is set after Run and read by EvaluateData4Print, so no rerun is needed for it
        // to take effect.
        handle->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlag, true);
        // With an identity matrix the printed points stay in the handle's own coordinates, so they
        // can be compared directly with the handle's 800 x 2000 box.
        double m[4][4];
        CQzMath3D::Identity(m);
        CQzExportViewData view(c.viewKind);
        EXPECT_TRUE(handle->EvaluateData4Print(&view, m));
        const std::vector<QzGraphicEntry>& lines = view.GetGraphicObject()->Entries();
        ASSERT_EQ(lines.size(), c.lines ? 3u : 0u);
        if (!c.lines) continue;
        // Handle 800 x 2000: P2 = (800, 0, 0), P6 = (800, 0, 2000).
        const double from[3][2] = {{725, 1800}, {750, 1775}, {775, 1800}};
        const double to[3][2] = {{725, 1850}, {750, 1875}, {775, 1850}};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(lines[i].points.size(), 2u);
            EXPECT_DOUBLE_EQ(lines[i].points[0].x, from[i][0]);
            EXPECT_DOUBLE_EQ(lines[i].points[0].z, from[i][1]);
            EXPECT_DOUBLE_EQ(lines[i].points[1].x, to[i][0]);
            EXPECT_DOUBLE_EQ(lines[i].points[1].z, to[i][1]);
            EXPECT_EQ(lines[i].style, 7);
        }
    }
}

// ---------------------------------------------------------------------------
// TELSAN hinged-door handle

TEST_F(HandlesTest, TelsanDoorHandleSitsAwayFromTheHingeAtItsHeightAboveThePlate) {
    struct Case {
        const char* name;
        const char* assembly;
        const char* hingeFeature;  // "" = none
        double doorZ;
        double x, z;
        const char* graphicName;
    };
    // Table place 30, handle 20 wide on a door 500 wide (W + x - w/2 = 520,
    // w/2 - x = -20); plate 30, 900 above it.
    const Case cases[] = {
        {"label hinge right", "GT_Tuer_R", "", 30, -20, 930, "T1_R"},
        {"label hinge left", "GT_Tuer_L", "", 30, 520, 930, "T1_L"},
        {"feature beats label", "GT_Tuer_R", "_L", 30, 520, 930, "T1_L"},
        {"door standing exactly on the plate's limit", "GT_Tuer_R", "", 30.001, -20, 930, "T1_R"},
        {"upper door: lowered by its height above the plate", "GT_Tuer_R", "", 1030, -20, -70, "T1_R"},
    };
    // The default catalogue has no Sockelplatte row, so the plate is 30. A door at 30 or 30.001
    // keeps 30 + 900 = 930. A door at 1030 is lowered by 1030 - 30, giving -70.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        ScriptedPiece* door = AddScriptedPiece(1, "M1", 500, 20, 1000);
        door->SetPos(0, 0, c.doorZ);
        door->AddString(HANDLE_MODEL, "T1", true);
        door->AddString(val::COMPONENT_BG_NAME, "Griffmulde", true);
        CPO_QZ* handle = Handle(door, c.assembly);
        ASSERT_NE(handle, nullptr);
        // A PELVOK_ANSCHLAG_S feature written before Run takes precedence over the hinge the label
        // gives.
        if (*c.hingeFeature) handle->F_SS("PELVOK_ANSCHLAG_S", c.hingeFeature);
        Run(handle);
        EXPECT_EQ(handle->F_GS("PELVOK_GRAFIKNAME_S", "", 0, true), c.graphicName);
        const CPO_QZ* graphic = Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB);
        ASSERT_TRUE(IsAssembly(graphic));
        EXPECT_EQ(graphic->GetStringLocal(val::ASSEMBLY_NAME, ""), "Grafik_Griff");
        // The TELSAN door graphic sits at y 0, unlike the sliding handle's table depth, with T1's
        // 20 x 15 x 300.
        pelvok_test::ExpectBox(graphic, c.x, 0, c.z, 20, 15, 300);
        // The own assembly keeps the handle's box.
        const CPO_QZ* own = Child(handle, OWN_MAIN, OWN_SUB);
        ASSERT_TRUE(IsAssembly(own));
        pelvok_test::ExpectBox(own, 0, 0, 0, 500, 20, 1000);
        const CPO_QZ* s = Surcharge(handle);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "GT-1");
        EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, 0), 1);
        // The sliding-door handle colour is not asked on the order.
        EXPECT_TRUE(s->IfIsKey(FRONT_COLOUR));
        EXPECT_FALSE(s->IfIsKey(SLIDING_COLOUR));
        // Unlike the sliding-door handle, the TELSAN door handle gets no lowest price group mark.
        EXPECT_FALSE(handle->IfIsKey(mark::LOWEST_PRICE_GROUP_FRONT));
        RunTwiceSame(handle);
    }
}

// Adds a Sockelplatte row with a 50 high plate and reloads the catalogue over the one SetUp
// loaded. The door stands at 530, above the plate.
TEST_F(HandlesTest, TelsanDoorHandlePlateHeightComesFromTheTable) {
    Files f = Catalogue();
    f["ctp.csv"] += "pelvok;*;Sockelplatte;\"\";DIMZ_D;50\n";
    LoadCatalogue(f);
    ScriptedPiece* door = AddScriptedPiece(1, "M1", 500, 20, 1000);
    door->SetPos(0, 0, 530);
    door->AddString(HANDLE_MODEL, "T1", true);
    CPO_QZ* handle = Handle(door, "GT_Tuer_R");
    Run(handle);
    // 50 + 900, lowered by 530 - 50.
    EXPECT_DOUBLE_EQ(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)->GetPosZ(), 470);
}

// ---------------------------------------------------------------------------
// TELSAN drawer handle

TEST_F(HandlesTest, TelsanDrawerHandleIsCentredBelowTheTopWithItsSuffixAndDepth) {
    // The front type picks the graphic suffix: only Front_Mix has a row, _MIX for K1_SK. Each case
    // names the extra depth it expects.
    struct Case {
        const char* frontKind;
        const char* suffix;  // "" = feature deleted
        double extraDepth;
    };
    const Case cases[] = {{"Front_Mix", "_MIX", 12}, {"Front_Tuer", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontKind);
        pelvok_test::ResetHost();
        ScriptedPiece* drawer = AddScriptedPiece(1, "M1", 600, 20, 250);
        drawer->AddString(HANDLE_MODEL, "K1", true);
        drawer->AddString(FRONT_TYPE, c.frontKind, true);
        drawer->AddString(val::COMPONENT_BG_NAME, "Griff_SK", true);
        CPO_QZ* handle = Handle(drawer, "GK");
        ASSERT_NE(handle, nullptr);
        // A stale suffix is written before Run. Front_Tuer, which has no suffix row, must end with
        // the feature deleted.
        handle->F_SS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "_OLD");
        Run(handle);
        EXPECT_EQ(handle->F_GS("PELVOK_GRAFIKNAME_S", "", 0, true), "K1_SK");
        // The graphic name is K1_SK for either front type.
        EXPECT_EQ(handle->FeatureExists("PELVOK_GRAFIK_ZUSATZ_FRONT_S"), *c.suffix != '\0');
        if (*c.suffix) {
            EXPECT_EQ(handle->F_GS("PELVOK_GRAFIK_ZUSATZ_FRONT_S", "", 0, true), c.suffix);
        }
        // Centred across, its middle 40 below the top: 250 - 40 - 5.
        pelvok_test::ExpectBox(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB), 300, -12, 205, 160, 12, 10);
        // Front_Mix adds K1's ZusatzTiefe 12 in front of the drawer. Front_Tuer leaves the own
        // assembly at the drawer's 600 x 20 x 250.
        pelvok_test::ExpectBox(Child(handle, OWN_MAIN, OWN_SUB), 0, -c.extraDepth, 0, 600, 20 + c.extraDepth, 250);
        const CPO_QZ* s = Surcharge(handle);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "GK-1");
        EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 160);
        RunTwiceSame(handle);
    }
}

// Unbekannt has no table rows and no article. Both the TELSAN door and drawer handles must raise
// ARTIKELNICHTGEFUNDEN on the handle and still make their graphic and own assembly.
TEST_F(HandlesTest, UnknownHandleModelLeavesTheArticleConflictAndStillBuildsTheHandle) {
    // A handle whose front has no model finds no article: the conflict is on
    // the handle, and its graphic and assembly are still built.
    struct Case {
        const char* assembly;
    };
    const Case cases[] = {{"GT_Tuer_R"}, {"GK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assembly);
        pelvok_test::ResetHost();
        ScriptedPiece* front = AddScriptedPiece(1, "M1", 500, 20, 1000);
        front->AddString(HANDLE_MODEL, "Unbekannt", true);
        front->AddString(val::COMPONENT_BG_NAME, "Griffmulde", true);
        CPO_QZ* handle = Handle(front, c.assembly);
        Run(handle);
        EXPECT_TRUE(HasConflict(handle, pelvok::keys::ARTIKELNICHTGEFUNDEN));
        EXPECT_TRUE(IsAssembly(Child(handle, GRAPHIC_MAIN, GRAPHIC_SUB)));
        EXPECT_TRUE(IsAssembly(Child(handle, OWN_MAIN, OWN_SUB)));
    }
}

}  // namespace
