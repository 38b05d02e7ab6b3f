#pragma once
// The plain C entry points by which the host reaches pelvok_da.
#include "core/pelvok_export.h"
#include "qzhost/qzhost.h"

extern "C" {
// 1 created, 2 no memory (*out = null), 0 class id unknown (*out untouched).
PELVOK_DA_API long CreateInstanceLO(CPO_QZ** out, const char* first, long classId, const char* second);
// Destroys an object of CreateInstanceLO; null is ignored.
PELVOK_DA_API void DeleteInstanceLO(CPO_QZ* obj);
// Hands the host's controller to the host layer and, when set, to the objects' bases.
PELVOK_DA_API void SetQzMcPointer(CQzMc* controller);
}
