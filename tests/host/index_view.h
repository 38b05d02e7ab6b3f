#pragma once
// What the scene's spatial index hands out anywhere: the objects it holds
// that carry a contact box (of one id, or of any id with kAnyBox).
#include <algorithm>
#include <cstddef>
#include <limits>

#include "host_internal.h"

namespace index_view {

constexpr long kAnyBox = -1;

inline size_t BoxOwners(long id) {
    QzWorldBox everywhere;
    for (int i = 0; i < 3; ++i) {
        everywhere.lo[i] = -1e9;
        everywhere.hi[i] = 1e9;
    }
    size_t n = 0;
    for (CPO_QZ* o : Scene().spatial.Near(everywhere)) {
        const auto& boxes = HostData(o).contactBoxes;
        n += std::any_of(boxes.begin(), boxes.end(),
                         [id](const QzContactBox& b) { return id == kAnyBox || b.id == id; });
    }
    return n;
}

}  // namespace index_view
