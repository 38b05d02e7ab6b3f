#include "objects/components/C_RV_SOCKEL.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/side_common.h"

namespace {

namespace finish = pelvok::finish;
namespace sides = pelvok::sides;

constexpr pelvok::ChildPair CABINET_PLINTH_ASSEMBLY{8745, 12};

}  // namespace

void C_RV_SOCKEL::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SOCKEL::Run", [&] {
        CDaUtil* util = GetDaUtil();
        CPO_QZ* cabinet = sides::FindCabinet(this);
        const std::string bgName = pelvok::da_util::InheritedAssemblyName(*this);
        const std::string outerColour = util->GetAusfuehrung(this, finish::AUSSENSEITENFARBE, false);
        const std::string cabinetPlinth = sides::CabinetFinish(cabinet, finish::SOCKELFARBE);

        C_MASTER_RV::Run();

        // Without a cabinet nothing names the plinth colour; it stays as it is.
        if (cabinet) {
            if (cabinetPlinth == sides::REF_AUSSENSEITENFARBE) {
                // The outer-side colour may itself be "Korpusfarbe"; the plinth
                // needs the colour it stands for, as the outer side does.
                util->SetAusfuehrung(this, finish::SOCKELFARBE, sides::SettleOuterSideColour(outerColour, this));
            } else if (cabinetPlinth == sides::REF_KORPUSFARBE) {
                util->SetAusfuehrung(this, finish::SOCKELFARBE,
                                     util->GetAusfuehrung(this, finish::KORPUSFARBE, false));
            } else {
                // A colour settled in an earlier run would hide the cabinet's
                // present choice.
                DelString(util->GetAusfuehrungKey(this, finish::SOCKELFARBE));
            }
        }

        util->ErstelleBaugruppe(this, bgName, CABINET_PLINTH_ASSEMBLY.main, CABINET_PLINTH_ASSEMBLY.sub);
        ChildRun(0);
    });
}
