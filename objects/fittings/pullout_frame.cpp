/*
 * Carries out the steps every pull-out run takes, in the order their data needs. StartRun snaps
 * the insert and reads the front variant around the base run. TopOfStack decides whether this
 * pull-out closes its stack and returns the extent of the side blocks. InsetsAndBlocks takes the
 * hinge-side insets from HingeSide, and SideBlocks then narrows them or resets them by cabinet
 * kind. Body is finally sized between the resulting insets. The tray and inner drawer use only the
 * allowance, depth and article helpers at the end.
 */
#include "objects/fittings/pullout_frame.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::pullout {

namespace {

// A pull-out more than this above the fitting's base stacks with none above.
constexpr double STACK_REACH = 1200.0;

// The hinge block: its assembly and pairs, its width, the height of the hinge
// it clears and its set-back from the front edge.
const std::string HINGE_BLOCK = "Grafik_Klotz_seitlich";
// The left and right blocks share one assembly name but sit at separate pairs, so both can exist
// on one pull-out.
constexpr ChildPair HINGE_BLOCK_LEFT{845456, 124};
constexpr ChildPair HINGE_BLOCK_RIGHT{845457, 125};
constexpr double HINGE_BLOCK_WIDTH = 25.0;
constexpr double HINGE_BLOCK_HEIGHT = 52.0;
constexpr double HINGE_BLOCK_SETBACK = 5.0;
// In a hinged-door wardrobe a block takes this much of the inset on its side.
constexpr double HINGE_BLOCK_TAKES = 34.0;

// Spacer blocks of a sliding-door wardrobe.
const std::string FRONT_VARIANT_SPACERS = "ST1";
const std::string SPACER_LEFT = "Innenbereich_Seitlicher_Abstandsblock_L";
const std::string SPACER_RIGHT = "Innenbereich_Seitlicher_Abstandsblock_R";
constexpr ChildPair SPACER_PAIR_LEFT{855, 122};
constexpr ChildPair SPACER_PAIR_RIGHT{846, 212};

// The opening: 200 towards the front, with the application's timing values.
constexpr double OPEN_BY = -200.0;
// Passed unchanged after the -200 Y offset to the body's opening translation.
constexpr double OPEN_A = 500.0, OPEN_B = 1500.0, OPEN_C = 3.0;

// What val::PULLOUT_MARK holds on a pull-out.
constexpr long PULLOUT_MARK_VALUE = 3;

}  // namespace

// The front variant is read before the base run, so the value returned is the one the pull-out
// held when its run began.
std::string StartRun(C_MASTER_RV& pullOut) {
    GetDaUtil()->FittingSnappingAuszugselemente(&pullOut);
    const std::string frontVariant = fitting::Finish(pullOut, finish::FRONTVARIANTE);
    pullOut.C_MASTER_RV::Run();
    return frontVariant;
}

void ContactBoxes(CPO_QZ& pullOut, bool asPullOut) {
    CRvPolygonHelper* poly = GetRvPolygonHelper();
    fitting::ContactBox(pullOut);
    poly->MakeContactpolyQuader11(&pullOut, mark::INTERIOR_PART, pick::FACE_MASK, false, false);
    if (asPullOut) poly->MakeContactpolyQuader11(&pullOut, mark::PULLOUT, pick::FACE_MASK, false, false);
}

void MarkPullOut(CPO_QZ& pullOut) { pullOut.AddLong(val::PULLOUT_MARK, PULLOUT_MARK_VALUE, true); }

CPO_QZ* WidthSurcharge(CPO_QZ& pullOut, const std::string& article, ChildPair pair, double width,
                       const std::string& conflict) {
    // Without an article no surcharge is created; callers get null and must check it.
    if (article.empty()) {
        pullOut.RedBoxAddEntry(conflict);
        return nullptr;
    }
    CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(&pullOut, article, pair.main, pair.sub, da_util::SINGLE,
                                              da_util::PLAIN_SURCHARGE);
    // Only the width travels with the surcharge, as a temporary value.
    s->AddDoubleTemp(val::TMP_DIM_X, width);
    return s;
}

void IntermediateBottom(CPO_QZ& pullOut, ChildPair pair, double z) {
    const double w = pullOut.GetDimX(), d = pullOut.GetDimY();
    CPO_QZ* bottom = GetQzMc()->CreateOrGetChildLO(pair.main, pair.sub, &pullOut, cls::C_RV_ZWISCHENBODEN_TELSAN,
                                                    names::MANUFACTURER, nullptr);
    // When the child cannot be created or found, the bottom is simply not sized.
    if (!bottom) return;
    bottom->SetDim(w, d, INTERMEDIATE_BOTTOM_THICKNESS);
    bottom->SetPos(0, 0, z);
}

StackEnd TopOfStack(CPO_QZ& pullOut, CPO_QZ& fitting, const FrameValues& values) {
    const double w = pullOut.GetDimX(), d = pullOut.GetDimY(), h = pullOut.GetDimZ();
    // The pull-out's origin height above the fitting's base, used to limit both searches.
    const double z = da_util::InFrameOf(&fitting, pullOut.GetP1w()).z;
    CDaUtil* util = GetDaUtil();
    StackEnd end;
    // The ray starts at the centre of the pull-out's top and goes straight up for 1200 less z, so
    // it stops 1200 above the fitting's base; at z 400 it searches 800. A hit returns the default
    // StackEnd: not the end, no blocks.
    if (util->Strahlsuche(&pullOut, mark::PULLOUT, w / 2, d / 2, h, 0, 0, 1, STACK_REACH - z)) return end;

    end.end = true;
    // The bottom's base sits bottomAbove above the pull-out's top.
    IntermediateBottom(pullOut, values.intermediateBottom, h + values.bottomAbove);
    // Down to a trouser pull-out below, else to the fitting's base.
    double down = util->StrahlsucheAufAbstand(&pullOut, cls::C_FI_HOSENAUSZUG_TELSAN, w / 2, d / 2, 0, 0, 0, -1, z);
    // A distance within tolerance of z is snapped to z, so the blocks end exactly on the fitting's
    // base.
    if (CQzMath3D::Equal(down, z, da_util::LENGTH_TOLERANCE)) down = z;
    // The blocks run from the stop below up to the underside of the intermediate bottom. With h
    // 200, down 400 and bottomAbove 10, the base is -400 and the height 610, ending at 210.
    end.blockHeight = h + down + values.bottomAbove;
    end.blockBase = -down;
    return end;
}

Insets HingeSide(CPO_QZ& pullOut, CPO_QZ& cabinet, const FrameValues& values) {
    // The default is the plain inset on both sides with no blocks.
    Insets insets{values.inset, values.inset, false, false};
    const std::string hinge = pullOut.F_GS(feat::ANSCHLAG_S, "", 0, false, false);
    const std::string side = GetQzInfoCenter()->BgApDataTableGetInfoValue(&pullOut, val::PULLOUT_SIDE_CODE, hinge, 0);
    // An empty front surcharge GUID means no front stands in front, so the plain insets stand even
    // though the side was already looked up.
    if (pullOut.F_GS(feat::FRONTAUFPREISGUID, "", 0, false, false).empty()) return insets;

    // An unknown or middle hinge needs clearance on both sides, and both sides get blocks without
    // the cabinet check.
    if (side.empty() || side == SIDE_CODE_MIDDLE) {
        return {values.hingeInset, values.hingeInset, true, true};
    }
    CDaUtil* util = GetDaUtil();
    // Both checks run, but only the one for the hinge side is used. A side code other than the
    // three known ones keeps the plain insets.
    const bool okLeft =
        util->PruefungInneneinteilungAuszugKlotzGenerierung(&pullOut, &cabinet, side, SIDE_CODE_LEFT, true);
    const bool okRight =
        util->PruefungInneneinteilungAuszugKlotzGenerierung(&pullOut, &cabinet, side, SIDE_CODE_RIGHT, true);
    if (side == SIDE_CODE_LEFT && okLeft) {
        insets.left = values.hingeInset;
        insets.blockLeft = true;
    } else if (side == SIDE_CODE_RIGHT && okRight) {
        insets.right = values.hingeInset;
        insets.blockRight = true;
    }
    return insets;
}

namespace {

CPO_QZ* BlockAssembly(CPO_QZ& pullOut, const std::string& name, ChildPair pair, double x, double y, double z,
                      double dx, double dy, double dz) {
    CPO_QZ* block = GetDaUtil()->ErstelleBaugruppe(&pullOut, name, pair.main, pair.sub);
    block->SetDim(dx, dy, dz);
    block->SetPos(x, y, z);
    return block;
}

}  // namespace

double HingeBlock(CPO_QZ& pullOut, BlockSide side, double z) {
    const bool left = side == BlockSide::Left;
    // The block stands at X 0 or flush right. On a pull-out 800 wide and 500 deep, the right block
    // sits at X 775, Y 5 and is 495 deep, reaching the back edge.
    BlockAssembly(pullOut, HINGE_BLOCK, left ? HINGE_BLOCK_LEFT : HINGE_BLOCK_RIGHT,
                  left ? 0 : pullOut.GetDimX() - HINGE_BLOCK_WIDTH, HINGE_BLOCK_SETBACK, z, HINGE_BLOCK_WIDTH,
                  pullOut.GetDimY() - HINGE_BLOCK_SETBACK, HINGE_BLOCK_HEIGHT);
    return HINGE_BLOCK_WIDTH;
}

// A 200 high pull-out gives a block base of 148.
double HingeBlockBelowTop(const CPO_QZ& pullOut) { return pullOut.GetDimZ() - HINGE_BLOCK_HEIGHT; }

namespace {

void HingeBlocks(CPO_QZ& pullOut, const FrameValues& values, Insets& insets) {
    if (insets.blockLeft) {
        // The block fills part of the inset, so the body widens: a hinge inset of 50 drops to 16.
        insets.left -= HINGE_BLOCK_TAKES;
        HingeBlock(pullOut, BlockSide::Left, values.blockZ);
    }
    if (insets.blockRight) {
        insets.right -= HINGE_BLOCK_TAKES;
        HingeBlock(pullOut, BlockSide::Right, values.blockZ);
    }
}

void SpacerBlocks(CPO_QZ& pullOut, const StackEnd& stack, bool blockBoxes, const Insets& insets) {
    const double w = pullOut.GetDimX(), d = pullOut.GetDimY();
    auto spacer = [&](const std::string& name, ChildPair pair, double x) {
        BlockAssembly(pullOut, name, pair, x, 0, stack.blockBase, SPACER_BLOCK_WIDTH, d, stack.blockHeight);
        // The shelves above find the blocks by this box.
        if (blockBoxes)
            GetRvPolygonHelper()->MakeContactpolyQuader11(&pullOut, x, 0, stack.blockBase, SPACER_BLOCK_WIDTH, d,
                                                          stack.blockHeight, mark::SPACER_BLOCK, pick::FACE_MASK,
                                                          false, false);
    };
    // Spacers run the full depth from blockBase and stand flush with the pull-out's left or right
    // edge.
    if (insets.blockLeft) spacer(SPACER_LEFT, SPACER_PAIR_LEFT, 0);
    if (insets.blockRight) spacer(SPACER_RIGHT, SPACER_PAIR_RIGHT, w - SPACER_BLOCK_WIDTH);
}

}  // namespace

void SideBlocks(CPO_QZ& pullOut, const CPO_QZ& cabinet, const std::string& frontVariant, const FrameValues& values,
                const StackEnd& stack, bool blockBoxes, Insets& insets) {
    // The hinged-door trait is tested first, so a cabinet with both traits gets hinge blocks.
    if (HasTrait(cabinet.GetClassId(), Trait::HINGED_DOOR_WARDROBE)) {
        HingeBlocks(pullOut, values, insets);
        return;
    }
    if (HasTrait(cabinet.GetClassId(), Trait::SLIDING_DOOR_WARDROBE) && frontVariant == FRONT_VARIANT_SPACERS) {
        // The other members of the stack keep their insets and build nothing.
        if (stack.end) SpacerBlocks(pullOut, stack, blockBoxes, insets);
        return;
    }
    // Any other cabinet overwrites the hinge insets from HingeSide with the plain inset. The block
    // flags stay set but nothing reads them here.
    insets.left = values.inset;
    insets.right = values.inset;
}

Insets InsetsAndBlocks(CPO_QZ& pullOut, CPO_QZ& cabinet, const std::string& frontVariant, const FrameValues& values,
                       const StackEnd& stack, bool blockBoxes) {
    Insets insets = HingeSide(pullOut, cabinet, values);
    SideBlocks(pullOut, cabinet, frontVariant, values, stack, blockBoxes, insets);
    return insets;
}

CPO_QZ* Body(CPO_QZ& pullOut, const std::string& name, ChildPair pair, const Insets& insets, double depth,
             double height, double z) {
    CPO_QZ* body = GetDaUtil()->ErstelleBaugruppe(&pullOut, name, pair.main, pair.sub);
    // An 800 wide pull-out with 16 on each side gives a body 768 wide at X 16.
    body->SetDim(pullOut.GetDimX() - insets.left - insets.right, depth, height);
    body->SetPos(insets.left, 0, z);
    body->AnimationReset();
    // The body moves -200 along Y when opened, with no X or Z movement.
    body->AnimationAddTranslation(0, OPEN_BY, 0, OPEN_A, OPEN_B, OPEN_C);
    return body;
}

// --- plain interior parts ------------------------------------------------------

Allowances SideAllowances(CPO_QZ& part, const fitting::MiddleSides& sides) {
    // Each allowance is the material thickness less the gap, halved beside a middle side.
    // Thickness 19 and gap 2 give 17, or 8.5 on the side with a middle side.
    Allowances a;
    a.gap = fitting::Gap(part);
    const double reach = fitting::MaterialThickness(part) - a.gap;
    a.left = sides.left ? reach / 2 : reach;
    a.right = sides.right ? reach / 2 : reach;
    return a;
}

double DepthAddition(CPO_QZ& part, CPO_QZ& cabinet, const std::string& typeCode) {
    // The cabinet's rear-wall variant selects the table row together with the type code. Without a
    // row the result is 0.
    const std::string variant = fitting::Finish(cabinet, finish::RUECKWANDVARIANTE);
    return GetQzInfoCenter()->CtpTableGetInfoValue(&part, keys::DIMY_D, 0.0, typeCode, variant, true);
}

std::string PlainPartArticle(CPO_QZ& part, const fitting::Context& context, const Allowances& allowances) {
    fitting::ArticleQuery q;
    q.model = context.model;
    // Only width and depth are rounded; the height goes in as it is. The depth is the cabinet's,
    // not the part's, and needs context.cabinet to be set.
    q.width = CQzMath3D::Round1mm(part.GetDimX() + allowances.left + allowances.right);
    q.depth = CQzMath3D::Round1mm(context.cabinet->GetDimY());
    q.height = part.GetDimZ();
    q.search = context.typeCode;
    return fitting::FindArticle(q);
}

}  // namespace pelvok::pullout
