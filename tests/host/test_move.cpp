// The host's move: the selection, the delta on the position, the piece's
// answer, the reruns of the pieces it leaves and meets, the end of the drag,
// and the scene file's drops and moves with their results.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qzhost/qzhost.h"
#include "test_support.h"

namespace {

constexpr long kBlock = 22000800;     // takes every block as its neighbour; the base move
constexpr long kSnapper = 22000801;   // its move snaps X to 100 and runs itself
constexpr long kPart = 22000802;      // the genline part; counts its runs
constexpr double kSize = 100.0;

std::map<std::string, int>& Runs() {
    static std::map<std::string, int> runs;
    return runs;
}

int& PartRuns() {
    static int runs = 0;
    return runs;
}

class GenlinePart : public CPO_RV {
public:
    void Run() override {
        ++PartRuns();
        CPO_RV::Run();
        ChildRun(0);
    }
};

struct MoveCall {
    long mode = 0;
    double delta[3] = {0, 0, 0};
    bool moving = false;  // the piece was in the move selection
    double x = 0;         // its X when asked
};
std::vector<MoveCall>& Calls() {
    static std::vector<MoveCall> calls;
    return calls;
}

class Block : public CPO_MASTERPO {
public:
    void Run() override {
        ++Runs()[GetGUID()];
        CPO_MASTERPO::Run();
        GetBasicTools()->TouchInfoSetFilter(this, kBlock, kSnapper, 0L);
        bool flag = false;
        GetBasicTools()->CheckNeighboursAndWriteToTable(this, false, flag);
        // Moving or not shows in a value, so the end of the drag is seen.
        AddLong(903, AmIMovingObject() ? 1 : 0, true);
        // Text 900 names the genline it asks for; long 904 goes into a feature.
        GetGenLines()->Reset();
        const std::string key = GetStringLocal(900, "");
        if (!key.empty()) GetRvGenTools()->AddGenlineByKey(this, key, "");
        F_SL("TEST_HEIGHT_L", GetLongLocal(904, 0));
        ChildRun(0);
    }
    bool SetActionMove(long mode, const double* delta) override {
        MoveCall c;
        c.mode = mode;
        for (int a = 0; a < 3; ++a) c.delta[a] = delta[a];
        c.moving = AmIMovingObject();
        c.x = GetPosX();
        Calls().push_back(c);
        return CPO_MASTERPO::SetActionMove(mode, delta);
    }
};

class Snapper : public Block {
public:
    bool SetActionMove(long mode, const double* delta) override {
        if (Block::SetActionMove(mode, delta)) return true;
        SetPosX(100.0 * static_cast<long>(GetPosX() / 100.0 + 0.5));
        Run();
        return false;
    }
};

long Create(CPO_QZ** out, const char*, long id, const char*) {
    CPO_QZ* o = nullptr;
    if (id == kBlock) o = new Block();
    if (id == kSnapper) o = new Snapper();
    if (id == kPart) o = new GenlinePart();
    if (!o) return 0;
    o->SetClassId(id);
    o->SetTypeText("PELVOK_TEST_" + std::to_string(id));
    *out = o;
    return 1;
}
void Destroy(CPO_QZ* o) { delete o; }

class HostMove : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QzHost::Instance().UnregisterManufacturerModules();
        QzHost::Instance().RegisterManufacturerModule("pelvok", &Create, &Destroy);
        Runs().clear();
        Calls().clear();
        PartRuns() = 0;
    }
    static CPO_QZ* Block(double x, double z = 0, long id = kBlock) {
        CPO_QZ* b = QzHost::Instance().PlacePiece(id, "pelvok");
        EXPECT_NE(b, nullptr);
        b->SetDim(kSize, kSize, kSize);
        b->SetPos(x, 0, z);
        return b;
    }
    static void Settle() {
        ASSERT_TRUE(QzHost::Instance().RunUntilSettled().settled);
        Runs().clear();
    }
    static int RunsOf(const CPO_QZ* o) { return Runs()[o->GetGUID()]; }
};

TEST_F(HostMove, AStepRunsThePiecesItLeavesAndMeetsAndNoOthers) {
    // a | b . . c   (b moves from touching a to touching c)
    CPO_QZ* a = Block(0);
    CPO_QZ* b = Block(100);
    CPO_QZ* c = Block(400);
    CPO_QZ* far = Block(2000);
    CPO_QZ* above = Block(100, 100);  // on b before the move
    Settle();

    EXPECT_TRUE(QzHost::Instance().MoveObject(b, {200, 0, 0}));
    EXPECT_DOUBLE_EQ(b->GetPosX(), 300);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].mode, QzMove::Drag);
    EXPECT_DOUBLE_EQ(Calls()[0].delta[0], 200);
    EXPECT_DOUBLE_EQ(Calls()[0].delta[1], 0);
    EXPECT_TRUE(Calls()[0].moving);
    EXPECT_DOUBLE_EQ(Calls()[0].x, 300);  // the delta is applied before the piece is asked

    EXPECT_EQ(RunsOf(b), 1);  // its move does not run it: the host does, once
    EXPECT_EQ(RunsOf(a), 1);
    EXPECT_EQ(RunsOf(above), 1);
    EXPECT_EQ(RunsOf(c), 1);
    EXPECT_EQ(RunsOf(far), 0);
    // The pieces that ran see the new state.
    const CJxStringDataTable* left = c->GetTableContainer()->GetTablePointer("Nachbarn_Links");
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->GetRowCount(), 1);
    EXPECT_EQ(left->GetString(0, 0, ""), b->GetGUID());
    EXPECT_EQ(a->GetTableContainer()->GetTablePointer("Nachbarn_Rechts")->GetRowCount(), 0);
    EXPECT_EQ(b->GetLongLocal(903, -1), 1);
    ASSERT_NE(GetQzMc()->GetSsMoveRotPointer(), nullptr);

    // The drag ends: the selection empties and the piece runs at rest.
    QzHost::Instance().EndMove();
    EXPECT_EQ(GetQzMc()->GetSsMoveRotPointer(), nullptr);
    EXPECT_EQ(b->GetLongLocal(903, -1), 0);
    EXPECT_TRUE(QzHost::Instance().RunUntilSettled(1).settled);
}

TEST_F(HostMove, ARefusedStepPutsThePieceBackAndRunsNothing) {
    CPO_QZ* a = Block(0);
    CPO_QZ* b = Block(100);
    Settle();
    b->SetLocked(true);
    EXPECT_FALSE(QzHost::Instance().MoveObject(b, {50, 10, 0}));
    EXPECT_DOUBLE_EQ(b->GetPosX(), 100);
    EXPECT_DOUBLE_EQ(b->GetPosY(), 0);
    EXPECT_EQ(RunsOf(a), 0);
    EXPECT_EQ(RunsOf(b), 0);
}

TEST_F(HostMove, APieceThatRunsInItsMoveIsNotRunAgain) {
    CPO_QZ* a = Block(0);
    CPO_QZ* s = Block(100, 0, kSnapper);
    Settle();
    // 100 + 130 = 230 snaps to 200: still apart from a, touching nothing.
    EXPECT_TRUE(QzHost::Instance().MoveObject(s, {130, 0, 0}));
    EXPECT_DOUBLE_EQ(s->GetPosX(), 200);
    EXPECT_EQ(RunsOf(s), 1);
    EXPECT_EQ(RunsOf(a), 1);  // it held s before
    // Back by 110: 90 snaps to 100, touching a again.
    Runs().clear();
    EXPECT_TRUE(QzHost::Instance().MoveObject(s, {-110, 0, 0}));
    EXPECT_DOUBLE_EQ(s->GetPosX(), 100);
    EXPECT_EQ(RunsOf(s), 1);
    EXPECT_EQ(RunsOf(a), 1);  // it touches s now
    EXPECT_EQ(a->GetTableContainer()->GetTablePointer("Nachbarn_Rechts")->GetRowCount(), 1);
}

TEST_F(HostMove, GenlinesAreBuiltAgainOnlyWhenWhatTheyAreBuiltFromChanged) {
    LoadCatalogue({{"genlines.csv", "pattern;class;placement;thickness\nG*;22000802;below;19\n"}});
    CPO_QZ* owner = Block(0);
    owner->AddString(900, "G1", true);
    CPO_QZ* other = Block(1000);
    Settle();
    PartRuns() = 0;
    auto step = [&](CPO_QZ* obj, CQzPoint3D delta) {
        PartRuns() = 0;
        EXPECT_TRUE(QzHost::Instance().MoveObject(obj, delta));
        return PartRuns();
    };
    struct Case {
        const char* name;
        bool moveOwner;
        CQzPoint3D delta;
        long ownerHeight;  // what the owner writes into its feature on its next run
        int partRuns;
    } cases[] = {
        {"far from the owner", false, {0, 500, 0}, 0, 0},
        {"onto the owner, which runs alike", false, {-900, -500, 0}, 0, 0},
        {"the owner runs and writes otherwise", false, {0, 0, 1}, 7, 1},
        {"the owner itself", true, {0, 0, 5}, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->AddLong(904, c.ownerHeight, true);
        EXPECT_EQ(step(c.moveOwner ? owner : other, c.delta), c.partRuns);
    }
    // A moved piece that asks for genlines rebuilds them when the drag ends too.
    PartRuns() = 0;
    QzHost::Instance().EndMove();
    EXPECT_EQ(PartRuns(), 1);
    EXPECT_TRUE(QzHost::Instance().RunUntilSettled(1).settled);
}

TEST_F(HostMove, SceneFileDropsAndMovesAreAppliedInOrderAndReported) {
    const std::string a = "{A0000000-0000-4000-8000-000000000001}";
    const std::string b = "{A0000000-0000-4000-8000-000000000002}";
    const std::string text = R"({"pieces": [
        {"class": 22000800, "guid": ")" + a + R"(", "size": [100, 100, 100]},
        {"class": 22000801, "guid": ")" + b + R"(", "size": [100, 100, 100], "position": [1000, 0, 0]}],
      "drops": [{"object": ")" + b + R"(", "position": [500, 0, 0]},
                {"object": ")" + b + R"(", "hit": ")" + a + R"(", "position": [700, 0, 0]}],
      "moves": [{"object": ")" + b + R"(", "delta": [-345, 0, 0]}]})";
    QzScene::LoadText(text);
    const std::vector<QzSceneEvent>& events = QzHost::Instance().SceneEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, "drop");
    EXPECT_EQ(events[0].hit, "");
    EXPECT_TRUE(events[0].placed);
    EXPECT_DOUBLE_EQ(events[0].position[0], 500);
    EXPECT_EQ(events[1].hit, a);
    EXPECT_DOUBLE_EQ(events[1].position[0], 700);
    EXPECT_EQ(events[2].kind, "move");
    EXPECT_DOUBLE_EQ(events[2].delta[0], -345);
    EXPECT_TRUE(events[2].placed);
    EXPECT_DOUBLE_EQ(events[2].position[0], 400);  // 355 snapped by the piece
    // The drag has ended.
    EXPECT_EQ(GetQzMc()->GetSsMoveRotPointer(), nullptr);

    const std::string report = QzReport::EventsText();
    EXPECT_NE(report.find("drop " + b + " on nothing: placed at 500 0 0"), std::string::npos) << report;
    EXPECT_NE(report.find("drop " + b + " on " + a + ": placed at 700 0 0"), std::string::npos) << report;
    EXPECT_NE(report.find("move " + b + " by -345 0 0: placed at 400 0 0"), std::string::npos) << report;
    EXPECT_NE(QzReport::Json().find("\"events\""), std::string::npos);

    // A new scene starts without the old one's events.
    QzScene::LoadText(R"({"pieces": []})");
    EXPECT_TRUE(QzHost::Instance().SceneEvents().empty());
    EXPECT_EQ(QzReport::Json().find("\"events\""), std::string::npos);
}

TEST_F(HostMove, SceneFileMovesAndDropsAreCheckedAsInput) {
    const std::string a = "{A0000000-0000-4000-8000-000000000001}";
    const std::string piece = R"({"class": 22000800, "guid": ")" + a + R"(", "size": [100, 100, 100]})";
    struct Case {
        std::string tail;
        std::string message;
    } cases[] = {
        {R"("moves": [{"object": ")" + a + R"("}])", "missing 'delta'"},
        {R"("moves": [{"object": ")" + a + R"(", "delta": [1, 2]}])", "expected 3 numbers"},
        {R"("moves": [{"delta": [1, 2, 3]}])", "missing 'object'"},
        {R"("moves": [{"object": ")" + a + R"(", "delta": [1, 2, 3], "speed": 1}])", "unknown field"},
        {R"("drop": {"object": ")" + a + R"("}, "drops": [])", "either 'drop' or 'drops'"},
        {R"("drops": {"object": ")" + a + R"("})", "expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        try {
            QzScene::LoadText(R"({"pieces": [)" + piece + "], " + c.tail + "}");
            ADD_FAILURE() << "loaded";
        } catch (const QzSceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
