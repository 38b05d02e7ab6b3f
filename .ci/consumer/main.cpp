// Reaches pelvok_da through its installed headers: the C entry points by
// their plain names, and the exported utility.
#include "core/CDaUtil.h"
#include "core/entry_points.h"

int main() {
    CPO_QZ* obj = nullptr;
    const long created = CreateInstanceLO(&obj, "", 0, "");  // no class has id 0
    return created == 0 && obj == nullptr && GetDaUtil() != nullptr ? 0 : 1;
}
