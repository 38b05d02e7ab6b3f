// Exceptions that escape the host's calls into objects: each is kept, in
// order, with its object, class, operation and message, and the scene goes
// on; one that comes back on every pass is kept once; closing the scene
// clears them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scene_test_module.h"

using namespace scene_test;

namespace {

constexpr long kThrowing = 22000950;
constexpr long kRestless = 22000951;

// Throws in its run and in its move.
class ThrowingPiece : public CPO_MASTERPO {
public:
    void Run() override { throw std::runtime_error("piece failed"); }
    bool SetActionMove(long, const double*) override { throw std::runtime_error("move failed"); }
};

// Counts its runs, so the scene never settles, and throws in every one: the
// first run's message differs from the later ones'.
class RestlessPiece : public CPO_MASTERPO {
public:
    void Run() override {
        const long runs = GetLongLocal(1, 0) + 1;
        AddLong(1, runs, true);
        throw std::runtime_error(runs == 1 ? "first run" : "a later run");
    }
};

long CreateThrowing(CPO_QZ** out, const char*, long id, const char*) {
    if (id == kRestless)
        *out = new RestlessPiece();
    else
        *out = new ThrowingPiece();
    (*out)->SetClassId(id);
    (*out)->SetTypeText("THROWING");
    return 1;
}
void DestroyThrowing(CPO_QZ* o) { delete o; }

long ThrowingCallback(long, long) { throw std::logic_error("callback failed"); }

class FailureTest : public SceneModuleTest {
protected:
    void SetUp() override {
        SceneModuleTest::SetUp();
        LoadCatalogue({{"genlines.csv", "pattern;class;placement;thickness\nAbdeck*;22000600;ontop;\n"}});
        QzHost::Instance().RegisterManufacturerModule("throwing", &CreateThrowing, &DestroyThrowing);
    }
    void TearDown() override {
        CQzFunctionCallController::GetQzFunctionCallPointer()->Clear();
        SceneModuleTest::TearDown();
    }
};

struct Seen {
    std::string object, operation, message;
    long classId;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Entries(const std::vector<QzFailure>& failures) {
    std::vector<Seen> out;
    for (const QzFailure& f : failures) out.push_back({f.object, f.operation, f.message, f.classId});
    return out;
}

TEST_F(FailureTest, EveryCallThatThrowsIsKeptInOrderAndTheSceneGoesOn) {
    QzHost& host = QzHost::Instance();
    CPO_QZ* thrower = host.PlaceObject(nullptr, 1, 0, kThrowing, "throwing");
    CPO_QZ* owner = host.PlacePiece(kGenPiece, "pelvok");
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(owner, nullptr);
    owner->SetDim(600, 580, 2000);
    owner->AddString(900, "Abdeckplatte");
    owner->AddLong(901, 1);  // its genline part throws

    const QzSettleResult settled = host.RunUntilSettled(1);
    ASSERT_EQ(settled.failures.size(), 2u);
    const CPO_QZ* part = nullptr;
    for (CPO_QZ* c : Root()->GetChildren())
        if (c->GetClassId() == kPart) part = c;
    ASSERT_NE(part, nullptr);  // the other piece and the genline still ran

    EXPECT_FALSE(host.MoveObject(thrower, CQzPoint3D(100, 0, 0)));  // a move that throws is refused
    EXPECT_DOUBLE_EQ(thrower->GetPosX(), 0);
    CQzFunctionCallController::GetQzFunctionCallPointer()->AddFunction(&ThrowingCallback);
    host.CallCallbacks(100, 0);

    const std::vector<Seen> want = {
        {thrower->I(true), "Run", "piece failed", kThrowing},
        {part->I(true), "Run", "part failed", kPart},
        {thrower->I(true), "SetActionMove", "move failed", kThrowing},
        {"", "Callback", "callback failed", 0},
    };
    EXPECT_EQ(Entries(host.Failures()), want);
    EXPECT_EQ(Entries(settled.failures), std::vector<Seen>(want.begin(), want.begin() + 2));

    host.CloseScene();
    EXPECT_TRUE(host.Failures().empty());
}

TEST_F(FailureTest, AFailureThatComesBackOnEveryPassIsKeptOnceWhereItFirstHappened) {
    QzHost& host = QzHost::Instance();
    CPO_QZ* restless = host.PlaceObject(nullptr, 1, 0, kRestless, "throwing");
    ASSERT_NE(restless, nullptr);
    const QzSettleResult settled = host.RunUntilSettled(4);
    EXPECT_FALSE(settled.settled);
    EXPECT_EQ(settled.passes, 4);
    EXPECT_EQ(restless->GetLongLocal(1, 0), 4);  // it did run and throw in every pass

    const std::vector<Seen> want = {
        {restless->I(true), "Run", "first run", kRestless},
        {restless->I(true), "Run", "a later run", kRestless},
    };
    EXPECT_EQ(Entries(settled.failures), want);
    EXPECT_EQ(Entries(host.Failures()), want);
    // A later settle that meets them again has nothing new to hand back.
    EXPECT_TRUE(host.RunUntilSettled(2).failures.empty());
    EXPECT_EQ(Entries(host.Failures()), want);
}

}  // namespace
