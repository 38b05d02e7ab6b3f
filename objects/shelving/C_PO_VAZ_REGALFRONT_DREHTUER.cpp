/*
 * Builds one hinged-door front per run: RunBody reads the finishes, widens the door to the next
 * shelf side, sets its depth from the boards around it, then decides hinge, front type and
 * both-sided mode into one RunState before drawing, writing features and looking up articles. Each
 * step reads what the earlier ones left in RunState, so the order in RunBody matters: width before
 * the hinge, the hinge before both-sided mode, and the graphic before Articles rewrites a double
 * hinge. The virtual steps are the points where the flap front substitutes its own behaviour,
 * while the non-virtual steps are shared.
 */
#include "objects/shelving/C_PO_VAZ_REGALFRONT_DREHTUER.h"

#include <algorithm>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"

using namespace pelvok;

namespace {

constexpr double LEAF_THICKNESS = 19.0;  // the leaf's depth in its article and surcharges
constexpr double OPENING_SEARCH_DEFAULT = 350.0;
const std::string OPENING_SEARCH_PART = "Suchdistanz";
constexpr double OPENING_SEARCH_HEIGHT = 20.0;
constexpr double OPENING_SEARCH_MARGIN = 0.001;
constexpr double MIN_SIDE_DISTANCE = 100.0;  // a side nearer than this leaves the width alone
constexpr double MIN_COMPARTMENT_DEPTH = 100.0;
constexpr double TWO_LEAVES_FROM = 725.0;  // width from which the door has two leaves
constexpr double DOUBLE_DOOR_JOINT = 25.0;
constexpr double TOO_WIDE_MARGIN = 25.0;  // a leaf wider than the height plus this is too wide
const std::string SUFFIX_WITHOUT_BACK = "_ohne_Rueckwand";
constexpr long DOOR_ARTICLE_LONG = 0;

constexpr ChildPair RIGHT_LEAF{875454, 232};
constexpr ChildPair REAR_DOOR_SURCHARGE{885454, 454};

const std::string PRINT_DOOR = "DT";
const std::string PRINT_BACK_PANEL = "RW";
const std::string PRINT_NO_BACK_PANEL = "-";
constexpr double PRINT_DOOR_SHIFT = 120.0;
constexpr double PRINT_OPEN_SHIFT = 50.0;
constexpr double PRINT_WIDE_FACTOR = 0.7;

// The door's graphic and compartment pairs and print shift, handed out by Parts so the shared
// steps never name them directly.
constexpr C_PO_VAZ_REGALFRONT_DREHTUER::Layout DOOR_LAYOUT{1, 0, 58445, 154, PRINT_DOOR_SHIFT};

// Returns the opposite hinge for left and right; any other value, such as a double hinge, comes
// back unchanged.
std::string Swapped(const std::string& hinge) {
    if (hinge == names::HINGE_LEFT) return names::HINGE_RIGHT;
    if (hinge == names::HINGE_RIGHT) return names::HINGE_LEFT;
    return hinge;
}

}  // namespace

C_PO_VAZ_REGALFRONT_DREHTUER::C_PO_VAZ_REGALFRONT_DREHTUER()
    : C_PO_VAZ_REGALFRONT_DREHTUER(cls::C_PO_VAZ_REGALFRONT_DREHTUER) {}

C_PO_VAZ_REGALFRONT_DREHTUER::C_PO_VAZ_REGALFRONT_DREHTUER(long classId) : ShelvingPart(classId) {}

void C_PO_VAZ_REGALFRONT_DREHTUER::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_DREHTUER::Run", [&] { RunBody(); });
}

const C_PO_VAZ_REGALFRONT_DREHTUER::Layout& C_PO_VAZ_REGALFRONT_DREHTUER::Parts() const { return DOOR_LAYOUT; }

void C_PO_VAZ_REGALFRONT_DREHTUER::RunBody() {
    RunState run;
    ReadFrontFinishes(run);
    // The dimensions are read after the finishes but before Opening and BetweenBoards, which may
    // overwrite width and depth.
    run.width = GetDimX(), run.depth = GetDimY(), run.height = GetDimZ();

    AddLong(pelvok::val::PLACEMENT_MODE, pelvok::placement::WHERE_PLACED, true);
    run.constructionType = BaseRun();
    F_SD(shelving_fronts::ffeat::DIMY_D, LEAF_THICKNESS);

    ReadVeneer(run);
    shelving_fronts::BackPanelKeysAndVeneer(this, run.finishes);
    // Width must be final here, as ChooseHinge decides single or double door from it.
    Opening(run);
    BetweenBoards(run);

    // ChooseHinge runs before BothSided, which tests for a double hinge, and FrontType runs before
    // BothSided, which overrides the rear allowance FrontType set.
    ChooseHinge(run);
    FrontType(run);
    BothSided(run);
    shelving::SetFlag(this, val::VAZ_FRONT_BOTH_FACES, run.BothFaces());
    Features(run);
    Assemblies(run);
    AfterCompartment(run);

    // Last, because a double door's hinge is rewritten to left here, after Assemblies has already
    // named the graphic with the double hinge.
    Articles(run);

    AddString(pelvok::val::ARTICLE_BLANK, shelving::text::BLANK, true);
    ChildRun(0);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::Opening(RunState& run) {
    shelving::BoxesAndGrid(*this, GetClassId(), run.width, run.depth, run.height);
    // The opening reaches to the next shelf side on the right.
    const double search = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, OPENING_SEARCH_DEFAULT,
                                                                  run.finishes.type, OPENING_SEARCH_PART, true);
    // Casts a ray along +X from mid-depth, 20 up, looking for a shelf side within the table's
    // search distance (350 when the table has no entry).
    const double toSide =
        GetDaUtil()->StrahlsucheAufAbstand(this, cls::C_PO_VAZ_REGALSEITE, 0.0, run.depth / 2, OPENING_SEARCH_HEIGHT,
                                           1.0, 0.0, 0.0, search + OPENING_SEARCH_MARGIN);
    // For example, a side found 600 away makes the door 600 wide; one found 80 away leaves the
    // width as it was.
    if (toSide > MIN_SIDE_DISTANCE) {
        SetDimX(toSide);
        run.width = toSide;
    }
}

// Between the boards: as deep as the deepest below, no deeper than one above.
void C_PO_VAZ_REGALFRONT_DREHTUER::BetweenBoards(RunState& run) {
    const bool hasLeft = shelving::HasNeighbour(*this, shelving::Side::Left);
    const bool hasRight = shelving::HasNeighbour(*this, shelving::Side::Right);
    const bool hasBelow = shelving::HasNeighbour(*this, shelving::Side::Below);
    const bool hasAbove = shelving::HasNeighbour(*this, shelving::Side::Above);
    // Boards below are applied first and boards above second, so with depth 300, a board of 350
    // below and 320 above, the result is 320.
    for (const CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Below))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALBODEN) run.depth = std::max(run.depth, n->GetDimY());
    for (const CPO_QZ* n : shelving::Neighbours(*this, shelving::Side::Above))
        if (n->GetClassId() == cls::C_PO_VAZ_REGALBODEN) run.depth = std::min(run.depth, n->GetDimY());

    const std::string& type = run.finishes.frontType;
    run.animations = shelving_fronts::HiddenAnimations(this, ScansInFront(type), ScansBehind(type));
    shelving_fronts::ReportMissingSupport(this, hasLeft, hasRight, hasBelow, hasAbove);

    // Applied after the board caps, so a subclass minimum wins even over a shallower board above.
    run.depth = std::max(run.depth, MinimumDepth());
    SetDimY(run.depth);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::Features(RunState& run) {
    shelving_fronts::WriteColourTexture(this, run.finishes.frontFamily);
    // The animations are written while the front suffix is still set; clearing comes afterwards so
    // only the graphic name loses it.
    shelving_fronts::WriteAnimations(this, run.animations);
    // The feature keeps the suffix; the drawn front loses it where it turns
    // or shows a second face.
    if (!run.rotation.empty() || (AnimationHiddenByBothSided() && run.BothFaces()))
        run.animations.front.clear();
}

// The drawn front and the compartment behind it.
void C_PO_VAZ_REGALFRONT_DREHTUER::Assemblies(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    // The compartment is built at least 100 deep; with depth 300 and allowances of 17 and 19 it
    // starts 19 in and is 264 deep.
    const double compartmentDepth = std::max(run.depth, MIN_COMPARTMENT_DEPTH);
    const Layout& parts = Parts();
    // The graphic name joins construction type, an underscore, hinge and the suffixes, where empty
    // suffixes add nothing.
    util->ErstelleBaugruppe(this,
                            run.constructionType + "_" + run.hinge + run.bothSided + run.rotation +
                                run.animations.front,
                            parts.graphicMain, parts.graphicSub);
    CPO_QZ* compartment =
        util->ErstelleBaugruppe(this, shelving::text::COMPARTMENT, parts.compartmentMain, parts.compartmentSub);
    compartment->SetPos(0.0, run.frontAllowance, 0.0);
    compartment->SetDim(run.width, compartmentDepth - run.rearAllowance - run.frontAllowance, run.height);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::ReadFrontFinishes(RunState& run) {
    run.finishes = shelving_fronts::ReadFinishes(this, true);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::ReadVeneer(RunState& run) {
    shelving_fronts::Finishes& f = run.finishes;
    // Only veneer fronts keep the veneer key and have the grain height checked; any other family
    // drops the key.
    if (f.frontFamily == names::FAMILY_VENEER) {
        AddKey(f.veneerKey);
        GetDaUtil()->FurnierVerlaufQuerMaximalHoehePruefen(this, f.frontFamily, f.veneer);
    } else {
        DelKey(f.veneerKey);
    }
}

bool C_PO_VAZ_REGALFRONT_DREHTUER::ScansInFront(const std::string& t) const {
    return t == shelving_fronts::FRONT_WITH_BACK || t == shelving_fronts::FRONT_WITHOUT_BACK ||
           t == shelving_fronts::BOTH_SIDED || t == shelving_fronts::BOTH_SIDED_MIRRORED;
}

bool C_PO_VAZ_REGALFRONT_DREHTUER::ScansBehind(const std::string& t) const {
    return t == shelving_fronts::REAR_WITH_BACK || t == shelving_fronts::REAR_WITHOUT_BACK ||
           t == shelving_fronts::BOTH_SIDED || t == shelving_fronts::BOTH_SIDED_MIRRORED;
}

void C_PO_VAZ_REGALFRONT_DREHTUER::ChooseHinge(RunState& run) {
    // Below 725 a single leaf: a width of 700 offers the hinge option, 725 gives a double door.
    if (run.width < TWO_LEAVES_FROM) {
        da_util::OfferOption(this, opt::DOOR_HINGE);
        const std::string fallback = GetStringGlobal(val::DEFAULT_HINGE, names::HINGE_LEFT, 0);
        const std::string chosen = da_util::OptionChoice(this, opt::DOOR_HINGE);
        // An empty option choice falls back to the global default hinge, which itself defaults to
        // left.
        run.hinge = chosen.empty() ? fallback : chosen;
        AddString(val::HINGE_LETTER, run.hinge, true);
    } else {
        // A double door has no hinge to choose; the choice stays for when
        // the door is narrowed again.
        run.hinge = names::HINGE_DOUBLE;
        DelKey(opt::DOOR_HINGE);
        DelString(val::HINGE_LETTER);
    }
}

void C_PO_VAZ_REGALFRONT_DREHTUER::FrontType(RunState& run) {
    const shelving_fronts::Finishes& f = run.finishes;
    const std::string& t = f.frontType;
    run.rearAllowance = shelving_fronts::ALLOWANCE_BACK;
    run.frontAllowance = shelving_fronts::ALLOWANCE_FRONT;
    // Front types start with the back and front allowances; without a back there is no rear
    // allowance, and rear types swap the allowances and rotate the graphic.
    if (t == shelving_fronts::FRONT_WITHOUT_BACK) {
        run.rearAllowance = 0.0;
        run.withoutBack = true;
    } else if (t == shelving_fronts::REAR_WITH_BACK || t == shelving_fronts::REAR_WITHOUT_BACK) {
        run.rearAllowance = shelving_fronts::ALLOWANCE_FRONT;
        // A rear door without back has no front allowance at all.
        run.frontAllowance = t == shelving_fronts::REAR_WITH_BACK ? shelving_fronts::ALLOWANCE_BACK : 0.0;
        run.rotation = shelving_fronts::SUFFIX_ROTATED;
        run.atRear = true;
        run.withoutBack = t == shelving_fronts::REAR_WITHOUT_BACK;
    }
    // Exactly one of withBack and withoutBack can be true; both-sided types leave both false.
    run.withBack = t == shelving_fronts::FRONT_WITH_BACK || t == shelving_fronts::REAR_WITH_BACK;
    shelving::SetFlag(this, val::VAZ_FRONT_AT_REAR, run.atRear);
    shelving::SetFlag(this, val::VAZ_NO_BACK_PANEL, run.withoutBack);
    shelving_fronts::WriteRotationFeature(this, f, run.rotation);

    if (run.withBack) {
        FeatureDelFeature(shelving_fronts::ffeat::INNENBEREICH_BGAP_ZUSATZ);
        GetDaUtil()->ErzeugeGenlineByKey(this, f.model + shelving_fronts::BACK_PANEL_GENLINE + run.rotation, run.height,
                                         false, false, "", "");
    } else if (run.withoutBack) {
        F_SS(shelving_fronts::ffeat::INNENBEREICH_BGAP_ZUSATZ, SUFFIX_WITHOUT_BACK);
    } else {
        // Both-sided and unknown types have a back of neither kind; an earlier
        // "without back panel" must not stay.
        FeatureDelFeature(shelving_fronts::ffeat::INNENBEREICH_BGAP_ZUSATZ);
    }
}

void C_PO_VAZ_REGALFRONT_DREHTUER::BothSided(RunState& run) const {
    const std::string& t = run.finishes.frontType;
    // A mirrored both-sided double door is treated as plain both-sided, since two leaves already
    // open both ways; mirrored stays false then.
    if (t == shelving_fronts::BOTH_SIDED ||
        (t == shelving_fronts::BOTH_SIDED_MIRRORED && run.hinge == names::HINGE_DOUBLE)) {
        run.bothSided = shelving_fronts::SUFFIX_BOTH_SIDED;
    } else if (t == shelving_fronts::BOTH_SIDED_MIRRORED) {
        run.bothSided = shelving_fronts::SUFFIX_BOTH_SIDED_MIRRORED;
        run.mirrored = true;
    }
    // Any front with a rear face gets the front allowance at the back as well.
    if (run.BothFaces()) run.rearAllowance = shelving_fronts::ALLOWANCE_FRONT;
}

void C_PO_VAZ_REGALFRONT_DREHTUER::AfterCompartment(const RunState&) {}

std::string C_PO_VAZ_REGALFRONT_DREHTUER::Article(const RunState& run, double width, const std::string& hinge,
                                                  long classLong, bool rounded) const {
    // Rounding applies alike to width, leaf thickness and height when asked.
    auto size = [rounded](double v) { return rounded ? CQzMath3D::Round1mm(v) : v; };
    return GetArtikelTools()->GetArtikelNrFromProgTable(
        names::MANUFACTURER, run.finishes.model, size(width), size(LEAF_THICKNESS), size(run.height), 0,
        run.constructionType, names::ARTICLE_TEXT, "", "", "", classLong, hinge, nullptr);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::KeepArticle(const RunState& run, const std::string& article) {
    AddString(val::ARTICLE_NUMBER, article, true);
    AddLong(pelvok::val::HAS_ARTICLE, 1, true);
    // The drawn addition pulls back by the depth beyond the leaf, e.g. depth 300 gives -281.
    AddDouble(pelvok::val::DRAWN_ADDITION_Y, -(run.depth - LEAF_THICKNESS), true);
}

// Nothing may price or shorten a front that has no article: an article of an
// earlier run would still be billed.
void C_PO_VAZ_REGALFRONT_DREHTUER::DropArticle() {
    DelString(val::ARTICLE_NUMBER);
    DelLong(pelvok::val::HAS_ARTICLE);
    DelDouble(pelvok::val::DRAWN_ADDITION_Y);
}

CPO_QZ* C_PO_VAZ_REGALFRONT_DREHTUER::RearSurcharge(const std::string& article, long main, long sub, double width,
                                                    double height) {
    return da_util::SizedSurcharge(this, article, {main, sub}, da_util::SINGLE, width, LEAF_THICKNESS, height);
}

void C_PO_VAZ_REGALFRONT_DREHTUER::Articles(RunState& run) {
    double articleWidth = run.width, leafWidth = run.width;
    // A double door is priced as two leaves of half the width less the joint: width 1025 gives
    // leaf articles 500 wide, drawn leaves 512.5 wide.
    if (run.hinge == names::HINGE_DOUBLE) {
        run.hinge = names::HINGE_LEFT;
        articleWidth = CQzMath3D::Round1mm((run.width - DOUBLE_DOOR_JOINT) / 2);
        leafWidth = run.width / 2;
        const std::string right = Article(run, articleWidth, names::HINGE_RIGHT, DOOR_ARTICLE_LONG, false);
        // The right leaf is a surcharge child, counted twice when the door has a rear face.
        da_util::SizedSurcharge(this, right, RIGHT_LEAF, run.BothFaces() ? 2 : 1, leafWidth, LEAF_THICKNESS,
                                run.height);
        AddDouble(pelvok::val::DRAWN_ADDITION_X, -articleWidth, true);
    } else {
        DelDouble(pelvok::val::DRAWN_ADDITION_X);
    }

    // The main article is the left leaf for a double door, the chosen hinge otherwise.
    const std::string article = Article(run, articleWidth, run.hinge, DOOR_ARTICLE_LONG, true);
    if (article.empty()) {
        DropArticle();
        DelString(val::VAZ_REAR_DOOR_HINGE);
        // Tells apart a leaf too wide for its height, e.g. 512.5 wide and 480 high exceeds 505,
        // from an article simply not found.
        RedBoxAddEntry(leafWidth > run.height + TOO_WIDE_MARGIN ? keys::TUERBREITERALSHOCH
                                                                 : keys::ARTIKELNICHTGEFUNDEN);
        return;
    }
    KeepArticle(run, article);
    // The rear hinge value is removed whenever there is no rear face, so a stale one never prints.
    if (!run.BothFaces()) {
        DelString(val::VAZ_REAR_DOOR_HINGE);
    } else if (!run.mirrored) {
        // An unmirrored rear door reuses the front article and hinge for its surcharge.
        AddString(val::VAZ_REAR_DOOR_HINGE, run.hinge, true);
        RearSurcharge(article, REAR_DOOR_SURCHARGE.main, REAR_DOOR_SURCHARGE.sub, leafWidth, run.height);
    } else {
        // The mirrored rear door opens on the other side.
        const std::string hinge = Swapped(run.hinge);
        AddString(val::VAZ_REAR_DOOR_HINGE, hinge, true);
        RearSurcharge(Article(run, articleWidth, hinge, DOOR_ARTICLE_LONG, false), REAR_DOOR_SURCHARGE.main,
                      REAR_DOOR_SURCHARGE.sub, leafWidth, run.height);
    }
}

std::string C_PO_VAZ_REGALFRONT_DREHTUER::PrintOwn() const {
    // A double door has no hinge letter, so its code is just the door prefix.
    return PRINT_DOOR + GetStringGlobal(val::HINGE_LETTER, "", 0);
}

std::string C_PO_VAZ_REGALFRONT_DREHTUER::PrintRear() const {
    return PRINT_DOOR + GetStringGlobal(val::VAZ_REAR_DOOR_HINGE, "", 0);
}

bool C_PO_VAZ_REGALFRONT_DREHTUER::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    if (DrawsIntoFrontView(*this, view)) {
        const double w = GetDimX(), h = GetDimZ();
        const std::string own = PrintOwn();
        const bool atRear = GetLongLocal(val::VAZ_FRONT_AT_REAR, 0) != 0;
        shelving_fronts::PrintCode print;
        // For width 600 and shift 120 the code sits at X 180 and half the height.
        print.x = print.shiftX = w / 2 - Parts().printShift;
        print.z = h / 2;
        // The back panel code goes after the front's code, or before it for a rear door; both
        // faces and no back replace this default.
        print.code = atRear ? PRINT_BACK_PANEL + "/" + own : own + "/" + PRINT_BACK_PANEL;
        if (GetLongLocal(val::VAZ_FRONT_BOTH_FACES, 0) == 1) {
            print.code = own + "/" + PrintRear();
        } else if (GetLongLocal(val::VAZ_NO_BACK_PANEL, 0) == 1) {
            print.code = atRear ? PRINT_NO_BACK_PANEL + "/" + own : own + "/" + PRINT_NO_BACK_PANEL;
            // Without a back the code moves to 50 short of the middle: width 600 gives X 250 and
            // shift 430.
            print.x = w / 2 - PRINT_OPEN_SHIFT;
            print.shiftX += w / 2 - PRINT_OPEN_SHIFT;
        }
        // Wide doors move the code to 70 percent of the width, e.g. 560 for width 800, adding to
        // the shift.
        if (WidthShiftsPrint() && w > TWO_LEAVES_FROM) {
            print.x = PRINT_WIDE_FACTOR * w;
            print.shiftX += PRINT_WIDE_FACTOR * w;
        }
        shelving_fronts::DrawFrontCode(this, view, matrix, print);
    }
    // The base print runs in every case, after any front code has been drawn.
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

bool C_PO_VAZ_REGALFRONT_DREHTUER::SetAlignByDrop(long side, double matrix[4][4]) {
    // Only a drop onto a shelf board is handled here; any other hit or none goes to the base
    // alignment.
    CPO_QZ* hit = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(this);
    if (hit == nullptr || hit->GetClassId() != cls::C_PO_VAZ_REGALBODEN)
        return CPO_MASTERPO::SetAlignByDrop(side, matrix);
    return shelving_fronts::DropOnBoard(this, hit, 0.0);
}
