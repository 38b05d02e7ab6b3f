/*
 * Maps a class id to its factory entry by its class-list row.
 */
#include "core/class_table.h"

namespace pelvok {

const ClassEntry* FindClass(long classId) {
    const int row = RowOf(classId);
    if (row < 0) return nullptr;
    // Registered entries follow list order, so the row indexes them directly.
    return &RegisteredClasses()[static_cast<size_t>(row)];
}

}  // namespace pelvok
