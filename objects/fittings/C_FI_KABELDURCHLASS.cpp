#include "objects/fittings/C_FI_KABELDURCHLASS.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

constexpr pelvok::ChildPair CABLE_PASSAGE_BODY{1, 0};
constexpr pelvok::ChildPair CABLE_PASSAGE_SURCHARGE{8464, 1255};

// A fitting starting less than this below the cabinet's top lies in the zone
// of the cover plate.
constexpr double COVER_PLATE_ZONE = 50;
// Only the 60 mm cover plate reaches down into the passage: the passage then
// starts behind its front edge and ends short of the back.
constexpr double STEPPED_COVER_PLATE = 60;
constexpr double PASSAGE_BEHIND_COVER_PLATE = 48;
constexpr double PASSAGE_SHORTER_BELOW_COVER_PLATE = 47;
// Into a visible back wall the passage reaches this much deeper.
const std::string VISIBLE_BACK_WALL_VARIANT = "Korpus_Sichtrueckwand";
constexpr double PASSAGE_INTO_BACK_WALL = 3;

}  // namespace

void C_FI_KABELDURCHLASS::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KABELDURCHLASS::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        C_MASTER_RV::Run();

        const double width = GetDimX(), height = GetDimZ();
        double depth = GetDimY();
        double y = 0;
        if (c.fittingObject->GetP1w().z > c.cabinet->GetP7w().z - COVER_PLATE_ZONE) {
            // Exactly the stepped plate: any other thickness leaves the passage whole.
            const double cover = c.cabinet->F_GD(pelvok::feat::ABDECKPLATTE_DZ_D, 0.0);
            if (CQzMath3D::Equal(cover, STEPPED_COVER_PLATE, 1e-9)) {
                y = PASSAGE_BEHIND_COVER_PLATE;
                depth -= PASSAGE_SHORTER_BELOW_COVER_PLATE;
            }
        } else if (util->GetAusfuehrung(c.cabinet, pelvok::finish::RUECKWANDVARIANTE, false) ==
                   VISIBLE_BACK_WALL_VARIANT) {
            depth += PASSAGE_INTO_BACK_WALL;
        }

        CPO_QZ* body = util->ErstelleBaugruppe(this, c.typeCode, CABLE_PASSAGE_BODY.main, CABLE_PASSAGE_BODY.sub);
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
        order.main = CABLE_PASSAGE_SURCHARGE.main;
        order.sub = CABLE_PASSAGE_SURCHARGE.sub;
        order.width = width;
        order.depth = height;
        order.height = depth;
        order.keys = fitting::PropertyKeys::None;
        order.surchargeType = pelvok::da_util::PLAIN_SURCHARGE;
        interior::OrderArticle(*this, query, order, pelvok::keys::ARTIKELNICHTGEFUNDEN);
    });
}
