#pragma once
// Scenes of carcases and sideboards that stand on a plinth or hang on the
// wall: a clean host with the module bound, a small catalogue of model K1
// and helpers to place the pieces and read back what their runs built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "objects/planning/korpus_common.h"
#include "test_support.h"

namespace korpus_test {

using Files = std::map<std::string, std::string>;
using namespace pelvok;
namespace kfeat = pelvok::korpus::features;

inline constexpr long MODEL_NUMBER = 1000;  // finish keys of K1 are 1000 + finish
inline long FinishKey(long finishNumber) { return MODEL_NUMBER + finishNumber; }

inline const std::string ARTICLES_HEAD =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
inline const std::string CTP_HEAD = "manufacturer;model;entry;part;column;value\n";

// A row of the carcase-type table of K1.
inline std::string Ctp(const std::string& entry, const std::string& part, const std::string& column,
                       const std::string& value) {
    return "pelvok;K1;" + entry + ";" + part + ";" + column + ";" + value + "\n";
}

// An article of K1 for class, t1 and t2 at any size.
inline std::string Article(long classId, const std::string& t1, const std::string& t2, const std::string& article) {
    return "pelvok;K1;" + std::to_string(classId) + ";" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;" +
           article + "\n";
}

// Plinth variant S100 (100 high), wall mounting WM40 (40 from the wall,
// bracket 50 wide feature and inset, 30 deep, 80 high, 35 from the top), the
// rear-wall variant a wall-hung carcase takes, the visible rear wall with its
// surcharge, a cover plate of 16, articles of both carcases, the wall
// hanging, the visible rear wall and the screws.
inline Files BaseCatalogue() {
    Files f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;K1;DA_MODELL_NR_L;1000\n";
    f["ctp.csv"] = CTP_HEAD + Ctp("S100", "\"\"", "DIMZ_D", "100") + Ctp("S60", "\"\"", "DIMZ_D", "60") +
                   Ctp("Wandabstand", "WM40", "DIMY_D", "40") + Ctp("Wandabstand", "WM60", "DIMY_D", "60") +
                   Ctp("WM40", "\"\"", "DIMX_D", "50") + Ctp("WM40", "\"\"", "DIMY_D", "30") +
                   Ctp("WM40", "\"\"", "DIMZ_D", "80") +
                   Ctp("Sichtrueckwand", "\"\"", "SICHTRUECKWAND_OPTION_WANDHAENGEND_S", "Korpus_Sichtrueckwand") +
                   Ctp("Korpus_Sichtrueckwand", "\"\"", "SICHTRUECKWAND_OPTION_MIT_AUFPREIS_S",
                       "Korpus_Sichtrueckwand") +
                   Ctp("Korpus_Sichtrueckwand", "\"\"", "DIMY_D", "19") +
                   Ctp("Korpus_Sichtrueckwand", "TiefenMassKorrektur", "DIMY_D", "10") +
                   Ctp("Abdeckplatte_Holz", "\"\"", "DIMZ_D", "16") +
                   Ctp("Wandmontage", "VerschubRueckwand", "DIMY_D", "25") +
                   Ctp("Wandmontage", "AbstandSeitlich", "DIMX_D", "70") +
                   Ctp("Wandmontage", "\"\"", "DIMX_D", "40") + Ctp("Materialstaerke", "Aussenseiten", "DIMX_D", "19");
    f["articles.csv"] = ARTICLES_HEAD + Article(cls::C_PO_KORPUS_FILK, "*", "Artikel", "FILK-1") +
                        Article(cls::C_PO_KORPUS_DREN, "*", "Artikel", "DREN-1") + Article(0, "WM40", "\"\"", "WH-1") +
                        Article(0, "Wandmontage", "\"\"", "WH-DREN") +
                        Article(0, "Korpus_Sichtrueckwand", "\"\"", "SRW-1") +
                        Article(0, "VERBINDUNGSSCHRAUBENSET", "\"\"", "VS-1");
    return f;
}

inline CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

using pelvok_test::ExpectBox;
using pelvok_test::HasConflict;

inline std::vector<std::string> GenlineKeys(CPO_QZ* obj) {
    std::vector<std::string> out;
    for (const auto& r : obj->GetGenLines()->Requests()) out.push_back(r.key);
    return out;
}

inline bool HasGenline(CPO_QZ* obj, const std::string& key) {
    for (const auto& k : GenlineKeys(obj))
        if (k == key) return true;
    return false;
}

inline std::string SurchargeArticle(const CPO_QZ* s) {
    if (s == nullptr || s->GetClassId() != kind::SURCHARGE) return "<none>";
    return s->GetStringTemp(val::TMP_ARTICLE, "");
}

class KorpusTest : public pelvok_test::ModuleTest {
protected:
    static QzHost& Host() { return QzHost::Instance(); }

    // Loads the base catalogue with `extra` rows appended to its files.
    void LoadCatalogue(const Files& extra = {}) {
        Files f = BaseCatalogue();
        for (const auto& [name, rows] : extra) f[name] += rows;
        ModuleTest::LoadCatalogue(f);
    }

    // A piece of class `classId` of model K1 at (x, y, z) with the given size.
    static CPO_QZ* Place(long classId, double x, double y, double z, double w, double d, double h) {
        CPO_QZ* p = Host().PlacePiece(classId, names::MANUFACTURER);
        EXPECT_NE(p, nullptr);
        p->AddString(val::MODEL, "K1", true);
        p->SetDim(w, d, h);
        p->SetPos(x, y, z);
        return p;
    }
    static void SetFinish(CPO_QZ* p, long finishNumber, const std::string& text) {
        p->AddString(FinishKey(finishNumber), text, true);
    }
    static void Run(CPO_QZ* p) { Host().RunObject(p); }
    static void Settle() {
        QzSettleResult r = Host().RunUntilSettled();
        EXPECT_TRUE(r.settled) << "still changing: " << (r.changing.empty() ? "" : r.changing.front());
    }
    // Error reports of the module's classes.
    static std::vector<std::string> ErrorReports() {
        std::vector<std::string> out;
        for (const auto& r : Host().Logs().errorReports) out.push_back(r.name);
        return out;
    }
};

}  // namespace korpus_test
