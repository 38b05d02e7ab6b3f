#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_DREN.h"

#include "core/run_frame.h"
#include "objects/components/drawer_box_common.h"

namespace {

using pelvok::drawer_box::TopPart;

const pelvok::drawer_box::Line LINE{
    .box = {87452, 123}, .pickBox = false, .topPart = TopPart::BELOW_WIDTH_LIMIT, .backPieceOffered = false,
    .backPiece = {}};

}  // namespace

void C_RV_SCHUBKASTEN_ZARGE_DREN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_ZARGE_DREN::Run", [&] { pelvok::drawer_box::Build(*this, LINE); });
}
