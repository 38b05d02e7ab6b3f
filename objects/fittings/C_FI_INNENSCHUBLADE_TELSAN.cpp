/*
 * Builds the TELSAN inner drawer as a pull-out of the shared frame. Run starts the pull-out,
 * settles the body colour, finds where the stack ends, gets the side insets and blocks, then
 * builds and prices the body. DrawerDivision runs between the insets and the body because it needs
 * the body's width and returns the suffix the body's name carries. It also writes or clears the
 * features the drawer-box parts read and orders the division's own surcharge. The drawer itself is
 * priced at its outer width and depth with the body's height.
 */
#include "objects/fittings/C_FI_INNENSCHUBLADE_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/interior_extras.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace keys = pelvok::keys;

const pullout::FrameValues TELSAN_INNER_DRAWER_FRAME{3, 62, 0, 3, {846, 215}};
constexpr pullout::ChildPair TELSAN_INNER_DRAWER_BODY{48, 455};
constexpr pullout::ChildPair TELSAN_INNER_DRAWER_SURCHARGE{878674, 545};
constexpr pullout::ChildPair DRAWER_DIVISION_SURCHARGE{18716, 546};

// Example: a drawer 500 deep and 180 high gets a body 483 deep and 157 high.
constexpr double TELSAN_INNER_DRAWER_BODY_SHORTER = 17;
constexpr double TELSAN_INNER_DRAWER_BODY_LOWER = 23;

// What the drawer-box parts read (fitting::features): their inset from the
// sides and their front's distance.
constexpr double TELSAN_DRAWER_BOX_INSET = 1;
constexpr double TELSAN_DRAWER_BOX_FRONT_DY = 19;

// The division insert: offered only in a cabinet deeper than this, sized
// inside the body and described to the box parts by these features.
constexpr double DRAWER_DIVISION_FROM_DEPTH = 380;
constexpr double DRAWER_DIVISION_NARROWER = 28;
constexpr double DRAWER_DIVISION_SHALLOWER = 56;
constexpr double DRAWER_DIVISION_HEIGHT = 59;
constexpr double DRAWER_DIVISION_X = 14;
const std::string DRAWER_DIVISION_DX_D = "PELVOK_SK_EINTEILUNG_DX_D";
const std::string DRAWER_DIVISION_DY_D = "PELVOK_SK_EINTEILUNG_DY_D";
const std::string DRAWER_DIVISION_DZ_D = "PELVOK_SK_EINTEILUNG_DZ_D";
const std::string DRAWER_DIVISION_POSX_D = "PELVOK_SK_EINTEILUNG_POSX_D";
const std::string DRAWER_BOX_WIDTH_SUFFIX_S = "PELVOK_ZARGEN_BREITE_ZUSATZ_S";
const std::string DRAWER_DIVISION_FEATURES[] = {DRAWER_DIVISION_DX_D, DRAWER_DIVISION_DY_D, DRAWER_DIVISION_DZ_D,
                                                DRAWER_DIVISION_POSX_D, DRAWER_BOX_WIDTH_SUFFIX_S};

// The division the drawer carries: its suffix of the body's name, "" for none.
std::string DrawerDivision(CPO_QZ& drawer, const fitting::Context& c, double bodyWidth) {
    std::string choice;
    // Only a cabinet strictly deeper than 380 offers the option; one exactly 380 deep does not.
    if (c.cabinet->GetDimY() > DRAWER_DIVISION_FROM_DEPTH) {
        fitting::OfferOption(drawer, pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
        choice = fitting::ChosenText(drawer, pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
    } else {
        // Too shallow: the option goes, the user's choice stays for a deeper cabinet.
        drawer.DelKey(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
    }
    // Reached with an empty choice both when the user chose nothing and when the cabinet is too
    // shallow.
    if (choice.empty()) {
        // The box parts must not draw a division that is gone.
        for (const std::string& f : DRAWER_DIVISION_FEATURES) drawer.FeatureDelFeature(f);
        return "";
    }
    // Example: a body width of 540 in a drawer 500 deep gives a division 512 wide, 444 deep and 59
    // high, at x 14.
    const double width = bodyWidth - DRAWER_DIVISION_NARROWER;
    const double depth = drawer.GetDimY() - DRAWER_DIVISION_SHALLOWER;
    drawer.F_SD(DRAWER_DIVISION_DX_D, width);
    drawer.F_SD(DRAWER_DIVISION_DY_D, depth);
    drawer.F_SD(DRAWER_DIVISION_DZ_D, DRAWER_DIVISION_HEIGHT);
    drawer.F_SD(DRAWER_DIVISION_POSX_D, DRAWER_DIVISION_X);
    // The width suffix is looked up by the chosen division and the drawer's outer width and depth,
    // not the division's.
    drawer.F_SS(DRAWER_BOX_WIDTH_SUFFIX_S,
                GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(&drawer, pelvok::names::SURCHARGE_TABLE_SUFFIX,
                                                                 choice, drawer.GetDimX(), drawer.GetDimY()));
    fitting::ArticleQuery q{c.model, width, depth, DRAWER_DIVISION_HEIGHT, choice, "", ""};
    // Priced with no property keys, unlike the drawer's own surcharge, which uses Plain.
    fitting::ArticleSurchargeOrConflict(
        drawer, fitting::FindArticle(q),
        {DRAWER_DIVISION_SURCHARGE.main, DRAWER_DIVISION_SURCHARGE.sub, width, depth, DRAWER_DIVISION_HEIGHT,
         fitting::PropertyKeys::None, 0},
        keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    // The leading underscore joins the choice to the type code in the body's name.
    return "_" + choice;
}

}  // namespace

void C_FI_INNENSCHUBLADE_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_INNENSCHUBLADE_TELSAN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        const std::string frontVariant = pullout::StartRun(*this);
        pelvok::interior::SettleCarcaseInterior(
            *this, fitting::Finish(*c.cabinet, pelvok::finish::KORPUSINNENFARBE),
            fitting::Finish(*this, pelvok::finish::KORPUSFARBE));
        pullout::ContactBoxes(*this, true);

        // The stack end is found before the insets because InsetsAndBlocks takes it to build the
        // blocks.
        const pullout::StackEnd stack = pullout::TopOfStack(*this, *c.fittingObject, TELSAN_INNER_DRAWER_FRAME);
        // Written before the division and body are built, so the drawer-box parts read an inset of
        // 1 and a front distance of 19.
        F_SD(fitting::features::ZARGENEINSTAND_SEITLICH_D, TELSAN_DRAWER_BOX_INSET);
        F_SD(fitting::features::INNENSCHUBLADE_FRONT_DY_D, TELSAN_DRAWER_BOX_FRONT_DY);
        const double width = GetDimX(), depth = GetDimY();
        const double bodyHeight = GetDimZ() - TELSAN_INNER_DRAWER_BODY_LOWER;

        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, TELSAN_INNER_DRAWER_FRAME, stack, true);
        // Example: a width of 600 with insets of 30 on each side gives a body width of 540.
        const double bodyWidth = width - insets.left - insets.right;

        const std::string suffix = DrawerDivision(*this, c, bodyWidth);
        pullout::Body(*this, c.typeCode + suffix, TELSAN_INNER_DRAWER_BODY, insets,
                      depth - TELSAN_INNER_DRAWER_BODY_SHORTER, bodyHeight, 0);

        // The search uses the bare type code without the division suffix, the drawer's outer width
        // and depth, and the body's height.
        fitting::ArticleQuery q{c.model, width, depth, bodyHeight, c.typeCode, "", ""};
        fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {TELSAN_INNER_DRAWER_SURCHARGE.main, TELSAN_INNER_DRAWER_SURCHARGE.sub, width, depth, bodyHeight,
             fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
