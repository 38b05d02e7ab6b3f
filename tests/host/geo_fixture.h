#pragma once
// A small module bound to the host under "pelvok" for the geometry, probe,
// fitting and drop tests: ids below 22100000 are pieces (CPO_MASTERPO),
// ids from 22100000 are components (CPO_RV), 22000900 is a piece whose drop
// uses the host's wardrobe alignment, and ids from 23000000 are refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "qzhost/qzhost.h"
#include "test_support.h"

namespace geo_test {

constexpr long kPiece = 22000021;
constexpr long kOtherPiece = 22000036;
constexpr long kComponent = 22100020;
constexpr long kDropPiece = 22000900;
constexpr long kRefused = 23000000;

// A piece that aligns itself with CRvAlignAndDrop::SetAlignByDrop_Masterpo and
// records what the host handed to it.
class DropPiece : public CPO_MASTERPO {
public:
    bool SetAlignByDrop(long side, double m[4][4]) override {
        seenSide = side;
        seenGlobal50 = GetVarGlobalTemp()->GetLong(50, -1);
        if (throwOnDrop) throw std::runtime_error("drop failed");
        return GetRvAlignAndDrop()->SetAlignByDrop_Masterpo(this, side, m);
    }
    long seenSide = -1;
    long seenGlobal50 = -1;
    bool throwOnDrop = false;
};

inline long Create(CPO_QZ** out, const char*, long id, const char*) {
    if (id >= kRefused) return 0;
    CPO_QZ* o = nullptr;
    if (id == kDropPiece)
        o = new DropPiece();
    else if (id < 22100000)
        o = new CPO_MASTERPO();
    else
        o = new CPO_RV();
    o->SetClassId(id);
    o->SetManufacturerName("pelvok");
    *out = o;
    return 1;
}

inline void Destroy(CPO_QZ* o) { delete o; }

// Column 0 of one of obj's tables, row by row; a missing table fails the test.
inline std::vector<std::string> TableColumn0(CPO_QZ* obj, const std::string& table) {
    std::vector<std::string> out;
    const CJxStringDataTable* t = obj->GetTableContainer()->GetTablePointer(table);
    if (!t) {
        ADD_FAILURE() << "missing table " << table;
        return out;
    }
    for (long r = 0; r < t->GetRowCount(); ++r) out.push_back(t->GetString(0, r, ""));
    return out;
}

inline std::vector<std::string> Guids(std::initializer_list<CPO_QZ*> objs) {
    std::vector<std::string> out;
    for (CPO_QZ* o : objs) out.push_back(o->GetGUID());
    return out;
}

inline void BindTestModule() { QzHost::Instance().RegisterManufacturerModule("pelvok", &Create, &Destroy); }

// Fresh host with the test module bound (for a fresh start inside a test).
inline void Reset() {
    pelvok_test::ResetHost();
    BindTestModule();
}

// The shared host fixture with the test module bound.
class GeoTest : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        BindTestModule();
    }
};

// Places an object of the module with position, size and rotation about Z.
inline CPO_QZ* Place(CPO_QZ* parent, long main, long sub, long id, double x, double y, double z, double dx,
                     double dy, double dz, double rotZ = 0.0) {
    CPO_QZ* o = QzHost::Instance().PlaceObject(parent, main, sub, id, "pelvok");
    if (!o) throw std::runtime_error("placement refused");
    o->SetPos(x, y, z);
    o->SetDim(dx, dy, dz);
    o->SetRot(0, 0, rotZ);
    return o;
}

// A contact box of an id.
inline QzContactBox Box(long id, double x, double y, double z, double dx, double dy, double dz) {
    QzContactBox b;
    b.id = id;
    b.x = x, b.y = y, b.z = z, b.dx = dx, b.dy = dy, b.dz = dz;
    return b;
}

inline void ExpectPoint(const CQzPoint3D& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

}  // namespace geo_test
