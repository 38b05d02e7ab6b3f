/*
 * The steps every fitting class shares, built from calls to the host. ReadContext and IsComplete
 * decide whether a body runs at all. The other helpers are called from the bodies: finishes,
 * options and pick boxes; probes for middle sides; values read from the construction-type table;
 * the gap rule and leaf placement of front fittings; checks of interior fittings; and the lookup
 * of an article and its surcharge. The file keeps no state, and each result is read fresh from the
 * host or the tables on every call.
 */
#include "objects/fittings/fitting_frame.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::fitting {

namespace {

// Host calls of the context: the highest planning object, no filter.
constexpr long CONTEXT_CABINET_MODE = 1;

// Middle sides within this reach of an edge count.
constexpr double MIDDLE_SIDE_REACH = 30.0;

// Rows of the construction-type table besides CTP_THICKNESS.
const std::string CTP_GAP = "Luft";
// The column of the gap row, read under DIMX_D.
const std::string CTP_GAP_PART = "DX";
// The handle-model row giving the extra distance below a sloping top, read under DIMZ_D.
const std::string CTP_SLOPE_DISTANCE = "SonderabstandZurSchraege";
// The gap used when the table has no gap row.
constexpr double DEFAULT_GAP = 3.0;

// A front looked for in front of an interior fitting.
constexpr double FRONT_PROBE_BEHIND = 20.0;
// Both probe distances are in the fitting's frame: FRONT_PROBE_BEHIND is the start depth, and
// FRONT_PROBE_REACH is the ray length.
constexpr double FRONT_PROBE_REACH = 25.0;

// A colour-picker colour's surface: the matt twin of a high-gloss colour.
const std::string PICKER_GLOSS = "HG";
// The colour text of a picker colour has PICKER_GLOSS replaced by PICKER_MATT to give its surface.
const std::string PICKER_MATT = "MATT";


}  // namespace

// --- context -----------------------------------------------------------------

Context ReadContext(CPO_QZ& fitting, unsigned needs) {
    RvTools* tools = GetRvTools();
    Context c;
    // Each host object is looked up only when its bit is set in needs, so an unasked object stays
    // null even where the host could give it.
    if (needs & NEEDS_CABINET) c.cabinet = tools->SearchHighestPo(&fitting, CONTEXT_CABINET_MODE, 0, 0, false);
    if (needs & NEEDS_FITTING_OBJECT) c.fittingObject = tools->GetFittingPointer(&fitting);
    if (needs & NEEDS_INSERT_MASTER) c.insertMaster = tools->GetFittingMasterInsertPointer(&fitting);
    // The model is read as a global string on every call, with no need bit, so it can be inherited
    // from above the fitting.
    c.model = fitting.GetStringGlobal(val::MODEL, "", 0);
    // An area that names no default hinge hinges its doors on the left.
    c.defaultHinge = names::HINGE_LEFT;
    // Without an insert master the type code stays "" and the hinge stays left.
    if (c.insertMaster) {
        c.typeCode = c.insertMaster->GetStringLocal(val::TYPE_CODE, "");
        c.defaultHinge = c.insertMaster->GetStringLocal(val::DEFAULT_HINGE, names::HINGE_LEFT);
    }
    return c;
}

bool IsComplete(const Context& context, unsigned needs) {
    // A null object whose bit is not in needs does not make the context incomplete.
    if ((needs & NEEDS_CABINET) && !context.cabinet) return false;
    if ((needs & NEEDS_FITTING_OBJECT) && !context.fittingObject) return false;
    if ((needs & NEEDS_INSERT_MASTER) && !context.insertMaster) return false;
    return true;
}

// --- finishes and options ----------------------------------------------------

long OfferFinish(CPO_QZ& fitting, long number) {
    // The finish's value index is also its option key, so the returned number both offers the
    // option and addresses the stored value.
    const long index = GetDaUtil()->GetAusfuehrungKey(&fitting, number);
    fitting.AddKey(index);
    return index;
}

// Only the key is deleted; the value stored under it stays.
void WithdrawFinish(CPO_QZ& fitting, long number) { fitting.DelKey(GetDaUtil()->GetAusfuehrungKey(&fitting, number)); }

std::string Finish(CPO_QZ& fitting, long number) { return GetDaUtil()->GetAusfuehrung(&fitting, number, false); }

void OfferOption(CPO_QZ& fitting, long key) { da_util::OfferOption(&fitting, key); }

std::string ChosenText(const CPO_QZ& fitting, long key) { return da_util::OptionChoice(&fitting, key); }

// --- boxes ------------------------------------------------------------------

void ContactBox(CPO_QZ& fitting) {
    // The box uses the fitting's class id, so probes filtering by class can hit it.
    GetRvPolygonHelper()->MakeContactpolyQuader11(&fitting, fitting.GetClassId(), pick::FACE_MASK, false, false);
}

void WholePickBox(CPO_QZ& fitting) {
    GetRvPolygonHelper()->PPQuader12(&fitting, 0, 0, 0, fitting.GetDimX(), fitting.GetDimY(), fitting.GetDimZ(),
                                     pick::PLAIN_BOX, false);
}

// --- middle sides ------------------------------------------------------------

MiddleSides ProbeMiddleSides(CPO_QZ& fitting, Rays rays) {
    // Every ray starts at half the fitting's height and reaches MIDDLE_SIDE_REACH.
    const double w = fitting.GetDimX(), d = fitting.GetDimY(), h = fitting.GetDimZ();
    CDaUtil* util = GetDaUtil();
    auto probe = [&](double x, double y, double dx, double dy) {
        return util->Strahlsuche(&fitting, cls::C_FI_MITTELSEITE, x, y, h / 2, dx, dy, 0, MIDDLE_SIDE_REACH);
    };
    switch (rays) {
        case Rays::Interior:
            // Interior rays start at the middle of the left and right faces and point outward
            // along x.
            return {probe(0, d / 2, -1, 0), probe(w, d / 2, 1, 0)};
        case Rays::Front:
            // Front rays start on the rear face at each edge and point along +y into the carcase;
            // the DREN rays below do the same from the front face at y 0.
            return {probe(0, d, 0, 1), probe(w, d, 0, 1)};
        case Rays::FrontDren:
            return {probe(0, 0, 0, 1), probe(w, 0, 0, 1)};
    }
    return {};
}

// --- construction values -----------------------------------------------------

double MaterialThickness(CPO_QZ& fitting, double fallback) {
    // Reads the thickness row under DIMX_D; the caller's fallback, 19 by default, is used when the
    // row is missing.
    return GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::DIMX_D, fallback, CTP_THICKNESS, "", true);
}

double Gap(CPO_QZ& fitting) {
    // Reads the gap row and column; DEFAULT_GAP, 3, is used when they are missing.
    return GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::DIMX_D, DEFAULT_GAP, CTP_GAP, CTP_GAP_PART, true);
}

// --- gap rule ----------------------------------------------------------------

bool LowestInArea(const Context& context, double tolerance) {
    // Compares the bottom of the fitting object with the bottom of the insert master; without
    // either object the fitting never counts as lowest.
    if (!context.fittingObject || !context.insertMaster) return false;
    return CQzMath3D::Equal(context.fittingObject->GetPosZ(), context.insertMaster->GetPosZ(), tolerance);
}

bool HighestInArea(const Context& context, double tolerance) {
    if (!context.fittingObject || !context.insertMaster) return false;
    const CPO_QZ& f = *context.fittingObject;
    const CPO_QZ& m = *context.insertMaster;
    // Compares the top edges, each taken as position plus height.
    return CQzMath3D::Equal(f.GetPosZ() + f.GetDimZ(), m.GetPosZ() + m.GetDimZ(), tolerance);
}

double HandleTopDistance(CPO_QZ& fitting, const std::string& handleModel) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(&fitting, keys::DIMZ_D, 0.0, handleModel, CTP_SLOPE_DISTANCE,
                                                   true);
}

// Example: gap 3, a middle side on the left and none on the right give left 0 and right 1.5; if
// the front is lowest, bottom is 3; if it is highest, top is the handle model's table distance,
// else 0.
Gaps GapRule(CPO_QZ& fitting, const Context& context, const MiddleSides& sides, double gap,
             const std::string& handleModel) {
    Gaps g;
    g.left = sides.left ? 0.0 : gap / 2;
    g.right = sides.right ? 0.0 : gap / 2;
    g.lowest = LowestInArea(context);
    g.highest = HighestInArea(context);
    g.bottom = g.lowest ? gap : 0.0;
    g.top = g.highest ? HandleTopDistance(fitting, handleModel) : 0.0;
    return g;
}

Leaf LeafWithin(const CPO_QZ& fitting, const Gaps& gaps, double gap) {
    Leaf leaf;
    // Example: a fitting 600 x 20 x 720 with gap 3, left 0, right 1.5, bottom 3 and top 0 gives a
    // leaf 598.5 wide and 714 high, at x 0 and z 4.5. That leaves 1.5 free above the leaf.
    leaf.width = fitting.GetDimX() - gaps.left - gaps.right;
    leaf.depth = fitting.GetDimY();
    leaf.height = fitting.GetDimZ() - gap - gaps.bottom - gaps.top;
    leaf.x = gaps.left;
    leaf.y = 0;
    leaf.z = gap / 2 + gaps.bottom;
    return leaf;
}

void Place(CPO_QZ& child, const Leaf& leaf) {
    // Sets the size before the position; the leaf is the only source of both.
    child.SetDim(leaf.width, leaf.depth, leaf.height);
    child.SetPos(leaf.x, leaf.y, leaf.z);
}

// --- checks of interior fittings ---------------------------------------------

bool SwitchedOff(CPO_QZ& fitting) { return GetDaUtil()->CheckObBauteilAbgeschaltetWerdenMuss(&fitting); }

CPO_QZ* FrontInFront(CPO_QZ& fitting, const std::vector<long>& frontClasses) {
    return FrontInFront(fitting, frontClasses,
                        CQzPoint3D(fitting.GetDimX() / 2, FRONT_PROBE_BEHIND, fitting.GetDimZ() / 2));
}

CPO_QZ* FrontInFront(CPO_QZ& fitting, const std::vector<long>& frontClasses, const CQzPoint3D& start) {
    double length = FRONT_PROBE_REACH;
    // The ray runs along negative y from the start point for FRONT_PROBE_REACH, and only front
    // classes in the list count as a hit.
    return da_util::ProbeWithFilter(&fitting, frontClasses, start, CQzPoint3D(0, -1, 0), length);
}

double GlassDoorSetBack(CPO_QZ& fitting) { return GetDaUtil()->PruefungInneneinteilungObGlastuerVorMir(&fitting); }

double InteriorShortening(CPO_QZ& fitting, const std::string& conflict) {
    // The shortening is returned whether or not the conflict is reported, so the caller still
    // applies it.
    const double shortening = GetDaUtil()->InnenbereichElementeKuerzen(&fitting);
    if (shortening > 0) fitting.RedBoxAddEntry(conflict);
    return shortening;
}

// --- article and surcharge ---------------------------------------------------

std::string FindArticle(const ArticleQuery& q) {
    // Passes the fixed manufacturer, the query's model, its sizes exactly as given, both search
    // texts and the hinge; every other argument is fixed.
    return GetArtikelTools()->GetArtikelNrFromProgTable(names::MANUFACTURER, q.model, q.width, q.depth, q.height, 0,
                                                        q.search, q.search2, "", "", "", -1, q.hinge, nullptr);
}

CPO_QZ* ArticleSurcharge(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order) {
    // An empty article returns before anything is created, so nothing is added to the fitting.
    if (article.empty()) return nullptr;
    CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(&fitting, article, order.main, order.sub, da_util::SINGLE,
                                               order.surchargeType);
    // The ordered size is written as temporary values on the surcharge, separate from its
    // geometry.
    s->AddDoubleTemp(val::TMP_DIM_X, order.width);
    s->AddDoubleTemp(val::TMP_DIM_Y, order.depth);
    s->AddDoubleTemp(val::TMP_DIM_Z, order.height);
    // With None the property keys are skipped; otherwise Flagged passes true and Plain passes
    // false.
    if (order.keys != PropertyKeys::None)
        GetBasicTools()->SetPropertyKeysViaAusfBit(s, article, order.keys == PropertyKeys::Flagged, false);
    return s;
}

CPO_QZ* ArticleSurchargeOrConflict(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order,
                                   const std::string& conflict) {
    CPO_QZ* s = ArticleSurcharge(fitting, article, order);
    // The conflict is reported whenever the surcharge is null, which happens for an empty article.
    if (!s) fitting.RedBoxAddEntry(conflict);
    return s;
}

// --- front fittings ----------------------------------------------------------

void MarkFrontFitting(CPO_QZ& fitting, const std::string& kind) {
    // The kind text is stored locally and the front-fitting key is added, so the fitting can be
    // found by either one.
    fitting.AddString(val::FRONT_KIND, kind, true);
    fitting.AddKey(mark::FRONT_FITTING);
}

std::string SettleSurface(CPO_QZ& fitting, const std::string& frontColour) {
    CDaUtil* util = GetDaUtil();
    // For a picker colour, the matt text is written as the fitting's own surface finish and
    // returned directly.
    if (GetRvTools()->CheckIfIsColorPickerValue(frontColour)) {
        const std::string surface = JXReplaceString(frontColour, PICKER_GLOSS, PICKER_MATT);
        util->SetAusfuehrung(&fitting, finish::OBERFLAECHE, surface);
        return surface;
    }
    // The surface is never offered to the user: one of the fitting's own can
    // only stem from an earlier picker colour.
    fitting.DelString(util->GetAusfuehrungKey(&fitting, finish::OBERFLAECHE));
    // Once the fitting's own value is deleted, this read gives whatever surface remains above the
    // fitting.
    return util->GetAusfuehrung(&fitting, finish::OBERFLAECHE, false);
}

CPO_QZ* FrontSurcharge(CPO_QZ& fitting, const std::string& article, const SurchargeSpec& order) {
    CPO_QZ* s = ArticleSurcharge(fitting, article, order);
    // The published GUID always follows the current run: it is set to the new surcharge, or
    // removed when there is none.
    if (s)
        fitting.F_SS(pelvok::feat::FRONTAUFPREISGUID, s->GetGUID());
    else
        fitting.FeatureDelFeature(pelvok::feat::FRONTAUFPREISGUID);
    return s;
}

void TipOnOrderText(CPO_QZ& surcharge, const std::string& handleModel) {
    // Only the tip-on handle model gets the extra order text; any other model leaves the surcharge
    // unchanged.
    if (handleModel != HANDLE_TIPON) return;
    // The text goes in as an argument to "%s", not as the format itself, so any percent sign in it
    // is printed as is.
    GetRvTools()->ErpVarnokPutAdditonalArticleText(&surcharge, Qz2StringFormat("%s", names::ORDER_TEXT_TIPON.c_str()),
                                                   nullptr);
}

}  // namespace pelvok::fitting
