#pragma once
// A small catalogue for the inserted shelves and the shelving sliding door
// (colour groups, depth additions, the alternative search text, glass doors,
// the hanging-rail row, shelf, extra-part and door articles) and the fixture
// of their tests.
#include <map>
#include <string>
#include <vector>

#include "tests/objects/fittings/fitting_scene.h"

namespace shelf_test {

using fitting_test::FinishIndex;
using fitting_test::MODEL_NR;

inline std::map<std::string, std::string> Catalogue() {
    return {
        {"prog_info.csv",
         "manufacturer;model;key;value\n"
         "pelvok;M1;DA_MODELL_NR_L;3000\n"},
        {"families.csv",
         "manufacturer;model;finish;text;family\n"
         "pelvok;*;527;Eiche;Furnier\n"
         "pelvok;*;527;Weiss;Lack\n"},
        {"ctp.csv",
         "manufacturer;model;entry;part;column;value\n"
         "pelvok;*;Weiss;;FARBGRUPPE_S;HELL\n"
         "pelvok;*;Grau;;FARBGRUPPE_S;DUNKEL\n"
         "pelvok;*;EB;KURZ;DIMY_D;-179.1\n"
         "pelvok;*;EB;KURZ401;DIMY_D;-179\n"
         "pelvok;*;EB;TIEF;DIMY_D;8\n"
         "pelvok;*;EB_S;;ALTERNATIVERSUCHPARAMETER_S;EB\n"
         "pelvok;*;Einlage;;DIMY_D;6\n"
         "pelvok;*;DT_GLAS;;ISTGLASFRONT_L;1\n"
         "pelvok;*;ZB_KS;;KLEIDERSTANGE_UNTER_BODEN_ERLAUBT_L;1\n"},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         // plain shelves by their widened width and the cabinet's depth
         "pelvok;M1;0;EB;;;;;*;;;;;;;631;631;600;600;*;*;EB-631\n"
         "pelvok;M1;0;EB;;;;;*;;;;;;;623;623;600;600;*;*;EB-623\n"
         "pelvok;M1;0;EB;;;;;*;;;;;;;615;615;600;600;*;*;EB-615\n"
         "pelvok;M1;0;MITTELBODEN;;;;;*;;;;;;;631;631;600;600;*;*;MB-631\n"
         "pelvok;M1;0;GLASBODEN;;;;;*;;;;;;;631;631;600;600;*;*;GB-631\n"
         // DREN shelves
         "pelvok;M1;0;ZB;;;;;*;;;;;;;625;625;600;600;*;*;ZB-625\n"
         "pelvok;M1;0;ZB;;;;;*;;;;;;;619;619;600;600;*;*;ZB-619\n"
         "pelvok;M1;0;ZB;;;;;*;;;;;;;612;612;600;600;*;*;ZB-612\n"
         "pelvok;M1;0;MITTELBODEN;;;;;*;;;;;;;625;625;600;600;*;*;MB-625\n"
         // the extra part, by the board's width, its own height and the board's depth
         "pelvok;M1;0;Einlage;;;;;*;;;;;;;*;*;6;6;*;*;EL-1\n"
         // TELSAN shelves at their own size
         "pelvok;M1;0;ZB_KS;;;;;*;;;;;;;*;*;580;580;19;19;TZ-1\n"
         "pelvok;M1;0;MITTELBODEN;;;;;*;;;;;;;600;600;580;580;19;19;TMB-1\n"
         // the hanging rail below a TELSAN shelf
         "pelvok;M1;0;Stange;;;;;*;;;;;;;*;*;*;*;*;*;KS-1\n"
         // VAZ shelves
         "pelvok;M1;0;TABLAR;Artikel;;;;*;;;;;;;600;600;580;580;19;19;VT-1\n"
         "pelvok;M1;0;GLASTABLAR;Artikel;;;;*;;;;;;;600;600;580;580;19;19;VG-1\n"
         // MOXA shelves
         "pelvok;M1;0;MX;;;;;*;;;;;;;600;600;600;600;*;*;MX-12FI\n"
         "pelvok;M1;0;MX_B;;;;;*;;;;;;;600;600;600;600;*;*;MX-13\n"
         // sliding doors
         "pelvok;M1;0;Schiebetuer;Artikel;;;;*;;;;;;;*;*;*;*;*;*;ST-1\n"},
        {"property_keys.csv",
         "manufacturer;model;article;finish\n"
         "pelvok;M1;EB-631;525\n"},
    };
}

class ShelfTest : public fitting_test::FittingTest {
protected:
    void SetUp() override {
        FittingTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // Runs the carcase twice: the inserting run, then one as the user sees it.
    static void Settle(fitting_test::FittingScene& s) {
        QzHost::Instance().RunObject(s.piece);
        QzHost::Instance().RunObject(s.piece);
    }
    // The texts an object writes into a print view of the kind.
    static std::vector<QzGraphicEntry> PrintTexts(CPO_QZ* obj, long viewKind = 50) {
        CQzExportViewData view(viewKind);
        double m[4][4];
        CQzMath3D::Identity(m);
        obj->EvaluateData4Print(&view, m);
        std::vector<QzGraphicEntry> out;
        for (const QzGraphicEntry& e : view.GetGraphicObject()->Entries())
            if (e.kind == "text") out.push_back(e);
        return out;
    }
    static std::string Article(const CPO_QZ* surcharge) {
        return surcharge ? surcharge->GetStringTemp(pelvok::val::TMP_ARTICLE, "") : "<none>";
    }
};

}  // namespace shelf_test
