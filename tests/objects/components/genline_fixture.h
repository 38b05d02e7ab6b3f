#pragma once
// Genline parts without the genline builder: owners placed as plain pieces,
// a part under the scene root, and the owner values the builder would write
// (-6012 and the table "QZ_GENLINE_PART_OWNER"), so a test can also write
// what the builder never does (a gone owner, an empty table).
#include <string>
#include <vector>

#include "tests/core/da_util_fixture.h"

namespace genline_test {

using da_util_test::Files;
using da_util_test::ScriptedPiece;
using pelvok_test::HasConflict;

// Genline parts sit at this main index of the scene root, as the builder's do.
inline constexpr long PART_MAIN = 9000;
inline constexpr long MODEL_NR = 3000;  // finish keys are MODEL_NR + finish number

inline long FinishKey(long number) { return MODEL_NR + number; }

inline void SetFinish(CPO_QZ* obj, long number, const std::string& text) {
    obj->AddString(FinishKey(number), text, true);
}

// Writes the owners as the builder does: the first GUID in -6012, every GUID
// in the table, left to right.
inline void WriteOwners(CPO_QZ* part, const std::vector<CPO_QZ*>& owners) {
    part->AddString(pelvok::val::GENLINE_FIRST_OWNER, owners.empty() ? "" : owners.front()->GetGUID(), true);
    CTableContainerString* tables = part->GetTableContainer();
    CJxStringDataTable* t = tables->GetTablePointer(pelvok::keys::QZ_GENLINE_PART_OWNER);
    if (t == nullptr) t = tables->CreateTable(pelvok::keys::QZ_GENLINE_PART_OWNER);
    t->Reset();
    for (CPO_QZ* o : owners) t->AddRow({o->GetGUID()});
}

class GenlineTest : public da_util_test::DaUtilTest {
protected:
    // An owner of model M1 at (main, 0) under the root, standing at x.
    static ScriptedPiece* Owner(long main, double x = 0.0, double w = 600.0, double d = 580.0, double h = 2000.0) {
        ScriptedPiece* o = da_util_test::AddScriptedPiece(main, "M1", w, d, h);
        o->SetPos(x, 0.0, 0.0);
        return o;
    }
    // A genline part of `classId` under the root, sized (x, y, z).
    static CPO_QZ* Part(long classId, long sub, double x, double y, double z) {
        CPO_QZ* p = QzHost::Instance().PlaceObject(nullptr, PART_MAIN, sub, classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(p, nullptr);
        if (p != nullptr) p->SetDim(x, y, z);
        return p;
    }
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    // Runs twice and checks the second run changes nothing.
    static void RunTwiceSame(CPO_QZ* obj) {
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(obj); }), "") << obj->I(false);
    }
};

}  // namespace genline_test
