/*
 * Builds the intermediate bottom after the base run: a contact box, the variant offer, an assembly
 * named by the base type plus the chosen variant, and a surcharge for the article that this name
 * and the current size find.
 */
#include "objects/components/C_RV_ZWISCHENBODEN_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

namespace da_util = pelvok::da_util;

constexpr da_util::ChildPair INTERMEDIATE_BOTTOM_ASSEMBLY{867, 215};
constexpr da_util::ChildPair INTERMEDIATE_BOTTOM_SURCHARGE{8784, 62353};

}  // namespace

C_RV_ZWISCHENBODEN_TELSAN::C_RV_ZWISCHENBODEN_TELSAN() {
    AddKey(pelvok::cls::C_RV_ZWISCHENBODEN_TELSAN);
}

void C_RV_ZWISCHENBODEN_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_ZWISCHENBODEN_TELSAN::Run", [&] {
        std::string type = pelvok::names::MITTELBODEN;

        C_MASTER_RV::Run();

        GetRvPolygonHelper()->MakeContactpolyQuader11(this, GetClassId(), pelvok::pick::FACE_MASK, false, false);
        da_util::OfferOption(this, pelvok::opt::INTERMEDIATE_BOTTOM_VARIANT);
        // An empty choice leaves the bare base type, and that one string names both the assembly
        // and the article lookup.
        type += da_util::OptionChoice(this, pelvok::opt::INTERMEDIATE_BOTTOM_VARIANT);

        GetDaUtil()->ErstelleBaugruppe(this, type, INTERMEDIATE_BOTTOM_ASSEMBLY.main, INTERMEDIATE_BOTTOM_ASSEMBLY.sub);

        const double x = GetDimX(), y = GetDimY(), z = GetDimZ();
        const std::string article = da_util::ProgArticle(this, x, y, z, type);
        // Without an article, the conflict entry takes the surcharge's place; the assembly is
        // already built and the children still run.
        if (article.empty())
            RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
        else
            da_util::SizedSurcharge(this, article, INTERMEDIATE_BOTTOM_SURCHARGE, da_util::SINGLE, x, y, z);
        ChildRun(0);
    });
}
