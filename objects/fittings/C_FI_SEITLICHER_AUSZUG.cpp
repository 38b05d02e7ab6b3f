#include "objects/fittings/C_FI_SEITLICHER_AUSZUG.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"

namespace {

namespace fitting = pelvok::fitting;
namespace interior = pelvok::interior;

const std::string BLOCK_NAME = "Grafik_Klotz_seitlich";
constexpr long LEFT_BLOCK_MAIN = 845456, LEFT_BLOCK_SUB = 124;
constexpr long RIGHT_BLOCK_MAIN = 845457, RIGHT_BLOCK_SUB = 125;
constexpr long BODY_MAIN = 345, BODY_SUB = 745;
constexpr long SURCHARGE_MAIN = 6545, SURCHARGE_SUB = 25;
constexpr long SURCHARGE_TYPE = 1;

// The hinge block: as wide as the body shifts, as high as the hinge it
// clears, set back from the front edge.
constexpr double BLOCK_WIDTH = 25;
constexpr double BLOCK_HEIGHT = 52;
constexpr double BLOCK_SET_BACK = 5;

const std::string SIDE_LEFT = "_L";
const std::string SIDE_RIGHT = "_R";
const std::string SIDE_MIDDLE = "_M";

enum class Block { None, Left, Right };

// A block only behind a front. A side code of the hinge names the hinge's
// side, and a block goes only where the pull-out stands on that side; without
// one (or a middle hinge) the pull-out's own side decides.
Block HingeBlock(const std::string& front, const std::string& sideCode, const std::string& side) {
    if (front.empty()) return Block::None;
    if (!sideCode.empty() && sideCode != SIDE_MIDDLE) {
        if (sideCode == SIDE_LEFT && side == SIDE_LEFT) return Block::Left;
        if (sideCode == SIDE_RIGHT && side == SIDE_RIGHT) return Block::Right;
        return Block::None;
    }
    if (side == SIDE_LEFT) return Block::Left;
    if (side == SIDE_RIGHT) return Block::Right;
    return Block::None;
}

}  // namespace

void C_FI_SEITLICHER_AUSZUG::Run() {
    const unsigned needs = fitting::NEEDS_FITTING_OBJECT | fitting::NEEDS_INSERT_MASTER;
    interior::RunOrStop(*this, __LINE__, "C_FI_SEITLICHER_AUSZUG::Run", needs, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        C_MASTER_RV::Run();
        interior::InteriorContactBoxes(*this);

        const std::string side = interior::AreaSide(c);
        const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
        const std::string hinge = F_GS(pelvok::feat::ANSCHLAG_S, "", 0, false, false);
        const std::string sideCode =
            GetQzInfoCenter()->BgApDataTableGetInfoValue(this, pelvok::val::PULLOUT_SIDE_CODE, hinge, 0);
        const std::string front = F_GS(pelvok::feat::FRONTAUFPREISGUID, "", 0, false, false);

        double shift = 0;
        switch (HingeBlock(front, sideCode, side)) {
            case Block::Left: {
                shift = BLOCK_WIDTH;
                CPO_QZ* block = util->ErstelleBaugruppe(this, BLOCK_NAME, LEFT_BLOCK_MAIN, LEFT_BLOCK_SUB);
                block->SetDim(BLOCK_WIDTH, depth - BLOCK_SET_BACK, BLOCK_HEIGHT);
                block->SetPos(0, BLOCK_SET_BACK, height - BLOCK_HEIGHT);
                break;
            }
            case Block::Right: {
                shift = -BLOCK_WIDTH;
                CPO_QZ* block = util->ErstelleBaugruppe(this, BLOCK_NAME, RIGHT_BLOCK_MAIN, RIGHT_BLOCK_SUB);
                block->SetDim(BLOCK_WIDTH, depth - BLOCK_SET_BACK, BLOCK_HEIGHT);
                block->SetPos(width - BLOCK_WIDTH, BLOCK_SET_BACK, height - BLOCK_HEIGHT);
                break;
            }
            case Block::None:
                break;
        }

        CPO_QZ* body = util->ErstelleBaugruppe(this, c.typeCode + side, BODY_MAIN, BODY_SUB);
        body->SetPos(shift, 0, 0);

        interior::OrderArticle(*this, interior::OwnSizeQuery(*this, c.model, c.typeCode),
                               interior::FittedOrder(*this, SURCHARGE_MAIN, SURCHARGE_SUB, SURCHARGE_TYPE),
                               pelvok::keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
