/*
 * Creates only the middle side's graphic assembly. The inherited assembly name is read before the
 * base run. When the cabinet is a sliding-door wardrobe, its inner-side lighting suffix is
 * appended after the base run. The assembly is named GRAFIK_PREFIX, then MIDDLE_SIDE_PART, then
 * that name.
 */
#include "objects/components/C_RV_MITTELSEITE.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/side_common.h"

namespace {

constexpr pelvok::ChildPair MIDDLE_SIDE_GRAPHIC{874654, 5512};
const std::string MIDDLE_SIDE_PART = "Mittelseite";

}  // namespace

void C_RV_MITTELSEITE::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_MITTELSEITE::Run", [&] {
        // The cabinet found here only decides the wardrobe kind and supplies the lighting suffix.
        CPO_QZ* cabinet = pelvok::sides::FindCabinet(this);
        std::string bgName = pelvok::da_util::InheritedAssemblyName(*this);
        C_MASTER_RV::Run();
        // The hinged-door wardrobes hand their lighting down in the assembly
        // name; the sliding-door wardrobe keeps it on itself.
        if (pelvok::HasTrait(pelvok::sides::CabinetClassId(cabinet), pelvok::Trait::SLIDING_DOOR_WARDROBE))
            bgName += pelvok::sides::CabinetFeature(cabinet, pelvok::feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S);
        GetDaUtil()->ErstelleBaugruppe(this, pelvok::sides::GRAFIK_PREFIX + MIDDLE_SIDE_PART + bgName,
                                       MIDDLE_SIDE_GRAPHIC.main, MIDDLE_SIDE_GRAPHIC.sub);
        ChildRun(0);
    });
}
