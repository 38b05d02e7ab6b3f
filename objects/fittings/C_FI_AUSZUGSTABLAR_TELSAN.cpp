/*
 * Builds the TELSAN pull-out tray through fitting::Run with every need set. The shared pull-out
 * start, marking, contact boxes and stack end feed the insets. The user's cover choice renames the
 * body and adds a cover surcharge, and the body and the tray's own surcharge follow. The body is
 * 18 shorter than the fitting and 59 lower; a cover is queried 3 deep and 37 lower than the body.
 */
#include "objects/fittings/C_FI_AUSZUGSTABLAR_TELSAN.h"

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace keys = pelvok::keys;

const pullout::FrameValues TELSAN_TRAY_FRAME{6, 65, 0, 15, {6864, 2154}};
constexpr pullout::ChildPair TELSAN_TRAY_BODY{878, 645};
constexpr pullout::ChildPair TELSAN_TRAY_SURCHARGE{68786, 655};
constexpr pullout::ChildPair TELSAN_TRAY_COVER{75246, 25};

// The body keeps clear of the back and of the tray's top.
constexpr double TELSAN_TRAY_BODY_SHORTER = 18;
constexpr double TELSAN_TRAY_BODY_LOWER = 59;
// A cover is sold 3 deep and this much lower than the body.
constexpr double TELSAN_TRAY_COVER_DEPTH = 3;
constexpr double TELSAN_TRAY_COVER_LOWER = 37;

}  // namespace

void C_FI_AUSZUGSTABLAR_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_AUSZUGSTABLAR_TELSAN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        // The front variant returned here feeds the inset calculation further down.
        const std::string frontVariant = pullout::StartRun(*this);
        pullout::MarkPullOut(*this);
        pullout::ContactBoxes(*this, true);

        const pullout::StackEnd stack = pullout::TopOfStack(*this, *c.fittingObject, TELSAN_TRAY_FRAME);
        const double width = GetDimX(), depth = GetDimY();
        // A fitting 400 high gives a body 341 high, and a cover is then queried at 341 - 37 = 304.
        const double bodyHeight = GetDimZ() - TELSAN_TRAY_BODY_LOWER;

        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, TELSAN_TRAY_FRAME, stack, true);
        // The body width takes off the insets on both sides; the tray's own article below still
        // uses the full width.
        const double bodyWidth = width - insets.left - insets.right;

        fitting::OfferOption(*this, pelvok::opt::TELSAN_TRAY_COVER);
        // An empty choice means no cover, and the body keeps the type code as its name.
        const std::string cover = fitting::ChosenText(*this, pelvok::opt::TELSAN_TRAY_COVER);
        std::string bodyName = c.typeCode;
        if (!cover.empty()) {
            // With a cover, the body assembly is built under the cover's text instead of the type
            // code.
            bodyName = cover;
            fitting::ArticleQuery q{c.model, bodyWidth, TELSAN_TRAY_COVER_DEPTH, bodyHeight - TELSAN_TRAY_COVER_LOWER,
                                    cover, "", ""};
            // The cover is queried on the body width but its surcharge is sized by the fitting's
            // full width.
            pullout::WidthSurcharge(*this, fitting::FindArticle(q), TELSAN_TRAY_COVER, width,
                                    keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        }

        // The body is 18 shorter than the fitting and as high as computed above.
        pullout::Body(*this, bodyName, TELSAN_TRAY_BODY, insets, depth - TELSAN_TRAY_BODY_SHORTER, bodyHeight, 0);

        // The tray is queried on full width and depth but on the body's height.
        fitting::ArticleQuery q{c.model, width, depth, bodyHeight, c.typeCode, "", ""};
        fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {TELSAN_TRAY_SURCHARGE.main, TELSAN_TRAY_SURCHARGE.sub, width, depth, bodyHeight,
             fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
