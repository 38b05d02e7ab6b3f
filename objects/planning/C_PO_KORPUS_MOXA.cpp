/*
 * Runs the MOXA carcase as a SimplePiece of its own class, inside a run frame.
 */
#include "objects/planning/C_PO_KORPUS_MOXA.h"

#include "core/run_frame.h"

C_PO_KORPUS_MOXA::C_PO_KORPUS_MOXA() : SimplePiece(pelvok::cls::C_PO_KORPUS_MOXA) {}

void C_PO_KORPUS_MOXA::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_KORPUS_MOXA::Run", [&] { RunSimple(); });
}
