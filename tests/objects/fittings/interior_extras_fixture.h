#pragma once
// A small catalogue for the side pull-out, inner carcase, cable passage,
// clothes lift, middle side and the two divisions, and the fixture of their
// tests: a carcase 1000 x 600 x 2000 (fitting_scene.h) whose interior fitting
// starts 20 behind its front.
#include <map>
#include <set>
#include <string>

#include "tests/objects/fittings/fitting_scene.h"

namespace interior_extras_test {

using fitting_test::FinishIndex;
using fitting_test::MODEL_NR;

// M1 lets interior accessories stand out in colour, M2 does not.
inline std::map<std::string, std::string> Catalogue() {
    return {
        {"prog_info.csv",
         "manufacturer;model;key;value\n"
         "pelvok;M1;DA_MODELL_NR_L;3000\n"
         "pelvok;M1;INNENZUBHOER_FARBLICH_ABSETZBAR_L;1\n"
         "pelvok;M2;DA_MODELL_NR_L;3000\n"},
        {"ctp.csv",
         "manufacturer;model;entry;part;column;value\n"
         "pelvok;*;MS;Korpus_Sichtrueckwand;DIMY_D;10\n"
         "pelvok;*;MS;Korpus_Sichtrueckwand;GRAFIK_ZUSATZ_S;_SRW\n"
         "pelvok;*;MS2;Korpus_Standard;DIMY_D;5\n"},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         // side pull-out: narrow only
         "pelvok;*;0;SA;;;;;*;;;;;;;100;200;0;1000;0;2000;SA-1\n"
         // inner carcase: one article per side
         "pelvok;*;0;IK_L;;;;;*;;;;;;;0;600;0;1000;0;2000;IK-L\n"
         "pelvok;*;0;IK_R;;;;;*;;;;;;;0;1000;0;1000;0;2000;IK-R\n"
         "pelvok;*;0;IK;;;;;*;;;;;;;0;600;0;1000;0;2000;IK-M\n"
         // cable passage: listed by width, height (20..200) and depth (500..600)
         "pelvok;*;0;KD;;;;;*;;;;;;;300;300;20;200;500;600;KD-1\n"
         // clothes lift by colour
         "pelvok;*;0;KL;Chrom;;;;*;;;;;;;0;1000;0;1000;0;2000;KL-C\n"
         "pelvok;*;0;KL;Schwarz;;;;*;;;;;;;0;1000;0;1000;0;2000;KL-S\n"
         // T division and drawer-frame division: exactly 400 wide
         "pelvok;*;0;TE;;;;;*;;;;;;;400;400;0;1000;0;2000;TE-1\n"
         "pelvok;*;0;SE;;;;;*;;;;;;;400;400;580;580;150;150;SE-1\n"
         // middle side: by the cabinet's depth and height
         "pelvok;*;0;MS;;;;;*;;;;;;;19;19;600;600;2000;2000;MS-1\n"
         "pelvok;*;0;MS2;;;;;*;;;;;;;19;19;600;600;2000;2000;MS-2\n"},
        {"property_keys.csv",
         "manufacturer;model;article;finish\n"
         "pelvok;*;SA-1;508\n"
         "pelvok;*;IK-R;508\n"
         "pelvok;*;KD-1;508\n"
         "pelvok;*;KL-C;508\n"
         "pelvok;*;TE-1;508\n"
         "pelvok;*;SE-1;508\n"
         "pelvok;*;MS-1;508\n"},
    };
}

class InteriorExtrasTest : public fitting_test::FittingTest {
protected:
    void SetUp() override {
        FittingTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // The inserting run, then one as the user sees it.
    static void Settle(fitting_test::FittingScene& s) {
        QzHost::Instance().RunObject(s.piece);
        QzHost::Instance().RunObject(s.piece);
    }
    static std::set<long> ContactIds(const CPO_QZ* o) {
        std::set<long> ids;
        for (const QzContactBox& b : o->GetContactBoxes()) ids.insert(b.id);
        return ids;
    }
    static double Temp(const CPO_QZ* o, long index) { return o->GetDoubleTemp(index, -1); }
    // The article's property key (finish 508 in this catalogue) is on the surcharge.
    static bool HasPropertyKey(const CPO_QZ* surcharge) { return surcharge->IfIsKey(FinishIndex(508)); }
    static std::string Article(const CPO_QZ* surcharge) {
        return surcharge ? surcharge->GetStringTemp(pelvok::val::TMP_ARTICLE, "") : "<none>";
    }
};

}  // namespace interior_extras_test
