// The genline builder: rows by key, the part per row, its owners, end bits,
// placement and the lifetime of parts across passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host_internal.h"
#include "scene_test_module.h"

using namespace scene_test;

namespace {

const char* const kGenlines =
    "pattern;class;placement;thickness\n"
    "Sockel*;22000600;below;\n"
    "Sockelplatte_Eck*;22000601;below;\n"
    "*_Rueckwand*;22000600;back;19\n"
    "Abdeck*;22000600;ontop;\n"
    "BLENDEOBEN*;22000600;top;\n";

class GenlineTest : public SceneModuleTest {
protected:
    void SetUp() override {
        SceneModuleTest::SetUp();
        LoadCatalogue({{"genlines.csv", kGenlines}});
    }

    CPO_QZ* Piece(const std::string& keys, double x, double y, double w, double rotZ = 0) {
        CPO_QZ* p = QzHost::Instance().PlacePiece(kGenPiece, "pelvok");
        p->SetDim(w, 580, 2000);
        p->SetPos(x, y, 0);
        p->SetRotZ(rotZ);
        p->AddString(900, keys);
        return p;
    }

    static std::vector<CPO_QZ*> Parts() {
        std::vector<CPO_QZ*> out;
        for (CPO_QZ* c : Root()->GetChildren())
            if (HostData(c).isGenlinePart) out.push_back(c);
        return out;
    }

    static std::vector<std::string> Owners(CPO_QZ* part) {
        std::vector<std::string> out;
        CJxStringDataTable* t = part->GetTableContainer()->GetTablePointer("QZ_GENLINE_PART_OWNER");
        if (!t) return out;
        for (long r = 0; r < t->GetRowCount(); ++r) out.push_back(t->GetString(0, r, ""));
        return out;
    }

    static CPO_QZ* PartWithKey(const std::string& key) {
        for (CPO_QZ* p : Parts())
            if (HostData(p).genlineKey == key) return p;
        return nullptr;
    }
};

TEST_F(GenlineTest, AddGenlineByKeyAppendsToTheObject) {
    CPO_QZ* p = QzHost::Instance().PlacePiece(kComponent, "pelvok");
    GetRvGenTools()->AddGenlineByKey(p, "Sockelplatte", "x");
    GetRvGenTools()->AddGenlineByKey(p, "Sockelplatte", "");
    GetRvGenTools()->AddGenlineByKey(nullptr, "Sockelplatte", "");
    const auto& req = p->GetGenLines()->Requests();
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].key, "Sockelplatte");
    EXPECT_EQ(req[0].extra, "x");
    EXPECT_EQ(req[1].extra, "");
}

TEST_F(GenlineTest, NeighboursJoinIntoOneRowLeftToRight) {
    // Placed right to left on purpose: the owner table follows X, not pairs.
    CPO_QZ* c = Piece("Sockelplatte", 1020, 0, 400);
    CPO_QZ* b = Piece("Sockelplatte", 600, 0, 420);
    CPO_QZ* a = Piece("Sockelplatte", 0, 0, 600);
    a->F_SD("PELVOK_EINSTAND_SEITLICH_L_D", 10);
    a->F_SD("PELVOK_EINSTAND_VORNE_D", 30);
    a->F_SD("PELVOK_EINSTAND_HINTEN_D", 20);
    a->F_SD("PELVOK_DIMZ_D", 100);
    c->F_SD("PELVOK_EINSTAND_SEITLICH_R_D", -5);
    QzHost::Instance().UpdatePass();

    auto parts = Parts();
    ASSERT_EQ(parts.size(), 1u);
    CPO_QZ* part = parts[0];
    EXPECT_EQ(part->GetClassId(), kPart);
    EXPECT_EQ(HostData(part).genlineKey, "Sockelplatte");
    EXPECT_EQ(part->GetParent(), Root());
    EXPECT_EQ(part->GetStringLocal(-6012, ""), a->GetGUID());
    EXPECT_EQ(Owners(part), (std::vector<std::string>{a->GetGUID(), b->GetGUID(), c->GetGUID()}));
    EXPECT_EQ(part->GetLongLocal(-6009, -1), 0);
    EXPECT_EQ(part->GetLongLocal(-6010, -1), 0);
    // below: from the left inset to 5 beyond the last right face, under the owners.
    EXPECT_DOUBLE_EQ(part->GetPosX(), 10);
    EXPECT_DOUBLE_EQ(part->GetPosY(), 30);
    EXPECT_DOUBLE_EQ(part->GetPosZ(), -100);
    EXPECT_DOUBLE_EQ(part->GetDimX(), 1425 - 10);
    EXPECT_DOUBLE_EQ(part->GetDimY(), 530);
    EXPECT_DOUBLE_EQ(part->GetDimZ(), 100);
    // The builder runs the part it made.
    EXPECT_EQ(PartRuns()[part->GetGUID()], 1);
}

struct JoinCase {
    const char* name;
    double x, y, rotZ;
    size_t parts;
};

TEST_F(GenlineTest, JoinRulesGapFrontAndRotation) {
    const JoinCase cases[] = {
        {"touching", 600, 0, 0, 1},
        {"gap of 25", 625, 0, 0, 1},
        {"gap beyond 25", 625.5, 0, 0, 2},
        {"overlapping", 500, 0, 0, 1},
        {"front 1 behind", 600, 1, 0, 1},
        {"front 1.5 behind", 600, 1.5, 0, 2},
        {"front 1 ahead", 600, -1, 0, 1},
        {"other rotation", 600, 0, 10, 2},
    };
    for (const JoinCase& jc : cases) {
        SCOPED_TRACE(jc.name);
        QzHost::Instance().CloseScene();
        Piece("Sockelplatte", 0, 0, 600);
        Piece("Sockelplatte", jc.x, jc.y, 600, jc.rotZ);
        QzHost::Instance().UpdatePass();
        EXPECT_EQ(Parts().size(), jc.parts);
    }
}

struct SweepPiece {
    double x, y, width, rotZ;
};

struct SweepCase {
    const char* name;
    std::vector<SweepPiece> pieces;        // placed in this order
    std::vector<std::vector<size_t>> rows;  // pieces of each row, left to right
};

// Rows are found by sweeping along the row axis: long owners keep reaching
// far, near-equal rotations still meet, and the placing order never matters.
TEST_F(GenlineTest, RowsJoinWhateverTheOrderAndLengthOfTheOwners) {
    const SweepCase cases[] = {
        {"a long owner bridges to one beyond a front that is off",
         {{0, 0, 3000, 0}, {3010, 0, 600, 0}, {1000, 5, 600, 0}, {3625, 0, 600, 0}},
         {{0, 1, 3}, {2}}},
        {"placed right to left, a gap of 25.5 splits",
         {{1250, 0, 600, 0}, {625.5, 0, 600, 0}, {0, 0, 600, 0}},
         {{1, 0}, {2}}},
        {"a short owner inside a long one does not end the row",
         {{100, 0, 600, 0}, {0, 0, 5000, 0}, {5020, 0, 600, 0}},
         {{1, 0, 2}}},
        {"turned rows: rotations a hair apart join, an upright one does not",
         {{0, 0, 600, 90}, {0, 600, 600, 90.0000001}, {600, 0, 600, 0}, {0, 1200, 600, 90}},
         {{0, 1, 3}, {2}}},
    };
    for (const SweepCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        QzHost::Instance().CloseScene();
        std::vector<CPO_QZ*> pieces;
        for (const SweepPiece& p : sc.pieces) pieces.push_back(Piece("Sockelplatte", p.x, p.y, p.width, p.rotZ));
        QzHost::Instance().UpdatePass();
        std::vector<std::vector<std::string>> want, got;
        for (const auto& row : sc.rows) {
            want.emplace_back();
            for (size_t i : row) want.back().push_back(pieces[i]->GetGUID());
        }
        for (CPO_QZ* part : Parts()) got.push_back(Owners(part));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(GenlineTest, KeysAreGroupedExactlyAndUnmatchedKeysMakeNoPart) {
    CPO_QZ* a = Piece("Sockelplatte|Ohne_Muster", 0, 0, 600);
    CPO_QZ* b = Piece("Sockelplatte_2", 600, 0, 600);
    QzHost::Instance().UpdatePass();
    auto parts = Parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(Owners(PartWithKey("Sockelplatte")), std::vector<std::string>{a->GetGUID()});
    EXPECT_EQ(Owners(PartWithKey("Sockelplatte_2")), std::vector<std::string>{b->GetGUID()});
    EXPECT_EQ(PartWithKey("Ohne_Muster"), nullptr);
}

TEST_F(GenlineTest, LongestPatternChoosesTheClass) {
    Piece("Sockelplatte_Eck_L", 0, 0, 600);
    Piece("Sockel_X", 2000, 0, 600);
    QzHost::Instance().UpdatePass();
    ASSERT_NE(PartWithKey("Sockelplatte_Eck_L"), nullptr);
    EXPECT_EQ(PartWithKey("Sockelplatte_Eck_L")->GetClassId(), kCornerPart);
    EXPECT_EQ(PartWithKey("Sockel_X")->GetClassId(), kPart);
}

TEST_F(GenlineTest, PartsKeepTheirGuidWhileKeyAndFirstOwnerStay) {
    CPO_QZ* a = Piece("Sockelplatte", 0, 0, 600);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 1u);
    const std::string guid = Parts()[0]->GetGUID();

    // The row grows to the right: same key, same first owner, same part.
    CPO_QZ* b = Piece("Sockelplatte", 600, 0, 600);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts()[0]->GetGUID(), guid);
    EXPECT_EQ(Owners(Parts()[0]), (std::vector<std::string>{a->GetGUID(), b->GetGUID()}));
    EXPECT_DOUBLE_EQ(Parts()[0]->GetDimX(), 1200);
    EXPECT_EQ(PartRuns()[guid], 2);

    // The first owner goes: the old part goes with its row, a new one follows b.
    QzHost::Instance().DeleteObject(a);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(GetQzMc()->SearchLObyGuid(guid, -1), nullptr);
    EXPECT_NE(Parts()[0]->GetGUID(), guid);
    EXPECT_EQ(Parts()[0]->GetStringLocal(-6012, ""), b->GetGUID());

    // The key goes: no part is left.
    b->AddString(900, "");
    QzHost::Instance().UpdatePass();
    EXPECT_TRUE(Parts().empty());
}

TEST_F(GenlineTest, CornerEndsCarryBitFourWhereTheLegsMeet) {
    CPO_QZ* corner = Piece("BLENDEOBEN_Eck_L|BLENDEOBEN_Eck_R", 0, 0, 1000);
    Piece("BLENDEOBEN", 3000, 0, 600);
    QzHost::Instance().UpdatePass();
    CPO_QZ* l = PartWithKey("BLENDEOBEN_Eck_L");
    CPO_QZ* r = PartWithKey("BLENDEOBEN_Eck_R");
    CPO_QZ* plain = PartWithKey("BLENDEOBEN");
    ASSERT_TRUE(l && r && plain);
    EXPECT_EQ(l->GetStringLocal(-6012, ""), corner->GetGUID());
    EXPECT_EQ(l->GetLongLocal(-6009, -1), 0);
    EXPECT_EQ(l->GetLongLocal(-6010, -1), 4);
    EXPECT_EQ(r->GetLongLocal(-6009, -1), 4);
    EXPECT_EQ(r->GetLongLocal(-6010, -1), 0);
    EXPECT_EQ(plain->GetLongLocal(-6009, -1), 0);
    EXPECT_EQ(plain->GetLongLocal(-6010, -1), 0);

    // Without its partner a corner leg has free ends again.
    corner->AddString(900, "BLENDEOBEN_Eck_L");
    QzHost::Instance().UpdatePass();
    ASSERT_NE(PartWithKey("BLENDEOBEN_Eck_L"), nullptr);
    EXPECT_EQ(PartWithKey("BLENDEOBEN_Eck_L")->GetLongLocal(-6010, -1), 0);
    EXPECT_EQ(PartWithKey("BLENDEOBEN_Eck_R"), nullptr);
}

TEST_F(GenlineTest, PlacementKinds) {
    CPO_QZ* top = Piece("BLENDEOBEN", 0, 0, 600);
    top->F_SD("PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_L_D", -19);
    top->F_SD("PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_R_D", -40);
    top->F_SD("PELVOK_BLENDE_OBEN_DIMZ_D", 80);
    top->F_SD("PELVOK_DIMZ_D", 999);  // the plinth height is not the cornice's
    CPO_QZ* ontop = Piece("Abdeckplatte", 3000, 0, 600);
    ontop->F_SD("PELVOK_DIMZ_D", 25);
    ontop->F_SD("PELVOK_EINSTAND_VORNE_D", -10);
    CPO_QZ* back = Piece("M1_Rueckwand", 6000, 0, 600);
    back->F_SD("PELVOK_DIMZ_D", 1500);
    QzHost::Instance().UpdatePass();

    struct Expect {
        const char* key;
        double x, y, z, dx, dy, dz;
    };
    const Expect expects[] = {
        {"BLENDEOBEN", -19, 0, 2000, 659, 580, 80},
        {"Abdeckplatte", 3000, -10, 2000, 600, 590, 25},
        {"M1_Rueckwand", 6000, 580, 0, 600, 19, 1500},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.key);
        CPO_QZ* p = PartWithKey(e.key);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->GetPosX(), e.x, 1e-9);
        EXPECT_NEAR(p->GetPosY(), e.y, 1e-9);
        EXPECT_NEAR(p->GetPosZ(), e.z, 1e-9);
        EXPECT_NEAR(p->GetDimX(), e.dx, 1e-9);
        EXPECT_NEAR(p->GetDimY(), e.dy, 1e-9);
        EXPECT_NEAR(p->GetDimZ(), e.dz, 1e-9);
    }
}

TEST_F(GenlineTest, RotatedRowsArePlacedInTheFirstOwnersFrame) {
    // Turned by 90 degrees: the row runs along world Y.
    CPO_QZ* a = Piece("Sockelplatte", 2000, 0, 600, 90);
    CPO_QZ* b = Piece("Sockelplatte", 2000, 600, 600, 90);
    a->F_SD("PELVOK_DIMZ_D", 100);
    a->F_SD("PELVOK_EINSTAND_VORNE_D", 30);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 1u);
    CPO_QZ* part = Parts()[0];
    EXPECT_EQ(Owners(part), (std::vector<std::string>{a->GetGUID(), b->GetGUID()}));
    EXPECT_NEAR(part->GetRotZ(), 90, 1e-9);
    // Local (0, 30, -100) of a is world (2000 - 30, 0, -100).
    EXPECT_NEAR(part->GetPosX(), 1970, 1e-9);
    EXPECT_NEAR(part->GetPosY(), 0, 1e-9);
    EXPECT_NEAR(part->GetPosZ(), -100, 1e-9);
    EXPECT_NEAR(part->GetDimX(), 1200, 1e-9);
    CQzPoint3D end = part->GetP2w();
    EXPECT_NEAR(end.x, 1970, 1e-9);
    EXPECT_NEAR(end.y, 1200, 1e-9);
}

TEST_F(GenlineTest, AFailingPartDoesNotStopTheOthers) {
    // Keys are built in order: the failing "Abdeckplatte" part runs first.
    CPO_QZ* a = Piece("Abdeckplatte", 0, 0, 600);
    Piece("Sockelplatte", 0, 0, 600);
    a->AddLong(901, 1);
    EXPECT_NO_THROW(QzHost::Instance().UpdatePass());
    ASSERT_NE(PartWithKey("Abdeckplatte"), nullptr);
    ASSERT_NE(PartWithKey("Sockelplatte"), nullptr);
    EXPECT_EQ(PartRuns()[PartWithKey("Abdeckplatte")->GetGUID()], 1);
    EXPECT_EQ(PartRuns()[PartWithKey("Sockelplatte")->GetGUID()], 1);
    const auto& lines = QzHost::Instance().Logs().file2Lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("part failed"), std::string::npos);
}

TEST_F(GenlineTest, NoPartWithoutAModuleForTheOwner) {
    CPO_QZ* a = Piece("Sockelplatte", 0, 0, 600);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 1u);
    // A catalogue whose class the module refuses: the old part goes, none comes.
    pelvok_test::TempCatalogue refused({{"genlines.csv", "pattern;class;placement;thickness\nSockel*;23999999;below;\n"}});
    refused.Load();
    QzHost::Instance().UpdatePass();
    EXPECT_TRUE(Parts().empty());
    EXPECT_FALSE(a->IsBeingDeleted());
}

}  // namespace

TEST_F(GenlineTest, RequestersDeepInTheTreeCountInTreeOrderDetachedOnesDoNot) {
    CPO_QZ* a = Piece("Sockelplatte", 0, 0, 600);
    CPO_QZ* holder = QzHost::Instance().PlacePiece(kComponent, "pelvok");
    holder->SetPos(600, 0, 0);
    CPO_QZ* c = Piece("Sockel_X", 10000, 0, 600);
    // Made after c but before it in the tree: under the holder, two levels down.
    CPO_QZ* middle = QzHost::Instance().PlaceObject(holder, 5, 0, kComponent, "pelvok");
    CPO_QZ* deep = QzHost::Instance().PlaceObject(middle, 3, 1, kComponent, "pelvok");
    ASSERT_NE(deep, nullptr);
    deep->SetDim(600, 580, 2000);
    GetRvGenTools()->AddGenlineByKey(deep, "Sockelplatte", "");
    GetRvGenTools()->AddGenlineByKey(deep, "Sockel_X", "");
    // Would join the row right of deep if it counted.
    CPO_QZ* loose = QzHost::Instance().PlaceObject(Root(), 50, 0, kComponent, "pelvok");
    loose->SetDim(600, 580, 2000);
    loose->SetPos(1200, 0, 0);
    GetRvGenTools()->AddGenlineByKey(loose, "Sockelplatte", "");
    qzi::Detach(loose);
    CPO_QZ* gone = Piece("Sockelplatte", 1200, 0, 600);

    auto keyParts = [](const std::string& key) {
        std::vector<std::vector<std::string>> out;
        for (CPO_QZ* p : Parts())
            if (HostData(p).genlineKey == key) out.push_back(Owners(p));
        return out;
    };
    using Rows = std::vector<std::vector<std::string>>;
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(keyParts("Sockelplatte"), (Rows{{a->GetGUID(), deep->GetGUID(), gone->GetGUID()}}));
    // Two rows of one key: parts follow the tree order of their first owners.
    EXPECT_EQ(keyParts("Sockel_X"), (Rows{{deep->GetGUID()}, {c->GetGUID()}}));

    // Leaving the scene takes a requester out of the rows; so does deletion.
    qzi::Detach(gone);
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(keyParts("Sockelplatte"), (Rows{{a->GetGUID(), deep->GetGUID()}}));
    delete gone;
    delete loose;
    QzHost::Instance().DeleteObject(middle);
    QzHost::Instance().UpdatePass();
    EXPECT_EQ(keyParts("Sockelplatte"), (Rows{{a->GetGUID()}}));
    EXPECT_EQ(keyParts("Sockel_X"), (Rows{{c->GetGUID()}}));
}

namespace {

// A corner wardrobe 1200 wide and 1100 deep; its legs' parts lie along the
// legs, the right one turned a quarter turn so that it runs forward.
class CornerGenlineTest : public GenlineTest {
public:
    struct Placed {
        double x, y, z, dx, dy, dz, rotZ;  // unturned scene
    };

protected:
    static constexpr double kWidth = 1200, kDepth = 1100, kHeight = 2000;

    static CQzPoint3D Turned(double x, double y, double rotZ) {
        const double a = rotZ * 3.14159265358979323846 / 180.0;
        return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0};
    }

    // Placed at `at`, turned by rotZ about the world origin with the whole
    // scene, so that a case can be checked in any direction.
    static CPO_QZ* Place(long classId, const std::string& keys, CQzPoint3D at, double w, double d, double rotZ,
                         double ownRotZ) {
        CPO_QZ* p = QzHost::Instance().PlacePiece(classId, "pelvok");
        p->SetDim(w, d, kHeight);
        CQzPoint3D pos = Turned(at.x, at.y, rotZ);
        p->SetPos(pos.x, pos.y, 0);
        p->SetRotZ(rotZ + ownRotZ);
        p->AddString(900, keys);
        return p;
    }

    static CPO_QZ* Corner(const std::string& keys, double rotZ, double leftDepth, double rightWidth) {
        CPO_QZ* c = Place(kCornerPiece, keys, {0, 0, 0}, kWidth, kDepth, rotZ, 0);
        c->F_SD("QZ_CFT_RV", leftDepth);
        c->F_SD("QZ_CFT_CR", rightWidth);
        return c;
    }

    static void Plinth(CPO_QZ* p, double left, double right) {
        p->F_SD("PELVOK_EINSTAND_SEITLICH_L_D", left);
        p->F_SD("PELVOK_EINSTAND_SEITLICH_R_D", right);
        p->F_SD("PELVOK_EINSTAND_VORNE_D", 30);
        p->F_SD("PELVOK_EINSTAND_HINTEN_D", 20);
        p->F_SD("PELVOK_DIMZ_D", 100);
    }

    static void ExpectPlaced(CPO_QZ* part, const Placed& e, double rotZ) {
        ASSERT_NE(part, nullptr);
        CQzPoint3D at = Turned(e.x, e.y, rotZ);
        EXPECT_NEAR(part->GetPosX(), at.x, 1e-6);
        EXPECT_NEAR(part->GetPosY(), at.y, 1e-6);
        EXPECT_NEAR(part->GetPosZ(), e.z, 1e-6);
        EXPECT_NEAR(part->GetDimX(), e.dx, 1e-6);
        EXPECT_NEAR(part->GetDimY(), e.dy, 1e-6);
        EXPECT_NEAR(part->GetDimZ(), e.dz, 1e-6);
        // Angles compared as directions: -90 and 270 are the same turn.
        CQzPoint3D want = Turned(1, 0, e.rotZ + rotZ), got = Turned(1, 0, part->GetRotZ());
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
    }
};

struct LegCase {
    const char* name;
    const char* key;
    double rotZ;
    CornerGenlineTest::Placed left, right;
};

// Left leg 600 deep at the back, right leg 650 wide at the right: the inner
// corner is at (550, 500). The side insets (10 left, -5 right; the cornice's
// -19 and -40) apply at the outer ends only.
TEST_F(CornerGenlineTest, LegPartsMeetAtTheInnerCorner) {
    const LegCase cases[] = {
        {"plinth", "Sockelplatte", 0, {10, 530, -100, 540, 550, 100, 0}, {580, 500, -100, 505, 600, 100, -90}},
        {"plinth turned", "Sockelplatte", 90, {10, 530, -100, 540, 550, 100, 0},
         {580, 500, -100, 505, 600, 100, -90}},
        {"cornice", "BLENDEOBEN", 0, {-19, 500, 2000, 569, 600, 80, 0}, {550, 500, 2000, 540, 650, 80, -90}},
        {"cornice turned back", "BLENDEOBEN", 180, {-19, 500, 2000, 569, 600, 80, 0},
         {550, 500, 2000, 540, 650, 80, -90}},
    };
    for (const LegCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        QzHost::Instance().CloseScene();
        const std::string l = std::string(lc.key) + "_Eck_L", r = std::string(lc.key) + "_Eck_R";
        CPO_QZ* c = Corner(l + "|" + r, lc.rotZ, 600, 650);
        Plinth(c, 10, -5);
        c->F_SD("PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_L_D", -19);
        c->F_SD("PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_R_D", -40);
        c->F_SD("PELVOK_BLENDE_OBEN_DIMZ_D", 80);
        QzHost::Instance().UpdatePass();
        ASSERT_EQ(Parts().size(), 2u);
        ExpectPlaced(PartWithKey(l), lc.left, lc.rotZ);
        ExpectPlaced(PartWithKey(r), lc.right, lc.rotZ);
        EXPECT_EQ(PartWithKey(l)->GetLongLocal(-6010, -1), 4);
        EXPECT_EQ(PartWithKey(r)->GetLongLocal(-6009, -1), 4);
        EXPECT_EQ(PartWithKey(l)->GetLongLocal(-6009, -1), 0);
        EXPECT_EQ(PartWithKey(r)->GetLongLocal(-6010, -1), 0);
    }
}

// A wardrobe left of the left leg (front in line with the leg's front) and one
// turned in front of the right leg: each leg's row takes its neighbour.
TEST_F(CornerGenlineTest, EachLegJoinsThePiecesStandingAlongIt) {
    for (double rotZ : {0.0, 90.0, -90.0}) {
        SCOPED_TRACE(rotZ);
        QzHost::Instance().CloseScene();
        CPO_QZ* c = Corner("Sockelplatte_Eck_L|Sockelplatte_Eck_R", rotZ, 600, 650);
        Plinth(c, 10, -5);
        CPO_QZ* a = Place(kGenPiece, "Sockelplatte", {-619, 500, 0}, 600, 600, rotZ, 0);
        Plinth(a, 0, 0);
        CPO_QZ* b = Place(kGenPiece, "Sockelplatte", {550, -19, 0}, 600, 650, rotZ, -90);
        Plinth(b, 0, 7);
        QzHost::Instance().UpdatePass();

        ASSERT_EQ(Parts().size(), 2u);
        CPO_QZ* l = PartWithKey("Sockelplatte_Eck_L");
        CPO_QZ* r = PartWithKey("Sockelplatte_Eck_R");
        ASSERT_TRUE(l && r);
        EXPECT_EQ(l->GetClassId(), kCornerPart);
        EXPECT_EQ(Owners(l), (std::vector<std::string>{a->GetGUID(), c->GetGUID()}));
        EXPECT_EQ(Owners(r), (std::vector<std::string>{c->GetGUID(), b->GetGUID()}));
        EXPECT_EQ(l->GetStringLocal(-6012, ""), a->GetGUID());
        EXPECT_EQ(r->GetStringLocal(-6012, ""), c->GetGUID());
        EXPECT_EQ(l->GetLongLocal(-6010, -1), 4);
        EXPECT_EQ(r->GetLongLocal(-6009, -1), 4);
        // From a's left face to the inner corner; from the inner corner to b's
        // far end less b's right inset.
        ExpectPlaced(l, {-619, 530, -100, 1169, 550, 100, 0}, rotZ);
        ExpectPlaced(r, {580, 500, -100, 1112, 600, 100, -90}, rotZ);
        CQzPoint3D end = r->GetP2w(), want = Turned(580, 500 - 1112, rotZ);
        EXPECT_NEAR(end.x, want.x, 1e-6);
        EXPECT_NEAR(end.y, want.y, 1e-6);

        // A second pass keeps both parts as they are.
        const std::string lGuid = l->GetGUID(), rGuid = r->GetGUID();
        const std::string before = QzHost::Instance().Snapshot();
        QzHost::Instance().UpdatePass();
        EXPECT_EQ(PartWithKey("Sockelplatte_Eck_L")->GetGUID(), lGuid);
        EXPECT_EQ(PartWithKey("Sockelplatte_Eck_R")->GetGUID(), rGuid);
        EXPECT_EQ(QzHost::Instance().Snapshot(), before);
    }
}

// Only a piece that asks for both legs of a key is L-shaped; a piece with one
// corner ending keeps its own box and key, even with a cabinet form.
TEST_F(CornerGenlineTest, OtherPiecesWithCornerEndingsKeepTheirBox) {
    CPO_QZ* other = Place(kGenPiece, "Sockelplatte_Eck_R", {0, 0, 0}, kWidth, kDepth, 0, 0);
    other->F_SD("QZ_CFT_RV", 600);
    other->F_SD("QZ_CFT_CR", 650);
    Place(kGenPiece, "Sockelplatte", {1200, 0, 0}, 600, kDepth, 0, 0);
    QzHost::Instance().UpdatePass();
    ASSERT_EQ(Parts().size(), 2u);
    CPO_QZ* r = PartWithKey("Sockelplatte_Eck_R");
    ExpectPlaced(r, {0, 0, 0, kWidth, kDepth, 0, 0}, 0);
    EXPECT_EQ(Owners(r), std::vector<std::string>{other->GetGUID()});
}

enum class FormOn { Nothing, Piece, Room };

struct FormCase {
    const char* name;
    FormOn on;  // where the cabinet form is written
    double leftDepth, rightWidth;
    CornerGenlineTest::Placed left, right;
};

// The legs follow the piece's cabinet form as the piece itself reads it:
// inherited, the whole piece where it is missing or not positive, and never
// beyond the piece.
TEST_F(CornerGenlineTest, LegsFollowTheCabinetFormAsThePieceReadsIt) {
    const Placed whole[2] = {{0, 30, -100, 0, 1050, 100, 0}, {30, 0, -100, 0, 1150, 100, -90}};
    const FormCase cases[] = {
        {"none", FormOn::Nothing, 0, 0, whole[0], whole[1]},
        {"on the room", FormOn::Room, 600, 650, {0, 530, -100, 550, 550, 100, 0}, {580, 500, -100, 500, 600, 100, -90}},
        {"beyond the piece", FormOn::Piece, 5000, 5000, whole[0], whole[1]},
        {"not positive", FormOn::Piece, 0, -3, whole[0], whole[1]},
    };
    for (const FormCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        QzHost::Instance().CloseScene();
        CPO_QZ* c = Place(kCornerPiece, "Sockelplatte_Eck_L|Sockelplatte_Eck_R", {0, 0, 0}, kWidth, kDepth, 0, 0);
        if (fc.on != FormOn::Nothing) {
            CPO_QZ* formed = fc.on == FormOn::Room ? Root() : c;
            formed->F_SD("QZ_CFT_RV", fc.leftDepth);
            formed->F_SD("QZ_CFT_CR", fc.rightWidth);
        }
        Plinth(c, 0, 0);
        QzHost::Instance().UpdatePass();
        ASSERT_EQ(Parts().size(), 2u);
        ExpectPlaced(PartWithKey("Sockelplatte_Eck_L"), fc.left, 0);
        ExpectPlaced(PartWithKey("Sockelplatte_Eck_R"), fc.right, 0);
    }
}

}  // namespace

namespace {

// The test module bound under other names: its objects name the manufacturer
// they were made for, or none at all.
long CreateNamed(CPO_QZ** out, const char* first, long id, const char* second) {
    if (scene_test::Create(out, first, id, second) != 1) return 0;
    (*out)->SetManufacturerName(first);
    (*out)->AddString(10499, first, true);
    return 1;
}
long CreateNameless(CPO_QZ** out, const char* first, long id, const char* second) {
    if (scene_test::Create(out, first, id, second) != 1) return 0;
    (*out)->SetManufacturerName("");
    (*out)->DelString(10499);
    return 1;
}

}  // namespace

// A host serves any manufacturer: an owner's insets and height are the
// features named after its own manufacturer (another's are not read), and
// its parts come from the module that made it, even when its objects name no
// manufacturer.
TEST_F(GenlineTest, InsetsAndPartsFollowTheOwnersManufacturer) {
    QzHost::Instance().RegisterManufacturerModule("acme", &CreateNamed, &scene_test::Destroy);
    QzHost::Instance().RegisterManufacturerModule("plain", &CreateNameless, &scene_test::Destroy);
    for (const char* maker : {"acme", "plain"}) {
        SCOPED_TRACE(maker);
        QzHost::Instance().CloseScene();
        CPO_QZ* p = QzHost::Instance().PlacePiece(kGenPiece, maker);
        ASSERT_NE(p, nullptr);
        p->SetDim(600, 580, 2000);
        p->AddString(900, "Sockelplatte");
        const std::string own = maker == std::string("acme") ? "ACME_" : "PLAIN_";
        p->F_SD(own + "EINSTAND_VORNE_D", 30);
        p->F_SD(own + "DIMZ_D", 100);
        p->F_SD("PELVOK_EINSTAND_VORNE_D", 7);
        p->F_SD("PELVOK_DIMZ_D", 999);
        QzHost::Instance().UpdatePass();
        CPO_QZ* part = PartWithKey("Sockelplatte");
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(HostData(part).madeBy, maker);
        EXPECT_NEAR(part->GetPosY(), 30, 1e-9);
        EXPECT_NEAR(part->GetPosZ(), -100, 1e-9);
        EXPECT_NEAR(part->GetDimZ(), 100, 1e-9);
    }
}

// One owner asks for a plinth below and a cover plate on top, writing its
// height and front inset before each request: each part keeps what its
// request was made with.
TEST_F(GenlineTest, EachRequestKeepsTheInsetsWrittenForIt) {
    CPO_QZ* p = Piece("", 0, 0, 600);
    QzHost::Instance().UpdatePass();
    p->F_SD("PELVOK_DIMZ_D", 80);
    p->F_SD("PELVOK_EINSTAND_VORNE_D", 30);
    GetRvGenTools()->AddGenlineByKey(p, "Sockelplatte", "");
    p->F_SD("PELVOK_DIMZ_D", 16);
    p->F_SD("PELVOK_EINSTAND_VORNE_D", 0);
    GetRvGenTools()->AddGenlineByKey(p, "Abdeckplatte", "");
    QzHost::Instance().BuildGenlines();

    struct Expect {
        const char* key;
        double y, z, dy, dz;
    };
    const Expect expects[] = {{"Sockelplatte", 30, -80, 550, 80}, {"Abdeckplatte", 0, 2000, 580, 16}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.key);
        CPO_QZ* part = PartWithKey(e.key);
        ASSERT_NE(part, nullptr);
        EXPECT_NEAR(part->GetPosY(), e.y, 1e-9);
        EXPECT_NEAR(part->GetPosZ(), e.z, 1e-9);
        EXPECT_NEAR(part->GetDimY(), e.dy, 1e-9);
        EXPECT_NEAR(part->GetDimZ(), e.dz, 1e-9);
    }
}

// An object that asked for genlines and outlived its scene is destroyed in
// the next one: the next scene's requesters stay as they are.
TEST_F(GenlineTest, ARequesterFromAClosedSceneLeavesTheNextScenesRequestersAlone) {
    CPO_QZ* old = QzHost::Instance().PlaceObject(Root(), 50, 0, kComponent, "pelvok");
    old->SetDim(600, 580, 2000);
    GetRvGenTools()->AddGenlineByKey(old, "Sockelplatte", "");
    qzi::Detach(old);
    QzHost::Instance().CloseScene();

    // Asks once and never runs again, so only the list keeps it a requester.
    CPO_QZ* holder = QzHost::Instance().PlacePiece(kComponent, "pelvok");
    CPO_QZ* asker = QzHost::Instance().PlaceObject(holder, 1, 0, kComponent, "pelvok");
    ASSERT_NE(asker, nullptr);
    asker->SetDim(600, 580, 2000);
    GetRvGenTools()->AddGenlineByKey(asker, "Sockelplatte", "");
    delete old;
    QzHost::Instance().UpdatePass();
    ASSERT_NE(PartWithKey("Sockelplatte"), nullptr);
    EXPECT_EQ(Owners(PartWithKey("Sockelplatte")), std::vector<std::string>{asker->GetGUID()});
}
