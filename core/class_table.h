#pragma once
// The module's classes by class id: the name used in the type text and the
// maker the factory calls.
#include <array>
#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok {

struct ClassEntry {
    long id;
    const char* name;
    // Allocates without throwing: null when there is no memory. An exception
    // of the constructor passes through, the memory already released.
    CPO_QZ* (*create)();
};

const std::array<ClassEntry, cls::COUNT>& ClassTable();
// The entry of a class id; null outside the table.
const ClassEntry* FindClass(long classId);

}  // namespace pelvok
