/*
 * Builds a frame division as a single assembly and orders its article. The body runs only when the
 * host gives an insert master. It first runs the base class, then sets the assembly at the
 * fitting's origin with the fitting's own size. It searches the catalogue with the model, the
 * sizes rounded to whole millimetres and the insert master's type code, and passes the result to
 * the interior ordering helper with the article-not-found key.
 */
#include "objects/fittings/C_FI_SK_RAHMEN_EINTEILUNG.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;

constexpr pelvok::ChildPair FRAME_DIVISION_BODY{1, 0};
constexpr pelvok::ChildPair FRAME_DIVISION_SURCHARGE{8754, 178};

}  // namespace

void C_FI_SK_RAHMEN_EINTEILUNG::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SK_RAHMEN_EINTEILUNG::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        C_MASTER_RV::Run();
        // The assembly keeps these unrounded sizes; only the catalogue search below uses whole
        // millimetres.
        const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
        CPO_QZ* body =
            GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, FRAME_DIVISION_BODY.main, FRAME_DIVISION_BODY.sub);
        body->SetPos(0, 0, 0);
        body->SetDim(width, depth, height);

        fitting::ArticleQuery query;
        query.model = c.model;
        query.width = CQzMath3D::Round1mm(width);
        query.depth = CQzMath3D::Round1mm(depth);
        query.height = CQzMath3D::Round1mm(height);
        query.search = c.typeCode;
        fitting::SurchargeSpec order =
            pelvok::interior::FittedOrder(*this, FRAME_DIVISION_SURCHARGE.main, FRAME_DIVISION_SURCHARGE.sub,
                                          pelvok::da_util::PLAIN_SURCHARGE);
        // Overrides whatever FittedOrder set, so this order carries PropertyKeys::None.
        order.keys = fitting::PropertyKeys::None;
        pelvok::interior::OrderArticle(*this, query, order, pelvok::keys::ARTIKELNICHTGEFUNDEN);
    });
}
