#pragma once
// A small catalogue for the flap and drawer fittings (finish families, the
// construction rows they read, flap and drawer articles, drawer boxes and the
// standard depth of the drawer article) and the fixture of their tests.
#include <map>
#include <string>

#include "tests/objects/fittings/fitting_scene.h"

namespace front_fittings_test {

using fitting_test::FinishIndex;
using fitting_test::MODEL_NR;

inline std::map<std::string, std::string> Catalogue() {
    return {
        {"prog_info.csv",
         "manufacturer;model;key;value\n"
         "pelvok;M1;DA_MODELL_NR_L;3000\n"
         "pelvok;M2;DA_MODELL_NR_L;3000\n"},
        {"families.csv",
         "manufacturer;model;finish;text;family\n"
         "pelvok;*;508;Eiche;Furnier\n"
         "pelvok;*;508;Rot;Lack\n"
         "pelvok;*;508;Weiss;Uni\n"},
        {"ctp.csv",
         "manufacturer;model;entry;part;column;value\n"
         "pelvok;*;Griff_Schraeg;SonderabstandZurSchraege;DIMZ_D;12\n"
         "pelvok;*;Griff_Nut;SonderabstandZurSchraege;DIMZ_D;20\n"
         "pelvok;*;Griff_A;;GRAFIK_ZUSATZ_S;_A\n"
         "pelvok;*;Griff_Schraeg;;GRAFIK_ZUSATZ_S;_S\n"
         "pelvok;*;KL_FEST;;GRIFF_FEST_ZUGEWIESEN_S;Griff_Schraeg\n"
         "pelvok;*;GrafikWechselBreite;KL;DIMX_D;800\n"
         "pelvok;*;Furnier;;FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L;1\n"
         "pelvok;*;Furnier;;KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_Furnier\n"
         "pelvok;*;Lack;;KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S;_Hochglanz\n"
         "pelvok;*;Lack;;FARBGRUPPE_FRONTAUFPREISE_S;LACK\n"
         "pelvok;M1;Kuerzungsaufpreis;Schubladentiefe;AUFPREIS_ARTIKELNUMMER_S;KA-SK\n"},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         "pelvok;*;0;KL;;;;;*;;;;;;;400;1000;0;100;200;2000;KL-1\n"
         "pelvok;*;0;KL_FEST;;;;;*;;;;;;;400;1000;0;100;200;700;KL-F\n"
         "pelvok;*;0;KL_AKUSTIK;;;;;*;;;;;;;400;1000;0;100;200;700;KL-AK\n"
         "pelvok;*;0;SK;;;;;*;;;;;;;400;1000;400;700;100;400;SK-1\n"
         "pelvok;M2;0;LACK;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;*;FA-LACK\n"},
        {"two_range.csv",
         "manufacturer;model;table;entry;min1;max1;min2;max2;value\n"
         "pelvok;*;-aufpreis;SchubkastenZargenHoehe;0;199.9;*;*;86\n"
         "pelvok;*;-aufpreis;SchubkastenZargenHoehe;200;*;*;*;150\n"
         "pelvok;*;-aufpreis;Schubkastentiefe;900;*;0;650;500\n"},
        {"prog_table.csv",
         "manufacturer;model;article;text;column;value\n"
         "pelvok;*;SK-1;;13;600\n"},
    };
}

// The module bound, the catalogue above loaded.
class FrontFittingTest : public da_util_test::DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // Runs the carcase twice: the inserting run, then one as the user sees it.
    static void Settle(fitting_test::FittingScene& s) {
        QzHost::Instance().RunObject(s.piece);
        QzHost::Instance().RunObject(s.piece);
    }
};

}  // namespace front_fittings_test
