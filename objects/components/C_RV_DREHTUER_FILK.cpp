#include "objects/components/C_RV_DREHTUER_FILK.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"

namespace {

using namespace pelvok;

constexpr long BG_MAIN = 856465, BG_SUB = 651;
constexpr long PLAIN_PICK_BOX = 1;
constexpr long SECOND_FRONT_FINISH = 540;  // a further front finish offered on the leaf

}  // namespace

C_RV_DREHTUER_FILK::C_RV_DREHTUER_FILK() { AddKey(mark::DOOR_LEAF); }

void C_RV_DREHTUER_FILK::Run() {
    RunFrame(__LINE__, "C_RV_DREHTUER_FILK::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string bgName = doors::LeafAssemblyName(*this);
        const double w = GetDimX(), d = GetDimY(), h = GetDimZ();
        const doors::FrontColour front = doors::OfferFrontColour(*this);
        AddKey(util->GetAusfuehrungKey(this, SECOND_FRONT_FINISH));

        C_MASTER_RV::Run();

        doors::SettleColourVariant(*this, front);
        doors::SettleVeneerDirection(*this, front);
        doors::WriteFrontTexture(*this, front);
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, w, d, h, PLAIN_PICK_BOX, false);
        CPO_QZ* leaf = util->ErstelleBaugruppe(this, bgName, BG_MAIN, BG_SUB);
        leaf->SetPos(0, 0, 0);
        leaf->SetDim(w, d, h);
        // No article: the fitting the leaf stands in sells the door.
        ChildRun(0);
    });
}

bool C_RV_DREHTUER_FILK::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return PrintVeneerDirection(*this, view, m);
}
