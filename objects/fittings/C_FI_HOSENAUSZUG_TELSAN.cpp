#include "objects/fittings/C_FI_HOSENAUSZUG_TELSAN.h"

#include <set>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/pullout_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace pullout = pelvok::pullout;
namespace cls = pelvok::cls;
namespace keys = pelvok::keys;

const pullout::FrameValues TROUSER_PULLOUT_FRAME{4, 63, 670, 0, {6864, 2154}};
constexpr pullout::ChildPair TROUSER_PULLOUT_BODY{879, 2145};
constexpr pullout::ChildPair TROUSER_PULLOUT_INSERT{789874, 674};
constexpr pullout::ChildPair TROUSER_PULLOUT_SURCHARGE{1554, 655};

// The body: always this high, hanging this far above the pull-out's base and
// this much shallower than the pull-out.
constexpr double TROUSER_BODY_HEIGHT = 86.6;
constexpr double TROUSER_BODY_Z = 670;
constexpr double TROUSER_BODY_SHORTER = 2;

// The intermediate bottom (pullout::INTERMEDIATE_BOTTOM_THICKNESS) sits
// inside the top; a pull-out this close above closes the stack instead.
constexpr double TROUSER_NEXT_ABOVE_REACH = 25.001;

// The parts of the pull-out's graphic name (feature GRAFIKNAME_S).
const std::string TROUSER_GRAPHIC_NAME = "Hosenauszug";
const std::string TROUSER_INSERT_SUFFIX = "_Einlage";

// Whether a trouser or shoe pull-out stands right above.
bool TrouserPullOutAbove(CPO_QZ& p) {
    double length = TROUSER_NEXT_ABOVE_REACH;
    return pelvok::da_util::ProbeWithFilter(&p, {cls::C_FI_HOSENAUSZUG_TELSAN, cls::C_FI_SCHUHAUSZUG_TELSAN},
                                            CQzPoint3D(p.GetDimX() / 2, p.GetDimY() / 2, p.GetDimZ()),
                                            CQzPoint3D(0, 0, 1), length) != nullptr;
}

// The lowest trouser pull-out of a stack carries the blocks of the whole
// stack: as high as the stack less the intermediate bottom. The walk up stops
// at a pull-out already met, so inserts of no height cannot hold it.
pullout::StackEnd LowestOfTrouserStack(CPO_QZ& p) {
    RvTools* tools = GetRvTools();
    pullout::StackEnd stack;
    const CPO_QZ* below = tools->ErmittleAngrenzendesFittingUnten(&p, 0);
    if (below && below->GetClassId() == p.GetClassId()) return stack;
    stack.end = true;
    double height = p.GetDimZ();
    std::set<const CPO_QZ*> met{&p};
    for (CPO_QZ* above = tools->ErmittleAngrenzendesFittingOben(&p, 0);
         above && above->GetClassId() == p.GetClassId() && met.insert(above).second;
         above = tools->ErmittleAngrenzendesFittingOben(above, 0))
        height += above->GetDimZ();
    stack.blockHeight = height - pullout::INTERMEDIATE_BOTTOM_THICKNESS;
    stack.blockBase = 0;
    return stack;
}

}  // namespace

void C_FI_HOSENAUSZUG_TELSAN::Run() {
    const unsigned needs = fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER;
    fitting::Run(*this, __LINE__, "C_FI_HOSENAUSZUG_TELSAN::Run", needs, [&](const fitting::Context& c) {
        const std::string frontVariant = pullout::StartRun(*this);
        pullout::MarkPullOut(*this);
        pullout::ContactBoxes(*this, false);

        const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
        if (!TrouserPullOutAbove(*this))
            pullout::IntermediateBottom(*this, TROUSER_PULLOUT_FRAME.intermediateBottom,
                                        height - pullout::INTERMEDIATE_BOTTOM_THICKNESS);
        const pullout::StackEnd stack = LowestOfTrouserStack(*this);

        const pullout::Insets insets =
            pullout::InsetsAndBlocks(*this, *c.cabinet, frontVariant, TROUSER_PULLOUT_FRAME, stack, false);

        fitting::OfferOption(*this, pelvok::opt::TROUSER_PULLOUT_INSERT);
        const std::string insert = fitting::ChosenText(*this, pelvok::opt::TROUSER_PULLOUT_INSERT);
        const std::string surcharge = GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(
            this, pelvok::names::SURCHARGE_TABLE_SUFFIX, c.typeCode, width, depth);
        F_SS(pelvok::feat::GRAFIKNAME_S,
             TROUSER_GRAPHIC_NAME + surcharge + (insert.empty() ? "" : TROUSER_INSERT_SUFFIX));

        pullout::Body(*this, c.typeCode, TROUSER_PULLOUT_BODY, insets, depth - TROUSER_BODY_SHORTER,
                      TROUSER_BODY_HEIGHT, TROUSER_BODY_Z);

        fitting::ArticleQuery q{c.model, width, depth, TROUSER_BODY_HEIGHT, c.typeCode, "", ""};
        const CPO_QZ* sold = fitting::ArticleSurchargeOrConflict(
            *this, fitting::FindArticle(q),
            {TROUSER_PULLOUT_SURCHARGE.main, TROUSER_PULLOUT_SURCHARGE.sub, width, depth, TROUSER_BODY_HEIGHT,
             fitting::PropertyKeys::Plain, 0},
            keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        // The insert is sold only with the pull-out.
        if (sold && !insert.empty()) {
            q.search = c.typeCode + "_" + insert;
            pullout::WidthSurcharge(*this, fitting::FindArticle(q), TROUSER_PULLOUT_INSERT, width,
                                    keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        }
    });
}
