#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_TELSAN.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

using pelvok::drawer_box::TopPart;

const pelvok::drawer_box::Line LINE{
    .box = {8746, 213}, .pickBox = false, .topPart = TopPart::NONE, .backPieceOffered = true,
    .backPiece = {.assembly = {54, 125}, .surcharge = {854, 54},
                  .rearFromBackRow = true, .boxHighByDefault = true,
                  .propertyKeysFromArticle = false, .carriesFinishKey = false}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_TELSAN::Run", [&] { pelvok::drawer_box::Build(*this, LINE); });
}
