#pragma once
#include <string>
#include "core/class_table.h"

namespace pelvok {

// Factory results of CreateInstanceLO.
inline constexpr long CREATE_UNKNOWN_CLASS = 0;
inline constexpr long CREATE_OK = 1;
inline constexpr long CREATE_NO_MEMORY = 2;

// Warning codes on the host's information channel.
inline constexpr long WARN_UNKNOWN_CLASS = 130;
inline constexpr long WARN_NO_MEMORY = 134;

// "PELVOK_" and the class name.
std::string TypeTextFor(const ClassEntry& entry);

// CreateInstanceLO for a looked-up entry (null: the id has no class). A made
// object gets its class id and type text here; constructors do not set them.
// The texts are only printed in the warnings; null prints as empty.
long CreateFromEntry(const ClassEntry* entry, CPO_QZ** out, const char* first, long classId, const char* second);

}  // namespace pelvok
