/*
 * Builds the shoe pull-out of the TELSAN wardrobes. After the shared pull-out start, marking and
 * contact boxes, it finds the top of the stack in its fitting object. It derives insets from the
 * cabinet, the front variant and that stack end, builds a body of fixed height and prices the
 * pull-out by its width, its depth and that body height. The constructor tags the class and piece
 * kind and sets the touch-info filter to the class itself.
 */
#include "objects/fittings/C_FI_SCHUHAUSZUG_TELSAN.h"

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace cls = pelvok::cls;
namespace keys = pelvok::keys;

const pullout::FrameValues SHOE_PULLOUT_FRAME{3, 62, 5, 19, {6864, 2154}};
constexpr pullout::ChildPair SHOE_PULLOUT_BODY{878, 645};
constexpr pullout::ChildPair SHOE_PULLOUT_SURCHARGE{68786, 655};

// The body: always this high, this far above the pull-out's base and this
// much shallower than the pull-out.
constexpr double SHOE_BODY_HEIGHT = 130;
constexpr double SHOE_BODY_Z = 5;
constexpr double SHOE_BODY_SHORTER = 6;

}  // namespace

C_FI_SCHUHAUSZUG_TELSAN::C_FI_SCHUHAUSZUG_TELSAN() {
    AddKey(cls::C_FI_SCHUHAUSZUG_TELSAN);
    AddLong(pelvok::val::PIECE_KIND_CODE, pelvok::piece_kind::SHOE_PULLOUT, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_FI_SCHUHAUSZUG_TELSAN, 0);
}

void C_FI_SCHUHAUSZUG_TELSAN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SCHUHAUSZUG_TELSAN::Run", fitting::NEEDS_ALL, [&](const fitting::Context& c) {
        const std::string frontVariant = pullout::StartRun(*this);
        pullout::MarkPullOut(*this);
        pullout::ContactBoxes(*this, true);

        const pullout::StackEnd stack = pullout::TopOfStack(*this, *c.fittingObject, SHOE_PULLOUT_FRAME);
        // Insets take the stack end, so TopOfStack must run first.
        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, SHOE_PULLOUT_FRAME, stack, true);

        const double width = GetDimX(), depth = GetDimY();
        // Example: a 500 deep pull-out gets a 494 deep body, 130 high, standing 5 above its base.
        pullout::Body(*this, c.typeCode, SHOE_PULLOUT_BODY, insets, depth - SHOE_BODY_SHORTER, SHOE_BODY_HEIGHT,
                      SHOE_BODY_Z);

        // The query uses the fixed body height, not the pull-out's own height.
        fitting::ArticleQuery q{c.model, width, depth, SHOE_BODY_HEIGHT, c.typeCode, "", ""};
        fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {SHOE_PULLOUT_SURCHARGE.main, SHOE_PULLOUT_SURCHARGE.sub, width, depth, SHOE_BODY_HEIGHT,
             fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    });
}
