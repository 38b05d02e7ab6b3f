// Small RvTools and CQzDaTools services that act on one object.
#include "host_internal.h"

std::string CQzDaTools::MapAusfuehrungLokal(CPO_QZ* obj, long finish,
                                            const std::function<std::string(const std::string&, bool)>& map) {
    // A null object gives an empty string; without a map, or when the map returns empty, the
    // global value at the finish key is returned and nothing is written.
    if (!obj) return {};
    const long index = GetRvTools()->GetAusfKey_With_DaModellNr(obj, finish);
    const std::string current = obj->GetStringGlobal(index, "", 0);
    if (!map) return current;
    const std::string mapped = map(current, false);
    if (mapped.empty()) return current;
    // Written locally only when the local value differs, so repeated calls with the same mapping
    // leave the object untouched.
    if (obj->GetStringLocal(index, "\x01") != mapped) obj->AddString(index, mapped, true);
    return mapped;
}

CPO_QZ* RvTools::CreateOrGetGraphicChildLO(long main, long sub, CPO_QZ* parent, const std::string&, void*) {
    return GetQzMc()->CreateOrGetChildLO(main, sub, parent, QzKind::GraphicChild, "_global", nullptr);
}

void RvTools::ErpVarnokPutAdditonalArticleText(CPO_QZ* obj, const std::string& text, void*) {
    if (obj) obj->AddOrderText(text);
}

// Key 10529 is kept only when it holds "L" or "R"; any other value is deleted, and the long
// argument is not used.
void RvTools::FrontAnschlagWechselEinzelFront(CPO_QZ* obj, long) {
    if (!obj || !obj->ExistsStringLocal(10529)) return;
    const std::string hinge = obj->GetStringLocal(10529, "");
    if (hinge != "L" && hinge != "R") obj->DelString(10529);
}
