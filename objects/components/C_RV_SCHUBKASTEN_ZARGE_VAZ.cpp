/*
 * Runs the shared drawer-box build with the VAZ line, which matches TELSAN's line except that the
 * top part is always offered.
 */
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_VAZ.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

namespace drawer_box = pelvok::drawer_box;

// The back piece's surcharge takes its property keys from its article, and no finish key is
// carried.
const drawer_box::Line VAZ_BOX_LINE{
    .box = {8746, 213}, .pickBox = false, .topPart = drawer_box::TopPart::ALWAYS, .backPieceOffered = true,
    .backPiece = {.assembly = {54, 125}, .surcharge = {854, 54},
                  .rearFromBackRow = true, .boxHighByDefault = true,
                  .propertyKeysFromArticle = true, .carriesFinishKey = false}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_VAZ::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_VAZ::Run", [&] { drawer_box::Build(*this, VAZ_BOX_LINE); });
}
