#include "objects/fittings/C_FI_EINLEGEBODEN_MOXA.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;

constexpr long ASSEMBLY_MAIN = 1, ASSEMBLY_SUB = 0;
constexpr long SURCHARGE_MAIN = 5465, SURCHARGE_SUB = 165;
constexpr long SIZED_ORDER = 1;
constexpr double SIDE_INSET = 0.5;
const std::string FITTING_ENDING = "FI";

// The number ordered: without a trailing "FI".
std::string OrderedNumber(const std::string& article) {
    if (article.size() >= FITTING_ENDING.size() &&
        article.compare(article.size() - FITTING_ENDING.size(), FITTING_ENDING.size(), FITTING_ENDING) == 0)
        return article.substr(0, article.size() - FITTING_ENDING.size());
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
        CPO_QZ* board = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, ASSEMBLY_MAIN, ASSEMBLY_SUB);
        board->SetDim(width - 2 * SIDE_INSET, depth, thickness);
        board->SetPos(SIDE_INSET, 0, 0);

        const std::string article =
            fitting::FindArticle({c.model, CQzMath3D::Round1mm(width), CQzMath3D::Round1mm(c.cabinet->GetDimY()),
                                  thickness, c.typeCode, "", ""});
        const std::string ordered = OrderedNumber(article);
        CPO_QZ* s = shelf::ShelfSurcharge(*this, ordered,
                                          {SURCHARGE_MAIN, SURCHARGE_SUB, width - 2 * SIDE_INSET, depth, thickness,
                                           fitting::PropertyKeys::None, SIZED_ORDER});
        if (!s) return;
        c.cabinet->F_SS(shelf::BODEN_ARTNR_S, ordered);
        s->AddString(pelvok::val::COMPOSITION_TEXT, article, true);
    });
}
