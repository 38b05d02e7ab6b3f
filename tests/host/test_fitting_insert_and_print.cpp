// Inserting fitting elements (insert mode, the element's module) and the
// front-view report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "qzhost/qzhost.h"
#include "test_support.h"

namespace {

// These four class ids are the only ones CreateFor builds; the scene texts below use the same
// numbers as "class" values.
constexpr long kPiece = 22000950;
constexpr long kArea = 22100950;
constexpr long kRecorder = 22100951;  // records its insert mode; throws on a run while it holds long 901 = 1
constexpr long kDrawer = 22100952;    // draws into a front view only

// What the recorder saw, run by run: "pre" for PreFirstRun, "run" for Run,
// each with the insert mode it read.
struct Seen {
    std::string what;
    long mode;
};
// The list is a function-local static, so it outlives every object and every test. SetUp clears it
// so that each test sees only its own records.
std::vector<Seen>& SeenModes() {
    static std::vector<Seen> seen;
    return seen;
}

// Each run goes through the base run and then ChildRun(0). The tests count on a run of the piece
// reaching the recorder through Piece and Area.
class Piece : public CPO_MASTERPO {
public:
    void Run() override {
        CPO_MASTERPO::Run();
        ChildRun(0);
    }
};

class Area : public CPO_RV {
public:
    void Run() override {
        CPO_RV::Run();
        ChildRun(0);
    }
};

class Recorder : public CPO_RV {
public:
    // PreFirstRun records before any Run. In the insert-mode tests it is always the first entry
    // and reads mode 1.
    void PreFirstRun() override { SeenModes().push_back({"pre", GetFittingMasterInsertmode()}); }
    void Run() override {
        // The record is taken before the possible throw, so a failing run is still logged with the
        // mode it saw.
        SeenModes().push_back({"run", GetFittingMasterInsertmode()});
        // With long 901 set to 1, the throw skips the base run and ChildRun, and the exception
        // leaves through RunObject.
        if (GetLongLocal(901, 0) == 1) throw std::runtime_error("first run failed");
        CPO_RV::Run();
        ChildRun(0);
    }
};

class Drawer : public CPO_RV {
public:
    // It draws only for view kind 50. The drawer at (10, 0, 20), sized (400, 19, 700), in a piece
    // at (1000, 0, 0) turned 90 about Z, draws a local line from (0, 0, 0) to (400, 0, 700).
    // Through m that becomes (1000 10 20) to (1000 410 720). It then returns whatever the base
    // class answers.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override {
        if (view && view->GetViewKind() == 50) {
            CGraphicObject* g = view->GetGraphicObject();
            g->AddLine(m, CQzPoint3D(0, 0, 0), CQzPoint3D(GetDimX(), 0, GetDimZ()), 7, -11.0, -1);
            g->AddText(m, CQzPoint3D(1, 2, 3), CQzPoint3D(4, 5, 6), CQzPoint3D(7, 8, 9), "Furnier", 4, 3).SetTextSize(12);
        }
        return CPO_RV::EvaluateData4Print(view, m);
    }
};

template <class T>
long Make(CPO_QZ** out, long id, const std::string& manufacturer, const std::string& type) {
    // The type text joins the module's type word and the id, for example "PELVOK" and 22100951
    // give "PELVOK_22100951". The tests identify which module made an element by this text.
    CPO_QZ* o = new T();
    o->SetClassId(id);
    o->SetManufacturerName(manufacturer);
    o->SetTypeText(type + "_" + std::to_string(id));
    *out = o;
    // A return of 1 tells the host an object was made. CreateFor's 0 leaves *out unset and counts
    // as a refusal.
    return 1;
}

long CreateFor(CPO_QZ** out, long id, const std::string& manufacturer, const std::string& type) {
    switch (id) {
        case kPiece: return Make<Piece>(out, id, manufacturer, type);
        case kArea: return Make<Area>(out, id, manufacturer, type);
        case kRecorder: return Make<Recorder>(out, id, manufacturer, type);
        case kDrawer: return Make<Drawer>(out, id, manufacturer, type);
        default: return 0;
    }
}

// The two text parameters are ignored; only the class id picks the object.
long CreatePelvok(CPO_QZ** out, const char*, long id, const char*) { return CreateFor(out, id, "pelvok", "PELVOK"); }
long CreateOther(CPO_QZ** out, const char*, long id, const char*) {
    // The other maker knows the recorder only.
    return id == kRecorder ? CreateFor(out, id, "othermaker", "OTHERMAKER") : 0;
}
// Objects come from new in Make, so the module's destroy callback deletes them.
void Destroy(CPO_QZ* o) { delete o; }

class FittingInsertTest : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Both modules are bound before the default is set. In the manufacturer test, the default
        // falls to the first module bound when none is set.
        QzHost::Instance().RegisterManufacturerModule("pelvok", &CreatePelvok, &Destroy);
        QzHost::Instance().RegisterManufacturerModule("othermaker", &CreateOther, &Destroy);
        QzHost::Instance().SetDefaultManufacturer("pelvok");
        // This clears the records left by an earlier test, since the list is static.
        SeenModes().clear();
    }
    // A piece with an area and a front fitting object in it.
    CPO_QZ* Build() {
        // The piece is stored in the fixture so that the tests can run the whole tree from its
        // top.
        QzHost& host = QzHost::Instance();
        piece = host.PlaceObject(nullptr, 1, 0, kPiece, "pelvok");
        piece->SetDim(1000, 600, 2000);
        CPO_QZ* area = host.PlaceObject(piece, 20, 0, kArea, "pelvok");
        area->SetPos(19, 0, 100);
        area->SetDim(962, 580, 1800);
        // The fitting comes from the "_global" module, not from pelvok. Its kind text is the one
        // the scene files give in their "fitting" member.
        fitting = host.PlaceObject(area, 30, 0, QzKind::Fitting, "_global");
        fitting->AddLong(2700, 1000);
        fitting->AddString(1000, "FITTING_KORPUS_FRONT");
        return fitting;
    }
    // This is only called on Recorder objects. The dynamic_cast would give null for a class that
    // is not a CPO_RV.
    static long Mode(CPO_QZ* e) { return dynamic_cast<CPO_RV*>(e)->GetFittingMasterInsertmode(); }

    CPO_QZ* piece = nullptr;
    CPO_QZ* fitting = nullptr;
};

TEST_F(FittingInsertTest, AnInsertedElementIsInInsertModeUntilItsFirstRunHasEnded) {
    Build();
    // The element is inserted at x 0, z 0 with size 962 by 400 into the front fitting of the built
    // piece.
    CPO_QZ* e = QzHost::Instance().InsertFittingElement(fitting, kRecorder, 0, 0, 962, 400, "T", "L");
    ASSERT_NE(e, nullptr);
    // Insert mode is already 1 before any run has happened.
    EXPECT_EQ(Mode(e), 1);
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(Mode(e), 0);
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(Mode(e), 0);

    ASSERT_EQ(SeenModes().size(), 3u);
    // The expected sequence is PreFirstRun in mode 1, the first run still in mode 1, and the
    // second run in mode 0. The mode switches only after the first run returns.
    const std::vector<std::pair<std::string, long>> expected = {{"pre", 1}, {"run", 1}, {"run", 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(SeenModes()[i].what, expected[i].first) << i;
        EXPECT_EQ(SeenModes()[i].mode, expected[i].second) << i;
    }
}

TEST_F(FittingInsertTest, InsertModeEndsWithAFirstRunThatThrows) {
    Build();
    CPO_QZ* e = QzHost::Instance().InsertFittingElement(fitting, kRecorder, 0, 0, 962, 400, "T", "L");
    ASSERT_NE(e, nullptr);
    e->AddLong(901, 1);
    // The element is run directly, not through the piece, so the throw comes from its own first
    // run.
    EXPECT_THROW(QzHost::Instance().RunObject(e), std::runtime_error);
    // Even a first run that throws ends insert mode.
    EXPECT_EQ(Mode(e), 0);
    e->DelLong(901);
    QzHost::Instance().RunObject(e);
    ASSERT_FALSE(SeenModes().empty());
    EXPECT_EQ(SeenModes().back().mode, 0);
}

TEST_F(FittingInsertTest, OnlyInsertedElementsAreInInsertMode) {
    Build();
    // Placed directly, not inserted: never in insert mode.
    CPO_QZ* placed = QzHost::Instance().PlaceObject(fitting, 7, 0, kRecorder, "pelvok");
    // This object is placed into the fitting at pair (7, 0) with PlaceObject. It does not go
    // through InsertFittingElement.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Mode(placed), 0);
    // A second insert does not put the first element back into insert mode.
    CPO_QZ* first = QzHost::Instance().InsertFittingElement(fitting, kRecorder, 0, 0, 962, 400, "T", "L");
    QzHost::Instance().RunObject(piece);
    // The second insert sits above the first one, at z 400.
    CPO_QZ* second = QzHost::Instance().InsertFittingElement(fitting, kRecorder, 0, 400, 962, 400, "T", "L");
    EXPECT_EQ(Mode(first), 0);
    EXPECT_EQ(Mode(second), 1);
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(Mode(second), 0);
    // No record reads any mode value other than 0 or 1.
    for (const Seen& s : SeenModes()) EXPECT_TRUE(s.mode == 0 || s.mode == 1);
}

TEST_F(FittingInsertTest, ASceneInsertsItsFittingEntriesInInsertMode) {
    QzScene::LoadText(R"({"pieces": [{"class": 22000950, "size": [1000, 600, 2000], "children": [
        {"class": 22100950, "pair": [20, 0], "size": [962, 580, 1800], "children": [
          {"class": 100030, "pair": [30, 0], "fitting": "FITTING_KORPUS_FRONT",
           "fittings": [{"class": 22100951, "x": 0, "z": 0, "w": 962, "h": 400, "type": "T"}]}]}]}]})");
    // Two update passes give the same three records as two runs of the piece: pre 1, run 1, run 0.
    QzHost::Instance().UpdatePass();
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(SeenModes().size(), 3u);
    EXPECT_EQ(SeenModes()[0].mode, 1);
    EXPECT_EQ(SeenModes()[1].mode, 1);
    EXPECT_EQ(SeenModes()[2].mode, 0);
}

struct ManufacturerCase {
    const char* name;
    const char* entryMember;  // the fitting entry's manufacturer member, or "" for none
    const char* type;         // the element's type text, or "" when it is refused
};

// The case named "pelvok named" writes "PELVOK" and still reaches the module registered as
// "pelvok". The "nobody" case names a maker with no module bound.
TEST_F(FittingInsertTest, TheElementComesFromItsManufacturersModule) {
    const ManufacturerCase cases[] = {
        {"default", "", "PELVOK_22100951"},
        {"pelvok named", R"("manufacturer": "PELVOK",)", "PELVOK_22100951"},
        {"other maker", R"("manufacturer": "othermaker",)", "OTHERMAKER_22100951"},
        {"no module", R"("manufacturer": "nobody",)", ""},
    };
    for (const ManufacturerCase& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        const std::string scene = std::string(R"({"pieces": [{"class": 22000950, "children": [
            {"class": 100030, "pair": [30, 0], "fitting": "FITTING_KORPUS_FRONT",
             "fittings": [{)") + c.entryMember +
                                  R"("class": 22100951, "x": 0, "z": 0, "w": 500, "h": 400}]}]}]})";
        QzScene::LoadText(scene);
        // This scene has no area, so the fitting is the piece's first child.
        CPO_QZ* fit = GetQzMc()->PointerGetScenePointer()->GetFirstChild()->GetFirstChild();
        ASSERT_NE(fit, nullptr);
        if (std::string(c.type).empty()) {
            // Refused: no insert is left behind, and the loader says whose element it was.
            EXPECT_EQ(fit->GetChildCount(), 0);
            // The refusal is checked through the warning text, which names the manufacturer as
            // "from 'nobody'".
            bool named = false;
            for (const QzWarning& w : QzHost::Instance().Logs().warnings)
                named = named || w.text.find("from 'nobody'") != std::string::npos;
            EXPECT_TRUE(named);
            continue;
        }
        ASSERT_EQ(fit->GetChildCount(), 1);
        // The element lies one level below the fitting's only child, the insert.
        CPO_QZ* e = fit->GetFirstChild()->GetFirstChild();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetTypeText(), c.type);
    }
}

TEST_F(FittingInsertTest, AFittingEntryManufacturerMustBeText) {
    // A numeric manufacturer member makes the load fail with QzSceneError rather than being
    // skipped.
    EXPECT_THROW(QzScene::LoadText(R"({"pieces": [{"class": 22000950, "children": [
        {"class": 100030, "pair": [30, 0], "fitting": "FITTING_KORPUS_FRONT",
         "fittings": [{"manufacturer": 5, "class": 22100951, "x": 0, "z": 0, "w": 500, "h": 400}]}]}]})"),
                 QzSceneError);
}

// Where the caller names no manufacturer: an element comes from the module of
// the piece its fitting belongs to, else from the host's default, and so does
// a scene object. The default is the first module bound until one is set.
TEST_F(FittingInsertTest, WithoutAManufacturerTheFittingsModuleOrTheDefaultMakesIt) {
    // After all modules are unbound, the default is empty. Binding "othermaker" first then makes
    // it the default.
    QzHost& host = QzHost::Instance();
    host.UnregisterManufacturerModules();
    EXPECT_EQ(host.DefaultManufacturer(), "");
    host.RegisterManufacturerModule("othermaker", &CreateOther, &Destroy);
    host.RegisterManufacturerModule("pelvok", &CreatePelvok, &Destroy);
    EXPECT_EQ(host.DefaultManufacturer(), "othermaker");

    Build();
    // The fitting sits in a piece made by pelvok, so pelvok makes the element even though the
    // default is othermaker.
    CPO_QZ* e = host.InsertFittingElement(fitting, kRecorder, 0, 0, 962, 400, "T", "L");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTypeText(), "PELVOK_22100951");
    // This loose fitting belongs to no piece, so its element comes from the default module,
    // othermaker.
    CPO_QZ* loose = host.PlaceObject(nullptr, 2, 0, QzKind::Fitting, "_global");
    e = host.InsertFittingElement(loose, kRecorder, 0, 0, 500, 400, "T", "L");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTypeText(), "OTHERMAKER_22100951");

    for (const char* maker : {"pelvok", "othermaker"}) {
        host.SetDefaultManufacturer(maker);
        EXPECT_EQ(host.DefaultManufacturer(), maker);
        QzScene::LoadText(R"({"pieces": [{"class": 22100951}]})");
        CPO_QZ* piece = GetQzMc()->PointerGetScenePointer()->GetFirstChild();
        ASSERT_NE(piece, nullptr);
        // A scene piece with no manufacturer follows the current default. The type word is the
        // maker's name in upper case, for example "OTHERMAKER_22100951".
        EXPECT_EQ(piece->GetTypeText(), QZStringAsUpperCase(maker) + "_22100951");
    }
}

// ---------------------------------------------------------------- front view

class FrontViewTest : public FittingInsertTest {
protected:
    // A piece at (1000, 0, 0) turned 90 degrees about Z, with a drawing child
    // at (10, 0, 20) in it and a child that draws nothing.
    void SetUp() override {
        FittingInsertTest::SetUp();
        QzScene::LoadText(R"({"pieces": [{"class": 22000950, "position": [1000, 0, 0], "rotation": [0, 0, 90],
            "size": [1000, 600, 2000], "children": [
              {"class": 22100952, "pair": [5, 0], "position": [10, 0, 20], "size": [400, 19, 700]},
              {"class": 22100950, "pair": [6, 0], "size": [100, 100, 100]}]}]})");
        // The update pass is run before any report is asked for.
        QzHost::Instance().UpdatePass();
    }
};

TEST_F(FrontViewTest, TextListsWhatEachObjectDrewInWorldCoordinates) {
    // The path "1:0/5:0" gives main and sub index of the piece and then of the drawer. The area at
    // (6, 0) draws nothing and is left out. In the text the drawer's local (1, 2, 3) becomes world
    // (998 11 23). AddText's style numbers 4 and 3 print as "3 4".
    const std::string expected =
        "1:0/5:0 PELVOK_22100952:\n"
        "  line (1000 10 20) (1000 410 720) style 7 -11 -1\n"
        "  text (998 11 23) (995 14 26) (992 17 29) \"Furnier\" style 3 4 size 12\n";
    EXPECT_EQ(QzReport::FrontViewText(), expected);
}

TEST_F(FrontViewTest, AskingForTheViewLeavesTheTreeAsItWas) {
    const std::string before = QzHost::Instance().Snapshot();
    const std::string first = QzReport::FrontViewText();
    // Asking twice gives the same text, and the snapshot shows that the tree is unchanged by it.
    EXPECT_EQ(QzReport::FrontViewText(), first);
    EXPECT_EQ(QzHost::Instance().Snapshot(), before);
}

TEST_F(FrontViewTest, JsonCarriesTheFrontViewOnlyWhenAsked) {
    // Without the flag, the JSON report has no "front_view" member at all.
    const nlohmann::json without = nlohmann::json::parse(QzReport::Json());
    EXPECT_FALSE(without.contains("front_view"));
    const nlohmann::json with = nlohmann::json::parse(QzReport::Json(true));
    ASSERT_TRUE(with.contains("front_view"));
    const nlohmann::json& view = with["front_view"];
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0]["path"], "1:0/5:0");
    EXPECT_EQ(view[0]["type"], "PELVOK_22100952");
    // The graphics keep drawing order: the line first, then the text. Only the text entry has a
    // "text" member.
    ASSERT_EQ(view[0]["graphic"].size(), 2u);
    const nlohmann::json& line = view[0]["graphic"][0];
    EXPECT_EQ(line["kind"], "line");
    EXPECT_EQ(line["points"], nlohmann::json::parse("[[1000, 10, 20], [1000, 410, 720]]"));
    EXPECT_EQ(line["style"], 7);
    EXPECT_EQ(line["numbers"], nlohmann::json::parse("[-11, -1]"));
    EXPECT_FALSE(line.contains("text"));
    const nlohmann::json& text = view[0]["graphic"][1];
    EXPECT_EQ(text["text"], "Furnier");
    EXPECT_EQ(text["text_size"], 12);
}

TEST_F(FrontViewTest, NothingDrawnIsAnEmptyView) {
    pelvok_test::ResetHost();
    QzScene::LoadText(R"({"pieces": [{"class": 22000950, "children": [{"class": 22100950, "pair": [6, 0]}]}]})");
    // A view with nothing drawn gives an empty string and an empty "front_view" array, not a
    // missing member.
    EXPECT_EQ(QzReport::FrontViewText(), "");
    EXPECT_TRUE(nlohmann::json::parse(QzReport::Json(true))["front_view"].empty());
}

}  // namespace
