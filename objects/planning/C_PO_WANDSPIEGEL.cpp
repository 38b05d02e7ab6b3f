/*
 * Wall mirror piece whose run is only the common simple-piece run inside a run frame.
 */
#include "objects/planning/C_PO_WANDSPIEGEL.h"

#include "core/run_frame.h"

C_PO_WANDSPIEGEL::C_PO_WANDSPIEGEL() : SimplePiece(pelvok::cls::C_PO_WANDSPIEGEL) {}

void C_PO_WANDSPIEGEL::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_WANDSPIEGEL::Run", [&] { RunSimple(); });
}
