#pragma once
// The factory's view of the module's classes: per row of the class list the
// name used in the type text and the maker the factory calls. The table itself
// is given from the module's top layer, which knows every class.
#include <span>
#include "core/class_list.h"
#include "qzhost/qzhost.h"

namespace pelvok {

struct ClassEntry {
    long id;
    const char* name;
    // Allocates without throwing: null when there is no memory. An exception
    // of the constructor passes through, the memory already released.
    CPO_QZ* (*create)();
};

// One entry per row of the class list, in list order (module/class_registry.cpp).
std::span<const ClassEntry> RegisteredClasses();

// The entry of a class id; null for an id without a class.
const ClassEntry* FindClass(long classId);

}  // namespace pelvok
