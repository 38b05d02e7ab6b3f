#include "objects/components/C_RV_DREHTUER_DREN.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"

namespace {

using namespace pelvok;

constexpr long BG_MAIN = 87489485, BG_SUB = 651;
constexpr long SURCHARGE_MAIN = 7848, SURCHARGE_SUB = 211;
constexpr long PLAIN_PICK_BOX = 1;
constexpr long SINGLE = 1;
constexpr long SURCHARGE_TYPE = 0;
constexpr double TOLERANCE = 0.001;

}  // namespace

void C_RV_DREHTUER_DREN::Run() {
    RunFrame(__LINE__, "C_RV_DREHTUER_DREN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string typeCode = GetStringGlobal(val::TYPE_CODE, "", 0);
        const std::string model = GetStringGlobal(val::MODEL, "", 0);
        const std::string bgName = doors::LeafAssemblyName(*this);
        const std::string hinge = GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, "", 0);
        const double w = GetDimX(), d = GetDimY(), h = GetDimZ();
        const doors::FrontColour front = doors::OfferFrontColour(*this);

        C_MASTER_RV::Run();

        doors::SettleColourVariant(*this, front);
        doors::SettleVeneerDirection(*this, front);
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, w, d, h, PLAIN_PICK_BOX, false);
        doors::WriteFrontTexture(*this, front);
        util->ErstelleBaugruppe(this, bgName, BG_MAIN, BG_SUB);

        const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
            names::MANUFACTURER, model, w, d, h, 0, typeCode, "", "", "", "", -1, hinge);
        if (!article.empty()) {
            CPO_QZ* surcharge = util->ErstelleAufpreis(this, article, SURCHARGE_MAIN, SURCHARGE_SUB, SINGLE,
                                                       SURCHARGE_TYPE);
            surcharge->AddDoubleTemp(val::TMP_DIM_X, w);
            surcharge->AddDoubleTemp(val::TMP_DIM_Y, d);
            surcharge->AddDoubleTemp(val::TMP_DIM_Z, h);
            GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
            util->ErmittlungFrontAufpreisFarbe(this, surcharge, front.key, w, 0);
        } else if (CQzMath3D::IsGreaterNotEqual(w, h, TOLERANCE)) {
            // A door wider than high is no door the catalogue can hold.
            RedBoxAddEntry(keys::TUERBREITERALSHOCH);
        } else {
            RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        }
        ChildRun(0);
    });
}

bool C_RV_DREHTUER_DREN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return PrintVeneerDirection(*this, view, m);
}
