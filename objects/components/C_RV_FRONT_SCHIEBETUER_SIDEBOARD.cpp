/*
 * A sideboard sliding door that reads its assembly name and front colour before the base run and
 * uses both only after it. It then adds the colour surcharge, settles the veneer direction, writes
 * the front texture and builds its assembly. Printing is handed to the shared veneer-direction
 * print.
 */
#include "objects/components/C_RV_FRONT_SCHIEBETUER_SIDEBOARD.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"

namespace {

constexpr pelvok::ChildPair SLIDING_LEAF_ASSEMBLY{8746545, 415};
// The colour surcharge measures the door itself and sits at its first pair.
constexpr double OWN_WIDTH = 0.0;
constexpr long FIRST_SURCHARGE = 0;

}  // namespace

C_RV_FRONT_SCHIEBETUER_SIDEBOARD::C_RV_FRONT_SCHIEBETUER_SIDEBOARD() {
    AddKey(pelvok::cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD);
}

void C_RV_FRONT_SCHIEBETUER_SIDEBOARD::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FRONT_SCHIEBETUER_SIDEBOARD::Run", [&] {
        namespace doors = pelvok::doors;
        const std::string bgName = doors::LeafAssemblyName(*this);
        const doors::FrontColour front = doors::ReadFrontColour(*this);

        C_MASTER_RV::Run();

        // The same front colour key drives the surcharge, the veneer direction and the texture.
        GetDaUtil()->ErmittlungFrontAufpreisFarbe(this, this, front.key, OWN_WIDTH, FIRST_SURCHARGE);
        doors::SettleVeneerDirection(*this, front);
        doors::WriteFrontTexture(*this, front);
        GetDaUtil()->ErstelleBaugruppe(this, bgName, SLIDING_LEAF_ASSEMBLY.main, SLIDING_LEAF_ASSEMBLY.sub);
        ChildRun(0);
    });
}

bool C_RV_FRONT_SCHIEBETUER_SIDEBOARD::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
