#include "objects/components/C_RV_BODEN_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

constexpr pelvok::ChildPair BOTTOM_ASSEMBLY{15646, 215};

// A bottom of this name has no graphic of its own; its box draws it.
const std::string ONLY_BOX = "NurBox";

}  // namespace

C_RV_BODEN_TELSAN::C_RV_BODEN_TELSAN() {
    AddKey(pelvok::cls::C_RV_BODEN_TELSAN);
}

void C_RV_BODEN_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_BODEN_TELSAN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string bgName = pelvok::da_util::InheritedAssemblyName(*this);

        C_MASTER_RV::Run();

        if (GetQzInfoCenter()->CtpTableGetInfoValue(this, pelvok::keys::KLEIDERSTANGE_UNTER_BODEN_ERLAUBT_L, 0L, bgName,
                                                    "", true) != 0)
            util->UebertragungUnterBodenKleiderstange(this);
        else
            // The rail is not allowed (any more): no offer; the choice stays.
            DelKey(pelvok::opt::HANGING_RAIL_BELOW_BOTTOM);

        if (bgName != ONLY_BOX) util->ErstelleBaugruppe(this, bgName, BOTTOM_ASSEMBLY.main, BOTTOM_ASSEMBLY.sub);
        ChildRun(0);
    });
}
