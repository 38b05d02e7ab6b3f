#pragma once
// Scene pieces of the compartment, middle-bottom, bottom and interior-area
// tests: a FILK carcase of model M1 (finish keys 1000 + finish number) and
// stand-ins for what ends a compartment (drawer fronts, middle bottoms, the
// top region): plain objects holding one fixed contact box of that id.
#include <gtest/gtest.h>

#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "test_support.h"

namespace compartment_test {

namespace cls = pelvok::cls;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace kind = pelvok::kind;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

using pelvok_test::HasConflict;

constexpr long MODEL_NR = 1000;
inline long FinishKey(long number) { return MODEL_NR + number; }

inline const std::string ARTICLE_HEADER =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
inline const std::string CTP_HEADER = "manufacturer;model;entry;part;column;value\n";
inline const std::string PROG_INFO =
    "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\npelvok;M2;DA_MODELL_NR_L;1000\n";

// An article row for texts t1 and t2 ("*" any, "\"\"" empty) and sizes ("*" any).
inline std::string Article(const std::string& t1, const std::string& t2, const std::string& w, const std::string& d,
                           const std::string& h, const std::string& article) {
    return "pelvok;*;0;" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;" + w + ";" + w + ";" + d + ";" + d + ";" + h + ";" +
           h + ";" + article + "\n";
}

inline std::string Ctp(const std::string& entry, const std::string& column, const std::string& value,
                       const std::string& model = "*") {
    return "pelvok;" + model + ";" + entry + ";\"\";" + column + ";" + value + "\n";
}

inline const QzPickBox* PickBox(const CPO_QZ* obj, long key) {
    for (const QzPickBox& b : obj->GetPickBoxes())
        if (b.key == key) return &b;
    return nullptr;
}

inline const QzContactBox* ContactBox(const CPO_QZ* obj, long id) {
    for (const QzContactBox& b : obj->GetContactBoxes())
        if (b.id == id && !b.fixed) return &b;
    return nullptr;
}

inline void ExpectBox(const CPO_QZ* c, double x, double y, double z, double dx, double dy, double dz) {
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->GetPosX(), x, 1e-9);
    EXPECT_NEAR(c->GetPosY(), y, 1e-9);
    EXPECT_NEAR(c->GetPosZ(), z, 1e-9);
    EXPECT_NEAR(c->GetDimX(), dx, 1e-9);
    EXPECT_NEAR(c->GetDimY(), dy, 1e-9);
    EXPECT_NEAR(c->GetDimZ(), dz, 1e-9);
}

// The assembly name at the pair, or "<none>".
inline std::string AssemblyAt(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* bg = owner->GetChildAt(main, sub);
    if (bg == nullptr || bg->GetClassId() != kind::ASSEMBLY) return "<none>";
    return bg->GetStringLocal(val::ASSEMBLY_NAME, "");
}

// The article of the surcharge at the pair, or "<none>".
inline std::string ArticleAt(const CPO_QZ* owner, long main, long sub) {
    const CPO_QZ* s = owner->GetChildAt(main, sub);
    if (s == nullptr || s->GetClassId() != kind::SURCHARGE) return "<none>";
    return s->GetStringTemp(val::TMP_ARTICLE, "");
}

inline void ExpectOrderSize(const CPO_QZ* s, double w, double d, double h) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_X, -1), w, 1e-9);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_Y, -1), d, 1e-9);
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_DIM_Z, -1), h, 1e-9);
}

class CompartmentTest : public pelvok_test::ModuleTest {
protected:
    static QzHost& Host() { return QzHost::Instance(); }

    // A placed FILK carcase of the model, alone in a fresh scene (so the cases
    // of a table do not see each other's parts).
    static CPO_QZ* Carcase(double w, double d, double h, const std::string& model = "M1") {
        Host().CloseScene();
        CPO_QZ* c = Host().PlacePiece(cls::C_PO_KORPUS_FILK, pelvok::names::MANUFACTURER);
        EXPECT_NE(c, nullptr);
        c->AddString(val::MODEL, model, true);
        c->SetDim(w, d, h);
        return c;
    }

    // A component of the class under `parent` at (main, 0).
    static CPO_QZ* Part(CPO_QZ* parent, long classId, long main, double x, double y, double z, double w, double d,
                        double h) {
        CPO_QZ* p = Host().PlaceObject(parent, main, 0, classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->GetClassId(), classId);
        p->SetPos(x, y, z);
        p->SetDim(w, d, h);
        return p;
    }

    // A stand-in under `parent` at (main, 0) holding one fixed box of `id`
    // (in the parent's frame).
    static CPO_QZ* Stop(CPO_QZ* parent, long main, long id, double x, double y, double z, double dx, double dy,
                        double dz) {
        CPO_QZ* s = Host().PlaceObject(parent, main, 0, kind::PLACEHOLDER, pelvok::names::GLOBAL);
        EXPECT_NE(s, nullptr);
        QzContactBox b;
        b.id = id;
        b.x = x, b.y = y, b.z = z, b.dx = dx, b.dy = dy, b.dz = dz;
        Host().AddFixedBox(s, b);
        return s;
    }

    static void Run(CPO_QZ* obj) { Host().RunObject(obj); }
    // Runs twice: the second run must change nothing.
    static void RunTwiceSame(CPO_QZ* obj) {
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
};

}  // namespace compartment_test
