#include "objects/components/C_RV_FRONTBEREICH.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/side_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;

const std::string FRONT_FITTING_ZUSATZ_S = "PELVOK_FRONT_FITTING_ZUSATZ_S";
const std::string FRONT_FITTING_ZUSATZ_TIEFE_S = "PELVOK_FRONT_FITTING_ZUSATZ_TIEFE_S";
const std::string SINGLE_GLASS = "_EINZELFACH_GLAS";
const std::string SINGLE_STANDARD = "_EINZELFACH_STANDARD";
const std::string SINGLE_PLAIN = "_EINZELFACH";
const std::string SHALLOW = "_T300";

// Catalogue rows of the drawer fronts: the least carcase depth for the
// standard variant, and the area height from which drawers alone fill it.
const std::string CTP_DRAWER = "Schubkasten";
const std::string CTP_MIN_DEPTH = "MindesttiefeKorpus";
const std::string CTP_DRAWERS_ONLY = "FittingVollfleachigSchubkasten";
const std::string CTP_DRAWERS_ONLY_FROM = "AbDemZusatzBoden";

const std::string FRONT_AREA_NAME = "Frontbereich";
constexpr pelvok::ChildPair FRONT_AREA_ASSEMBLY{1, 0};
// Glass fronts and linked-fitting placeholders are looked for this deep.
constexpr long FRONT_SEARCH_DEPTH = 16;

bool AnyBelow(CPO_QZ* area, long key) {
    CSearchLOList found;
    found.SearchKey(area, key, FRONT_SEARCH_DEPTH);
    return found.GetCount() > 0;
}

// The single-compartment variant: glass, linked into another fitting, or plain.
std::string SingleCompartment(CPO_QZ* area) {
    if (AnyBelow(area, pelvok::mark::GLASS_FRONT)) return SINGLE_GLASS;
    if (AnyBelow(area, pelvok::kind::LINKED_PLACEHOLDER)) return SINGLE_STANDARD;
    return SINGLE_PLAIN;
}

// Whether the area's fitting is filled completely and with stacking drawer
// fronts (the DREN drawers) alone.
bool DrawersOnly(CPO_QZ* area) {
    const double from = GetQzInfoCenter()->CtpTableGetInfoValue(area, keys::DIMZ_D, 0.0, CTP_DRAWERS_ONLY,
                                                                 CTP_DRAWERS_ONLY_FROM, true);
    if (from <= 0.0 || !CQzMath3D::Greater(area->GetDimZ(), from, da_util::LENGTH_TOLERANCE)) return false;
    CSearchLOList fittings;
    fittings.SearchKeyRecursivDown(pelvok::kind::FITTING, area, false, false);
    // The fitting object and at least one insert in it.
    if (fittings.GetCount() < 2) return false;
    CPO_QZ* fitting = fittings.GetLO(0);
    if (fitting == nullptr || fitting->GetClassId() != pelvok::kind::FITTING ||
        fitting->GetLongLocal(pelvok::val::FITTING_ROLE, 0) != pelvok::fitting_role::FITTING ||
        fitting->GetChildCount() == 0 || !GetDaUtil()->IsFittingCompletelyFilled(fitting))
        return false;
    for (const CPO_QZ* insert : fitting->GetChildren()) {
        const CPO_QZ* element = insert->GetFirstChild();
        if (element != nullptr && !pelvok::HasTrait(element->GetClassId(), pelvok::Trait::STACKING_DRAWER_FRONT))
            return false;
    }
    return true;
}

}  // namespace

void C_RV_FRONTBEREICH::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FRONTBEREICH::Run", [&] {
        CPO_QZ* cabinet = pelvok::sides::FindCabinet(this);
        C_MASTER_RV::Run();

        // With middle sides the area is no single compartment.
        if (F_GL(feat::ANZAHL_MITTELSEITEN_L, 0) == 0)
            F_SS(FRONT_FITTING_ZUSATZ_S, SingleCompartment(this));
        else
            FeatureDelFeature(FRONT_FITTING_ZUSATZ_S);

        const double minDepth =
            GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, CTP_DRAWER, CTP_MIN_DEPTH, true);
        if (cabinet != nullptr && CQzMath3D::Lesser(cabinet->GetDimY(), minDepth, da_util::LENGTH_TOLERANCE))
            F_SS(FRONT_FITTING_ZUSATZ_TIEFE_S, SHALLOW);
        else
            FeatureDelFeature(FRONT_FITTING_ZUSATZ_TIEFE_S);

        F_SL(feat::FITTING_VOLL_NUR_MIT_SCHUBKAESTEN_L, DrawersOnly(this) ? 1 : 0);

        GetDaUtil()->ErstelleBaugruppe(this, FRONT_AREA_NAME, FRONT_AREA_ASSEMBLY.main, FRONT_AREA_ASSEMBLY.sub);
        ChildRun(0);
    });
}
