/*
 * Builds the flap of the DREN line inside fitting::Run, whose context supplies the model, type
 * code and insert master. The run offers the front colour, reads the veneer direction and passes
 * both to the shared front base run. It then sizes one leaf from the object's own dimensions,
 * places the flap assembly on it and adds construction bottoms. Last, it looks up the front
 * article by the object's depth and prices it with a colour surcharge; printing only adds the
 * veneer direction.
 */
#include "objects/fittings/C_FI_KLAPPE_DREN.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/front_fitting_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace front = pelvok::front_fitting;
namespace finish = pelvok::finish;

}  // namespace

C_FI_KLAPPE_DREN::C_FI_KLAPPE_DREN() { fitting::MarkFrontFitting(*this, pelvok::names::FRONT_KLAPPE); }

void C_FI_KLAPPE_DREN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KLAPPE_DREN::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const front::FrontColour colour = front::OfferFrontColour(*this, c.model);
        const std::string veneer = fitting::Finish(*this, finish::FURNIERRICHTUNG);
        // The stop feature is always set to the flap's top value here, whatever the object held
        // before.
        F_SS(pelvok::feat::FI_FRONT_ANSCHLAG_S, front::FLAP_HINGE_TOP);

        front::BaseRunAndBoxes(*this, colour, veneer);
        F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S, front::TextureSuffix(*this, colour.family));

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::FrontDren);

        // The DREN front fills its fitting but for one gap in height.
        const double gap = fitting::Gap(*this);
        fitting::Leaf leaf;
        leaf.width = GetDimX();
        leaf.depth = GetDimY();
        // Example: a 400 high fitting with a gap of 3 gives a leaf 397 high that starts at 1.5, so
        // half the gap stays above it and half below.
        leaf.height = GetDimZ() - gap;
        leaf.z = gap / 2;

        F_SS(fitting::features::FRONT_CODE_S, util->ErmittlungFrontSeitenDarstellungsCodeDren(this, c.insertMaster));
        front::WideFrontGraphic(*this, c.typeCode);

        if (CPO_QZ* bg = util->ErstelleBaugruppe(this, c.typeCode, front::FLAP_ASSEMBLY.main, front::FLAP_ASSEMBLY.sub))
            fitting::Place(*bg, leaf);
        front::ConstructionBottoms(*this, sides);

        const std::string article = front::FindFrontArticle(*this, c.model, GetDimY(), c.typeCode);
        // The colour surcharge is added only when PriceFront returns a surcharge object; otherwise
        // nothing more is written.
        if (CPO_QZ* surcharge = front::PriceFront(*this, article, front::FLAP_SURCHARGE.main,
                                                  front::FLAP_SURCHARGE.sub, leaf, fitting::PropertyKeys::Plain))
            util->ErmittlungFrontAufpreisFarbe(this, surcharge, colour.index, 0, 0);
    });
}

bool C_FI_KLAPPE_DREN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
