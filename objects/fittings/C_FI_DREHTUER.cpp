#include "objects/fittings/C_FI_DREHTUER.h"

#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/front_price_groups.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/fittings/door_rules.h"

namespace {

namespace door = pelvok::door;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace fitting = pelvok::fitting;
namespace fronts = pelvok::fronts;
namespace keys = pelvok::keys;
namespace mark = pelvok::mark;
namespace names = pelvok::names;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

// Wider than this, a door is always a double door.
constexpr double HINGED_DOOR_DOUBLE_FROM = 790.0;

constexpr pelvok::ChildPair HINGED_DOOR_SURCHARGE{7848, 211};

// The side-groove codes of the leaves.
const std::string LEAF_GROOVE_RIGHT = "_R";
const std::string LEAF_GROOVE_LEFT = "_L";
const std::string LEAF_GROOVE_RIGHT_SMALL = "_R_klein";
const std::string LEAF_GROOVE_LEFT_SMALL = "_L_klein";

// A leaf is too wide when it is wider than its height plus this (a fixed
// allowance, not the material thickness) plus the top gap; a double door's
// leaves meet with this joint.
constexpr double LEAF_TOO_WIDE_ALLOWANCE = 19.0;
constexpr double DOUBLE_LEAF_JOINT = 5.0;

// A single door wider than this is looked up 5 narrower.
constexpr double NARROWER_ARTICLE_FROM = 600.0;
constexpr double NARROWER_ARTICLE_BY = 5.0;
const std::string CTP_DEPTH_FROM_CABINET = "dimYVonKorpusNutzen";

// The leaves' order texts begin with this.
const std::string LEAF_TEXT_DOOR = "Drehtuer ";

void AddLeafOrderText(CPO_QZ& obj, const std::string& text) {
    GetRvTools()->ErpVarnokPutAdditonalArticleText(&obj, Qz2StringFormat("%s", text.c_str()), nullptr);
}

std::string LeafFinishText(const std::string& finish) {
    return GetQzInfoCenter()->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, finish, "");
}

}  // namespace

// What the steps of one run share.
struct C_FI_DREHTUER::Front {
    std::string hinge;
    bool glass = false;
    std::string specialType;
    long colourIndex = 0;
    std::string colour;
    std::string handle;
    fitting::MiddleSides sides;
    std::string groove;         // handle-groove position, "" without a groove
    std::string grooveVariant;  // "" or the small variant
    double topGap = 0;
};

// A door leaf below the door with its price group.
struct C_FI_DREHTUER::DoorLeaf {
    CPO_QZ* leaf;
    std::string colour;
    long priceGroup;
};

C_FI_DREHTUER::C_FI_DREHTUER() { fitting::MarkFrontFitting(*this, names::FRONT_DREHTUER); }

void C_FI_DREHTUER::Run() {
    fitting::Run(*this, __LINE__, "C_FI_DREHTUER::Run", fitting::NEEDS_ALL,
                 [&](const fitting::Context& context) { Body(context); });
}

void C_FI_DREHTUER::PreFirstRun() {
    pelvok::RunFrame(__LINE__, "C_FI_DREHTUER::PreFirstRun", [&] {
        CPO_RV::PreFirstRun();
        const std::string typeCode = GetStringGlobal(val::TYPE_CODE, "", 0);
        const std::string special =
            GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::SONDERFRONTTYP_S, "", typeCode, "", true);
        // A special front has no leaves of its own colour.
        if (!special.empty()) return;
        CDaUtil* util = GetDaUtil();
        for (long number : {finish::FRONTFARBE, finish::FURNIERRICHTUNG}) {
            const long index = util->GetAusfuehrungKey(this, number);
            if (!ExistsStringLocal(index)) continue;
            const std::string value = util->GetAusfuehrung(this, number, false);
            Run();  // the leaves exist after it
            CSearchLOList leaves;
            leaves.SearchKeyRecursivDown(mark::DOOR_LEAF, this, false, false);
            for (long i = 0; i < leaves.GetCount(); ++i)
                if (CPO_QZ* leaf = leaves.GetLO(i)) leaf->AddString(index, value, true);
            DelString(index);
        }
    });
}

void C_FI_DREHTUER::Body(const fitting::Context& context) {
    Front front = ReadFront(context);

    C_MASTER_RV::Run();
    fitting::SettleSurface(*this, front.colour);
    front.hinge = door::HingeOption(*this, front.hinge);

    F_SS(feat::FI_FRONT_ANSCHLAG_S, front.hinge);
    fitting::ContactBox(*this);
    if (front.glass || !front.specialType.empty()) fitting::WholePickBox(*this);
    TextureSuffix(context, front);
    front.sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Front);
    Groove(context, front);

    const fitting::Leaf leaf = SizeLeaf(context, front);
    FrontCodes(context, front);
    F_SS(fitting::features::BGAP_DREHWINKEL_ZUSATZ_S,
         GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::BGAP_DREHWINKEL_ZUSATZ_S, "", front.handle, "", true));
    CPO_QZ* assembly = door::DoorAssembly(*this, front.hinge + front.specialType);
    fitting::Place(*assembly, leaf);
    TooWide(front, leaf);
    door::ConstructionBottoms(*this, context, front.sides, front.glass);
    Price(context, front, leaf);
}

// Hinge, glass, special type, colour and handle, and the finish options; all
// before the base run.
C_FI_DREHTUER::Front C_FI_DREHTUER::ReadFront(const fitting::Context& context) {
    CQzInfoCenter* info = GetQzInfoCenter();
    Front front;
    front.hinge = door::DecideHinge(*this, context, HINGED_DOOR_DOUBLE_FROM);
    front.glass = info->CtpTableGetInfoValue(this, keys::ISTGLASFRONT_L, 0L, context.typeCode, "", true) != 0;
    front.specialType = info->CtpTableGetInfoValue(this, keys::SONDERFRONTTYP_S, "", context.typeCode, "", true);

    front.colourIndex = fitting::OfferFinish(*this, finish::FRONTFARBE);
    front.colour = GetStringGlobal(front.colourIndex, "", 0);
    // A glass front has a glass finish in place of the front colour.
    if (front.glass) {
        AddLong(val::GLASS_FRONT, 1, true);
        AddKey(mark::GLASS_FRONT);
        fitting::OfferFinish(*this, finish::GLASFARBE);
        fitting::WithdrawFinish(*this, finish::FRONTFARBE);
    } else {
        DelKey(mark::GLASS_FRONT);
        DelLong(val::GLASS_FRONT);
        fitting::WithdrawFinish(*this, finish::GLASFARBE);
    }
    front.handle = fitting::Finish(*this, finish::GRIFFMODELL);
    fitting::OfferFinish(*this, finish::GRIFFMODELL);
    fitting::OfferFinish(*this, finish::GRIFFFARBE);
    return front;
}

void C_FI_DREHTUER::TextureSuffix(const fitting::Context& context, const Front& front) {
    RvTools* tools = GetRvTools();
    const std::string family =
        front.glass ? tools->GetAusfFamilie_VonProgproperties(
                          this, GetDaUtil()->GetAusfuehrungKey(this, finish::GLASFARBE), 0, false)
                    : pelvok::da_util::FinishFamily(context.model, front.colourIndex, front.colour);
    F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S,
         GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, "", family, "",
                                                 true));
}

void C_FI_DREHTUER::Groove(const fitting::Context& context, Front& front) {
    if (front.handle == fitting::HANDLE_GROOVE && !front.glass) {
        CDaUtil* util = GetDaUtil();
        // The second groove option is for a door above the bottom of its area.
        const bool raised = !fitting::LowestInArea(context, fitting::RAISED_ABOVE_AREA);
        front.groove = util->UebertragungGriffNutPosition(this, true, raised);
        F_SS(feat::GRIFF_NUT_POSITION_S, front.groove);
        front.grooveVariant = util->ErmittlungGriffNutVariante(this, front.groove, front.hinge);
        return;
    }
    FeatureDelFeature(feat::GRIFF_NUT_POSITION_S);
    // Without a groove its options do not apply; a choice stays stored.
    DelKey(opt::HANDLE_GROOVE_1);
    DelKey(opt::HANDLE_GROOVE_2);
}

// The gap rule, with the overlaps of a glass front and the groove's side gap.
fitting::Leaf C_FI_DREHTUER::SizeLeaf(const fitting::Context& context, Front& front) {
    const double t = fitting::MaterialThickness(*this);
    const double g = fitting::Gap(*this);
    fitting::Gaps gaps = fitting::GapRule(*this, context, front.sides, g, front.handle);
    const bool sideGroove = front.groove == names::GRIFF_NUT_SEITLICH;

    const double shared = (g + t) / 2;
    const double leftOverlap = front.sides.left ? shared : t;
    const double rightOverlap = front.sides.right ? shared : t;
    const double bottomOverlap = gaps.lowest ? t : shared;
    double topOverlap = shared;
    if (gaps.highest) {
        // A groove at the side or below leaves the top edge free.
        if (sideGroove || front.groove == names::GRIFF_NUT_UNTEN) gaps.top = 0;
        topOverlap = gaps.top + t;
        F_SD(fitting::features::FRONTABZUG_OBEN_GRIFF_D, gaps.top);
    } else {
        FeatureDelFeature(fitting::features::FRONTABZUG_OBEN_GRIFF_D);
    }
    // A side groove takes its room on the handle side of an open edge.
    if (sideGroove) {
        const double groove = fitting::HandleTopDistance(*this, front.handle);
        if (!front.sides.left && front.hinge == names::HINGE_RIGHT) gaps.left = groove;
        if (!front.sides.right && front.hinge == names::HINGE_LEFT) gaps.right = groove;
    }
    front.topGap = gaps.top;

    fitting::Leaf leaf = fitting::LeafWithin(*this, gaps, g);
    if (front.glass) {
        leaf.width -= leftOverlap + rightOverlap;
        leaf.height -= topOverlap + bottomOverlap;
        leaf.x = leftOverlap + gaps.left;
        leaf.y = t;
        leaf.z += bottomOverlap;
    }
    return leaf;
}

void C_FI_DREHTUER::FrontCodes(const fitting::Context& context, const Front& front) {
    const std::string code = GetDaUtil()->ErmittlungFrontSeitenDarstellungsCode(this, context.insertMaster);
    std::string suffix =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", front.handle, "", true);
    if (front.groove == names::GRIFF_NUT_UNTEN) suffix += fitting::GROOVE_BELOW_GRAPHIC;
    F_SS(fitting::features::GRAFIK_GRIFF_ZUSATZ_S, suffix);
    F_SS(fitting::features::FRONT_CODE_S, code + suffix);
    if (front.hinge.empty()) {
        FeatureDelFeature(fitting::features::FRONT_CODE_LINKS_S);
        FeatureDelFeature(fitting::features::FRONT_CODE_RECHTS_S);
        return;
    }
    const bool sideGroove = front.groove == names::GRIFF_NUT_SEITLICH;
    std::string left, right;
    if (front.hinge == door::HINGE_DOUBLE) {
        // The leaves meet flush: the left leaf's right edge and the right
        // leaf's left edge meet the other leaf.
        const std::string start = door::CodePart(code, 0, 1), topBottom = door::CodePart(code, 5);
        left = start + door::CodePart(code, 1, 2) + door::MEETS_RIGHT_LEAF + topBottom + suffix;
        right = start + door::MEETS_LEFT_LEAF + door::CodePart(code, 3, 2) + topBottom + suffix;
        left += sideGroove ? LEAF_GROOVE_RIGHT_SMALL : front.grooveVariant;
        right += sideGroove ? LEAF_GROOVE_LEFT_SMALL : front.grooveVariant;
    } else {
        left = code + suffix + (sideGroove ? LEAF_GROOVE_RIGHT : "") + front.grooveVariant;
        right = code + suffix + (sideGroove ? LEAF_GROOVE_LEFT : "") + front.grooveVariant;
    }
    F_SS(fitting::features::FRONT_CODE_LINKS_S, left);
    F_SS(fitting::features::FRONT_CODE_RECHTS_S, right);
}

void C_FI_DREHTUER::TooWide(const Front& front, const fitting::Leaf& leaf) {
    const double limit = leaf.height + LEAF_TOO_WIDE_ALLOWANCE + front.topGap;
    if (front.hinge != door::HINGE_DOUBLE) {
        if (leaf.width > limit) {
            // The next run makes it a double door.
            AddLong(val::DOOR_TOO_WIDE, 1, true);
            RedBoxAddEntry(keys::TUERBREITERALSHOCH);
        }
    } else if (leaf.width / 2 - DOUBLE_LEAF_JOINT > limit) {
        RedBoxAddEntry(keys::TUERBREITERALSHOCH);
    }
}

void C_FI_DREHTUER::Price(const fitting::Context& context, const Front& front, const fitting::Leaf& leaf) {
    const bool depthFromCabinet =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::ARTIKELSUCHE_FREIGABE_L, 0L, context.typeCode,
                                                CTP_DEPTH_FROM_CABINET, true) == 1;
    const double depth = depthFromCabinet ? context.cabinet->GetDimY() : GetDimY();
    double width = GetDimX();
    if (front.hinge != door::HINGE_DOUBLE && GetDimX() > NARROWER_ARTICLE_FROM) width -= NARROWER_ARTICLE_BY;
    const std::string article =
        fitting::FindArticle({context.model, CQzMath3D::Round1mm(width), depth, CQzMath3D::Round1mm(GetDimZ()),
                              context.typeCode, "", front.hinge});

    fitting::SurchargeSpec order;
    order.main = HINGED_DOOR_SURCHARGE.main;
    order.sub = HINGED_DOOR_SURCHARGE.sub;
    order.width = leaf.width;
    order.depth = depth;
    order.height = leaf.height;
    order.keys = fitting::PropertyKeys::Flagged;
    CPO_QZ* surcharge = fitting::FrontSurcharge(*this, article, order);
    if (!surcharge) {
        WithoutArticle();
        return;
    }
    fitting::TipOnOrderText(*surcharge, front.handle);
    LeafPriceGroups(context.model, *surcharge);
}

std::vector<C_FI_DREHTUER::DoorLeaf> C_FI_DREHTUER::Leaves(const std::string& model) {
    CDaUtil* util = GetDaUtil();
    CSearchLOList found;
    found.SearchKeyRecursivDown(mark::DOOR_LEAF, this, false, false);
    std::vector<DoorLeaf> leaves;
    for (long i = 0; i < found.GetCount(); ++i) {
        CPO_QZ* leaf = found.GetLO(i);
        if (!leaf) continue;
        const std::string colour = util->GetAusfuehrung(leaf, finish::FRONTFARBE, false);
        leaves.push_back({leaf, colour, GetQzInfoCenter()->ProgInfoGetPriceGroup(names::MANUFACTURER, model, colour)});
    }
    return leaves;
}

// The door's price follows its cheapest leaf; each leaf of a dearer group
// adds a colour-contrast surcharge for its own area.
void C_FI_DREHTUER::LeafPriceGroups(const std::string& model, CPO_QZ& surcharge) {
    CDaUtil* util = GetDaUtil();
    const long colourIndex = util->GetAusfuehrungKey(this, finish::FRONTFARBE);
    const std::vector<DoorLeaf> leaves = Leaves(model);

    long number = 1;
    std::vector<fronts::PricedPart> priced;
    for (const DoorLeaf& l : leaves) {
        const std::string family = pelvok::da_util::FinishFamily(model, colourIndex, l.colour);
        std::string text = LEAF_TEXT_DOOR + std::to_string(number) + ": " + LeafFinishText(l.colour);
        if (family == names::FAMILY_VENEER)
            text += "; " + LeafFinishText(util->GetAusfuehrung(l.leaf, finish::FURNIERRICHTUNG, false));
        AddLeafOrderText(surcharge, text);
        priced.push_back({l.leaf, l.priceGroup});
        ++number;
    }
    fronts::PriceInLowestGroup(*this, surcharge, model, priced, val::FRONT_SURCHARGE_GUID);
}

// A door without an article reports it on every run. Wider than high it is
// flagged, so the next run tries it as a double door and it stays one; a door
// no wider than high keeps its form whatever the flag says, so the flag goes.
// Either way the door settles in one form.
void C_FI_DREHTUER::WithoutArticle() {
    RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    if (GetDimX() > GetDimZ())
        AddLong(val::DOOR_TOO_WIDE, 1, true);
    else
        DelLong(val::DOOR_TOO_WIDE);
}
