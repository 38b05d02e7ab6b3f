#pragma once
// The frame every fitting (the C_FI_ classes) builds its body in. A fitting
// keeps nothing of its own: on every run it asks the host for its cabinet,
// its fitting object and the area it is inserted into, reads its construction
// values from the construction-type table, builds its children at fixed
// pairs, turns one article into a surcharge and runs its children last. The
// steps here are those the fitting classes share; each class calls the ones
// it uses, in its own order, and adds only what is its own.
#include <string>
#include <vector>

#include "core/C_MASTER_RV.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "qzhost/qzhost.h"

namespace pelvok::fitting {

// --- the context of one run --------------------------------------------------

// What a fitting learns from the host at the start of each run. Only the
// objects the class asks for are looked up; the others stay null.
struct Context {
    CPO_QZ* cabinet = nullptr;        // topmost planning object above the fitting
    CPO_QZ* fittingObject = nullptr;  // the host's holder of the fitting
    CPO_QZ* insertMaster = nullptr;   // the area object the fitting is inserted into
    std::string model;                // inherited model text
    std::string typeCode;             // the insert master's type code; "" without one
    std::string defaultHinge;         // the insert master's default hinge, "L" when it names none
};

// The context objects a class's body uses; a run whose host gives one of
// them as null builds nothing (see Run).
enum Needs : unsigned {
    NEEDS_CABINET = 1u << 0,
    NEEDS_FITTING_OBJECT = 1u << 1,
    NEEDS_INSERT_MASTER = 1u << 2,
};
inline constexpr unsigned NEEDS_ALL = NEEDS_CABINET | NEEDS_FITTING_OBJECT | NEEDS_INSERT_MASTER;

// Asks the host for the objects in `needs` and reads model, type code and
// default hinge (the last two from the insert master, when it is asked for).
Context ReadContext(CPO_QZ& fitting, unsigned needs);
// Whether every object in `needs` was found.
bool IsComplete(const Context& context, unsigned needs);

// The run of a fitting: the module's run frame (trace line, every exception
// reported under `name`, as "C_FI_DREHTUER::Run", and passed on), the context,
// the body, and ChildRun(0) last, also after a body that returns early. When
// the host gives no object that the class needs (a fitting outside an area)
// the body is skipped: nothing may be built from a missing object, and the
// fitting only runs its children. `line` is the line at which the caller's
// Run begins (__LINE__).
template <class Body>
void Run(CPO_QZ& fitting, long line, const char* name, unsigned needs, Body&& body,
         CallSite handler = CallSite::current()) {
    RunFrame(
        line, name,
        [&] {
            const Context context = ReadContext(fitting, needs);
            if (IsComplete(context, needs)) body(context);
            fitting.ChildRun(0);
        },
        handler);
}

// --- finishes and options ----------------------------------------------------

// Offers finish `number` on the fitting (its value index as a key) and returns
// the value index.
long OfferFinish(CPO_QZ& fitting, long number);
// Withdraws the finish option; a value the user chose stays stored.
void WithdrawFinish(CPO_QZ& fitting, long number);
// The finish, the fitting's own or else inherited.
std::string Finish(CPO_QZ& fitting, long number);

// An option offered to the user: the key and its pick box.
void OfferOption(CPO_QZ& fitting, long key);
// The user's choice: the inherited text at the key's index, "" for none.
std::string ChosenText(const CPO_QZ& fitting, long key);

// --- boxes ------------------------------------------------------------------

// The contact box over the whole fitting under its class id, so that the
// probes of other objects find it.
void ContactBox(CPO_QZ& fitting);
// The plain pick box over the whole fitting.
void WholePickBox(CPO_QZ& fitting);

// --- middle sides beside the fitting -----------------------------------------

// Where the rays for middle sides start: interior fittings look sideways out
// of themselves; front fittings look backwards into the carcase at their left
// and right edge, from their rear face or, in the DREN line, their front face.
enum class Rays { Interior, Front, FrontDren };

struct MiddleSides {
    bool left = false;
    bool right = false;
};

// Whether a middle side (C_FI_MITTELSEITE) stands within 30 of either edge.
MiddleSides ProbeMiddleSides(CPO_QZ& fitting, Rays rays);

// --- construction values -----------------------------------------------------

// The construction-type table's row of the material thickness.
inline const std::string CTP_THICKNESS = "Materialstaerke";

// The construction-type table's material thickness (CTP_THICKNESS),
// `fallback` without a row.
double MaterialThickness(CPO_QZ& fitting, double fallback = 19.0);
// The gap between fronts ("Luft"), 3 without a row.
double Gap(CPO_QZ& fitting);

// The cable passage (compartment::PASSAGE_AREA) of a shelf or a middle side
// keeps this margin to the part's edges and stands this much out of its faces.
inline constexpr double PASSAGE_MARGIN = 20.0;
inline constexpr double PASSAGE_PROUD = 1.0;

// --- the gap rule of the front fittings --------------------------------------

// Whether the fitting starts at the bottom / ends at the top of its area,
// within `tolerance`. Both need the fitting object and the insert master.
bool LowestInArea(const Context& context, double tolerance = da_util::LENGTH_TOLERANCE);
bool HighestInArea(const Context& context, double tolerance = da_util::LENGTH_TOLERANCE);
// A door or drawer standing more than this above the bottom of its area
// counts as raised for its handle groove.
inline constexpr double RAISED_ABOVE_AREA = 5.0;

// The extra distance below a sloping top that the table gives for a handle
// model (its "SonderabstandZurSchraege" row), 0 without one.
double HandleTopDistance(CPO_QZ& fitting, const std::string& handleModel);

// The gaps of a front leaf towards the edges of its fitting.
struct Gaps {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    bool lowest = false;   // the front starts at the bottom of its area
    bool highest = false;  // the front ends at the top of its area
};

// A front keeps half a gap at an open side edge and none where a middle side
// stands behind it (it shares that side with the front beside it), one gap
// more below when it is the lowest in its area, and its handle model's top
// distance when it is the highest. Needs the fitting object and the insert
// master.
Gaps GapRule(CPO_QZ& fitting, const Context& context, const MiddleSides& sides, double gap,
             const std::string& handleModel);

// Size and place of a front leaf (or of a box) in the fitting's frame.
struct Leaf {
    double width = 0;
    double depth = 0;
    double height = 0;
    double x = 0;
    double y = 0;
    double z = 0;
};

// The leaf inside the gaps: as wide as the fitting less the side gaps, as high
// as the fitting less one gap and the bottom and top gaps, standing half a gap
// (plus the bottom gap) above the fitting's bottom.
Leaf LeafWithin(const CPO_QZ& fitting, const Gaps& gaps, double gap);
// Sizes and places an assembly (or any child) as the leaf.
void Place(CPO_QZ& child, const Leaf& leaf);

// --- checks of interior fittings ---------------------------------------------

// Whether a drawer front or drawer stands in front of the fitting so that it
// must build nothing.
bool SwitchedOff(CPO_QZ& fitting);
// The front fitting of one of `frontClasses` within 25 in front of the
// fitting, probed from `start` (in the fitting's frame) towards the front, or
// null. The default start is the fitting's middle, 20 behind its front face.
CPO_QZ* FrontInFront(CPO_QZ& fitting, const std::vector<long>& frontClasses);
CPO_QZ* FrontInFront(CPO_QZ& fitting, const std::vector<long>& frontClasses, const CQzPoint3D& start);
// 10 when a glass door stands in front of the fitting, else 0.
double GlassDoorSetBack(CPO_QZ& fitting);
// The shortening of the interior area; when it is above 0 the fitting
// reports `conflict` and goes on building.
double InteriorShortening(CPO_QZ& fitting, const std::string& conflict);

// --- article and surcharge ---------------------------------------------------

// The search of one article in the programme table of the fitting's model.
// Sizes are passed as given: a class rounds them where it must.
struct ArticleQuery {
    std::string model;
    double width = 0;
    double depth = 0;
    double height = 0;
    std::string search;   // first search text, mostly the type code
    std::string search2;  // second search text, mostly empty
    std::string hinge;    // hinge text, empty for everything but hinged fronts
};
// The article number, "" when the catalogue has none.
std::string FindArticle(const ArticleQuery& query);

// How the surcharge takes the article's property keys.
enum class PropertyKeys { None, Flagged, Plain };

// What a surcharge orders and where it sits.
struct SurchargeSpec {
    long main = 0;
    long sub = 0;
    double width = 0;   // temporary 2030
    double depth = 0;   // temporary 2040
    double height = 0;  // temporary 2050
    PropertyKeys keys = PropertyKeys::Plain;
    long surchargeType = 0;  // target/actual type
};

// The surcharge type of a sized order; the plain type is
// da_util::PLAIN_SURCHARGE.
inline constexpr long SIZED_ORDER = 1;

// A non-empty article as a surcharge (count 1) at the pair the order names, carrying
// the ordered size; null for an empty article (the class names the conflict).
CPO_QZ* ArticleSurcharge(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order);
// The same, reporting `conflict` when there is no article.
CPO_QZ* ArticleSurchargeOrConflict(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order,
                                   const std::string& conflict);

// --- front fittings ----------------------------------------------------------

// Feature keys the fittings write for their assemblies and neighbours; those
// other families write too are pelvok::feat's, named here by using-declarations.
namespace features {
using feat::BG_TEXTURES_FRONT_ZUSATZ_S;
inline const std::string FRONTABZUG_OBEN_GRIFF_D = "PELVOK_FRONTABZUG_OBEN_GRIFF_D";
using feat::GRAFIK_GRIFF_ZUSATZ_S;
inline const std::string FRONT_CODE_S = "PELVOK_FRONT_CODE_S";
using feat::FRONT_CODE_LINKS_S;
using feat::FRONT_CODE_RECHTS_S;
inline const std::string BGAP_DREHWINKEL_ZUSATZ_S = "PELVOK_BGAP_DREHWINKEL_ZUSATZ_S";
using feat::FRONT_FURNIER_RICHTUNG_S;
using feat::GRAFIK_ZUSATZ_FRONT_S;
inline const std::string DOPPELTUER_LINKS_DIMX_D = "PELVOK_DOPPELTUER_LINKS_DIMX_D";
// What the drawer boxes in an inner carcase or an inner drawer read: their
// inset from the sides and their front's distance.
inline const std::string ZARGENEINSTAND_SEITLICH_D = "PELVOK_ZARGENEINSTAND_SEITLICH_D";
inline const std::string INNENSCHUBLADE_FRONT_DY_D = "PELVOK_INNENSCHUBLADE_FRONT_DY_D";
}  // namespace features

// Handle models the front fittings treat apart.
inline const std::string HANDLE_GROOVE = "Griff_Nut";
using names::HANDLE_TIPON;
// The graphic suffix of a front whose handle groove runs below it.
inline const std::string GROOVE_BELOW_GRAPHIC = "_unten";

// The constructor's marks of a front fitting: its kind (names::FRONT_DREHTUER,
// FRONT_KLAPPE or FRONT_SCHUBKASTEN) as front-kind text and the front-fitting
// key, by which other objects and the host find it.
void MarkFrontFitting(CPO_QZ& fitting, const std::string& kind);

// The surface finish (520) of a front of colour `frontColour`: a colour-picker
// colour gives its matt twin, written on the fitting; any other colour leaves
// no surface of the fitting's own (one derived from an earlier picker colour
// would outlive it), so the inherited surface counts. Returns the surface.
std::string SettleSurface(CPO_QZ& fitting, const std::string& frontColour);

// The front surcharge: the article as a surcharge whose GUID the fitting
// publishes for its handles and pull-outs. Without an article the published
// GUID goes too, so nothing links to a surcharge that is gone; the result is
// then null and the class reports its conflict.
CPO_QZ* FrontSurcharge(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order);
// The order text of a front without handle, on its surcharge.
void TipOnOrderText(CPO_QZ& surcharge, const std::string& handleModel);

}  // namespace pelvok::fitting
