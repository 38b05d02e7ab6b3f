/*
 * Runs the shared drawer-box build inside the run frame with the TELSAN line, which draws no pick
 * box and never offers the top part.
 */
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_TELSAN.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

namespace drawer_box = pelvok::drawer_box;

// The back piece's rear allowance is the back row's depth, and without a table row the piece is as
// high as the box.
const drawer_box::Line TELSAN_BOX_LINE{
    .box = {8746, 213}, .pickBox = false, .topPart = drawer_box::TopPart::NONE, .backPieceOffered = true,
    .backPiece = {.assembly = {54, 125}, .surcharge = {854, 54},
                  .rearFromBackRow = true, .boxHighByDefault = true,
                  .propertyKeysFromArticle = false, .carriesFinishKey = false}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_TELSAN::Run",
                     [&] { drawer_box::Build(*this, TELSAN_BOX_LINE); });
}
