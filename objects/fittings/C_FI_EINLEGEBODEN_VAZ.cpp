#include "objects/fittings/C_FI_EINLEGEBODEN_VAZ.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/shelf_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;

constexpr long ASSEMBLY_MAIN = 84845, ASSEMBLY_SUB = 4545;
constexpr long SURCHARGE_MAIN = 7465, SURCHARGE_SUB = 25;
constexpr long SIZED_ORDER = 1;

const std::string GLASS_SHELF = "GLASTABLAR";
const std::string GRAPHIC_PREFIX = "Grafik_";
const std::string ARTICLE_TEXT = "Artikel";
const std::string FRONT_WITHOUT_BACK = "Front_ohne_Rueckwand";
// The board stands 1 in from each side; a glass shelf 5 behind the front.
constexpr double SIDE_INSET = 1.0;
constexpr double GLASS_SET_BACK = 5.0;

// The label sits this far in and above the board.
constexpr double LABEL_IN = 2.0;
constexpr double LABEL_ABOVE = 17.0;
constexpr double LABEL_SIZE = 2.0;

}  // namespace

void C_FI_EINLEGEBODEN_VAZ::Run() {
    fitting::Run(*this, __LINE__, "C_FI_EINLEGEBODEN_VAZ::Run", fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        C_MASTER_RV::Run();
        fitting::ContactBox(*this);
        fitting::WholePickBox(*this);

        const bool glass = c.typeCode == GLASS_SHELF;
        const double setBack = glass ? GLASS_SET_BACK : 0.0;
        const double width = GetDimX(), depth = GetDimY(), thickness = GetDimZ();

        CPO_QZ* board = GetDaUtil()->ErstelleBaugruppe(this, GRAPHIC_PREFIX + c.typeCode, ASSEMBLY_MAIN, ASSEMBLY_SUB);
        board->SetDim(width - 2 * SIDE_INSET, depth - setBack, thickness);
        board->SetPos(SIDE_INSET, setBack, 0);

        const std::string article =
            fitting::FindArticle({c.model, width, depth, thickness, c.typeCode, ARTICLE_TEXT, ""});
        shelf::ShelfSurcharge(*this, article,
                              {SURCHARGE_MAIN, SURCHARGE_SUB, width - 2 * SIDE_INSET, depth - setBack, thickness,
                               fitting::PropertyKeys::Plain, SIZED_ORDER});

        if (glass && GetDaUtil()->GetAusfuehrung(c.cabinet, pelvok::finish::VAZ_FRONTTYP, false) ==
                         FRONT_WITHOUT_BACK)
            RedBoxAddEntry(pelvok::keys::GLASBODEN_OHNE_RUECKWAND_FRONT_NICHT_PLATZIERBAR);
    });
}

bool C_FI_EINLEGEBODEN_VAZ::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    CPO_QZ* area = GetRvTools()->GetFittingMasterInsertPointer(this);
    const bool glass = area && area->GetStringLocal(pelvok::val::TYPE_CODE, "") == GLASS_SHELF;
    shelf::DrawLabel(*this, view, m, glass ? "GTB" : "TAB", LABEL_IN, GetDimZ() + LABEL_ABOVE, LABEL_SIZE);
    return CPO_RV::EvaluateData4Print(view, m);
}
