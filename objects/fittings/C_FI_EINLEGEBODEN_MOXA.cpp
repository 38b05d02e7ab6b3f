/*
 * Builds a MOXA shelf. After the base run it places one board inset from both sides, looks up its
 * article by the shelf's width and the cabinet's depth, and prices that board through a sized
 * surcharge. The ordered number drops a trailing "FI". The cabinet publishes that shortened
 * number, while the surcharge keeps the full article as its composition text.
 */
#include "objects/fittings/C_FI_EINLEGEBODEN_MOXA.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;

constexpr pelvok::ChildPair MOXA_BOARD{1, 0};
constexpr pelvok::ChildPair MOXA_SHELF_SURCHARGE{5465, 165};
// The board stands this far in from each side.
constexpr double MOXA_BOARD_INSET = 0.5;
const std::string MOXA_FITTING_ENDING = "FI";

// The number ordered: without a trailing "FI".
std::string MoxaOrderedNumber(const std::string& article) {
    const std::string& ending = MOXA_FITTING_ENDING;
    // Only the last two characters are compared, so "1234FI" is ordered as "1234"; a number too
    // short to hold the ending is kept whole.
    if (article.size() >= ending.size() &&
        article.compare(article.size() - ending.size(), ending.size(), ending) == 0)
        return article.substr(0, article.size() - ending.size());
    return article;
}

}  // namespace

void C_FI_EINLEGEBODEN_MOXA::Run() {
    fitting::Run(*this, __LINE__, "C_FI_EINLEGEBODEN_MOXA::Run", fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        fitting::OfferFinish(*this, pelvok::finish::AUSSENSEITENFARBE);
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);

        const double width = GetDimX(), depth = GetDimY(), thickness = GetDimZ();
        CPO_QZ* board = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, MOXA_BOARD.main, MOXA_BOARD.sub);
        // The inset is 0.5 per side: a 600 wide shelf gets a 599 board at x 0.5, and the surcharge
        // below is sized from that 599.
        board->SetDim(width - 2 * MOXA_BOARD_INSET, depth, thickness);
        board->SetPos(MOXA_BOARD_INSET, 0, 0);

        const std::string article =
            fitting::FindArticle({c.model, CQzMath3D::Round1mm(width), CQzMath3D::Round1mm(c.cabinet->GetDimY()),
                                  thickness, c.typeCode, "", ""});
        const std::string ordered = MoxaOrderedNumber(article);
        CPO_QZ* s = shelf::ShelfSurcharge(*this, ordered,
                                          {MOXA_SHELF_SURCHARGE.main, MOXA_SHELF_SURCHARGE.sub,
                                           width - 2 * MOXA_BOARD_INSET, depth, thickness,
                                           fitting::PropertyKeys::None, fitting::SIZED_ORDER});
        // Without a surcharge the cabinet gets no article number and no composition text is
        // written.
        if (!s) return;
        c.cabinet->F_SS(shelf::BODEN_ARTNR_S, ordered);
        s->AddString(pelvok::val::COMPOSITION_TEXT, article, true);
    });
}
