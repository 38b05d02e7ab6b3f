#include "objects/components/C_RV_INNENBEREICH.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

const std::string BG_NAME = "Innenbereich";
constexpr long BG_MAIN = 1, BG_SUB = 0;

}  // namespace

void C_RV_INNENBEREICH::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_INNENBEREICH::Run", [&] {
        // Only the area's own name: a name its parents hold is theirs.
        const std::string own = GetStringLocal(pelvok::val::COMPONENT_BG_NAME, "");

        C_MASTER_RV::Run();

        F_SS(pelvok::feat::FI_ZUSATZ_S, own);
        GetDaUtil()->ErstelleBaugruppe(this, BG_NAME, BG_MAIN, BG_SUB);
        ChildRun(0);
    });
}
