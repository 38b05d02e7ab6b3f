// The initialisation module and the host side it relies on: callback list,
// accessory entries, planned programmes and the range-in list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/module_numbers.h"
#include "host_internal.h"
#include "init/pelvok_init.h"
#include "test_support.h"

namespace {

// Key whose presence marks a back panel for the shelf-group check; tests add it with AddKey to a
// piece, to the component above a surcharge, or to a parentless surcharge.
constexpr long kBackPanelKey = 22003497;
// Tag carried by every accessory entry the callback makes; Describe puts it in the third field.
const std::string kTag = "pelvok_init_function_call";

// Minimal module objects: a placeable piece and a component below it.
class TestPiece : public CPO_MASTERPO {};
class TestPart : public CPO_RV {};

// Object factory handed to RegisterManufacturerModule: a C_GL_RUECKWAND id yields a TestPart, and
// any other id yields a TestPiece. The two string arguments are ignored, and the result 1 is
// returned on every path.
long CreateTestObject(CPO_QZ** out, const char*, long id, const char*) {
    CPO_QZ* obj = id == pelvok::cls::C_GL_RUECKWAND ? static_cast<CPO_QZ*>(new TestPart())
                                                    : static_cast<CPO_QZ*>(new TestPiece());
    // Stamps the requested id, so GetClassId reports it whichever of the two types was built.
    obj->SetClassId(id);
    *out = obj;
    return 1;
}
// Counterpart of CreateTestObject; deletes what that factory allocated with new.
void DeleteTestObject(CPO_QZ* obj) { delete obj; }

// The module's "registered" flag lives as long as the process; remember
// whether any test has run the initialisation already. Every call below goes
// through these two helpers.
bool g_initialisedBefore = false;
// Only a non-null controller sets the flag; the null hand-over test expects no initialisation to
// happen in that case.
void HandOver(CQzMc* controller) {
    if (controller) g_initialisedBefore = true;
    SetQzMcPointer(controller);
}
// Sets the flag before initialising, because running the initialisation is what can register the
// callback.
void Initialise() {
    g_initialisedBefore = true;
    InitManufacturerModule();
}

// Counts matches with std::count rather than testing membership, so a duplicate registration would
// show as 2.
long CountRegistrations(QzCallback fn) {
    const auto& fns = CQzFunctionCallController::GetQzFunctionCallPointer()->Functions();
    return static_cast<long>(std::count(fns.begin(), fns.end(), fn));
}

// Model numbers 1000, 2000 and 3000 for M1 to M3. Only M1 and M2 are marked for the back-panel
// group check; M3 carries 0, so its groups never get an entry.
const std::string kProgInfo =
    "manufacturer;model;key;value\n"
    "pelvok;M1;DA_MODELL_NR_L;1000\n"
    "pelvok;M2;DA_MODELL_NR_L;2000\n"
    "pelvok;M3;DA_MODELL_NR_L;3000\n"
    "pelvok;M1;REGALGRUPPE_AUF_RUECKWAND_PRUEFEN;1\n"
    "pelvok;M2;REGALGRUPPE_AUF_RUECKWAND_PRUEFEN;1\n"
    "pelvok;M3;REGALGRUPPE_AUF_RUECKWAND_PRUEFEN;0\n";
// Finish numbers per model. Added to the model number they give the value indices the tests use:
// M1 has 1508 and 1511, M2 has 2508.
const std::string kPropertyKeys =
    "manufacturer;model;article;finish\n"
    "pelvok;M1;;508\n"
    "pelvok;M1;;511\n"
    "pelvok;M2;;508\n";
// Family per finish text. Alu_metallic maps to Metallic, which the metallic test expects to
// produce an entry. Gold_metallic_matt maps to Metallic_matt, which it expects to produce none.
const std::string kFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;*;Alu_metallic;Metallic\n"
    "pelvok;*;*;Gold_metallic_matt;Metallic_matt\n"
    "pelvok;*;*;Weiss;Lack\n";

// Fixture for the tests below; every test starts with an empty callback list and the base
// catalogue loaded.
class InitModule : public pelvok_test::HostTest {
protected:
    // Clears the callback list first, so a registration made by an earlier test is not counted.
    // Then registers the pelvok factory and loads the three base tables.
    void SetUp() override {
        HostTest::SetUp();
        CQzFunctionCallController::GetQzFunctionCallPointer()->Clear();
        host().RegisterManufacturerModule("pelvok", CreateTestObject, DeleteTestObject);
        LoadCatalogue({});
    }
    // Empties the callback list again, so callbacks a test added do not carry into the next test.
    void TearDown() override {
        CQzFunctionCallController::GetQzFunctionCallPointer()->Clear();
        HostTest::TearDown();
    }

    // The single host instance shared by all tests; ResetHost is what starts it afresh within a
    // test.
    static QzHost& host() { return QzHost::Instance(); }
    static CPO_QZ* scene() { return GetQzMc()->PointerGetScenePointer(); }

    // The three base tables are always loaded. Extra files are added by name, and an extra with
    // the same name as a base table replaces it. This hides HostTest::LoadCatalogue on purpose, so
    // a bare call still gets the base tables.
    void LoadCatalogue(const std::map<std::string, std::string>& extra) {
        std::map<std::string, std::string> files{
            {"prog_info.csv", kProgInfo}, {"property_keys.csv", kPropertyKeys}, {"families.csv", kFamilies}};
        for (const auto& [k, v] : extra) files[k] = v;
        HostTest::LoadCatalogue(files);
    }

    // A piece under the scene root with its manufacturer and model values.
    static CPO_QZ* Piece(const std::string& manufacturer, const std::string& model) {
        // The piece is placed directly under the scene root, which is where the planned-programme
        // search looks for pieces.
        CPO_QZ* p = host().PlacePiece(pelvok::cls::C_PO_REGAL, "pelvok");
        // Value 10499 holds the manufacturer and 10500 the model; both are matched exactly by the
        // code under test.
        p->AddString(10499, manufacturer, true);
        p->AddString(10500, model, true);
        return p;
    }
    // A child of parent carrying the finish key with a chosen finish text.
    static CPO_QZ* Finish(CPO_QZ* parent, long main, long valueIndex, const std::string& text) {
        // A placeholder at (main, 0) under the parent.
        CPO_QZ* o = host().PlaceObject(parent, main, 0, QzKind::Placeholder, "_global");
        // The key must be present as well as the string: an object that only holds the string is
        // not looked at.
        o->AddKey(valueIndex);
        o->AddString(valueIndex, text, true);
        return o;
    }
    // Enters the object's GUID into the host's range-in list under the given main group id.
    static void InGroup(CPO_QZ* obj, long group) { host().RangeInList().Add(obj->GetGUID(), group); }

    // A copy of the entries at the time of the call; later callbacks do not change it.
    static std::vector<QzAccessoryEntry> Entries() { return host().Accessories(); }
    // First entry whose model and name both match, or nullptr if none does.
    static const QzAccessoryEntry* Find(const std::string& model, const std::string& name) {
        for (const auto& e : host().Accessories())
            if (e.model == model && e.name == name) return &e;
        return nullptr;
    }
    // One string per entry, in list order. The quantity comes from std::to_string, which prints
    // six decimals, so 1.0 becomes "1.000000".
    static std::vector<std::string> Describe() {
        std::vector<std::string> out;
        for (const auto& e : host().Accessories())
            out.push_back(e.manufacturer + "|" + e.model + "|" + e.tag + "|" + e.name + "|" +
                          std::to_string(e.quantity));
        return out;
    }
};

// --- handing over the controller ------------------------------------

TEST_F(InitModule, HandingOverTheControllerRegistersOnceAndInitialisesEachTime) {
    // Read before any call: the registration happens at most once per process, so what this test
    // expects depends on whether an earlier test initialised.
    const bool flagAlreadySet = g_initialisedBefore;
    const long initBefore = host().InitCallCount("pelvok");
    const long internBefore = host().SetQzMcInternCalls();

    // Three non-null hand-overs: each one must reach the host and run the initialisation.
    for (int i = 0; i < 3; ++i) HandOver(host().Controller());

    EXPECT_TRUE(host().SetQzMcCalled());
    EXPECT_EQ(host().SetQzMcInternCalls() - internBefore, 3);
    EXPECT_EQ(host().InitCallCount("pelvok") - initBefore, 3);
    // Counted before any clearing: one registration at most, never a second.
    EXPECT_EQ(CountRegistrations(InitFunctionCall), flagAlreadySet ? 0 : 1);
    EXPECT_EQ(static_cast<long>(CQzFunctionCallController::GetQzFunctionCallPointer()->Functions().size()),
              flagAlreadySet ? 0 : 1);
}

// With a null controller the host still records that the call happened, but neither the intern
// call nor the initialisation runs, and nothing is registered.
TEST_F(InitModule, NullControllerOnlyReachesTheHostRecord) {
    const long initBefore = host().InitCallCount("pelvok");
    const long internBefore = host().SetQzMcInternCalls();

    HandOver(nullptr);

    EXPECT_TRUE(host().SetQzMcCalled());
    EXPECT_EQ(host().SetQzMcInternCalls(), internBefore);
    EXPECT_EQ(host().InitCallCount("pelvok"), initBefore);
    EXPECT_TRUE(CQzFunctionCallController::GetQzFunctionCallPointer()->Functions().empty());
}

// Init counts are kept per manufacturer name. Running the initialisation for ovrin leaves pelvok's
// count alone, and a name never initialised gives 0.
TEST_F(InitModule, InitialisationCountsPerManufacturer) {
    const long pelvokBefore = host().InitCallCount("pelvok");
    const long ovrinBefore = host().InitCallCount("ovrin");
    Initialise();
    Initialise();
    EXPECT_EQ(host().InitCallCount("pelvok") - pelvokBefore, 2);
    EXPECT_EQ(host().InitCallCount("no-such-maker"), 0);
    GetRvTools()->DoAllInitStuffForManufacturer("ovrin", 0, "");
    EXPECT_EQ(host().InitCallCount("ovrin") - ovrinBefore, 1);
    EXPECT_EQ(host().InitCallCount("pelvok") - pelvokBefore, 2);
    // The registration never grows, however often the initialisation runs.
    EXPECT_LE(CountRegistrations(InitFunctionCall), 1);
}

// --- the callback ---------------------------------------------------------

TEST_F(InitModule, MessagesOtherThan100OnlyMarkTheScene) {
    // The piece has a picker finish and the shelf is a one-member group without a back panel, so a
    // message-100 run would make entries; any other message must leave the list empty.
    CPO_QZ* p = Piece("pelvok", "M1");
    Finish(p, 1, 1508, "RAL_9010");
    CPO_QZ* shelf = Piece("pelvok", "M1");
    InGroup(shelf, 1);

    for (long message : {0L, 1L, 99L, 101L, -100L}) {
        SCOPED_TRACE(message);
        // Removes the mark before each call, so the value read back comes from this call alone.
        scene()->DelDouble(pelvok::val::SCENE_CALLBACK_MARK);
        // The second argument is 100 here to show that only the first argument selects the order
        // build.
        EXPECT_EQ(InitFunctionCall(message, 100), 0);
        EXPECT_DOUBLE_EQ(scene()->GetDoubleLocal(pelvok::val::SCENE_CALLBACK_MARK, -1.0), 4.5);
        EXPECT_TRUE(host().Accessories().empty());
    }

    scene()->DelDouble(pelvok::val::SCENE_CALLBACK_MARK);
    EXPECT_EQ(InitFunctionCall(100, 0), 0);
    EXPECT_DOUBLE_EQ(scene()->GetDoubleLocal(pelvok::val::SCENE_CALLBACK_MARK, -1.0), 4.5);
    EXPECT_FALSE(host().Accessories().empty());
}

// M1 gets 3: the two 1508 picker values plus the 1511 one. Weiss is not a picker value. The 2508
// value counts for M2, which is why M2 gets 1 although its own piece has no finishes.
TEST_F(InitModule, ColourAccessoryCountsEveryColourPickerObject) {
    CPO_QZ* p = Piece("pelvok", "M1");
    Finish(p, 1, 1508, "RAL_9010");
    Finish(p, 2, 1508, "NCS_S0500");
    Finish(p, 3, 1511, "RAL_HG_5");
    Finish(p, 4, 1508, "Weiss");      // not a picker value
    // Another model's finish key: the search covers the whole scene, so it
    // counts for that model.
    Finish(p, 5, 2508, "RAL_3000");
    // A picker value on an object without the key is not looked at.
    host().PlaceObject(p, 6, 0, QzKind::Placeholder, "_global")->AddString(1508, "RAL_1", true);
    // Placing an M2 piece makes M2 a planned programme, so it gets an entry.
    Piece("pelvok", "M2");            // planned, without picker values

    EXPECT_EQ(InitFunctionCall(100, 0), 0);

    EXPECT_EQ(Describe(), (std::vector<std::string>{
                              "pelvok|M1|" + kTag + "|RALNCS|3.000000",
                              "pelvok|M2|" + kTag + "|RALNCS|1.000000",
                          }));
}

// A planned model with no picker values still gets its RALNCS entry, with quantity 0.
TEST_F(InitModule, ModelWithoutPickerValuesGetsQuantityZero) {
    CPO_QZ* p = Piece("pelvok", "M1");
    Finish(p, 1, 1508, "Weiss");

    InitFunctionCall(100, 0);

    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].name, "RALNCS");
    EXPECT_EQ(Entries()[0].model, "M1");
    EXPECT_DOUBLE_EQ(Entries()[0].quantity, 0.0);
}

// Only the exact upper-case text, with no trailing space, stored on the scene at model number plus
// 535 (1535 for M1) turns the name into RALNCSMUSTER. The quantity stays 1 in every case.
TEST_F(InitModule, ColourSampleModeAppendsMuster) {
    struct Case {
        long index;
        std::string value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {1535, "COLORPICKER_MUSTER", "RALNCSMUSTER"},
        {1535, "colorpicker_muster", "RALNCS"},
        {1535, "COLORPICKER_MUSTER ", "RALNCS"},
        {535, "COLORPICKER_MUSTER", "RALNCS"},   // model number not added
        {2535, "COLORPICKER_MUSTER", "RALNCS"},  // another model's value
        {0, "", "RALNCS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " '" + c.value + "'");
        // Fresh host per case, so the scene value set by the previous case is gone.
        pelvok_test::ResetHost();
        CPO_QZ* p = Piece("pelvok", "M1");
        Finish(p, 1, 1508, "RAL_9010");
        // Index 0 means the case stores nothing at all.
        if (c.index) scene()->AddString(c.index, c.value, true);

        InitFunctionCall(100, 0);

        ASSERT_EQ(Entries().size(), 1u);
        EXPECT_EQ(Entries()[0].name, c.expected);
        EXPECT_DOUBLE_EQ(Entries()[0].quantity, 1.0);
    }
}

// At most one METALLIC entry, with quantity 1, however many Metallic-family finishes are planned.
// The RALNCS entry is made in every case, even with no finishes.
TEST_F(InitModule, MetallicAccessoryOnceWhenAMetallicFinishIsPlanned) {
    struct Case {
        std::vector<std::string> finishes;
        bool metallic;
    };
    const std::vector<Case> cases = {
        {{"Alu_metallic"}, true},
        {{"Alu_metallic", "Weiss", "Alu_metallic"}, true},
        {{"Gold_metallic_matt"}, false},  // family "Metallic_matt" is not "Metallic"
        {{"Weiss"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.finishes));
        pelvok_test::ResetHost();
        CPO_QZ* p = Piece("pelvok", "M1");
        // Each finish gets its own main position, so repeated texts remain separate objects.
        long main = 1;
        for (const auto& f : c.finishes) Finish(p, main++, 1511, f);

        InitFunctionCall(100, 0);

        const QzAccessoryEntry* m = Find("M1", "METALLIC");
        ASSERT_EQ(m != nullptr, c.metallic);
        if (m) {
            EXPECT_DOUBLE_EQ(m->quantity, 1.0);
            EXPECT_EQ(m->manufacturer, "pelvok");
            EXPECT_EQ(m->tag, kTag);
        }
        EXPECT_NE(Find("M1", "RALNCS"), nullptr);
    }
}

// "Pelvok" and "pelvok " do not match "pelvok", and ovrin is another maker, so no programme is
// planned and not even a zero RALNCS entry appears. Once an exact pelvok M2 piece exists, only M2
// gets an entry. Its quantity is 0 because the remaining finishes are at 1508 and 1511, not at
// M2's 2508.
TEST_F(InitModule, RowsOfOtherManufacturersAreIgnored) {
    Finish(Piece("Pelvok", "M1"), 1, 1508, "RAL_9010");  // compared exactly
    Finish(Piece("ovrin", "M2"), 1, 1511, "Alu_metallic");
    Piece("pelvok ", "M2");
    EXPECT_EQ(InitFunctionCall(100, 0), 0);
    EXPECT_TRUE(host().Accessories().empty());

    Piece("pelvok", "M2");
    InitFunctionCall(100, 0);
    EXPECT_EQ(Describe(), (std::vector<std::string>{"pelvok|M2|" + kTag + "|RALNCS|0.000000"}));
}

// FARBEROT passes the picker check but splits into a single property. Only RAL_7016 is counted, so
// the quantity is 1.
TEST_F(InitModule, PickerValueWithoutColourCodeAddsNothing) {
    // "FARBE" is a picker prefix without a separator: "FARBEROT" has one part only.
    LoadCatalogue({{"colour_picker.csv", "prefix\nRAL_\nFARBE\n"}});
    CPO_QZ* p = Piece("pelvok", "M1");
    Finish(p, 1, 1508, "FARBEROT");
    Finish(p, 2, 1508, "RAL_7016");
    ASSERT_TRUE(GetRvTools()->CheckIfIsColorPickerValue("FARBEROT"));
    CQzVectorString props;
    GetRvTools()->GetColorPickerPropertys(props, "FARBEROT", false);
    ASSERT_EQ(props.GetSize(), 1);

    // A picker value with only one property must not make the callback throw.
    EXPECT_NO_THROW(InitFunctionCall(100, 0));

    const QzAccessoryEntry* e = Find("M1", "RALNCS");
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->quantity, 1.0);
}

// Two groups of M1 without a back panel give two REDBOXNORW entries, listed before RALNCS. Each
// message-100 build clears the list and enters everything again.
TEST_F(InitModule, AccessoriesAreEnteredAgainOnEveryOrderBuild) {
    CQzFunctionCallController::GetQzFunctionCallPointer()->AddFunction(InitFunctionCall);
    CPO_QZ* p = Piece("pelvok", "M1");
    Finish(p, 1, 1508, "RAL_9010");
    InGroup(p, 1);
    InGroup(Piece("pelvok", "M1"), 2);
    host().CallCallbacks(100, 0);
    const std::vector<std::string> first = Describe();
    EXPECT_EQ(first, (std::vector<std::string>{
                         "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000",
                         "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000",
                         "pelvok|M1|" + kTag + "|RALNCS|1.000000",
                     }));

    // The same order built again: the same entries, nothing added up.
    host().CallCallbacks(100, 0);
    EXPECT_EQ(Describe(), first);
    // Other messages leave the order alone.
    host().CallCallbacks(7, 0);
    EXPECT_EQ(Describe(), first);

    // A second colour and a back panel in group 1 change the next build only.
    Finish(p, 2, 1508, "RAL_9016");
    // Group 1 now holds a back panel, so only group 2 keeps its REDBOXNORW entry. The second
    // colour raises RALNCS to 2.
    p->AddKey(kBackPanelKey);
    host().CallCallbacks(100, 0);
    EXPECT_EQ(Describe(), (std::vector<std::string>{
                              "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000",
                              "pelvok|M1|" + kTag + "|RALNCS|2.000000",
                          }));
}

// Registers the callback by hand and drives it through the host with message 100; the scene mark
// and the RALNCS entry show it ran.
TEST_F(InitModule, HostCallsTheRegisteredCallbackWithMessage100) {
    Finish(Piece("pelvok", "M1"), 1, 1508, "RAL_9010");
    CQzFunctionCallController::GetQzFunctionCallPointer()->AddFunction(InitFunctionCall);

    host().CallCallbacks(100, 0);

    EXPECT_DOUBLE_EQ(scene()->GetDoubleLocal(pelvok::val::SCENE_CALLBACK_MARK, -1.0), 4.5);
    ASSERT_NE(Find("M1", "RALNCS"), nullptr);
    EXPECT_DOUBLE_EQ(Find("M1", "RALNCS")->quantity, 1.0);
}

// --- shelf groups without a back panel --------------------------------

TEST_F(InitModule, GroupWithOneBackPanelGetsNoEntryWhateverTheOrder) {
    // Members of group 5 in the range-in list; true marks the back-panel key.
    const std::vector<std::vector<bool>> orders = {
        {false, true}, {true, false}, {false, false, true}, {true}, {false, true, false},
    };
    // Any member with the key, wherever it sits in the group, is enough to keep the group from
    // getting an entry.
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        pelvok_test::ResetHost();
        for (bool has : order) {
            CPO_QZ* p = Piece("pelvok", "M1");
            if (has) p->AddKey(kBackPanelKey);
            InGroup(p, 5);
        }
        RegalgruppenAufRueckwandPruefen();
        EXPECT_TRUE(host().Accessories().empty());
    }

    // Two members, neither with the key: one entry for the group, not one per member.
    pelvok_test::ResetHost();
    InGroup(Piece("pelvok", "M1"), 5);
    InGroup(Piece("pelvok", "M1"), 5);
    RegalgruppenAufRueckwandPruefen();
    EXPECT_EQ(Describe(), (std::vector<std::string>{"pelvok|M1|" + kTag + "|REDBOXNORW|1.000000"}));
}

// M1's group 2 and M2's group 7 get entries, in ascending group order. Group 4 has a panel, M3 is
// not marked, ovrin is another maker, and the GUID of the deleted piece finds no object.
TEST_F(InitModule, GroupsWithoutBackPanelInAscendingOrder) {
    CPO_QZ* m2 = Piece("pelvok", "M2");
    CPO_QZ* m1 = Piece("pelvok", "M1");
    CPO_QZ* withPanel = Piece("pelvok", "M1");
    withPanel->AddKey(kBackPanelKey);
    CPO_QZ* unchecked = Piece("pelvok", "M3");  // model not marked for the check
    CPO_QZ* other = Piece("ovrin", "M1");
    CPO_QZ* gone = Piece("pelvok", "M1");
    const std::string goneGuid = gone->GetGUID();
    // The GUID stays in the range-in list after the object is gone.
    host().DeleteObject(gone);

    InGroup(m2, 7);
    InGroup(withPanel, 4);
    InGroup(m1, 2);
    InGroup(unchecked, 1);
    InGroup(other, 3);
    host().RangeInList().Add(goneGuid, 0);

    RegalgruppenAufRueckwandPruefen();

    EXPECT_EQ(Describe(), (std::vector<std::string>{
                              "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000",
                              "pelvok|M2|" + kTag + "|REDBOXNORW|1.000000",
                          }));
    // The check sorts the host's list by group, keeping the order within a group.
    const CQzRangeInList& list = host().RangeInList();
    std::vector<long> groups;
    for (long i = 0; i < list.GetCount(); ++i) groups.push_back(list.GetEntry(i)->GetMainGroupID());
    // All six entries remain after the check, the dead GUID's group 0 among them, now ordered by
    // group.
    EXPECT_EQ(groups, (std::vector<long>{0, 1, 2, 3, 4, 7}));
}

// One REDBOXNORW entry per group without a back panel. A mixed group takes the model of its first
// member in list order, which is M2 in the third case.
TEST_F(InitModule, EveryGroupWithoutBackPanelGetsItsOwnEntry) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, long>> shelves;  // model and group
        std::vector<std::string> models;                    // of the entries, in group order
    };
    const std::vector<Case> cases = {
        {"two groups of one model", {{"M1", 4}, {"M1", 2}}, {"M1", "M1"}},
        {"three groups, one with two members", {{"M1", 1}, {"M1", 1}, {"M2", 3}, {"M1", 2}}, {"M1", "M1", "M2"}},
        {"one group of two models: the first member's", {{"M2", 5}, {"M1", 5}}, {"M2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        for (const auto& [model, group] : c.shelves) InGroup(Piece("pelvok", model), group);
        RegalgruppenAufRueckwandPruefen();
        std::vector<std::string> expected;
        for (const std::string& m : c.models) expected.push_back("pelvok|" + m + "|" + kTag + "|REDBOXNORW|1.000000");
        EXPECT_EQ(Describe(), expected);
    }
}

TEST_F(InitModule, SurchargeCountsWithItsParentsKeyAndThePieceAbove) {
    struct Case {
        const char* what;
        bool partHasKey;       // the component the surcharge belongs to
        bool surchargeHasKey;
        long surchargeGroup;
        std::vector<std::string> expected;
    };
    const std::string entry = "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000";
    const std::vector<Case> cases = {
        // The part's panel counts for the piece's group 3; group 9 never enters the map.
        {"panel on the part, surcharge in its own group", true, false, 9, {}},
        // The surcharge's own key does not count; its part has none.
        {"key on the surcharge only", false, true, 3, {entry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        CPO_QZ* piece = Piece("pelvok", "M1");
        // Placed through CreateTestObject, so it is built as a TestPart.
        CPO_QZ* part = host().PlaceObject(piece, 1, 0, pelvok::cls::C_GL_RUECKWAND, "pelvok");
        ASSERT_NE(part, nullptr);
        if (c.partHasKey) part->AddKey(kBackPanelKey);
        // The surcharge hangs under the part, not directly under the piece.
        CPO_QZ* surcharge = host().PlaceObject(part, 1, 0, QzKind::Surcharge, "_global");
        ASSERT_EQ(surcharge->GetClassId(), 30010);
        if (c.surchargeHasKey) surcharge->AddKey(kBackPanelKey);
        InGroup(piece, 3);
        InGroup(surcharge, c.surchargeGroup);

        RegalgruppenAufRueckwandPruefen();

        EXPECT_EQ(Describe(), c.expected);
    }
}

// A surcharge with no parent is judged by its own key. Without the key, group 4 gets one entry
// with the loose object's model M1, because it is listed first.
TEST_F(InitModule, SurchargeWithoutParentCountsAsItself) {
    struct Case {
        bool hasKey;
        size_t entries;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.hasKey);
        pelvok_test::ResetHost();
        // A surcharge the host made but has not attached anywhere.
        std::unique_ptr<CPO_QZ> loose(qzi::MakeObject(QzKind::Surcharge, "_global", ""));
        ASSERT_NE(loose, nullptr);
        ASSERT_EQ(loose->GetParent(), nullptr);
        loose->AddString(10499, "pelvok", true);
        loose->AddString(10500, "M1", true);
        if (c.hasKey) loose->AddKey(kBackPanelKey);
        InGroup(loose.get(), 4);
        InGroup(Piece("pelvok", "M2"), 4);

        EXPECT_NO_THROW(RegalgruppenAufRueckwandPruefen());

        ASSERT_EQ(Entries().size(), c.entries);
        if (c.entries) {
            EXPECT_EQ(Entries()[0].model, "M1");  // the first member's model
        }
        // Empties the list while the loose object still exists; the unique_ptr deletes it at the
        // end of each iteration.
        host().RangeInList().Clear();
    }
}

// REDBOXNORW is listed before RALNCS, so message 100 runs the group check before the colour count.
TEST_F(InitModule, Message100RunsTheBackPanelCheckFirst) {
    CPO_QZ* shelf = Piece("pelvok", "M1");
    InGroup(shelf, 1);
    InitFunctionCall(100, 0);
    EXPECT_EQ(Describe(), (std::vector<std::string>{
                              "pelvok|M1|" + kTag + "|REDBOXNORW|1.000000",
                              "pelvok|M1|" + kTag + "|RALNCS|0.000000",
                          }));
}

// --- host side --------------------------------------------------------

std::vector<std::string> g_calls;
// Returns 1 while RecordB returns 0, so the test shows a callback's result does not stop the ones
// after it.
long RecordA(long m, long s) {
    g_calls.push_back("A" + std::to_string(m) + "," + std::to_string(s));
    return 1;
}
long RecordB(long m, long s) {
    g_calls.push_back("B" + std::to_string(m) + "," + std::to_string(s));
    return 0;
}

// The list rejects nullptr but keeps a duplicate, so it holds 3 entries. Each message calls them
// in the order they were added.
TEST_F(InitModule, HostCallsEveryCallbackInOrder) {
    auto* list = CQzFunctionCallController::GetQzFunctionCallPointer();
    EXPECT_EQ(list, &Workspace().callbacks);
    g_calls.clear();
    list->AddFunction(RecordB);
    list->AddFunction(nullptr);
    list->AddFunction(RecordA);
    list->AddFunction(RecordB);
    EXPECT_EQ(list->Functions().size(), 3u);

    host().CallCallbacks(100, 0);
    host().CallCallbacks(7, 3);

    EXPECT_EQ(g_calls, (std::vector<std::string>{"B100,0", "A100,0", "B100,0", "B7,3", "A7,3", "B7,3"}));
}

// Every call appends its own entry: repeated names and models are neither merged nor summed, each
// call returns an empty string, and the passed list is not changed.
TEST_F(InitModule, EveryAccessoryCallIsAnEntryOfItsOwnUntilTheNextOrderBuild) {
    CQzVectorString list;
    list.Add("untouched", true);
    auto enter = [&](const std::string& m, const std::string& model, const std::string& tag,
                     const std::string& name, double q) {
        return GetRvTools()->ErpVarnokZubehoerMoebelprogAutomatischEintragen(
            m, model, "", tag, name, q, 0.0, 0.0, 0.0, "", "", "", "", "", "", "", 1L, "", "", "", "", list, "");
    };
    EXPECT_EQ(enter("pelvok", "M1", "t", "RALNCS", 2.0), "");
    EXPECT_EQ(enter("pelvok", "M2", "t", "RALNCS", 3.0), "");
    EXPECT_EQ(enter("pelvok", "M1", "t", "REDBOXNORW", 1.0), "");
    EXPECT_EQ(enter("pelvok", "M1", "t", "REDBOXNORW", 1.0), "");  // a second group of the same model
    EXPECT_EQ(enter("ovrin", "M1", "t", "RALNCS", 0.0), "");

    EXPECT_EQ(Describe(), (std::vector<std::string>{
                              "pelvok|M1|t|RALNCS|2.000000",
                              "pelvok|M2|t|RALNCS|3.000000",
                              "pelvok|M1|t|REDBOXNORW|1.000000",
                              "pelvok|M1|t|REDBOXNORW|1.000000",
                              "ovrin|M1|t|RALNCS|0.000000",
                          }));
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"untouched"}));

    // An order build starts from an empty list, also without any callback.
    host().CallCallbacks(100, 0);
    EXPECT_TRUE(host().Accessories().empty());
}

// Only pieces placed directly under the root count. Each distinct (manufacturer, model) pair is
// listed once, in order of main position: 2 gives M1, 5 gives M2, 8 is a duplicate of M1, 9 gives
// ovrin M1.
TEST_F(InitModule, PlannedProgramsAreTheDistinctPairsOfPlacedPiecesInTreeOrder) {
    auto place = [](long main, const std::string& m, const std::string& model) {
        CPO_QZ* p = host().PlaceObject(nullptr, main, 0, pelvok::cls::C_PO_REGAL, "pelvok");
        p->AddString(10499, m, true);
        p->AddString(10500, model, true);
        return p;
    };
    place(5, "pelvok", "M2");
    CPO_QZ* first = place(2, "pelvok", "M1");
    place(8, "pelvok", "M1");
    place(9, "ovrin", "M1");
    // Below a piece, and a root child that is not a placeable piece: not planned.
    CPO_QZ* sub = host().PlaceObject(first, 1, 0, pelvok::cls::C_PO_REGAL, "pelvok");
    sub->AddString(10500, "M7", true);
    CPO_QZ* assembly = host().PlaceObject(nullptr, 3, 0, QzKind::Assembly, "_global");
    assembly->AddString(10499, "pelvok", true);
    assembly->AddString(10500, "M9", true);

    CJxStringDataTable table;
    // The stale row must be gone afterwards: the table is refilled, not appended to.
    table.AddRow({"stale", "row"});
    GetQzInfoCenter()->ProgInfoGetPlannedPrograms(table);

    EXPECT_EQ(table.Rows(), (std::vector<std::vector<std::string>>{
                                {"pelvok", "M1"}, {"pelvok", "M2"}, {"ovrin", "M1"}}));
}

// Sorting by group is stable: a and b keep their insertion order in group 1; c, d and the unknown
// GUID keep theirs in group 2.
TEST_F(InitModule, RangeInListSortsStablyAndFindsLiveMembers) {
    CPO_QZ* a = Piece("pelvok", "M1");
    CPO_QZ* b = Piece("pelvok", "M1");
    CPO_QZ* c = Piece("pelvok", "M1");
    CPO_QZ* d = Piece("pelvok", "M1");
    // An empty name gives the host's own list.
    CQzRangeInList* list = GetQzMc()->GetRangeInList("");
    EXPECT_EQ(list, &host().RangeInList());
    list->Add(c->GetGUID(), 2);
    list->Add(a->GetGUID(), 1);
    list->Add(d->GetGUID(), 2);
    list->Add(b->GetGUID(), 1);
    list->Add("{DEADBEEF-0000-0000-0000-000000000000}", 2);

    list->SortByGroup();
    std::vector<std::string> order;
    for (long i = 0; i < list->GetCount(); ++i) order.push_back(list->GetEntry(i)->GetLOGuid());
    EXPECT_EQ(order, (std::vector<std::string>{a->GetGUID(), b->GetGUID(), c->GetGUID(), d->GetGUID(),
                                               "{DEADBEEF-0000-0000-0000-000000000000}"}));
    // Indices outside 0 to count-1 give nullptr, not a fault.
    EXPECT_EQ(list->GetEntry(-1), nullptr);
    EXPECT_EQ(list->GetEntry(list->GetCount()), nullptr);

    host().DeleteObject(c);
    CSearchLOList members;
    members.Add(a);  // filled afresh
    // The output list is cleared first (a is gone). Deleted objects and GUIDs with no object are
    // skipped, so group 2 yields only d, and group 42 yields nothing.
    list->GetMembersOfGroup(2, members);
    ASSERT_EQ(members.GetCount(), 1);
    EXPECT_EQ(members.GetLO(0), d);
    list->GetMembersOfGroup(1, members);
    ASSERT_EQ(members.GetCount(), 2);
    EXPECT_EQ(members.GetLO(0), a);
    EXPECT_EQ(members.GetLO(1), b);
    list->GetMembersOfGroup(42, members);
    EXPECT_EQ(members.GetCount(), 0);
}

}  // namespace
