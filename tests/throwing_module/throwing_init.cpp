// A stand-in for pelvok_init: its order-build callback throws when the scene
// root's text 900 says "callback".
#include <stdexcept>
#include <string>

#include "qzhost/qzhost.h"

namespace {

constexpr long kBuildOrder = 100;

bool g_registered = false;

long BuildOrder(long message, long) {
    const CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    if (message == kBuildOrder && root && root->GetStringLocal(900, "").find("callback") != std::string::npos)
        throw std::runtime_error("order build failed on purpose");
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SetQzMcPointer(CQzMc* controller) {
    _SetQzMc(controller);
    if (!controller) return;
    CPO_QZ::_SetQzMcIntern(controller);
    if (g_registered) return;
    g_registered = true;
    CQzFunctionCallController::GetQzFunctionCallPointer()->AddFunction(BuildOrder);
}
