// Change counting per object, and the settle loop that compares the counts:
// only a real change counts, a scene that keeps changing is named object by
// object, and a scene settles after as many passes as comparing full tree
// snapshots takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host_internal.h"
#include "scene_test_module.h"

namespace {

using scene_test::Root;

// A piece whose run is set by the test: base run, body, children.
class BodyPiece : public CPO_MASTERPO {
public:
    // Hook that the test sets through Body(); when it is empty, Run does only the base run and the
    // children.
    std::function<void(BodyPiece*)> body;
    // The order is base run, then the test body, then ChildRun(0), so children that the body
    // creates or rewrites are run in the same pass.
    void Run() override {
        CPO_MASTERPO::Run();
        if (body) body(this);
        ChildRun(0);
    }
};

constexpr long kBody = 1;

// Factory registered under module "test": only for class id kBody does it write a new BodyPiece
// with type text "BODY" to *out and return 1; any other id returns 0 and leaves *out alone, and
// the two text arguments are ignored.
long CreateBody(CPO_QZ** out, const char*, long id, const char*) {
    if (id != kBody) return 0;
    *out = new BodyPiece();
    (*out)->SetClassId(id);
    (*out)->SetTypeText("BODY");
    return 1;
}
// Pairs with CreateBody, whose objects are made with new.
void DeleteBody(CPO_QZ* o) { delete o; }

// Every host setup in this file is followed by this call, so PlacePiece(kBody, "test") reaches
// CreateBody.
void BindBodies() { QzHost::Instance().RegisterManufacturerModule("test", &CreateBody, &DeleteBody); }

// Gives a fresh host with the body factory bound, for the loops that rebuild the scene once per
// case.
void SetUpHost() {
    scene_test::SetUpHost();
    BindBodies();
}

// Places a kBody piece from module "test", which CreateBody makes as a BodyPiece, and attaches the
// run hook the test gives.
BodyPiece* Body(std::function<void(BodyPiece*)> body) {
    auto* p = dynamic_cast<BodyPiece*>(QzHost::Instance().PlacePiece(kBody, "test"));
    p->body = std::move(body);
    return p;
}

// The id and the 100 × 100 × 100 size are fixed and only x varies, so Box(0) twice describes the
// same box and Box(5) describes a moved one.
QzContactBox Box(double x) {
    QzContactBox b;
    b.id = 10;
    b.x = x, b.dx = 100, b.dy = 100, b.dz = 100;
    return b;
}

using pelvok_test::SettleBySnapshot;

// Adds the body factory on top of the scene module setup, so a test that never calls SetUpHost can
// still place bodies.
class Changes : public scene_test::SceneModuleTest {
protected:
    void SetUp() override {
        SceneModuleTest::SetUp();
        BindBodies();
    }
};

// Each case gets a fresh host and a top-level placeholder, applies before, takes a first look,
// checks that a second look moves nothing, applies write and checks whether the count differs from
// the first look.
TEST_F(Changes, OnlyRealChangesCount) {
    struct Case {
        const char* name;
        std::function<void(CPO_QZ*)> before;  // state at the first look
        std::function<void(CPO_QZ*)> write;   // what happens up to the second look
        bool counts;
    };
    // The counts compare states, not writes: in "long changed and set back" the value goes 1 → 2 →
    // 1 between looks, so the count must equal the first look.
    const std::vector<Case> cases = {
        {"long to a new value", [](CPO_QZ* o) { o->AddLong(1, 1); }, [](CPO_QZ* o) { o->AddLong(1, 2); }, true},
        {"long to the same value", [](CPO_QZ* o) { o->AddLong(1, 1); }, [](CPO_QZ* o) { o->AddLong(1, 1); }, false},
        {"long kept, no overwrite", [](CPO_QZ* o) { o->AddLong(1, 1); }, [](CPO_QZ* o) { o->AddLong(1, 5, false); },
         false},
        {"long changed and set back", [](CPO_QZ* o) { o->AddLong(1, 1); },
         [](CPO_QZ* o) {
             o->AddLong(1, 2);
             o->AddLong(1, 1);
         },
         false},
        {"long deleted", [](CPO_QZ* o) { o->AddLong(1, 1); }, [](CPO_QZ* o) { o->DelLong(1); }, true},
        {"absent long deleted", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->DelLong(1); }, false},
        {"text value", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->AddString(7, "a"); }, true},
        {"double below six decimals", [](CPO_QZ* o) { o->AddDouble(2, 1.0); },
         [](CPO_QZ* o) { o->AddDouble(2, 1.0000000001); }, false},
        {"double at six decimals", [](CPO_QZ* o) { o->AddDouble(2, 1.0); }, [](CPO_QZ* o) { o->AddDouble(2, 1.000001); },
         true},
        {"temporary text", [](CPO_QZ* o) { o->AddStringTemp(3, "a"); }, [](CPO_QZ* o) { o->AddStringTemp(3, "b"); },
         true},
        {"temporary long deleted and written again", [](CPO_QZ* o) { o->AddLongTemp(3, 4); },
         [](CPO_QZ* o) {
             // Deleting the temporary long and writing the same 4 again leaves the state seen at
             // the first look.
             o->DelLongTemp(3);
             o->AddLongTemp(3, 4);
         },
         false},
        {"temporary double", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->AddDoubleTemp(3, 0.5); }, true},
        {"key added", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->AddKey(5); }, true},
        {"key added twice", [](CPO_QZ* o) { o->AddKey(5); }, [](CPO_QZ* o) { o->AddKey(5); }, false},
        {"key deleted and added again", [](CPO_QZ* o) { o->AddKey(5); },
         [](CPO_QZ* o) {
             o->DelKey(5);
             o->AddKey(5);
         },
         false},
        {"feature of another type", [](CPO_QZ* o) { o->F_SL("F", 1); }, [](CPO_QZ* o) { o->F_SD("F", 1.0); }, true},
        {"feature to the same value", [](CPO_QZ* o) { o->F_SS("F", "x"); }, [](CPO_QZ* o) { o->F_SS("F", "x"); },
         false},
        {"feature deleted", [](CPO_QZ* o) { o->F_SS("F", "x"); }, [](CPO_QZ* o) { o->FeatureDelFeature("F"); }, true},
        {"size", [](CPO_QZ* o) { o->SetDim(600, 580, 2000); }, [](CPO_QZ* o) { o->SetDimX(601); }, true},
        {"position to the same place", [](CPO_QZ* o) { o->SetPos(10, 20, 30); }, [](CPO_QZ* o) { o->SetPos(10, 20, 30); },
         false},
        {"rotation", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->SetRotZ(90); }, true},
        {"table row", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->GetTableContainer()->CreateTable("T")->AddRow({"a"}); }, true},
        {"table rebuilt the same", [](CPO_QZ* o) { o->GetTableContainer()->CreateTable("T")->AddRow({"a"}); },
         [](CPO_QZ* o) {
             // Reset empties the table and the same single row is added back, so the content
             // matches the first look.
             CJxStringDataTable* t = o->GetTableContainer()->GetTablePointer("T");
             t->Reset();
             t->AddRow({"a"});
         },
         false},
        {"table cell", [](CPO_QZ* o) { o->GetTableContainer()->CreateTable("T")->AddRow({"a"}); },
         [](CPO_QZ* o) { o->GetTableContainer()->GetTablePointer("T")->SetString(0, 0, "b"); }, true},
        {"red box filled again the same", [](CPO_QZ* o) { o->RedBoxAddEntry("X"); },
         [](CPO_QZ* o) {
             // Clearing and refilling with the same entry must compare equal to the first look.
             o->RedBoxClear();
             o->RedBoxAddEntry("X");
         },
         false},
        {"red box entry", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->RedBoxAddEntry("X"); }, true},
        {"order text", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->AddOrderText("t"); }, true},
        {"contact box made again the same", [](CPO_QZ* o) { o->AddContactBox(Box(0)); },
         [](CPO_QZ* o) {
             // Rebuilding the run boxes from Box(0) gives the same box; the next case moves x to 5
             // and counts.
             o->ClearRunBoxes();
             o->AddContactBox(Box(0));
         },
         false},
        {"contact box moved", [](CPO_QZ* o) { o->AddContactBox(Box(0)); },
         [](CPO_QZ* o) {
             o->ClearRunBoxes();
             o->AddContactBox(Box(5));
         },
         true},
        {"pick box", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->AddPickBox(QzPickBox{3}); }, true},
        {"genline asked for again", [](CPO_QZ* o) { o->GetGenLines()->Add("K", ""); },
         [](CPO_QZ* o) {
             // Genlines compare by key: Reset followed by the same key "K" does not count, while
             // key "L" in the next case does.
             o->GetGenLines()->Reset();
             o->GetGenLines()->Add("K", "");
         },
         false},
        {"genline of another key", [](CPO_QZ* o) { o->GetGenLines()->Add("K", ""); },
         [](CPO_QZ* o) {
             o->GetGenLines()->Reset();
             o->GetGenLines()->Add("L", "");
         },
         true},
        {"graphic grows", [](CPO_QZ*) {},
         [](CPO_QZ* o) {
             // A translation by (0,0,0) as the placement matrix of a line from the origin to
             // (1,0,0).
             double m[4][4];
             CQzMath3D::Translation(0, 0, 0, m);
             o->GetGraphicObject()->AddLine(m, CQzPoint3D(), CQzPoint3D(1, 0, 0), 1, -11.0, -1);
         },
         true},
        {"outline grows", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->GetOutline()->AddVertex(CQzPoint3D(1, 2, 3)); }, true},
        {"type text", [](CPO_QZ*) {}, [](CPO_QZ* o) { o->SetTypeText("OTHER"); }, true},
        {"type text to the same", [](CPO_QZ* o) { o->SetTypeText("SAME"); }, [](CPO_QZ* o) { o->SetTypeText("SAME"); },
         false},
        {"child added",
         [](CPO_QZ*) {},
         [](CPO_QZ* o) { QzHost::Instance().PlaceObject(o, 1, 0, QzKind::Surcharge, "_global"); }, true},
        {"child removed", [](CPO_QZ* o) { QzHost::Instance().PlaceObject(o, 1, 0, QzKind::Surcharge, "_global"); },
         [](CPO_QZ* o) { QzHost::Instance().DeleteObject(o->GetChildAt(1, 0)); }, true},
        {"only read", [](CPO_QZ* o) { o->AddLong(1, 1); },
         [](CPO_QZ* o) {
             // Reads alone must not count, including a lookup of a table that does not exist and a
             // bare fetch of the genlines.
             EXPECT_EQ(o->GetLongGlobal(1, 0, 0), 1);
             EXPECT_EQ(o->GetTableContainer()->GetTablePointer("none"), nullptr);
             o->GetGenLines();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case, so objects from earlier cases cannot affect this count.
        SetUpHost();
        CPO_QZ* o = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
        c.before(o);
        const unsigned long long first = qzi::ChangeCount(o);
        // A look with no write between must return the same count.
        EXPECT_EQ(qzi::ChangeCount(o), first) << "a look alone changes nothing";
        c.write(o);
        // Only whether the count changed is checked, never by how much.
        EXPECT_EQ(qzi::ChangeCount(o) != first, c.counts);
    }
}

// Each look is what the next one compares with, for every group written
// since, also when one look sees several groups change.
TEST_F(Changes, EachLookIsTheBaselineOfTheNext) {
    // A single object for all steps; each step writes after the look that the previous step took.
    CPO_QZ* o = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
    const struct Step {
        const char* name;
        std::function<void()> write;
        bool counts;
    } steps[] = {
        {"two groups change at once",
         [o] {
             o->AddString(7, "a");
             o->AddLong(1, 5);
             o->AddKey(3);
         },
         true},
        {"the second group changed and set back", [o] { o->AddLong(1, 6), o->AddLong(1, 5); }, false},
        {"the third group changed and set back", [o] { o->DelKey(3), o->AddKey(3); }, false},
        {"changed and set back", [o] { o->AddString(7, "b"), o->AddString(7, "a"); }, false},
        {"changed again", [o] { o->AddLong(1, 6); }, true},
        {"as the last look saw it", [o] { o->AddLong(1, 7), o->AddLong(1, 6); }, false},
        {"back to an older state", [o] { o->AddLong(1, 5); }, true},
    };
    // The baseline for the first step is the look before any write.
    unsigned long long last = qzi::ChangeCount(o);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.write();
        const unsigned long long now = qzi::ChangeCount(o);
        EXPECT_EQ(now != last, s.counts);
        // "back to an older state" counts: 5 was seen two looks ago, but the last look saw 6.
        last = now;
    }
}

// Three bodies: calm writes the same state on every run, growing adds one more table row on every
// run, and breeding creates a new child on every run.
TEST_F(Changes, ASceneThatKeepsChangingNamesWhatChanges) {
    BodyPiece* calm = Body([](BodyPiece* self) {
        self->AddLong(1, 7);
        self->GetTableContainer()->CreateTable("T")->Reset();
        self->GetTableContainer()->GetTablePointer("T")->AddRow({"same"});
        self->RedBoxAddEntry("ALWAYS");
        // Child (5,0) is created or reused on every run, and its temporary text is rewritten with
        // the same value.
        GetQzMc()->CreateOrGetChildLO(5, 0, self, QzKind::Surcharge, "_global", nullptr)->AddStringTemp(2000, "A");
    });
    BodyPiece* growing = Body([](BodyPiece* self) {
        self->GetTableContainer()->CreateTable("T")->AddRow({"one more"});
    });
    // A new generated child each run; the one before is swept.
    BodyPiece* breeding = Body([](BodyPiece* self) {
        // Long 2 works as a counter: the first run creates child (9,0) and stores 1, and the next
        // run creates child (9,1).
        const long sub = self->GetLongLocal(2, 0);
        self->AddLong(2, sub + 1, true);
        GetQzMc()->CreateOrGetChildLO(9, sub, self, QzKind::Surcharge, "_global", nullptr);
    });
    // One pass before measuring, so that child (9,0) exists and its name can be taken.
    QzHost::Instance().UpdatePass();
    CPO_QZ* oldChild = breeding->GetChildAt(9, 0);
    ASSERT_NE(oldChild, nullptr);
    // The name is taken now because the next pass sweeps this child.
    const std::string oldName = oldChild->I(true);

    // A limit of one pass: that pass creates (9,1) and sweeps (9,0), so the scene cannot settle.
    const QzSettleResult r = QzHost::Instance().RunUntilSettled(1);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.passes, 1);
    CPO_QZ* newChild = breeding->GetChildAt(9, 1);
    ASSERT_NE(newChild, nullptr);
    const std::set<std::string> named(r.changing.begin(), r.changing.end());
    // The expected names are the grown table's owner, the counter owner, the new child and the
    // swept child marked " (removed)".
    const std::set<std::string> expected = {growing->I(true), breeding->I(true), newChild->I(true),
                                            oldName + " (removed)"};
    EXPECT_EQ(named, expected);
    // calm and its child rewrite identical values, so neither may be named.
    EXPECT_EQ(named.count(calm->I(true)), 0u);
    EXPECT_EQ(named.count(calm->GetChildAt(5, 0)->I(true)), 0u);
    // Changed or new objects come in tree order, the removed ones last.
    ASSERT_EQ(r.changing.size(), 4u);
    EXPECT_EQ(r.changing.back(), oldName + " (removed)");
}

// Each case is built twice from scratch, once settled by comparing tree snapshots and once by
// RunUntilSettled, and both must need the same passes and agree on settling.
TEST_F(Changes, ScenesSettleAfterAsManyPassesAsSnapshotsTake) {
    // A genlines catalogue whose pattern "Sockel*" matches the text written into the gen pieces
    // below; it is loaded again after every host reset.
    pelvok_test::TempCatalogue cat({{"genlines.csv", "pattern;class;placement;thickness\nSockel*;22000600;below;\n"}});
    struct Case {
        const char* name;
        std::function<void()> build;
        int maxPasses;
    };
    const std::vector<Case> cases = {
        {"empty scene", [] {}, 4},
        {"a child made in the first run",
         [] {
             Body([](BodyPiece* self) {
                 GetQzMc()->CreateOrGetChildLO(1, 0, self, QzKind::Surcharge, "_global", nullptr)->AddLongTemp(2010, 1);
             });
         },
         4},
        {"a value that follows the neighbour of the previous pass",
         [] {
             // This body copies long 1 of the root child at (2,0) as it stood when it ran.
             Body([](BodyPiece* self) { self->AddLong(1, Root()->GetChildAt(2, 0)->GetLongLocal(1, 0)); });
             // This body counts its own long 1 up by one per run, capped at 3, for example 0 → 1 →
             // 2 → 3 and then unchanged, so both values need several passes to stop.
             Body([](BodyPiece* self) { self->AddLong(1, std::min<long>(self->GetLongLocal(1, 0) + 1, 3)); });
         },
         6},
        {"genline parts made after the pieces",
         [] {
             // Two gen pieces 600 apart along x, each with text 900 set to "Sockelplatte" so the
             // catalogue pattern applies.
             for (int i = 0; i < 2; ++i) {
                 CPO_QZ* p = QzHost::Instance().PlacePiece(scene_test::kGenPiece, "pelvok");
                 p->AddString(900, "Sockelplatte");
                 p->SetDim(600, 580, 2000);
                 p->SetPos(600.0 * i, 0, 0);
             }
         },
         4},
        {"conflicts and order lines", [] { QzHost::Instance().PlacePiece(scene_test::kBillPiece, "pelvok"); }, 4},
        {"a scene that never settles",
         [] { Body([](BodyPiece* self) { self->AddDouble(1, self->GetDoubleLocal(1, 0) + 0.5); }); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpHost();
        cat.Load();
        c.build();
        // The pass count that the snapshot comparison takes is the reference.
        const QzSettleResult bySnapshot = SettleBySnapshot(c.maxPasses);

        // The scene is rebuilt identically, so both settle loops start from the same state.
        SetUpHost();
        cat.Load();
        c.build();
        const QzSettleResult byCounts = QzHost::Instance().RunUntilSettled(c.maxPasses);
        EXPECT_EQ(byCounts.passes, bySnapshot.passes);
        EXPECT_EQ(byCounts.settled, bySnapshot.settled);
        // A settled result names nothing, and an unsettled one names at least one object.
        EXPECT_EQ(byCounts.changing.empty(), byCounts.settled);
    }
}

}  // namespace
