#include "objects/fittings/C_FI_SEITLICHER_AUSZUG.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;
namespace pullout = pelvok::pullout;

constexpr pelvok::ChildPair SIDE_PULLOUT_BODY{345, 745};
constexpr pelvok::ChildPair SIDE_PULLOUT_SURCHARGE{6545, 25};

// The side of the hinge block (pullout::HingeBlock); the body shifts by the
// block's width away from it.
enum class SideHingeBlock { None, Left, Right };

// A block only behind a front. A side code of the hinge names the hinge's
// side, and a block goes only where the pull-out stands on that side; without
// one (or a middle hinge) the pull-out's own side decides. The pull-out's side
// is an area side, "_L" or "_R" as the side codes.
SideHingeBlock HingeBlockSide(const std::string& front, const std::string& sideCode, const std::string& side) {
    if (front.empty()) return SideHingeBlock::None;
    if (!sideCode.empty() && sideCode != pullout::SIDE_CODE_MIDDLE) {
        if (sideCode == pullout::SIDE_CODE_LEFT && side == pullout::SIDE_CODE_LEFT) return SideHingeBlock::Left;
        if (sideCode == pullout::SIDE_CODE_RIGHT && side == pullout::SIDE_CODE_RIGHT) return SideHingeBlock::Right;
        return SideHingeBlock::None;
    }
    if (side == pullout::SIDE_CODE_LEFT) return SideHingeBlock::Left;
    if (side == pullout::SIDE_CODE_RIGHT) return SideHingeBlock::Right;
    return SideHingeBlock::None;
}

}  // namespace

void C_FI_SEITLICHER_AUSZUG::Run() {
    const unsigned needs = fitting::NEEDS_FITTING_OBJECT | fitting::NEEDS_INSERT_MASTER;
    interior::RunOrStop(*this, __LINE__, "C_FI_SEITLICHER_AUSZUG::Run", needs, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        C_MASTER_RV::Run();
        interior::InteriorContactBoxes(*this);

        const std::string side = interior::AreaSide(c);
        const std::string hinge = F_GS(pelvok::feat::ANSCHLAG_S, "", 0, false, false);
        const std::string sideCode =
            GetQzInfoCenter()->BgApDataTableGetInfoValue(this, pelvok::val::PULLOUT_SIDE_CODE, hinge, 0);
        const std::string front = F_GS(pelvok::feat::FRONTAUFPREISGUID, "", 0, false, false);

        const double blockZ = pullout::HingeBlockBelowTop(*this);
        double shift = 0;
        switch (HingeBlockSide(front, sideCode, side)) {
            case SideHingeBlock::Left:
                shift = pullout::HingeBlock(*this, pullout::BlockSide::Left, blockZ);
                break;
            case SideHingeBlock::Right:
                shift = -pullout::HingeBlock(*this, pullout::BlockSide::Right, blockZ);
                break;
            case SideHingeBlock::None:
                break;
        }

        CPO_QZ* body = util->ErstelleBaugruppe(this, c.typeCode + side, SIDE_PULLOUT_BODY.main, SIDE_PULLOUT_BODY.sub);
        body->SetPos(shift, 0, 0);

        interior::OrderArticle(*this, interior::OwnSizeQuery(*this, c.model, c.typeCode),
                               interior::FittedOrder(*this, SIDE_PULLOUT_SURCHARGE.main, SIDE_PULLOUT_SURCHARGE.sub,
                                                     fitting::SIZED_ORDER),
                               pelvok::keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
