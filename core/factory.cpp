#include "core/factory.h"

#include <memory>

#include "core/module_numbers.h"

namespace pelvok {

namespace {
const char* Printable(const char* text) { return text ? text : ""; }
}  // namespace

// The run-time type names are mangled here, so the class name comes from the
// class list rather than from the type information.
std::string TypeTextFor(const ClassEntry& entry) {
    return QZStringAsUpperCase(names::MANUFACTURER) + "_" + entry.name;
}

long CreateFromEntry(const ClassEntry* entry, CPO_QZ** out, const char* first, long classId, const char* second) {
    static const char* const kFunction = "CreateInstanceLO";
    if (!entry) {
        GetQzDaInfo()->InfoAddWarning(WARN_UNKNOWN_CLASS, kFunction, "Could not create [%s|%d] [%s]",
                                      Printable(first), static_cast<int>(classId), Printable(second));
        return CREATE_UNKNOWN_CLASS;
    }
    // Owned here until it is whole: a failure while it is being named frees
    // it, and the host gets an object only with CREATE_OK.
    std::unique_ptr<CPO_QZ> obj(entry->create());
    if (!obj) {
        *out = nullptr;
        GetQzDaInfo()->InfoAddWarning(WARN_NO_MEMORY, kFunction, "memory failed [%s|%d] [%s]", Printable(first),
                                      static_cast<int>(classId), Printable(second));
        return CREATE_NO_MEMORY;
    }
    obj->SetClassId(entry->id);
    obj->SetTypeText(TypeTextFor(*entry));
    *out = obj.release();
    return CREATE_OK;
}

}  // namespace pelvok
