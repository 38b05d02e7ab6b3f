#include "objects/fittings/C_FI_AUSZUGSTABLAR_TELSAN.h"

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace keys = pelvok::keys;

const pullout::FrameValues FRAME{6, 65, 0, 15, {6864, 2154}};
constexpr pullout::ChildPair BODY{878, 645};
constexpr long SURCHARGE_MAIN = 68786, SURCHARGE_SUB = 655;
constexpr pullout::ChildPair COVER{75246, 25};

// The body keeps clear of the back and of the tray's top.
constexpr double BODY_SHORTER = 18;
constexpr double BODY_LOWER = 59;
// A cover is sold 3 deep and this much lower than the body.
constexpr double COVER_DEPTH = 3;
constexpr double COVER_LOWER = 37;

}  // namespace

void C_FI_AUSZUGSTABLAR_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_AUSZUGSTABLAR_TELSAN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        const std::string frontVariant = pullout::StartRun(*this);
        pullout::MarkPullOut(*this);
        pullout::ContactBoxes(*this, true);

        const pullout::StackEnd stack = pullout::TopOfStack(*this, *c.fittingObject, FRAME);
        const double width = GetDimX(), depth = GetDimY();
        const double bodyHeight = GetDimZ() - BODY_LOWER;

        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, FRAME, stack, true);
        const double bodyWidth = width - insets.left - insets.right;

        fitting::OfferOption(*this, pelvok::opt::TELSAN_TRAY_COVER);
        const std::string cover = fitting::ChosenText(*this, pelvok::opt::TELSAN_TRAY_COVER);
        std::string bodyName = c.typeCode;
        if (!cover.empty()) {
            bodyName = cover;
            fitting::ArticleQuery q{c.model, bodyWidth, COVER_DEPTH, bodyHeight - COVER_LOWER, cover, "", ""};
            pullout::WidthSurcharge(*this, fitting::FindArticle(q), COVER, width,
                                    keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        }

        pullout::Body(*this, bodyName, BODY, insets, depth - BODY_SHORTER, bodyHeight, 0);

        fitting::ArticleQuery q{c.model, width, depth, bodyHeight, c.typeCode, "", ""};
        fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {SURCHARGE_MAIN, SURCHARGE_SUB, width, depth, bodyHeight, fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
