/*
 * Builds, in memory, the catalogue files that bed tests load, and gives the BedTest fixture that
 * loads them and places beds. BedCatalogue returns a map from file name to CSV text. The size
 * constants below repeat the numbers in its ctp rows, so tests can derive the boxes they expect
 * from them. LoadCatalogue builds a fresh base catalogue on each call and appends a test's extra
 * rows to it. PlaceBed then creates a bed of model M1 with every finish it needs, and Run runs
 * that bed once on the shared host.
 */
#pragma once
// Beds and bedside tables of model M1 on a small catalogue: one head part,
// frame, foot and foot end, cross bars, a corner bracket, side shelves, short
// codes of the article number and an align table.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "test_support.h"

namespace bed_test {

using namespace pelvok;
using Files = std::map<std::string, std::string>;

// Matches the DA_MODELL_NR_L row in prog_info.csv, so FinishKey(541) gives key 1541, the key the
// module reads for finish 541.
inline constexpr long MODEL_NUMBER = 1000;  // finish keys of M1 are 1000 + finish
inline long FinishKey(long finishNumber) { return MODEL_NUMBER + finishNumber; }

// Sizes of the catalogue below.
inline constexpr double BS = 30;    // side rail
// Each constant below is the value of a ctp row in BedCatalogue; if a row changes, its constant
// must change with it or the expected boxes in the tests go wrong.
inline constexpr double FE = 40;    // foot end
inline constexpr double HD = 100;   // head depth
inline constexpr double HH = 900;   // head height
inline constexpr double RK = 10;    // frame shortening
inline constexpr double VI = 20;    // inner offset
inline constexpr double MD = 5;     // mattress depth
inline constexpr double FH = 250;   // frame height
inline constexpr double BED_H = 450;  // bed height of the frame row
inline constexpr double FD = 50;    // foot depth
inline constexpr double SH = 120;   // standard foot height
inline constexpr double INSET = 60; // foot inset
// The cross-bar rows: TX is its x inset, TD its depth and TH its height, TZ its z offset for
// Hoehe_45, and TVY and THY its front and rear y positions for Pos_A.
inline constexpr double TX = 30, TD = 60, TH = 80, TZ = 10, TVY = 300, THY = 250;

// Writes one ctp row for manufacturer pelvok and any model. An empty part becomes a quoted empty
// field rather than a blank column, so Ctp("Bettseite", "", "DIMX_D", "30") gives
// `pelvok;*;Bettseite;"";DIMX_D;30`.
inline std::string Ctp(const std::string& entry, const std::string& part, const std::string& column,
                       const std::string& value) {
    return "pelvok;*;" + entry + ";" + (part.empty() ? "\"\"" : part) + ";" + column + ";" + value + "\n";
}

inline Files BedCatalogue() {
    Files f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n";
    // The rows for Kopf_B and the two colours are loaded for every test, but only the BERLO tests
    // and the bedside table use them.
    f["ctp.csv"] = "manufacturer;model;entry;part;column;value\n" + Ctp("Bettseite", "", "DIMX_D", "30") +
                   Ctp("Kopf_A", "", "DIMY_D", "100") + Ctp("Kopf_A", "", "DIMZ_D", "900") +
                   Ctp("Kopf_A", "Rahmenkuerzung", "DIMY_D", "10") + Ctp("Kopf_A", "VersatzInnen", "DIMY_D", "20") +
                   Ctp("Kopf_U", "", "DIMY_D", "100") + Ctp("Kopf_U", "Ueberstand", "DIMX_D", "15") +
                   Ctp("Matratzentiefe", "Kopf_A", "DIMY_D", "5") + Ctp("Fussteil_A", "", "DIMY_D", "40") +
                   Ctp("Rahmen_A", "", "DIMZ_D", "250") + Ctp("Rahmen_A", "Hoehe_45", "DIMZ_D", "450") +
                   Ctp("Fuss_A", "", "DIMY_D", "50") + Ctp("Fuss_A", "Standard", "DIMZ_D", "120") +
                   Ctp("Fuss_A", "vonBettseiteInnen", "POSX_D", "60") + Ctp("Traverse", "", "POSX_D", "30") +
                   Ctp("Traverse", "", "DIMY_D", "60") + Ctp("Traverse", "", "DIMZ_D", "80") +
                   Ctp("Traverse", "Hoehe_45", "POSZ_D", "10") + Ctp("TraverseVorne", "Pos_A", "POSY_D", "300") +
                   Ctp("TraverseHinten", "Pos_A", "POSY_D", "250") + Ctp("Ablage_A", "", "DIMX_D", "400") +
                   Ctp("Ablage_A", "", "DIMY_D", "350") + Ctp("Ablage_A", "", "DIMZ_D", "300") +
                   Ctp("Bett", "Startcode", "ARTIKELNUMMER_KUERZEL_S", "BT") +
                   Ctp("1400", "", "ARTIKELNUMMER_KUERZEL_S", "14") + Ctp("1600", "", "ARTIKELNUMMER_KUERZEL_S", "16") +
                   Ctp("2000", "", "ARTIKELNUMMER_KUERZEL_S", "20") + Ctp("2200", "", "ARTIKELNUMMER_KUERZEL_S", "22") +
                   Ctp("Rahmen_A", "", "ARTIKELNUMMER_KUERZEL_S", "R1") +
                   Ctp("Fuss_A", "Variable", "ARTIKELNUMMER_KUERZEL_S", "FV") +
                   // the BERLO head with its backrest
                   Ctp("Kopf_B", "", "DIMY_D", "90") + Ctp("Kopf_B", "Bettrahmen", "GRAFIK_ZUSATZ_S", "KB") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "DIMY_D", "80") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "POSY_D", "30") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "DIMZ_D", "700") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "POSZ_D", "100") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "POSX_D", "20") +
                   Ctp("Kopf_B", "Bettkopfteillehne", "GRAFIK_ZUSATZ_S", "Lehne_A") +
                   Ctp("Kopf_C", "", "DIMY_D", "90") +
                   // the bedside table's colours
                   Ctp("Eiche", "", "BG_TEXTURE_ZUSATZ_S", "_Holz") + Ctp("Weiss", "", "BG_TEXTURE_ZUSATZ_S", "_Lack");
    // Holds only the header: each test that needs an article appends rows built with
    // AnySizeArticle.
    f["articles.csv"] =
        "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
    f["align.csv"] = "table;own;hit;side;x;y;z\nM1-align;Nachttisch;Bett;4;-450;0;0\n";
    // Handle 7 is the style the front-view dimension of a bed is expected to carry.
    f["line_styles.csv"] = "name;handle\nCONTINUOUS01;7\n";
    return f;
}

// An article row of M1 for t1 over every size.
inline std::string AnySizeArticle(const std::string& t1, const std::string& article) {
    // Class 0, then "*" in the 17 columns from t2 through hmax, so the row matches any size.
    return "pelvok;M1;0;" + t1 + ";*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;" + article + "\n";
}

class BedTest : public pelvok_test::ModuleTest {
protected:
    static QzHost& Host() { return QzHost::Instance(); }

    // Each call starts from a fresh base, so rows added by an earlier call are dropped. A name
    // missing from the base is created empty by operator[], so += then works as plain assignment.
    void LoadCatalogue(const Files& extra = {}) {
        Files f = BedCatalogue();
        for (const auto& [name, rows] : extra) f[name] += rows;
        ModuleTest::LoadCatalogue(f);
    }

    // A bed of model M1 with the catalogue's parts and the given lying surface.
    static CPO_QZ* PlaceBed(long classId, const std::string& width = "1400", const std::string& length = "2000",
                            const std::string& head = "Kopf_A") {
        // Pieces come from the host singleton, so they belong to the scene of the current test.
        CPO_QZ* bed = Host().PlacePiece(classId, names::MANUFACTURER);
        EXPECT_NE(bed, nullptr);
        bed->AddString(val::MODEL, "M1", true);
        bed->AddString(val::TYPE, "BETT", true);
        // Finishes 541 and 542 hold the lying width and length as text, and 546 holds the head
        // variant. Finish 553 holds the foot height, and 555 and 556 hold the left and right side
        // shelves.
        SetFinish(bed, 541, width);
        SetFinish(bed, 542, length);
        SetFinish(bed, 543, "Rahmen_A");
        SetFinish(bed, 544, "Fuss_A");
        SetFinish(bed, 545, "Fussteil_A");
        SetFinish(bed, 546, head);
        SetFinish(bed, 549, "Pos_A");
        SetFinish(bed, 550, "Hoehe_45");
        SetFinish(bed, 551, "Traverse");
        SetFinish(bed, 553, "120");
        SetFinish(bed, 555, "ohne_Seitenablage");
        SetFinish(bed, 556, "ohne_Seitenablage");
        return bed;
    }
    static void SetFinish(CPO_QZ* obj, long number, const std::string& text) {
        obj->AddString(FinishKey(number), text, true);
    }
    // Runs exactly one run of this bed; it does not wait for the scene to settle.
    static void Run(CPO_QZ* obj) { Host().RunObject(obj); }
};

}  // namespace bed_test
