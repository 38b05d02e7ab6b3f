/*
 * Runs a FILK door leaf: before the base run it offers the front colour and the extra front
 * colour. After it, it settles colour variant and veneer direction, writes the texture, draws its
 * box and builds the leaf at full size. No article is looked up. Printing uses the shared
 * veneer-direction helper.
 */
#include "objects/components/C_RV_DREHTUER_FILK.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"

namespace {

namespace doors = pelvok::doors;
namespace finish = pelvok::finish;

constexpr pelvok::ChildPair FILK_LEAF_ASSEMBLY{856465, 651};

}  // namespace

// Marked as a door leaf from construction on, before any run.
C_RV_DREHTUER_FILK::C_RV_DREHTUER_FILK() { AddKey(pelvok::mark::DOOR_LEAF); }

void C_RV_DREHTUER_FILK::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_DREHTUER_FILK::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string bgName = doors::LeafAssemblyName(*this);
        const double w = GetDimX(), d = GetDimY(), h = GetDimZ();
        const doors::FrontColour front = doors::OfferFrontColour(*this);
        // The extra front colour is offered next to the main front colour.
        AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE_ZUSATZ));

        C_MASTER_RV::Run();

        doors::SettleColourVariant(*this, front);
        doors::SettleVeneerDirection(*this, front);
        doors::WriteFrontTexture(*this, front);
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, w, d, h, pelvok::pick::PLAIN_BOX, false);
        CPO_QZ* leaf = util->ErstelleBaugruppe(this, bgName, FILK_LEAF_ASSEMBLY.main, FILK_LEAF_ASSEMBLY.sub);
        // Positioned at the origin and sized to the whole door.
        leaf->SetPos(0, 0, 0);
        leaf->SetDim(w, d, h);
        // No article: the fitting the leaf stands in sells the door.
        ChildRun(0);
    });
}

bool C_RV_DREHTUER_FILK::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
