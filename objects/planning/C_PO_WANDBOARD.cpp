/*
 * Wall board piece: it runs the common simple-piece run inside a run frame, and its additions set
 * the texture feature from the colour combination of its shelf colour finish.
 */
#include "objects/planning/C_PO_WANDBOARD.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

C_PO_WANDBOARD::C_PO_WANDBOARD() : SimplePiece(pelvok::cls::C_PO_WANDBOARD) {}

void C_PO_WANDBOARD::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_WANDBOARD::Run", [&] { RunSimple(); });
}

void C_PO_WANDBOARD::Additions() {
    F_SS(pelvok::feat::BG_TEXTURES_ZUSATZ_S, pelvok::piece::ColourCombination(*this, pelvok::finish::REGALFARBE));
}
