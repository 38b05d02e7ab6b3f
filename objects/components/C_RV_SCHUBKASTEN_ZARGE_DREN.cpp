/*
 * Builds the DREN drawer box through drawer_box::Build with a fixed line: its box assembly pair,
 * no pick box, the top part below the width limit, and no back piece offered.
 */
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_DREN.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

namespace drawer_box = pelvok::drawer_box;

const drawer_box::Line DREN_BOX_LINE{
    .box = {87452, 123}, .pickBox = false, .topPart = drawer_box::TopPart::BELOW_WIDTH_LIMIT, .backPieceOffered = false,
    .backPiece = {}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_DREN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_DREN::Run", [&] { drawer_box::Build(*this, DREN_BOX_LINE); });
}
