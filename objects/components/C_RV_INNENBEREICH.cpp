/*
 * Keeps the interior area's own assembly name, read before the base run, and after it passes that
 * name on as a feature and creates the interior area assembly before the children run.
 */
#include "objects/components/C_RV_INNENBEREICH.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

const std::string INTERIOR_AREA_NAME = "Innenbereich";
constexpr pelvok::ChildPair INTERIOR_AREA_ASSEMBLY{1, 0};

}  // namespace

void C_RV_INNENBEREICH::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_INNENBEREICH::Run", [&] {
        // Only the area's own name: a name its parents hold is theirs.
        const std::string own = GetStringLocal(pelvok::val::COMPONENT_BG_NAME, "");

        C_MASTER_RV::Run();

        F_SS(pelvok::feat::FI_ZUSATZ_S, own);
        // The assembly is always named INTERIOR_AREA_NAME, whatever own name was read.
        GetDaUtil()->ErstelleBaugruppe(this, INTERIOR_AREA_NAME, INTERIOR_AREA_ASSEMBLY.main,
                                       INTERIOR_AREA_ASSEMBLY.sub);
        ChildRun(0);
    });
}
