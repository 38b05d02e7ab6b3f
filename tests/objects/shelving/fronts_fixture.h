#pragma once
// Scenes of shelving fronts: a clean host with the module bound, a small
// catalogue of model V1 and helpers to place boards, sides and fronts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "objects/shelving/shelving_fronts.h"
#include "test_support.h"

namespace fronts_test {

using Files = std::map<std::string, std::string>;
using namespace pelvok;
using namespace pelvok::shelving_fronts;
using pelvok_test::ExpectBox;
using pelvok_test::HasConflict;

inline constexpr long MODEL_NUMBER = 1000;  // finish keys of V1 are 1000 + finish
inline long FinishKey(long finishNumber) { return MODEL_NUMBER + finishNumber; }
inline constexpr double BOARD = 25.0;        // board thickness of the catalogue

inline const std::string ARTICLES_HEAD =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
inline const std::string CTP_HEAD = "manufacturer;model;entry;part;column;value\n";

// Article row of model V1: class, first two texts, long and the text after it
// ("*" any, "\"\"" empty) and size ranges ("min;max").
inline std::string Article(const std::string& cls, const std::string& t1, const std::string& t2,
                           const std::string& l2, const std::string& t6, const std::string& w, const std::string& d,
                           const std::string& h, const std::string& article) {
    return "pelvok;V1;" + cls + ";" + t1 + ";" + t2 + ";*;*;*;" + l2 + ";" + t6 + ";*;*;*;*;*;" + w + ";" + d + ";" +
           h + ";" + article + "\n";
}

// Doors of type RF_DT (single leaves up to 724, leaves of double doors),
// flaps RF_KL, drawers RF_SK, sliding doors RF_ST; grids, families, front
// type defaults, depths and box side heights.
inline Files BaseCatalogue() {
    Files f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;V1;DA_MODELL_NR_L;1000\n";
    f["ctp.csv"] = CTP_HEAD + "pelvok;*;RF_DT;Suchdistanz;DIMX_D;1200\n" +
                   "pelvok;*;RF_KL;Suchdistanz;DIMX_D;1200\n" + "pelvok;*;Materialstaerke;Boeden;DIMX_D;25\n" +
                   "pelvok;*;KlappenAnschlagBoden;\"\";DIMZ_D;30\n" + "pelvok;*;Schiebetuerschiene;\"\";DIMY_D;40\n" +
                   "pelvok;*;Schiebetuer;\"\";DIMY_D;60\n" +
                   "pelvok;*;Lack_matt;\"\";KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_matt\n" +
                   "pelvok;*;RegalfrontKlappe;Front_beidseitig_gespiegelt;DEFAULT_RUECKWAND_RAUMTEILER_OPTION_S;"
                   "Front_beidseitig\n";
    f["articles.csv"] = ARTICLES_HEAD + Article("0", "RF_DT", "Artikel", "0", "L", "400;724", "19;19", "*;*", "DT-L") +
                        Article("0", "RF_DT", "Artikel", "0", "R", "400;724", "19;19", "*;*", "DT-R") +
                        Article("0", "RF_KL", "Artikel", "-1", "\"\"", "*;*", "19;19", "*;*", "KL-1") +
                        Article("22000044", "RF_SK", "\"\"", "-1", "\"\"", "*;*", "*;*", "*;*", "SK-1") +
                        Article("0", "RF_ST", "Artikel", "-1", "\"\"", "*;*", "*;*", "*;*", "ST-1");
    f["families.csv"] = "manufacturer;model;finish;text;family\npelvok;*;527;Eiche;Furnier\n"
                        "pelvok;*;527;Weiss;Lack_matt\npelvok;*;528;Weiss_HG;Lack_hochglanz\n";
    f["grids.csv"] = "name;step\nV1_Raster_125;125\n";
    f["two_range.csv"] = "manufacturer;model;table;entry;min1;max1;min2;max2;value\n"
                         "pelvok;*;-aufpreis;SchubkastenZargenHoehe;*;*;*;*;120\n";
    return f;
}

inline CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

class FrontsTest : public pelvok_test::ModuleTest {
protected:
    void LoadCatalogue(const Files& extra = {}) {
        Files f = BaseCatalogue();
        for (const auto& [name, rows] : extra) f[name] += rows;
        ModuleTest::LoadCatalogue(f);
    }

    // A part of model V1 with its type at (x, y, z) of the scene.
    static CPO_QZ* Place(long classId, double x, double y, double z, double w, double d, double h,
                         const std::string& type = "") {
        CPO_QZ* o = QzHost::Instance().PlacePiece(classId, names::MANUFACTURER);
        EXPECT_NE(o, nullptr);
        o->AddString(val::MODEL, "V1", true);
        if (!type.empty()) o->AddString(val::TYPE, type, true);
        o->SetDim(w, d, h);
        o->SetPos(x, y, z);
        return o;
    }
    // A board or side with the contact box its own run makes, so that the
    // fronts' rays find it whatever its own class does.
    static CPO_QZ* Part(long classId, double x, double y, double z, double w, double d, double h) {
        CPO_QZ* o = Place(classId, x, y, z, w, d, h);
        QzContactBox b;
        b.id = classId;
        b.dx = w, b.dy = d, b.dz = h;
        QzHost::Instance().AddFixedBox(o, b);
        return o;
    }
    static CPO_QZ* Board(double x, double z, double w = 800, double d = 400) {
        return Part(cls::C_PO_VAZ_REGALBODEN, x, 0, z, w, d, BOARD);
    }
    static CPO_QZ* Side(double x, double z, double h, double d = 400) {
        return Part(cls::C_PO_VAZ_REGALSEITE, x, 0, z, BOARD, d, h);
    }
    static void Run(CPO_QZ* o) { QzHost::Instance().RunObject(o); }
    static void Settle() {
        QzSettleResult r = QzHost::Instance().RunUntilSettled(8);
        EXPECT_TRUE(r.settled) << "still changing: " << (r.changing.empty() ? "" : r.changing.front());
    }
    static std::vector<std::string> GenlineKeys(CPO_QZ* o) {
        std::vector<std::string> out;
        for (const auto& r : o->GetGenLines()->Requests()) out.push_back(r.key);
        return out;
    }
    // A bay: sides left and right of a gap of `width`, a board below and one
    // `height` above it; the front of class `classId` and type `type` stands
    // on the lower board, 19 deep.
    struct Bay {
        CPO_QZ *left, *right, *below, *above, *front;
    };
    static Bay MakeBay(long classId, const std::string& type, double width, double height, double depth = 400) {
        Bay b{};
        b.left = Side(0, 0, height + 2 * BOARD, depth);
        b.right = Side(BOARD + width, 0, height + 2 * BOARD, depth);
        b.below = Board(BOARD, 0, width, depth);
        b.above = Board(BOARD, BOARD + height, width, depth);
        b.front = Place(classId, BOARD, 0, BOARD, width, 19, height, type);
        return b;
    }
    static std::string AssemblyName(const CPO_QZ* o, long main, long sub) {
        const CPO_QZ* c = o->GetChildAt(main, sub);
        return c ? c->GetStringLocal(val::ASSEMBLY_NAME, "") : "<none>";
    }
};

}  // namespace fronts_test
