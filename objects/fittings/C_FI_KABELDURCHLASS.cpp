#include "objects/fittings/C_FI_KABELDURCHLASS.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

constexpr long BODY_MAIN = 1, BODY_SUB = 0;
constexpr long SURCHARGE_MAIN = 8464, SURCHARGE_SUB = 1255;
constexpr long SURCHARGE_TYPE = 0;

// A fitting starting less than this below the cabinet's top lies in the zone
// of the cover plate.
constexpr double COVER_ZONE = 50;
// Only the 60 mm cover plate reaches down into the passage: the passage then
// starts behind its front edge and ends short of the back.
constexpr double STEPPED_COVER = 60;
constexpr double COVER_SET_BACK = 48;
constexpr double COVER_SHORTENING = 47;
// Into a visible back wall the passage reaches this much deeper.
const std::string VISIBLE_BACK_WALL = "Korpus_Sichtrueckwand";
constexpr double INTO_BACK_WALL = 3;

}  // namespace

void C_FI_KABELDURCHLASS::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KABELDURCHLASS::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        C_MASTER_RV::Run();

        const double width = GetDimX(), height = GetDimZ();
        double depth = GetDimY();
        double y = 0;
        if (c.fittingObject->GetP1w().z > c.cabinet->GetP7w().z - COVER_ZONE) {
            // Exactly the stepped plate: any other thickness leaves the passage whole.
            const double cover = c.cabinet->F_GD(pelvok::feat::ABDECKPLATTE_DZ_D, 0.0);
            if (CQzMath3D::Equal(cover, STEPPED_COVER, 1e-9)) {
                y = COVER_SET_BACK;
                depth -= COVER_SHORTENING;
            }
        } else if (util->GetAusfuehrung(c.cabinet, pelvok::finish::RUECKWANDVARIANTE, false) == VISIBLE_BACK_WALL) {
            depth += INTO_BACK_WALL;
        }

        CPO_QZ* body = util->ErstelleBaugruppe(this, c.typeCode, BODY_MAIN, BODY_SUB);
        body->SetPos(0, y, 0);
        body->SetDim(width, depth, height);

        // The catalogue lists passages by width, height and depth.
        fitting::ArticleQuery query;
        query.model = c.model;
        query.width = CQzMath3D::Round1mm(width);
        query.depth = height;
        query.height = depth;
        query.search = c.typeCode;
        fitting::SurchargeSpec order;
        order.main = SURCHARGE_MAIN;
        order.sub = SURCHARGE_SUB;
        order.width = width;
        order.depth = height;
        order.height = depth;
        order.keys = fitting::PropertyKeys::None;
        order.surchargeType = SURCHARGE_TYPE;
        interior::OrderArticle(*this, query, order, pelvok::keys::ARTIKELNICHTGEFUNDEN);
    });
}
