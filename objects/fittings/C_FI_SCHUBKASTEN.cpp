/*
 * Builds a drawer in a front area inside fitting::Run, whose context here includes the cabinet.
 * The run offers the front colour and handle finishes and runs the shared front base. When the
 * handle model is a groove, it derives a groove position and variant; these feed the gap rule, the
 * front code suffix and the top gap. The leaf comes from the gaps, with its depth taken from the
 * drawer box sized against the cabinet. The assembly and bottoms are then built, interior
 * shortening is reported, and the front is priced, with tip-on text and a shortening surcharge
 * added when a surcharge exists.
 */
#include "objects/fittings/C_FI_SCHUBKASTEN.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/front_fitting_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace front = pelvok::front_fitting;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace names = pelvok::names;

// The lowest drawer's box sits this much higher on its frame.
constexpr double LOWEST_DRAWER_BOX_SHIFT = 16;

}  // namespace

C_FI_SCHUBKASTEN::C_FI_SCHUBKASTEN() {
    fitting::MarkFrontFitting(*this, names::FRONT_SCHUBKASTEN);
    AddKey(pelvok::cls::C_FI_SCHUBKASTEN);
}

void C_FI_SCHUBKASTEN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SCHUBKASTEN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        const front::FrontColour colour = front::OfferFrontColour(*this, c.model);
        // The handle model is read before its finish is offered, so the value taken is what the
        // object held when the run started.
        const std::string handleModel = fitting::Finish(*this, finish::GRIFFMODELL);
        fitting::OfferFinish(*this, finish::GRIFFMODELL);
        fitting::OfferFinish(*this, finish::GRIFFFARBE);
        const std::string veneer = fitting::Finish(*this, finish::FURNIERRICHTUNG);

        front::BaseRunAndBoxes(*this, colour, veneer);
        F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S, front::TextureSuffix(*this, colour.family));

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Front);

        std::string groovePosition, grooveVariant;
        if (handleModel == fitting::HANDLE_GROOVE) {
            // The groove counts as raised unless LowestInArea reports this drawer as the lowest
            // within RAISED_ABOVE_AREA.
            const bool raised = !fitting::LowestInArea(c, fitting::RAISED_ABOVE_AREA);
            groovePosition = util->UebertragungGriffNutPosition(this, false, raised);
            F_SS(pelvok::feat::GRIFF_NUT_POSITION_S, groovePosition);
            grooveVariant = util->ErmittlungGriffNutVariante(this, groovePosition, "");
        } else {
            FeatureDelFeature(pelvok::feat::GRIFF_NUT_POSITION_S);
        }

        const double gap = fitting::Gap(*this);
        front::FrameCorrections(*this, sides);
        fitting::Gaps gaps = fitting::GapRule(*this, c, sides, gap, handleModel);
        // Only the lowest drawer gets the box shift: with gaps.lowest set the feature is 16, for
        // any other drawer it is 0.
        F_SD(pelvok::feat::ZARGE_UNTEN_VERSCHUB_DZ_D, gaps.lowest ? LOWEST_DRAWER_BOX_SHIFT : 0.0);
        // A groove below the front takes the place of the top distance.
        if (groovePosition == names::GRIFF_NUT_UNTEN) gaps.top = 0;

        const front::DrawerBox box = front::SizeDrawerBox(*this, *c.cabinet);
        fitting::Leaf leaf = fitting::LeafWithin(*this, gaps, gap);
        // The leaf keeps its width, height and position from LeafWithin but takes the depth of the
        // drawer box.
        leaf.depth = box.depth;

        std::string graphicSuffix = front::HandleGraphicSuffix(*this, handleModel);
        // Example: a groove below with variant V gives the handle suffix, then
        // GROOVE_BELOW_GRAPHIC, then V; without a groove nothing is added, since grooveVariant
        // stays empty.
        if (groovePosition == names::GRIFF_NUT_UNTEN) graphicSuffix += fitting::GROOVE_BELOW_GRAPHIC;
        graphicSuffix += grooveVariant;
        F_SS(fitting::features::FRONT_CODE_S,
             util->ErmittlungFrontSeitenDarstellungsCode(this, c.insertMaster) + graphicSuffix);

        if (CPO_QZ* bg = util->ErstelleBaugruppe(this, front::DRAWER_ASSEMBLY_NAME, front::DRAWER_ASSEMBLY.main,
                                                 front::DRAWER_ASSEMBLY.sub))
            fitting::Place(*bg, leaf);
        front::ConstructionBottoms(*this, sides);
        // The drawer is built and priced all the same.
        fitting::InteriorShortening(*this, keys::SCHUBKASTEN_HIER_NICHT_MOEGLICH);

        // The article is found by the cabinet's depth rather than by the drawer's own depth.
        const std::string article = front::FindFrontArticle(*this, c.model, c.cabinet->GetDimY(), c.typeCode);
        CPO_QZ* surcharge = front::PriceFront(*this, article, front::DRAWER_SURCHARGE.main, front::DRAWER_SURCHARGE.sub,
                                              leaf, fitting::PropertyKeys::Flagged);
        // Without a surcharge object, neither the tip-on order text nor the shortening is written.
        if (!surcharge) return;
        fitting::TipOnOrderText(*surcharge, handleModel);
        front::DrawerShortening(*this, *c.cabinet, c.model, article, *surcharge, box);
    });
}

bool C_FI_SCHUBKASTEN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
