/*
 * Exports the C entry points the host calls: creating an object through the class registry by id,
 * deleting it, and handing over the main controller.
 */
#include "core/entry_points.h"

#include "core/class_table.h"
#include "core/factory.h"

extern "C" {

PELVOK_DA_API long CreateInstanceLO(CPO_QZ** out, const char* first, long classId, const char* second) {
    return pelvok::CreateFromEntry(pelvok::FindClass(classId), out, first, classId, second);
}

PELVOK_DA_API void DeleteInstanceLO(CPO_QZ* obj) { delete obj; }

PELVOK_DA_API void SetQzMcPointer(CQzMc* controller) {
    _SetQzMc(controller);
    if (controller) CPO_QZ::_SetQzMcIntern(controller);
}

}
