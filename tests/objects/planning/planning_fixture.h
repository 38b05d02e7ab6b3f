#pragma once
// Scenes of the simple placeable pieces (shelf units, table system, metal
// structure and the simple pieces): a host with the module bound, a small
// catalogue of model M1 given per test and helpers to place pieces and read
// back what their runs wrote.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "test_support.h"

namespace piece_test {

using namespace pelvok;
using Files = std::map<std::string, std::string>;
using pelvok_test::HasConflict;
using pelvok_test::SecondRunChanges;

inline constexpr long MODEL_NUMBER = 1000;  // finish keys of M1 are 1000 + finish
inline long FinishKey(long finishNumber) { return MODEL_NUMBER + finishNumber; }

inline const std::string CTP_HEAD = "manufacturer;model;entry;part;column;value\n";
inline const std::string ARTICLES_HEAD =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
inline const std::string FAMILIES_HEAD = "manufacturer;model;finish;text;family\n";
inline const std::string DIRECTORY_HEAD = "manufacturer;directory;key;text\n";
inline const std::string QUERY_HEAD = "manufacturer;model;table;k1;k2;k3;value\n";
inline const std::string PROG_INFO = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n";

// One row of the carcase-type table for every model ("" for an empty part).
inline std::string Ctp(const std::string& entry, const std::string& part, const std::string& column,
                       const std::string& value) {
    return "pelvok;*;" + entry + ";" + (part.empty() ? "\"\"" : part) + ";" + column + ";" + value + "\n";
}

// An article of model M1 for class `cls` ("*" any) and t1, t2 with sizes in
// the ranges ("min;max", "*" open).
inline std::string Article(const std::string& cls, const std::string& t1, const std::string& t2,
                           const std::string& w, const std::string& d, const std::string& h,
                           const std::string& article) {
    return "pelvok;M1;" + cls + ";" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;" + w + ";" + d + ";" + h + ";" +
           article + "\n";
}

inline std::vector<std::string> GenlineKeys(CPO_QZ* obj) {
    std::vector<std::string> out;
    for (const auto& r : obj->GetGenLines()->Requests()) out.push_back(r.key);
    return out;
}

inline std::vector<CQzPoint3D> Outline(CPO_QZ* obj) { return obj->GetOutline()->Vertices(); }

inline std::vector<long> ContactIds(const CPO_QZ* obj) {
    std::vector<long> out;
    for (const auto& b : obj->GetContactBoxes()) out.push_back(b.id);
    return out;
}

// Name of the assembly at (main, sub), or "<none>".
inline std::string AssemblyAt(const CPO_QZ* obj, long main, long sub) {
    const CPO_QZ* a = obj->GetChildAt(main, sub);
    return a ? a->GetStringLocal(val::ASSEMBLY_NAME, "") : "<none>";
}

// Article of the surcharge at (main, sub), or "<none>".
inline std::string SurchargeAt(const CPO_QZ* obj, long main, long sub) {
    const CPO_QZ* s = obj->GetChildAt(main, sub);
    return s ? s->GetStringTemp(val::TMP_ARTICLE, "") : "<none>";
}

class PieceTest : public pelvok_test::ModuleTest {
protected:
    // The model number plus the given files.
    void Load(Files files) {
        files["prog_info.csv"] = PROG_INFO;
        ModuleTest::LoadCatalogue(files);
    }

    // A piece of model M1 with the given type, size and position.
    static CPO_QZ* Place(long classId, const std::string& type, double w, double d, double h, double z = 0.0) {
        CPO_QZ* p = QzHost::Instance().PlacePiece(classId, names::MANUFACTURER);
        EXPECT_NE(p, nullptr);
        p->AddString(val::MODEL, "M1", true);
        p->AddString(val::TYPE, type, true);
        p->SetDim(w, d, h);
        p->SetPos(0.0, 0.0, z);
        return p;
    }

    static void SetFinish(CPO_QZ* p, long finishNumber, const std::string& text) {
        p->AddString(FinishKey(finishNumber), text, true);
    }

    static void Settle() {
        QzSettleResult r = QzHost::Instance().RunUntilSettled();
        EXPECT_TRUE(r.settled) << "still changing: " << (r.changing.empty() ? "" : r.changing.front());
    }

    static std::string SettleTwiceChanges() {
        return SecondRunChanges([] { QzHost::Instance().RunUntilSettled(); });
    }
};

}  // namespace piece_test
