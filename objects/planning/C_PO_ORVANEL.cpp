/*
 * Runs the piece through the shared simple-piece routine inside a run frame; Prepare sets both
 * plinth heights to zero.
 */
#include "objects/planning/C_PO_ORVANEL.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"

C_PO_ORVANEL::C_PO_ORVANEL() : SimplePiece(pelvok::cls::C_PO_ORVANEL) {}

void C_PO_ORVANEL::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_ORVANEL::Run", [&] { RunSimple(); });
}

void C_PO_ORVANEL::Prepare() {
    AddDouble(pelvok::val::PLINTH_HEIGHT, 0.0, true);
    AddDouble(pelvok::val::PLINTH_HEIGHT_2, 0.0, true);
}
