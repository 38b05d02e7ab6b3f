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

const pullout::FrameValues FRAME{3, 62, 0, 3, {846, 215}};
constexpr pullout::ChildPair BODY{48, 455};
constexpr long SURCHARGE_MAIN = 878674, SURCHARGE_SUB = 545;
constexpr long DIVISION_MAIN = 18716, DIVISION_SUB = 546;

constexpr double BODY_SHORTER = 17;
constexpr double BODY_LOWER = 23;


// Features the drawer-box parts read.
const std::string SIDE_INSET_D = "PELVOK_ZARGENEINSTAND_SEITLICH_D";
const std::string FRONT_DY_D = "PELVOK_INNENSCHUBLADE_FRONT_DY_D";
constexpr double SIDE_INSET = 1;
constexpr double FRONT_DY = 19;

// The division insert: offered only in a cabinet deeper than this, sized
// inside the body and described to the box parts by these features.
constexpr double DIVISION_FROM_DEPTH = 380;
constexpr double DIVISION_NARROWER = 28;
constexpr double DIVISION_SHALLOWER = 56;
constexpr double DIVISION_HEIGHT = 59;
constexpr double DIVISION_X = 14;
const std::string DIVISION_DX_D = "PELVOK_SK_EINTEILUNG_DX_D";
const std::string DIVISION_DY_D = "PELVOK_SK_EINTEILUNG_DY_D";
const std::string DIVISION_DZ_D = "PELVOK_SK_EINTEILUNG_DZ_D";
const std::string DIVISION_POSX_D = "PELVOK_SK_EINTEILUNG_POSX_D";
const std::string BOX_WIDTH_SUFFIX_S = "PELVOK_ZARGEN_BREITE_ZUSATZ_S";
const std::string TWO_RANGE_SURCHARGE = "-aufpreis";
const std::string DIVISION_FEATURES[] = {DIVISION_DX_D, DIVISION_DY_D, DIVISION_DZ_D, DIVISION_POSX_D,
                                         BOX_WIDTH_SUFFIX_S};

// The division the drawer carries: its suffix of the body's name, "" for none.
std::string Division(CPO_QZ& drawer, const fitting::Context& c, double bodyWidth) {
    std::string choice;
    if (c.cabinet->GetDimY() > DIVISION_FROM_DEPTH) {
        fitting::OfferOption(drawer, pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
        choice = fitting::ChosenText(drawer, pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
    } else {
        // Too shallow: the option goes, the user's choice stays for a deeper cabinet.
        drawer.DelKey(pelvok::opt::TELSAN_INNER_DRAWER_DIVISION);
    }
    if (choice.empty()) {
        // The box parts must not draw a division that is gone.
        for (const std::string& f : DIVISION_FEATURES) drawer.FeatureDelFeature(f);
        return "";
    }
    const double width = bodyWidth - DIVISION_NARROWER;
    const double depth = drawer.GetDimY() - DIVISION_SHALLOWER;
    drawer.F_SD(DIVISION_DX_D, width);
    drawer.F_SD(DIVISION_DY_D, depth);
    drawer.F_SD(DIVISION_DZ_D, DIVISION_HEIGHT);
    drawer.F_SD(DIVISION_POSX_D, DIVISION_X);
    drawer.F_SS(BOX_WIDTH_SUFFIX_S, GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(
                                        &drawer, TWO_RANGE_SURCHARGE, choice, drawer.GetDimX(), drawer.GetDimY()));
    fitting::ArticleQuery q{c.model, width, depth, DIVISION_HEIGHT, choice, "", ""};
    fitting::ArticleSurchargeOrConflict(
        drawer, fitting::FindArticle(q),
        {DIVISION_MAIN, DIVISION_SUB, width, depth, DIVISION_HEIGHT, fitting::PropertyKeys::None, 0},
        keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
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

        const pullout::StackEnd stack = pullout::TopOfStack(*this, *c.fittingObject, FRAME);
        F_SD(SIDE_INSET_D, SIDE_INSET);
        F_SD(FRONT_DY_D, FRONT_DY);
        const double width = GetDimX(), depth = GetDimY();
        const double bodyHeight = GetDimZ() - BODY_LOWER;

        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, FRAME, stack, true);
        const double bodyWidth = width - insets.left - insets.right;

        const std::string suffix = Division(*this, c, bodyWidth);
        pullout::Body(*this, c.typeCode + suffix, BODY, insets, depth - BODY_SHORTER, bodyHeight, 0);

        fitting::ArticleQuery q{c.model, width, depth, bodyHeight, c.typeCode, "", ""};
        fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {SURCHARGE_MAIN, SURCHARGE_SUB, width, depth, bodyHeight, fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
