#include "objects/fittings/C_FI_SK_RAHMEN_EINTEILUNG.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;

constexpr long BODY_MAIN = 1, BODY_SUB = 0;
constexpr long SURCHARGE_MAIN = 8754, SURCHARGE_SUB = 178;
constexpr long SURCHARGE_TYPE = 0;

}  // namespace

void C_FI_SK_RAHMEN_EINTEILUNG::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SK_RAHMEN_EINTEILUNG::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        C_MASTER_RV::Run();
        const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
        CPO_QZ* body = GetDaUtil()->ErstelleBaugruppe(this, c.typeCode, BODY_MAIN, BODY_SUB);
        body->SetPos(0, 0, 0);
        body->SetDim(width, depth, height);

        fitting::ArticleQuery query;
        query.model = c.model;
        query.width = CQzMath3D::Round1mm(width);
        query.depth = CQzMath3D::Round1mm(depth);
        query.height = CQzMath3D::Round1mm(height);
        query.search = c.typeCode;
        fitting::SurchargeSpec order = pelvok::interior::FittedOrder(*this, SURCHARGE_MAIN, SURCHARGE_SUB, SURCHARGE_TYPE);
        order.keys = fitting::PropertyKeys::None;
        pelvok::interior::OrderArticle(*this, query, order, pelvok::keys::ARTIKELNICHTGEFUNDEN);
    });
}
