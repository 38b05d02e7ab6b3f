#pragma once
// nlohmann::json frees a non-empty array or object through a stack that its
// destructor allocates, and an allocation that fails in a destructor ends the
// process. A document emptied bottom-up leaves that stack nothing to hold, so
// the host releases its documents this way, and moves parts into their parent
// instead of copying them (a copy leaves a full part behind to be destroyed).
#include <nlohmann/json.hpp>

namespace qzi {

template <class Json>
void ReleaseJson(Json& j) {
    if (j.is_array()) {
        for (Json& e : j) ReleaseJson(e);
        j.template get_ref<typename Json::array_t&>().clear();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) ReleaseJson(it.value());
        j.template get_ref<typename Json::object_t&>().clear();
    }
}

}  // namespace qzi
