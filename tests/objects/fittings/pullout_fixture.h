#pragma once
// A small catalogue for the pull-outs and inner drawers (articles of trays,
// trouser, shoe and inner-drawer bodies, covers, inserts, divisions and the
// counterweight; depth additions and distances of the plain parts; graphic
// and box-width values of the two-range table) and the fixture of their tests.
#include <map>
#include <string>

#include "core/module_numbers.h"
#include "tests/objects/fittings/fitting_scene.h"

namespace pullout_test {

using fitting_test::FittingScene;

using fitting_test::FinishIndex;
using fitting_test::MODEL_NR;

// Type codes of the sample inserts.
inline const std::string TRAY = "AT";
inline const std::string DRAWER = "IS";
inline const std::string TELSAN_TRAY = "TA";
inline const std::string TROUSER = "HA";
inline const std::string SHOE = "SA";
inline const std::string TELSAN_DRAWER = "ISD";

inline std::map<std::string, std::string> Catalogue() {
    return {
        {"prog_info.csv",
         "manufacturer;model;key;value\n"
         "pelvok;M1;DA_MODELL_NR_L;3000\n"
         "pelvok;M2;DA_MODELL_NR_L;3000\n"},
        {"ctp.csv",
         "manufacturer;model;entry;part;column;value\n"
         "pelvok;*;AT;Holz;DIMY_D;5\n"
         "pelvok;*;IS;Holz;DIMY_D;7\n"
         "pelvok;M2;AT;AbstandVonRueckwand;DIMY_D;30\n"
         "pelvok;M2;AT;AbstandVonVornBereich;DIMY_D;12\n"
         "pelvok;M2;Materialstaerke;;DIMX_D;25\n"
         "pelvok;M2;Luft;DX;DIMX_D;5\n"},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         "pelvok;*;0;AT;;;;;*;;;;;;;100;1200;100;700;0;400;AT-1\n"
         "pelvok;*;0;IS;;;;;*;;;;;;;100;1200;100;700;0;400;IS-1\n"
         "pelvok;M1;0;INNENSCHUBLADE_GEGENGEWICHT;;;;;*;;;;;;;*;*;*;*;*;*;GG-1\n"
         "pelvok;*;0;TA;;;;;*;;;;;;;100;1200;100;700;0;400;TA-1\n"
         "pelvok;*;0;Glasdeckel;;;;;*;;;;;;;100;1200;0;10;0;400;GD-1\n"
         "pelvok;*;0;HA;;;;;*;;;;;;;100;1200;100;700;80;90;HA-1\n"
         "pelvok;*;0;HA_Leder;;;;;*;;;;;;;100;1200;100;700;80;90;HL-1\n"
         "pelvok;*;0;SA;;;;;*;;;;;;;100;1200;100;700;120;140;SA-1\n"
         "pelvok;*;0;ISD;;;;;*;;;;;;;100;1200;100;700;0;400;ISD-1\n"
         "pelvok;*;0;Besteck;;;;;*;;;;;;;100;1200;100;700;50;60;BE-1\n"},
        {"two_range.csv",
         "manufacturer;model;table;entry;min1;max1;min2;max2;value\n"
         "pelvok;*;-aufpreis;HA;0;799.9;*;*;\n"
         "pelvok;*;-aufpreis;HA;800;*;*;*;_breit\n"
         "pelvok;*;-aufpreis;Besteck;*;*;*;*;_B\n"},
    };
}

// The module bound, the catalogue above loaded.
class PullOutTest : public fitting_test::FittingTest {
protected:
    void SetUp() override {
        FittingTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // Runs the carcase twice: the inserting run, then one as the user sees it.
    static void Settle(FittingScene& s) {
        QzHost::Instance().RunObject(s.piece);
        QzHost::Instance().RunObject(s.piece);
    }
    // The carcase as a cabinet of the given class (a hinged-door or a
    // sliding-door wardrobe, or any other).
    static void CabinetClass(FittingScene& s, long classId) { s.piece->SetClassId(classId); }
    // A front with a surcharge in front and the door's hinge side, as the
    // wardrobe publishes them to its interior.
    static void FrontInFront(FittingScene& s, const std::string& hinge) {
        s.piece->F_SS(pelvok::feat::FRONTAUFPREISGUID, "{00000000-0000-4000-8000-0000000000F0}");
        s.piece->F_SS(pelvok::feat::ANSCHLAG_S, hinge);
    }
    static CPO_QZ* Surcharge(const CPO_QZ* owner, long main, long sub) { return owner->GetChildAt(main, sub); }
    static std::string Article(const CPO_QZ* surcharge) {
        return surcharge ? surcharge->GetStringTemp(pelvok::val::TMP_ARTICLE, "") : "<none>";
    }
    static std::string AssemblyName(const CPO_QZ* a) {
        return a ? a->GetStringLocal(pelvok::val::ASSEMBLY_NAME, "") : "<none>";
    }
    static bool HasContactBox(const CPO_QZ* o, long id) {
        for (const QzContactBox& b : o->GetContactBoxes())
            if (b.id == id) return true;
        return false;
    }
};

}  // namespace pullout_test
