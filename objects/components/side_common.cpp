/*
 * Finds the topmost piece above a component and reads its class id, finishes and features, giving
 * 0 or empty when there is no piece. It also turns an outer side's carcase-colour reference into
 * the carcase colour inherited by a given object.
 */
#include "objects/components/side_common.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"

namespace pelvok::sides {

CPO_QZ* FindCabinet(CPO_QZ* component) { return GetRvTools()->SearchHighestPo(component, 1, 0, 0, false); }

long CabinetClassId(const CPO_QZ* cabinet) { return cabinet ? cabinet->GetClassId() : 0; }

std::string CabinetFinish(CPO_QZ* cabinet, long finishNumber) {
    return cabinet ? GetDaUtil()->GetAusfuehrung(cabinet, finishNumber, false) : std::string();
}

std::string CabinetFeature(const CPO_QZ* cabinet, const std::string& key) {
    return cabinet ? cabinet->F_GS(key, "") : std::string();
}

std::string SettleOuterSideColour(const std::string& colour, CPO_QZ* carcaseSource) {
    // Any other text, empty included, passes through unchanged.
    if (colour != REF_KORPUSFARBE) return colour;
    return GetDaUtil()->GetAusfuehrung(carcaseSource, finish::KORPUSFARBE, false);
}

}  // namespace pelvok::sides
