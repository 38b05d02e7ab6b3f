#pragma once
// A small shelving scene: parts placed under the scene root by world box,
// a catalogue with the model's grids, plinth heights and articles, and the
// run and drop calls the host makes.
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "host_internal.h"
#include "module_test.h"
#include "objects/shelving/shelving_family.h"

namespace shelving_test {

namespace cls = pelvok::cls;

inline const std::string MODEL = "VAZ";
constexpr long MODEL_NR = 3000;  // finish keys are MODEL_NR + finish number
constexpr double PLINTH = 100.0;
inline const std::string PLINTH_VARIANT = "Sockel_100";

inline std::string ProgInfo() { return "manufacturer;model;key;value\npelvok;VAZ;DA_MODELL_NR_L;3000\n"; }
inline std::string Grids() { return "name;step\nVAZ_Raster_125;125\nVAZ_Raster_250;250\nVAZ_Raster_375;375\n"; }
inline std::string Ctp() { return "manufacturer;model;entry;part;column;value\npelvok;*;Sockel_100;;DIMZ_D;100\n"; }
inline const std::string ARTICLE_HEADER =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";

class ShelvingTest : public pelvok_test::ModuleTest {
protected:
    // The model's grids, plinth and the given article rows.
    void LoadShelving(const std::string& articleRows = "", const Files& more = {}) {
        Files files{{"prog_info.csv", ProgInfo()}, {"grids.csv", Grids()}, {"ctp.csv", Ctp()},
                    {"articles.csv", ARTICLE_HEADER + articleRows}};
        for (const auto& [name, content] : more) files[name] = content;
        LoadCatalogue(files);
    }
    // A part of the model with the plinth variant, placed by its box.
    static CPO_QZ* Part(long classId, double x, double y, double z, double w, double d, double h) {
        CPO_QZ* p = QzHost::Instance().PlacePiece(classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->AddString(pelvok::val::MODEL, MODEL, true);
        p->AddString(pelvok::val::TYPE, "Typ", true);
        p->AddString(MODEL_NR + pelvok::finish::SOCKELVARIANTE, PLINTH_VARIANT, true);
        p->SetPos(x, y, z);
        p->SetDim(w, d, h);
        return p;
    }
    static void Variant(CPO_QZ* p, bool on = true) {
        if (on)
            p->AddString(pelvok::val::FITTING_WIDTH, "Variante", true);
        else
            p->DelString(pelvok::val::FITTING_WIDTH);
    }
    static void Run(CPO_QZ* p) { QzHost::Instance().RunObject(p); }
    // Runs the object twice: the second run must change nothing.
    static void RunTwiceSame(CPO_QZ* p) {
        Run(p);
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Run(p); }), "") << p->I(false);
    }
    static std::string Feature(const CPO_QZ* p, const std::string& key) { return p->F_GS(key, "<none>", 0, true); }
    static std::string AssemblyName(const CPO_QZ* p, long main, long sub) {
        const CPO_QZ* bg = p->GetChildAt(main, sub);
        return bg ? bg->GetStringLocal(pelvok::val::ASSEMBLY_NAME, "") : "<none>";
    }
    // Drops `obj` on `hit` with the pick point in the hit's frame and the
    // mouse movement along the hit's X; returns what the part answered.
    static bool Drop(CPO_QZ* obj, CPO_QZ* hit, CQzPoint3D pick, double mouseDx = 0.0) {
        QzDropContext& ctx = QzHost::Instance().DropContext();
        ctx.hitGuid = hit ? hit->GetGUID() : std::string();
        ctx.pickLocal = pick;
        ctx.mouseDx = mouseDx;
        ctx.mouseDz = 0.0;
        double m[4][4];
        CQzMath3D::Identity(m);
        return obj->SetAlignByDrop(0, m);
    }
};

}  // namespace shelving_test
