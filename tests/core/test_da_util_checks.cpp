// Checks, veneer drawing and shelving support of CDaUtil.
#include <cfloat>
#include <limits>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace opt = pelvok::opt;
namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace kind = pelvok::kind;

namespace {

using Files = std::map<std::string, std::string>;
// Header row of every ctp.csv written below. Each test appends rows with the same six columns, so
// a row reads manufacturer, model, entry, part, column name and value.
const std::string CTP = "manufacturer;model;entry;part;column;value\n";
// The finish key the veneer tests set on drawers and doors and pass to CDaUtil. It is
// FURNIERRICHTUNG plus 1000, used as it stands and not passed through GetAusfuehrungKey.
constexpr long VENEER = 1000 + pelvok::finish::FURNIERRICHTUNG;

// Puts a piece into the scene. With a null parent it is a top-level piece; otherwise it becomes
// parent's child at (main, sub). Sizes are set before the position, and the object is returned for
// further setup.
CPO_QZ* Place(long classId, double x, double y, double z, double w, double d, double h, CPO_QZ* parent = nullptr,
              long main = 0, long sub = 0) {
    QzHost& host = QzHost::Instance();
    CPO_QZ* obj = parent ? host.PlaceObject(parent, main, sub, classId, pelvok::names::MANUFACTURER)
                         : host.PlacePiece(classId, pelvok::names::MANUFACTURER);
    EXPECT_NE(obj, nullptr);
    obj->SetDim(w, d, h);
    obj->SetPos(x, y, z);
    return obj;
}

// A contact box with `id` over the whole of `owner`, as the scene gives it.
void Box(CPO_QZ* owner, long id) {
    QzContactBox b;
    b.id = id;
    // The box spans the owner's full size, so neighbour checks see the whole object.
    b.dx = owner->GetDimX(), b.dy = owner->GetDimY(), b.dz = owner->GetDimZ();
    // The checks read the box id as the neighbour's kind, and it may differ from the owner's
    // class. A case can therefore make a drawer look like a door, or a compartment look like
    // another part.
    QzHost::Instance().AddFixedBox(owner, b);
}

class DaUtilChecks : public DaUtilTest {};

}  // namespace

// --- what stands in front of an interior element ------------------------------------

TEST_F(DaUtilChecks, DrawerJustInFrontSwitchesTheElementOff) {
    struct Case {
        long boxId;
        double frontGap;  // from the element's face to the drawer's back
        bool expected;
    };
    // The shelf's front face is at y 0. The drawer is 20 deep and placed at y = -frontGap - 20, so
    // its back lies frontGap in front of the shelf. Drawer boxes of either class switch the shelf
    // off at gaps of 0, 15 and 19.9 but not at 25. A hinged-door box at 5 does not switch it off.
    const Case cases[] = {{cls::C_FI_SCHUBKASTEN, 15, true},
                          {cls::C_FI_SCHUBKASTEN_DREN, 0, true},
                          {cls::C_FI_SCHUBKASTEN, 19.9, true},
                          {cls::C_FI_SCHUBKASTEN, 25, false},
                          {cls::C_FI_DREHTUER, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxId << " at " << c.frontGap);
        // Each case starts from an empty scene, so pieces from earlier cases cannot become
        // neighbours.
        pelvok_test::ResetHost();
        CPO_QZ* shelf = Place(cls::C_FI_EINLEGEBODEN, 0, 0, 300, 600, 500, 20);
        CPO_QZ* drawer = Place(cls::C_FI_SCHUBKASTEN, 0, -c.frontGap - 20, 250, 600, 20, 200);
        Box(drawer, c.boxId);
        EXPECT_EQ(GetDaUtil()->CheckObBauteilAbgeschaltetWerdenMuss(shelf), c.expected);
    }
}

TEST_F(DaUtilChecks, GlassDoorInFrontSetsTheElementBack) {
    struct Case {
        const char* name;
        long boxId;
        double gap;
        long glassOnDoor, glassOnParent;
        double expected;
    };
    // A glass door 5 in front gives a setback of 10. The glass flag may sit on the door, or, when
    // the door has no value of its own (glassOnDoor -1), on its holder. A door without glass, one
    // 35 away, or a box that is not a door gives 0.
    const Case cases[] = {{"glass door", cls::C_FI_DREHTUER, 5, 1, 0, 10},
                          {"plain door", cls::C_FI_DREHTUER, 5, 0, 0, 0},
                          {"glass from above", cls::C_FI_DREHTUER, 5, -1, 1, 10},
                          {"too far", cls::C_FI_DREHTUER, 35, 1, 0, 0},
                          {"not a door", cls::C_FI_SCHUBKASTEN, 5, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* shelf = Place(cls::C_FI_EINLEGEBODEN, 0, 0, 300, 600, 500, 20);
        CPO_QZ* holder = Place(cls::C_RV_FRONTBEREICH, 0, 0, 0, 600, 20, 2000);
        // The holder only gets a value when it is nonzero, so in the other cases the door finds no
        // flag above it.
        if (c.glassOnParent) holder->AddLong(val::GLASS_FRONT, c.glassOnParent);
        CPO_QZ* door = Place(cls::C_FI_DREHTUER, 0, -c.gap - 20, 0, 600, 20, 2000, holder, 1, 0);
        // A negative glassOnDoor leaves the door without its own value, so only the holder's value
        // can apply.
        if (c.glassOnDoor >= 0) door->AddLong(val::GLASS_FRONT, c.glassOnDoor);
        Box(door, c.boxId);
        EXPECT_DOUBLE_EQ(GetDaUtil()->PruefungInneneinteilungObGlastuerVorMir(shelf), c.expected);
    }
}

TEST_F(DaUtilChecks, CompartmentInFrontShortensTheElement) {
    struct Case {
        const char* name;
        long element;
        long boxId;
        double compartmentFrom;  // y of the compartment's front face
        double expected;
    };
    // The element spans y 0 to 500; the compartment starts at compartmentFrom and is 560 deep.
    // With the front at -50 the compartment encloses the element, which is shortened by the 12.5
    // set below. With the front at 25 a shelf gets 0 while drawers of either class still get 12.5;
    // at 35 drawers get 0 too. A box id that is not a compartment gives 0, even though the
    // object's class is a compartment.
    const Case cases[] = {{"shelf inside", cls::C_FI_EINLEGEBODEN, cls::C_RV_FACHBEREICH, -50, 12.5},
                          {"DREN compartment", cls::C_FI_EINLEGEBODEN, cls::C_RV_FACHBEREICH_DREN, -50, 12.5},
                          {"shelf, 35 ahead", cls::C_FI_EINLEGEBODEN, cls::C_RV_FACHBEREICH, 25, 0},
                          {"drawer, 35 ahead", cls::C_FI_SCHUBKASTEN, cls::C_RV_FACHBEREICH, 25, 12.5},
                          {"DREN drawer, 35 ahead", cls::C_FI_SCHUBKASTEN_DREN, cls::C_RV_FACHBEREICH, 25, 12.5},
                          {"drawer, 45 ahead", cls::C_FI_SCHUBKASTEN, cls::C_RV_FACHBEREICH, 35, 0},
                          {"other part", cls::C_FI_EINLEGEBODEN, cls::C_RV_MITTELBODEN, -50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* element = Place(c.element, 0, 0, 300, 600, 500, 20);
        CPO_QZ* fach = Place(cls::C_RV_FACHBEREICH, 0, c.compartmentFrom, 0, 600, 560, 2000);
        // This is the shortening the function returns when it applies, so every expected 12.5
        // comes from here.
        fach->F_SD(feat::INNENBEREICH_KUERZUNG_D, 12.5);
        Box(fach, c.boxId);
        EXPECT_DOUBLE_EQ(GetDaUtil()->InnenbereichElementeKuerzen(element), c.expected);
    }
}

TEST_F(DaUtilChecks, SpacerBlocksAreLeftOutBesideTheSidesOfASlidingDoorWardrobe) {
    // The wardrobe is 2000 wide. The pull-outs are its children, so their x is in its frame, which
    // the rotation below makes differ from the world's.
    CPO_QZ* schrank = Place(cls::C_PO_SCHIEBETUERENSCHRANK, 500, 300, 0, 2000, 650, 2300);
    schrank->SetRotZ(90);  // the wardrobe's frame is not the world's
    CPO_QZ* other = Place(cls::C_PO_DREHTUERENSCHRANK, 0, 0, 0, 2000, 650, 2300);
    struct Case {
        double x;
        const char* front;
        const char* side;
        bool def;
        bool expected;
        CPO_QZ* wardrobe;
    };
    // Pull-outs are 900 wide. At x 50 the left end is 50 from the wardrobe's left end, and at x
    // 1050 the right end is 50 from its right end (1050 + 900 = 1950). With matching suffixes and
    // def true, no block is made beside a side: 50.0009 still counts as beside, 50.002 does not,
    // and 1049.99 is already away on the right. With mismatched suffixes, or a hinged-door
    // wardrobe, a block is made at 40. Every case with def false, the null wardrobe included,
    // expects false.
    const Case cases[] = {
        {40, "_L", "_L", true, false, schrank},      {50, "_L", "_L", true, false, schrank},
        {50.0009, "_L", "_L", true, false, schrank}, {50.002, "_L", "_L", true, true, schrank},
        {40, "_R", "_L", true, true, schrank},       {40, "_L", "_R", true, true, schrank},
        {1050, "_R", "_R", true, false, schrank},    {1049.99, "_R", "_R", true, true, schrank},
        {1050, "_R", "_R", false, false, schrank},   {500, "_L", "_L", false, false, schrank},
        {40, "_L", "_L", true, true, other},         {40, "_L", "_L", false, false, nullptr}};
    // There is no reset between cases. Each pull-out takes a new sub index, so it is added beside
    // the earlier ones and does not replace them.
    long sub = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << c.front << c.side);
        CPO_QZ* pullOut = Place(cls::C_FI_AUSZUGSTABLAR_TELSAN, c.x, 20, 400, 900, 500, 80, schrank, 7, sub++);
        EXPECT_EQ(GetDaUtil()->PruefungInneneinteilungAuszugKlotzGenerierung(pullOut, c.wardrobe, c.front, c.side,
                                                                             c.def),
                  c.expected);
    }
}

TEST_F(DaUtilChecks, FittingIsFilledWhenItsInsertsCoverItsFace) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        bool expected;
    };
    // Inserts are stacked from z 0 in a fitting 1000 high. Heights summing to 1000 fill it, and so
    // does a sum over 1000. A shortfall of 1e-6 still counts as filled, but one of 0.01 does not.
    // No inserts, or 400 alone, do not fill it.
    const Case cases[] = {{"empty", {}, false},
                          {"two inserts", {400, 600}, true},
                          {"one insert", {400}, false},
                          {"gap within tolerance", {400, 599.999999}, true},
                          {"gap of 0.01", {400, 599.99}, false},
                          {"overfilled", {400, 700}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        CPO_QZ* area = Place(cls::C_RV_FRONTBEREICH, 0, 0, 0, 600, 500, 1000);
        // The fitting is the front area's child at (1, 0) and gets the area's size, so the inserts
        // are measured against 1000.
        CPO_QZ* fitting = QzHost::Instance().PlaceObject(area, 1, 0, kind::FITTING, pelvok::names::GLOBAL);
        ASSERT_NE(fitting, nullptr);
        fitting->SetDim(600, 500, 1000);
        double z = 0;
        for (double h : c.heights) {
            ASSERT_NE(QzHost::Instance().InsertFittingElement(fitting, cls::C_FI_SCHUBKASTEN, 0, z, 600, h, "SK", ""),
                      nullptr);
            // Each insert starts where the previous one ends.
            z += h;
        }
        EXPECT_EQ(GetDaUtil()->IsFittingCompletelyFilled(fitting), c.expected);
    }
}

// --- veneer checks ------------------------------------------------------------------

TEST_F(DaUtilChecks, CrossVeneerFrontMayNotExceedItsMaximumHeight) {
    // The single row gives 1800 as the maximum height for entry DREHTUER and part FILK, the two
    // strings the call below passes.
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", CTP + "pelvok;*;DREHTUER;FILK;MAXIMAL_HOEHE_QUERFURNIER_D;1800\n"}});
    cat.Load();
    struct Case {
        double height;
        const char* part;
        bool conflict;
    };
    // Heights up to 1800.001 pass and 1800.002 is a conflict, so the limit allows about 0.001
    // over. Part DREN has no row, so even 2500 gives no conflict.
    const Case cases[] = {{2000, "FILK", true},    {1800.001, "FILK", false}, {1800.002, "FILK", true},
                          {1800, "FILK", false},   {1200, "FILK", false},     {2500, "DREN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.part);
        pelvok_test::ResetHost();
        CPO_QZ* door = Place(cls::C_RV_DREHTUER_FILK, 0, 0, 0, 500, 19, c.height);
        GetDaUtil()->FurnierVerlaufQuerMaximalHoehePruefen(door, "DREHTUER", c.part);
        EXPECT_EQ(HasConflict(door, keys::MAXIMALHOEHE_QUERFURNIER_UEBERSCHRITTEN), c.conflict);
    }
}

TEST_F(DaUtilChecks, AllDrawersOfAPieceShowOneVeneerDirection) {
    // "-" marks a drawer without the veneer finish; "" a drawer with the
    // finish but no direction chosen.
    struct Case {
        std::vector<std::string> values;
        bool conflict;
    };
    // A conflict arises when veneered drawers show two different directions, or when some have a
    // direction and another has none. When none of them has a direction there is no conflict.
    // Drawers marked "-" are left out of the comparison.
    const Case cases[] = {{{"Liegend", "Liegend", "Liegend"}, false},
                          {{"Liegend", "Aufrecht"}, true},
                          {{"", "Liegend", "Liegend"}, true},
                          {{"Liegend", "", "Liegend"}, true},
                          {{"Liegend", "Liegend", ""}, true},
                          {{"", ""}, false},
                          {{"Liegend", "-", "Liegend"}, false},
                          {{"-", "Aufrecht"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " drawers, first '" << c.values.front() << "'");
        pelvok_test::ResetHost();
        CPO_QZ* korpus = Place(cls::C_PO_KORPUS_FILK, 0, 0, 0, 800, 500, 700);
        // The drawers sit in a compartment: the search goes down the tree.
        CPO_QZ* fach = Place(cls::C_RV_FACHBEREICH, 0, 0, 0, 800, 500, 700, korpus, 3, 0);
        long sub = 0;
        for (const std::string& v : c.values) {
            CPO_QZ* drawer = Place(cls::C_FI_SCHUBKASTEN, 0, 0, 0, 800, 500, 150, fach, 1, sub++);
            // Each drawer carries its class id as a key, matching the class passed to the check
            // below.
            drawer->AddKey(cls::C_FI_SCHUBKASTEN);
            // A "-" drawer gets neither the finish key nor a value.
            if (v == "-") continue;
            drawer->AddKey(VENEER);
            drawer->AddString(VENEER, v);
        }
        GetDaUtil()->PruefungSchubladenFurnierrichtungGleichheitAnPo(korpus, cls::C_FI_SCHUBKASTEN, VENEER);
        EXPECT_EQ(HasConflict(korpus, keys::FURNIERVERLAUF_AN_PO_MUSS_AN_ALLEN_SCHUBKAESTEN_GLEICH_SEIN), c.conflict);
    }
}

TEST_F(DaUtilChecks, DrawersInheritingTheVeneerFromThePieceAgree) {
    CPO_QZ* korpus = Place(cls::C_PO_KORPUS_DREN, 0, 0, 0, 800, 500, 700);
    // The direction is set only on the piece; the drawers get the key but no value of their own.
    korpus->AddString(VENEER, "Furnierrichtung_Aufrecht");
    for (long i = 0; i < 3; ++i) {
        CPO_QZ* drawer = Place(cls::C_FI_SCHUBKASTEN_DREN, 0, 0, 0, 800, 500, 150, korpus, 1, i);
        drawer->AddKey(cls::C_FI_SCHUBKASTEN_DREN);
        drawer->AddKey(VENEER);
    }
    GetDaUtil()->PruefungSchubladenFurnierrichtungGleichheitAnPo(korpus, cls::C_FI_SCHUBKASTEN_DREN, VENEER);
    // All three take the piece's direction, so they agree and no entry is written.
    EXPECT_TRUE(korpus->RedBoxGetEntries().empty());
    // The second drawer (sub 1) now differs from the two that still take the piece's value, so
    // exactly one conflict entry follows.
    korpus->GetChildAt(1, 1)->AddString(VENEER, "Furnierrichtung_Liegend");
    GetDaUtil()->PruefungSchubladenFurnierrichtungGleichheitAnPo(korpus, cls::C_FI_SCHUBKASTEN_DREN, VENEER);
    EXPECT_EQ(korpus->RedBoxGetEntries(),
              std::vector<std::string>{keys::FURNIERVERLAUF_AN_PO_MUSS_AN_ALLEN_SCHUBKAESTEN_GLEICH_SEIN});
}

TEST_F(DaUtilChecks, VeneerSymbolDrawsThreeStrokesInTheTopRightCorner) {
    // Registers line style CONTINUOUS01 with handle 7, which every drawn entry below is expected
    // to carry.
    pelvok_test::TempCatalogue cat(Files{{"line_styles.csv", "name;handle\nCONTINUOUS01;7\n"}});
    cat.Load();
    using P = CQzPoint3D;
    struct Case {
        const char* direction;
        std::vector<std::pair<P, P>> lines;
    };
    // The door is 600 wide and 800 high. Each symbol fits the box x 480 to 580, z 682 to 782, so
    // its upper right corner lies 20 in from the door's right edge and 18 below its top. Lying
    // gives three horizontal strokes 25 apart, the middle one 100 long and the outer ones 50 long;
    // upright gives the same strokes turned vertical. Any other direction, or none, draws nothing.
    const Case cases[] = {
        {"Furnierrichtung_Liegend",
         {{P(505, 0, 782), P(555, 0, 782)}, {P(480, 0, 757), P(580, 0, 757)}, {P(505, 0, 732), P(555, 0, 732)}}},
        {"Furnierrichtung_Aufrecht",
         {{P(530, 0, 707), P(530, 0, 757)}, {P(555, 0, 682), P(555, 0, 782)}, {P(580, 0, 707), P(580, 0, 757)}}},
        {"Furnierrichtung_Diagonal", {}},
        {"", {}}};
    // The translation (10, 20, 30) is not applied to the points, which stay in door coordinates.
    // It travels on each entry as that entry's matrix.
    double m[4][4];
    CQzMath3D::Translation(10, 20, 30, m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        pelvok_test::ResetHost();
        CPO_QZ* door = Place(cls::C_RV_DREHTUER_FILK, 0, 0, 0, 600, 19, 800);
        door->AddKey(VENEER);
        door->AddString(VENEER, c.direction);
        CQzExportViewData view(50);
        GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(door, &view, VENEER, m, 5, 7);
        const auto& entries = view.GetGraphicObject()->Entries();
        // An assertion, so a wrong count ends the case before the index loop reads past the
        // expected lines.
        ASSERT_EQ(entries.size(), c.lines.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].kind, "line");
            ASSERT_EQ(entries[i].points.size(), 2u);
            EXPECT_EQ(entries[i].points[0], c.lines[i].first) << i;
            EXPECT_EQ(entries[i].points[1], c.lines[i].second) << i;
            EXPECT_EQ(entries[i].style, 7);
            EXPECT_EQ(entries[i].numbers, (std::vector<double>{-11.0, -1.0}));
            // Indices 3 and 11 of the flattened matrix hold the x and z of the translation given
            // above.
            EXPECT_DOUBLE_EQ(entries[i].matrix[3], 10);
            EXPECT_DOUBLE_EQ(entries[i].matrix[11], 30);
        }
    }
}

TEST_F(DaUtilChecks, VeneerSymbolNeedsTheVeneerKeyButTakesAnInheritedDirection) {
    CPO_QZ* holder = Place(cls::C_PO_KORPUS_FILK, 0, 0, 0, 600, 500, 800);
    holder->AddString(VENEER, "Furnierrichtung_Liegend");
    CPO_QZ* door = Place(cls::C_RV_DREHTUER_FILK, 0, 0, 0, 600, 19, 800, holder, 1, 0);
    double m[4][4];
    CQzMath3D::Identity(m);
    CQzExportViewData view(50);
    // The holder has a direction but the door lacks the finish key, so nothing is drawn.
    GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(door, &view, VENEER, m, 0, 0);
    EXPECT_TRUE(view.GetGraphicObject()->Entries().empty());
    door->AddKey(VENEER);
    // With the key, the door takes the holder's direction and draws three strokes. The view is
    // reused, but the first call added no entries.
    GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(door, &view, VENEER, m, 0, 0);
    EXPECT_EQ(view.GetGraphicObject()->Entries().size(), 3u);
}

// --- support of a shelf board ----------------------------------------------------------

namespace {

// The classes that may stand under a shelf board; FindNeighbours hands them to the host as its
// filter.
const std::vector<long> BELOW_CLASSES = {cls::C_PO_VAZ_REGALSEITE,           cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE,
                                         cls::C_PO_VAZ_REGALFRONT_DREHTUER,   cls::C_PO_VAZ_REGALFRONT_KLAPPE,
                                         cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, cls::C_PO_VAZ_REGAL_RUECKWAND,
                                         cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, cls::C_PO_VAZ_REGALBODEN};

// Fills the board's table of neighbours below through the host's check.
void FindNeighbours(CPO_QZ* board) {
    // The list is copied so the shared constant stays as it is, and a 0 is appended to the copy.
    std::vector<long> ids = BELOW_CLASSES;
    ids.push_back(0);
    GetBasicTools()->TouchInfoSetFilterList(board, ids);
    bool intrudes = false;
    // These tests do not use the intrudes result; the table written here is what the support and
    // compartment checks read.
    GetBasicTools()->CheckNeighboursAndWriteToTable(board, false, intrudes);
}

// A shelving part standing under the board (board at x = 100, bottom at 400).
CPO_QZ* Below(long classId, double x, double w) { return Place(classId, 100 + x, 0, 0, w, 400, 400); }

struct Under {
    long classId;
    // x is measured from the board's left end. Below adds the board's 100 and makes each part 400
    // high, so the part's top meets the board's underside at 400.
    double x, w;
    std::string backWall;  // finish 533 of a hinged-door front
};

}  // namespace

TEST_F(DaUtilChecks, ShelfBoardNeedsSupportUnderSpansWiderThanItsMaximum) {
    // Both rows give model M1 a maximum free width of 900 for their entries; model M2 has no row.
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", CTP + "pelvok;M1;22000040;\"\";MAXIMALE_BODENBREITE_OHNE_UNTERBAU_D;900\n"
                                "pelvok;M1;22000050;\"\";MAXIMALE_BODENBREITE_OHNE_UNTERBAU_D;900\n"}});
    cat.Load();
    // Two 19-wide sides at the ends of the 1600-wide board leave an inner span of 1581 - 19 =
    // 1562.
    const Under left{cls::C_PO_VAZ_REGALSEITE, 0, 19, ""};
    const Under right{cls::C_PO_VAZ_REGALSEITE, 1581, 19, ""};
    struct Case {
        const char* name;
        long board;
        std::string model;
        std::vector<Under> parts;
        const std::string* conflict;  // null: none
    };
    const std::string& plain = keys::REGAL_BODEN_BENOETIGT_UNTERBAU;
    const std::string& slim = keys::REGAL_BODEN_SLIM_BENOETIGT_UNTERBAU;
    const long B = cls::C_PO_VAZ_REGALBODEN;
    // A middle side at 781 cuts the span into 762 and 781, both within 900. Between the outer
    // sides alone, the 1562 span needs support. A back panel, flap, drawer front or slim set
    // covering 19 to 1581 gives it, and a hinged-door front gives it only when its front type has
    // a back wall. A back panel from 40 to 1540 does not cover the span. Without a row, a full
    // back panel still counts, while nothing below gives the plain conflict. A slim board reports
    // its own key.
    const Case cases[] = {
        {"three sides", B, "M1", {left, {cls::C_PO_VAZ_REGALSEITE, 781, 19, ""}, right}, nullptr},
        {"slim middle side", B, "M1", {left, {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, 781, 8, ""}, right}, nullptr},
        {"two sides", B, "M1", {left, right}, &plain},
        {"slim board, two sides", cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, "M1", {left, right}, &slim},
        {"back panel at the span", B, "M1", {left, right, {cls::C_PO_VAZ_REGAL_RUECKWAND, 19, 1562, ""}}, nullptr},
        {"flap front", B, "M1", {left, right, {cls::C_PO_VAZ_REGALFRONT_KLAPPE, 19, 1562, ""}}, nullptr},
        {"drawer front", B, "M1", {left, right, {cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, 19, 1562, ""}}, nullptr},
        {"slim set", B, "M1", {left, right, {cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, 19, 1562, ""}}, nullptr},
        {"door with back wall", B, "M1",
         {left, right, {cls::C_PO_VAZ_REGALFRONT_DREHTUER, 19, 1562, "Front_mit_Rueckwand"}}, nullptr},
        {"door with rear back wall", B, "M1",
         {left, right, {cls::C_PO_VAZ_REGALFRONT_DREHTUER, 19, 1562, "Front_hinten_mit_Rueckwand"}}, nullptr},
        {"door without back wall", B, "M1",
         {left, right, {cls::C_PO_VAZ_REGALFRONT_DREHTUER, 19, 1562, "Front_ohne_Rueckwand"}}, &plain},
        {"back panel elsewhere", B, "M1", {left, right, {cls::C_PO_VAZ_REGAL_RUECKWAND, 40, 1500, ""}}, &plain},
        {"no table row, nothing below", B, "M2", {}, &plain},
        {"no table row, back panel", B, "M2", {{cls::C_PO_VAZ_REGAL_RUECKWAND, 0, 1600, ""}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        // The board is at x 100 with its bottom at 400, where every Below part ends.
        CPO_QZ* board = Place(c.board, 100, 0, 400, 1600, 400, 19);
        board->AddString(val::MODEL, c.model);
        for (const Under& u : c.parts) {
            CPO_QZ* part = Below(u.classId, u.x, u.w);
            // Only hinged-door fronts get a front type here.
            if (!u.backWall.empty()) part->AddString(pelvok::finish::VAZ_FRONTTYP, u.backWall);
        }
        FindNeighbours(board);
        GetDaUtil()->PruefungBodenDurchbiegung(board);
        // The whole list is compared, so the check must add exactly one entry.
        if (c.conflict) {
            EXPECT_EQ(board->RedBoxGetEntries(), std::vector<std::string>{*c.conflict});
        } else {
            EXPECT_TRUE(board->RedBoxGetEntries().empty());
        }
    }
}

TEST_F(DaUtilChecks, ShelfBoardSkipsNeighboursThatAreGone) {
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", CTP + "pelvok;*;22000040;\"\";MAXIMALE_BODENBREITE_OHNE_UNTERBAU_D;900\n"}});
    cat.Load();
    CPO_QZ* board = Place(cls::C_PO_VAZ_REGALBODEN, 100, 0, 400, 1600, 400, 19);
    Below(cls::C_PO_VAZ_REGALSEITE, 0, 19);
    CPO_QZ* middle = Below(cls::C_PO_VAZ_REGALSEITE, 781, 19);
    Below(cls::C_PO_VAZ_REGALSEITE, 1581, 19);
    FindNeighbours(board);
    // The table written before still holds the middle side. The check must skip it and sees only
    // the two outer sides, so the 1562 span needs support.
    QzHost::Instance().DeleteObject(middle);  // the table still names it
    GetDaUtil()->PruefungBodenDurchbiegung(board);
    EXPECT_TRUE(HasConflict(board, keys::REGAL_BODEN_BENOETIGT_UNTERBAU));
}

// --- open compartments under a raised board ------------------------------------------------

namespace {

// A raised board 1000 above the floor, resting on shelf sides; its run finds
// its neighbours below and builds the open compartments.
ScriptedPiece* RaisedBoard(double width) {
    // The board is 400 deep and 19 thick, placed at main index 1 with model M1.
    ScriptedPiece* board = AddScriptedPiece(1, "M1", width, 400, 19);
    board->SetClassId(cls::C_PO_VAZ_REGALBODEN);
    board->SetPos(100, 0, 1000);
    // The body runs on every RunObject, so each run repeats the neighbour search and rebuilds the
    // compartments from the current scene.
    board->body = [](CPO_QZ& self) {
        FindNeighbours(&self);
        GetDaUtil()->VazErzeugeFittingbereicheAufFreiflaechen(&self);
    };
    return board;
}

// A 19-wide side from z 600 to 1000, under the raised board, at x from the board's left end.
CPO_QZ* SideUnder(double x) { return Place(cls::C_PO_VAZ_REGALSEITE, 100 + x, 0, 600, 19, 400, 400); }

// A lower board whose top lies `below` under the raised board.
CPO_QZ* LowerBoard(double below) {
    // z = 1000 - below - 19 puts the top at 1000 - below; below 400 gives z 581 and a top at 600.
    // At 2000 wide, it is wider than any raised board used here.
    CPO_QZ* lower = Place(cls::C_PO_VAZ_REGALBODEN, 100, 0, 1000 - below - 19, 2000, 400, 19);
    // The box id makes this board a hit for the downward search.
    Box(lower, cls::C_PO_VAZ_REGALBODEN);
    return lower;
}

std::vector<CPO_QZ*> OpenCompartments(CPO_QZ* board) {
    std::vector<CPO_QZ*> out;
    for (CPO_QZ* c : board->GetChildren())
        if (c->GetStringLocal(val::ASSEMBLY_NAME, "") == "TablarBereich_Offen") out.push_back(c);
    return out;
}

}  // namespace

TEST_F(DaUtilChecks, OpenCompartmentsOnlyForFreeWidthsOfTheGrid) {
    struct Case {
        double gap;
        bool created;
    };
    // Free widths 225, 350, 475 and 600, which step by 125, get a compartment; 100, 300 and 500 do
    // not.
    const Case cases[] = {{225, true}, {350, true}, {600, true}, {475, true}, {300, false}, {500, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        pelvok_test::ResetHost();
        // Two 19-wide sides plus the gap, so the free width between their inner faces is exactly
        // gap.
        ScriptedPiece* board = RaisedBoard(19 + c.gap + 19);
        SideUnder(0);
        SideUnder(19 + c.gap);
        LowerBoard(400);
        const std::string first = RunAndSnapshot(board);
        const auto open = OpenCompartments(board);
        ASSERT_EQ(open.size(), c.created ? 1u : 0u);
        if (!c.created) continue;
        // The compartment sits at this fixed index pair, so a later run finds it again.
        CPO_QZ* area = board->GetChildAt(875454 + 2, 5515 + 2);
        ASSERT_EQ(area, open.front());
        EXPECT_EQ(area->GetClassId(), kind::ASSEMBLY);
        // The compartment starts at x 19, right of the left side, and at z -400 from the board,
        // which reaches down to the lower board's top at 600. It is as wide as the gap and 400
        // deep and high.
        EXPECT_NEAR(area->GetPosX(), 19, 1e-9);
        EXPECT_NEAR(area->GetPosZ(), -400, 1e-9);
        EXPECT_NEAR(area->GetDimX(), c.gap, 1e-9);
        EXPECT_NEAR(area->GetDimY(), 400, 1e-9);
        EXPECT_NEAR(area->GetDimZ(), 400, 1e-9);
        // A second run must build the same tree, so no second compartment is added.
        EXPECT_EQ(RunAndSnapshot(board), first);
    }
}

TEST_F(DaUtilChecks, OpenCompartmentsReachDownOnlyToARealHit) {
    struct Case {
        const char* name;
        double below;  // < 0: nothing below
        bool created;
    };
    // Drops of 125 and 400 get a compartment whose height is the distance down. At 100 it is too
    // low, and with nothing below none is built.
    const Case cases[] = {{"nothing below", -1, false},
                          {"floor part 400 below", 400, true},
                          {"exactly 125 below", 125, true},
                          {"only 100 below", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        ScriptedPiece* board = RaisedBoard(19 + 350 + 19);
        SideUnder(0);
        // 369 = 19 + 350, leaving a free width of 350, which the previous test accepts.
        SideUnder(369);
        if (c.below >= 0) LowerBoard(c.below);
        QzHost::Instance().RunObject(board);
        ASSERT_EQ(OpenCompartments(board).size(), c.created ? 1u : 0u);
        if (c.created) {
            EXPECT_NEAR(OpenCompartments(board).front()->GetDimZ(), c.below, 1e-9);
        }
    }
}

TEST_F(DaUtilChecks, OpenCompartmentGoesWhenWhatHeldItGoes) {
    // Width 632 with sides at 0, 244 and 613 leaves free widths of 225 and 350, both accepted, so
    // two compartments are built at consecutive index pairs.
    ScriptedPiece* board = RaisedBoard(19 + 225 + 19 + 350 + 19);
    SideUnder(0);
    SideUnder(244);
    CPO_QZ* third = SideUnder(613);
    CPO_QZ* lower = LowerBoard(400);
    QzHost::Instance().RunObject(board);
    ASSERT_EQ(OpenCompartments(board).size(), 2u);
    EXPECT_NE(board->GetChildAt(875454 + 2, 5515 + 2), nullptr);
    EXPECT_NE(board->GetChildAt(875454 + 4, 5515 + 4), nullptr);

    // Without the last side the free width is 369: no grid width.
    QzHost::Instance().DeleteObject(third);
    // The rerun repeats the search without the deleted side. The compartment of the span that is
    // gone must disappear while the left one stays.
    QzHost::Instance().RunObject(board);
    ASSERT_EQ(OpenCompartments(board).size(), 1u);
    EXPECT_NE(board->GetChildAt(875454 + 2, 5515 + 2), nullptr);

    // With the lower board gone the downward search finds nothing, so every compartment goes.
    QzHost::Instance().DeleteObject(lower);
    QzHost::Instance().RunObject(board);
    EXPECT_TRUE(OpenCompartments(board).empty());
}

TEST_F(DaUtilChecks, OpenCompartmentsSkipGapsNoWholeNumberCounts) {
    // Sizes and positions at the edge of the doubles, and sums of them that
    // overflow: such a gap fits no grid width, and the ordinary gap beside it
    // still gets its compartment.
    constexpr double MAX = DBL_MAX;
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double boardWidth;
        double partX, partWidth;  // a part below, from the board's left end (none when 0 wide)
        std::vector<double> open;  // widths of the compartments built
    };
    const Case cases[] = {
        {"board as wide as the largest double", MAX, 0, 0, {}},
        {"board of infinite width", INF, 0, 0, {}},
        {"part below reaching the largest double", 600, 0, MAX, {}},
        {"part whose end overflows", 600, MAX, MAX, {600}},
        {"part from the lowest double", 600, -MAX, MAX, {600}},
        {"part at infinity: a gap of NaN", 600, INF, 19, {600}},
        {"ordinary gap for comparison", 600, 700, 19, {600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        CPO_QZ* board = Place(cls::C_PO_VAZ_REGALBODEN, 100, 0, 1000, c.boardWidth, 400, 19);
        LowerBoard(400);
        // The table of neighbours below is built by hand here, one GUID per row, in place of
        // FindNeighbours, so the extreme positions reach the builder directly.
        CJxStringDataTable* below = board->GetTableContainer()->CreateTable(keys::NACHBARN_UNTEN);
        // A width of 0 means no part, and then the whole board width is free.
        if (c.partWidth != 0) {
            CPO_QZ* part = Place(cls::C_PO_VAZ_REGALSEITE, 100 + c.partX, 0, 600, c.partWidth, 400, 400);
            below->AddRow({part->GetGUID()});
        }
        GetDaUtil()->VazErzeugeFittingbereicheAufFreiflaechen(board);
        std::vector<double> widths;
        for (CPO_QZ* area : OpenCompartments(board)) widths.push_back(area->GetDimX());
        // A part running from the board's left end to the largest double covers the whole board.
        // Parts that overflow, end before the board, or start beyond it leave the 600 board free.
        EXPECT_EQ(widths, c.open);
    }
}

// --- shelving finish keys and continuous parts -----------------------------------------------

TEST_F(DaUtilChecks, FrontFinishKeysFollowTheFamily) {
    const long k528 = pelvok::finish::VAZ_FARBE, k530 = pelvok::finish::VAZ_HOCHGLANZ,
               k531 = pelvok::finish::VAZ_FURNIER;  // no model number: the finish is the index
    struct Case {
        const char* family;
        bool has528, has530, has531;
    };
    // Matt lacquer keeps only 528, high gloss keeps 528 and 530, and veneer keeps 528 and 531. Any
    // other family, or none, withdraws all three.
    const Case cases[] = {{"Lack_matt", true, false, false},
                          {"Lack_hochglanz", true, true, false},
                          {"Furnier", true, false, true},
                          {"Metallic", false, false, false},
                          {"", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        pelvok_test::ResetHost();
        CPO_QZ* front = Place(cls::C_PO_VAZ_REGALFRONT_KLAPPE, 0, 0, 0, 600, 19, 400);
        // All three start as keys with a value, so the test sees which ones the call removes.
        for (long k : {k528, k530, k531}) {
            front->AddKey(k);
            front->AddString(k, "alt");
        }
        GetDaUtil()->VazFrontenGenlineRueckwandKeysFuerLokaleUebertragungAdden(front, c.family);
        const std::pair<long, bool> expected[] = {{k528, c.has528}, {k530, c.has530}, {k531, c.has531}};
        for (auto [k, on] : expected) {
            EXPECT_EQ(front->IfIsKey(k), on) << k;
            // A withdrawn key takes its value along; a kept one keeps it.
            EXPECT_EQ(front->ExistsStringLocal(k), on) << k;
        }
    }
}

TEST_F(DaUtilChecks, OptionalContinuousPartGivesItsThicknessOnlyWhenSwitchedOn) {
    CPO_QZ* shelf = Place(cls::C_PO_VAZ_REGALBODEN, 0, 0, 0, 800, 400, 19);
    CPO_QZ* side = Place(cls::C_PO_VAZ_REGALSEITE, 0, 0, 0, 19, 400, 800, shelf, 2, 0);
    const long key = opt::BOARD_THROUGH_LEFT;
    // With nothing set, the part is off and gives 0. The call also registers the key on the side
    // and one pick box covering the whole object.
    EXPECT_DOUBLE_EQ(GetDaUtil()->VazOptionalDurchgehendesBauteil(side, key, 19), 0);
    EXPECT_TRUE(side->IfIsKey(key));
    ASSERT_EQ(side->GetPickBoxes().size(), 1u);
    EXPECT_EQ(side->GetPickBoxes()[0].key, key);
    EXPECT_TRUE(side->GetPickBoxes()[0].wholeObject);
    // Only value 1 switches the part on and returns the thickness passed; 0 and 2 give 0.
    for (auto [value, expected] : {std::pair{1L, 19.0}, {0L, 0.0}, {2L, 0.0}}) {
        side->AddLong(key, value);
        EXPECT_DOUBLE_EQ(GetDaUtil()->VazOptionalDurchgehendesBauteil(side, key, 19), expected) << value;
    }
    side->DelLong(key);
    shelf->AddLong(key, 1);  // switched on above: inherited
    // With the side's own value removed, it takes the shelf's 1 and returns the thickness passed
    // now, 25.
    EXPECT_DOUBLE_EQ(GetDaUtil()->VazOptionalDurchgehendesBauteil(side, key, 25), 25);
    // Repeated calls still leave one pick box, so the box is not added twice.
    EXPECT_EQ(side->GetPickBoxes().size(), 1u);
}
