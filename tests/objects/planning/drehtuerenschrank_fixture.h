#pragma once
// Scenes of hinged-door wardrobes: a clean host with the module bound, a small
// catalogue of model M1 and helpers to place wardrobes, walls and read back
// what the runs built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "test_support.h"

namespace wardrobe_test {

using Files = std::map<std::string, std::string>;
using namespace pelvok;

inline constexpr long MODEL_NUMBER = 1000;  // finish keys of M1 are 1000 + finish
inline long FinishKey(long finishNumber) { return MODEL_NUMBER + finishNumber; }

inline const std::string ARTICLES_HEAD =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
inline const std::string CTP_HEAD = "manufacturer;model;entry;part;column;value\n";
inline const std::string ASSEMBLIES_HEAD =
    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n";

// Article row of model M1 for t1 and t2 ("*" any, "\"\"" empty) and size
// ranges (each "min;max", "*" open).
inline std::string Article(const std::string& t1, const std::string& t2, const std::string& w, const std::string& d,
                           const std::string& h, const std::string& article) {
    return "pelvok;M1;0;" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;" + w + ";" + d + ";" + h + ";" + article + "\n";
}

// One front component row of an assembly: a door (22000034) or drawer front
// (22000066) with the marker key and its own front colour.
inline std::string Component(const std::string& assembly, long sub, long classId, const std::string& x,
                             const std::string& dx, const std::string& colour) {
    return assembly + ";1;" + std::to_string(sub) + ";;" + std::to_string(classId) + ";pelvok;" + x + ";;;" + dx +
           ";;;;;;" + std::to_string(mark::LOWEST_PRICE_GROUP_FRONT) + ";" +
           std::to_string(FinishKey(finish::FRONTFARBE)) + ":S=" + colour + ";;\n";
}

// The catalogue most scenes use: model number, side inset of plinth variant
// SOCKEL_A, fitting correction, front articles by front width (single doors
// 500 to 600, double doors above 541), colours, families and directory texts.
inline Files BaseCatalogue() {
    Files f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n";
    f["ctp.csv"] = CTP_HEAD + "pelvok;*;Drehtuerenschrank;Mittelseite;DIMX_D;19\n" +
                   "pelvok;*;Sockelplatte;\"\";DIMZ_D;30\n" + "pelvok;*;SOCKEL_A;\"\";EINSTAND_SEITLICH_D;5\n" +
                   "pelvok;*;Front_Tuer;FittingKorrektur;DIMZ_D;12\n";
    f["articles.csv"] = ARTICLES_HEAD + Article("Front_Tuer", "L", "500;600", "20;20", "*;*", "FT-L") +
                        Article("Front_Tuer", "R", "500;600", "20;20", "*;*", "FT-R") +
                        Article("Front_Tuer", "D", "541.001;700", "20;20", "*;*", "FT-D") +
                        Article("Front_Mix", "\"\"", "*;*", "*;*", "*;*", "FM-1") +
                        Article("Front_Tuer", "D", "0;0", "0;0", "*;*", "FT-ECK");
    f["assemblies.csv"] = ASSEMBLIES_HEAD + Component("Front_Tuer", 0, cls::C_RV_DREHTUER_TELSAN, "0", "W", "Weiss") +
                          Component("Front_Tuer_Doppel", 0, cls::C_RV_DREHTUER_TELSAN, "0", "0.5*W", "Weiss") +
                          Component("Front_Tuer_Doppel", 1, cls::C_RV_DREHTUER_TELSAN, "0.5*W", "0.5*W", "Weiss");
    f["price_groups.csv"] = "manufacturer;model;colour;group\npelvok;M1;Weiss;3\npelvok;M1;Eiche;5\npelvok;M1;3-5;7\n";
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;508;Eiche;Furnier\n";
    f["directory.csv"] =
        "manufacturer;directory;key;text\npelvok;finish;Weiss;Weiss matt\npelvok;finish;Eiche;Eiche natur\n"
        "pelvok;finish;Laengs;laengs\npelvok;finish;Nussbaum;Nussbaum dunkel\n";
    return f;
}

inline CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

using pelvok_test::HasConflict;

inline std::vector<std::string> GenlineKeys(CPO_QZ* obj) {
    std::vector<std::string> out;
    for (const auto& r : obj->GetGenLines()->Requests()) out.push_back(r.key);
    return out;
}

using pelvok_test::ExpectBox;

// A wall or ceiling box (id 20) in world coordinates.
inline void AddWall(double x, double y, double z, double dx, double dy, double dz) {
    QzContactBox b;
    b.id = mark::WALL;
    b.x = x, b.y = y, b.z = z, b.dx = dx, b.dy = dy, b.dz = dz;
    QzHost::Instance().AddFixedBox(nullptr, b);
}

inline void Translation(double x, double y, double z, double m[4][4]) { CQzMath3D::Translation(x, y, z, m); }

class WardrobeTest : public pelvok_test::ModuleTest {
protected:

    // Loads the base catalogue with `extra` rows appended to its files.
    void LoadCatalogue(const Files& extra = {}) {
        Files f = BaseCatalogue();
        for (const auto& [name, rows] : extra) {
            if (f.count(name))
                f[name] += rows;
            else
                f[name] = rows;
        }
        ModuleTest::LoadCatalogue(f);
    }

    // A wardrobe of class `classId` of model M1 at (x, y, 0) with the given size
    // and front type.
    static CPO_QZ* Place(long classId, double x, double w = 600, double d = 580, double h = 2000,
                         const std::string& frontType = "Front_Tuer", double y = 0.0) {
        CPO_QZ* s = QzHost::Instance().PlacePiece(classId, names::MANUFACTURER);
        EXPECT_NE(s, nullptr);
        s->AddString(val::MODEL, "M1", true);
        s->AddString(FinishKey(finish::FRONTTYP), frontType, true);
        s->SetDim(w, d, h);
        s->SetPos(x, y, 0.0);
        return s;
    }
    static CPO_QZ* PlaceWardrobe(double x, double w = 600, double d = 580, double h = 2000,
                                 const std::string& frontType = "Front_Tuer") {
        return Place(cls::C_PO_DREHTUERENSCHRANK, x, w, d, h, frontType);
    }
    // Error reports the wardrobes made (other classes' reports are theirs).
    static std::vector<std::string> WardrobeErrorReports() {
        std::vector<std::string> out;
        for (const auto& r : QzHost::Instance().Logs().errorReports)
            if (r.name.rfind("C_PO_DREHTUERENSCHRANK", 0) == 0) out.push_back(r.name);
        return out;
    }
    static void Settle() {
        QzSettleResult r = QzHost::Instance().RunUntilSettled();
        EXPECT_TRUE(r.settled) << "still changing: " << (r.changing.empty() ? "" : r.changing.front());
    }
};

}  // namespace wardrobe_test
