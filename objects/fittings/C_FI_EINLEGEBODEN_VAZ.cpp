/*
 * Builds a VAZ shelf in an insert area. Run draws one board child named after the type code, inset
 * at the sides and, for a glass shelf, set back from the front. It then looks up the article by
 * the shelf's outer size and orders the surcharge at the board's size. The glass check against the
 * cabinet's front type runs last and only adds a red-box entry, so the board is still built. The
 * print hook reads the type code again from the insert master because Run's context is not kept.
 */
#include "objects/fittings/C_FI_EINLEGEBODEN_VAZ.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;

constexpr pelvok::ChildPair VAZ_SHELF_BOARD{84845, 4545};
constexpr pelvok::ChildPair VAZ_SHELF_SURCHARGE{7465, 25};

const std::string VAZ_GLASS_SHELF = "GLASTABLAR";
const std::string VAZ_BOARD_GRAPHIC_PREFIX = "Grafik_";
// The cabinet's front type (without back wall) in which no glass shelf can
// be placed.
const std::string VAZ_FRONT_WITHOUT_BACK = "Front_ohne_Rueckwand";
// The board stands 1 in from each side; a glass shelf 5 behind the front.
constexpr double VAZ_BOARD_INSET = 1.0;
constexpr double VAZ_GLASS_SET_BACK = 5.0;

// The label sits this far in and above the board.
constexpr double VAZ_LABEL_IN = 2.0;
constexpr double VAZ_LABEL_ABOVE = 17.0;
constexpr double VAZ_LABEL_SIZE = 2.0;

}  // namespace

void C_FI_EINLEGEBODEN_VAZ::Run() {
    fitting::Run(*this, __LINE__, "C_FI_EINLEGEBODEN_VAZ::Run", fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);
        fitting::WholePickBox(*this);

        // Only an exact match with GLASTABLAR counts; any other type code builds a board flush
        // with the front.
        const bool glass = c.typeCode == VAZ_GLASS_SHELF;
        const double setBack = glass ? VAZ_GLASS_SET_BACK : 0.0;
        const double width = GetDimX(), depth = GetDimY(), thickness = GetDimZ();

        CPO_QZ* board = GetDaUtil()->ErstelleBaugruppe(this, VAZ_BOARD_GRAPHIC_PREFIX + c.typeCode,
                                                       VAZ_SHELF_BOARD.main, VAZ_SHELF_BOARD.sub);
        // Example: a 600 × 400 × 19 glass shelf gives a board 598 wide and 395 deep, placed at x 1
        // and y 5.
        board->SetDim(width - 2 * VAZ_BOARD_INSET, depth - setBack, thickness);
        board->SetPos(VAZ_BOARD_INSET, setBack, 0);

        // The article is searched with the outer size, while the surcharge below is sized with the
        // board's.
        const std::string article =
            fitting::FindArticle({c.model, width, depth, thickness, c.typeCode, pelvok::names::ARTICLE_TEXT, ""});
        shelf::ShelfSurcharge(*this, article,
                              {VAZ_SHELF_SURCHARGE.main, VAZ_SHELF_SURCHARGE.sub, width - 2 * VAZ_BOARD_INSET,
                               depth - setBack, thickness, fitting::PropertyKeys::Plain, fitting::SIZED_ORDER});

        // The cabinet's front type is read only for a glass shelf, because the && stops first.
        if (glass && GetDaUtil()->GetAusfuehrung(c.cabinet, pelvok::finish::VAZ_FRONTTYP, false) ==
                         VAZ_FRONT_WITHOUT_BACK)
            RedBoxAddEntry(pelvok::keys::GLASBODEN_OHNE_RUECKWAND_FRONT_NICHT_PLATZIERBAR);
    });
}

bool C_FI_EINLEGEBODEN_VAZ::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    CPO_QZ* area = GetRvTools()->GetFittingMasterInsertPointer(this);
    // Without an insert master the label falls back to TAB.
    const bool glass = area && area->GetStringLocal(pelvok::val::TYPE_CODE, "") == VAZ_GLASS_SHELF;
    shelf::DrawLabel(*this, view, m, glass ? "GTB" : "TAB", VAZ_LABEL_IN, GetDimZ() + VAZ_LABEL_ABOVE,
                     VAZ_LABEL_SIZE);
    return CPO_RV::EvaluateData4Print(view, m);
}
