/*
 * Runs the shared drawer-box build inside the run frame with the FILK line: it draws a pick box
 * and always offers the top part.
 */
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_FILK.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

namespace drawer_box = pelvok::drawer_box;

// The back piece takes its rear allowance from the part row's position in depth, and it carries
// the finish key.
const drawer_box::Line FILK_BOX_LINE{
    .box = {87452, 123}, .pickBox = true, .topPart = drawer_box::TopPart::ALWAYS, .backPieceOffered = true,
    .backPiece = {.assembly = {6465, 21}, .surcharge = {5656578, 21},
                  .rearFromBackRow = false, .boxHighByDefault = false,
                  .propertyKeysFromArticle = false, .carriesFinishKey = true}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_FILK::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_FILK::Run", [&] { drawer_box::Build(*this, FILK_BOX_LINE); });
}
