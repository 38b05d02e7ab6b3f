/*
 * Builds a TELSAN shelf. After the base run it probes for spacer blocks to the left and right,
 * then narrows and shifts the board past each one it finds. The board is named by the type code
 * plus a suffix from the data table. It then transfers or drops the hanging rail below and settles
 * whether the board is a middle bottom. Finally it prices the board at its narrowed width.
 */
#include "objects/fittings/C_FI_EINLEGEBODEN_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;
namespace pullout = pelvok::pullout;
namespace mark = pelvok::mark;

constexpr pelvok::ChildPair TELSAN_SHELF_BOARD{6486, 745};
constexpr pelvok::ChildPair TELSAN_SHELF_SURCHARGE{7465, 25};

}  // namespace

void C_FI_EINLEGEBODEN_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_EINLEGEBODEN_TELSAN::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        CQzInfoCenter* info = GetQzInfoCenter();

        C_MASTER_RV::Run();
        fitting::ContactBox(*this);
        GetRvPolygonHelper()->MakeContactpolyQuader11(this, mark::INTERIOR_PART, pelvok::pick::FACE_MASK, false,
                                                      false);

        const double width = GetDimX(), depth = GetDimY(), thickness = GetDimZ();
        // Searches from the board's centre towards one side, -1 for left and +1 for right, passing
        // half the width as the last argument, which reaches that side's edge.
        auto spacerBlock = [&](double direction) {
            return util->Strahlsuche(this, mark::SPACER_BLOCK, width / 2, depth / 2, thickness / 2, direction, 0, 0,
                                     width / 2);
        };
        const bool blockLeft = spacerBlock(-1), blockRight = spacerBlock(1);
        double x = 0, boardWidth = width;
        // A spacer block beside the board takes its width from the board.
        if (blockLeft) {
            // Each block found takes one SPACER_BLOCK_WIDTH from the board, and a left block also
            // shifts it right; with blocks on both sides the board sits centred between them.
            x = pullout::SPACER_BLOCK_WIDTH;
            boardWidth -= pullout::SPACER_BLOCK_WIDTH;
        }
        if (blockRight) boardWidth -= pullout::SPACER_BLOCK_WIDTH;

        const std::string name =
            c.typeCode + info->BgApDataTableGetInfoValue(this, pelvok::val::TELSAN_SHELF_SUFFIX, "", 0);
        CPO_QZ* board = util->ErstelleBaugruppe(this, name, TELSAN_SHELF_BOARD.main, TELSAN_SHELF_BOARD.sub);
        board->SetDim(boardWidth, depth, thickness);
        board->SetPos(x, 0, 0);

        // The hanging rail below the bottom is transferred only where the type code allows it;
        // otherwise its option key is removed.
        if (info->CtpTableGetInfoValue(this, pelvok::keys::KLEIDERSTANGE_UNTER_BODEN_ERLAUBT_L, 0L, c.typeCode, "",
                                       true) != 0)
            util->UebertragungUnterBodenKleiderstange(this);
        else
            DelKey(pelvok::opt::HANGING_RAIL_BELOW_BOTTOM);

        // A board between spacer blocks rests on them, not on the carcase.
        std::string search = c.typeCode;
        shelf::SettleMiddleBottom(*this, !blockLeft && !blockRight, search);

        // The lookup uses the board's own narrowed width and depth, unrounded, so a spacer block
        // changes the article found.
        const std::string article = fitting::FindArticle({c.model, boardWidth, depth, thickness, search, "", ""});
        shelf::ShelfSurcharge(*this, article,
                              {TELSAN_SHELF_SURCHARGE.main, TELSAN_SHELF_SURCHARGE.sub, boardWidth, depth, thickness,
                               fitting::PropertyKeys::Plain, fitting::SIZED_ORDER});
    });
}

// Labels a middle bottom "ZWB" in the front view.
bool C_FI_EINLEGEBODEN_TELSAN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return shelf::PrintMiddleBottomLabel(*this, view, m, "ZWB");
}
