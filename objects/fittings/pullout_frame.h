#pragma once
// What the pull-outs of the TELSAN wardrobes share (tray, trouser and shoe
// pull-out, inner drawer): they snap to their neighbours, close the top of a
// stack with an intermediate bottom, keep clear of the hinges of the door in
// front with spacer blocks, size their body between their side insets and
// let the body slide out when opened. The classes differ only in the values
// of FrameValues and in where a stack ends for them. The plain tray and inner
// drawer share the sizing of an interior part instead (end of this file).
#include <string>

#include "core/da_util_support.h"
#include "objects/fittings/fitting_frame.h"

namespace pelvok::pullout {

using da_util::ChildPair;

// The thickness of the intermediate bottom that closes a stack.
inline constexpr double INTERMEDIATE_BOTTOM_THICKNESS = 25.0;

// Side codes of the hinge side, from the assembly data (val::PULLOUT_SIDE_CODE).
inline const std::string SIDE_CODE_LEFT = "_L";
inline const std::string SIDE_CODE_RIGHT = "_R";
inline const std::string SIDE_CODE_MIDDLE = "_M";

// The width of a spacer block of a sliding-door wardrobe; the shelves beside
// one leave it free.
inline constexpr double SPACER_BLOCK_WIDTH = 59.0;

// The values by which the pull-outs of the frame differ.
struct FrameValues {
    double inset = 0;           // side inset of the body with no front in front
    double hingeInset = 0;      // side inset on a hinge side behind a front
    double blockZ = 0;          // height of the hinge blocks in a hinged-door wardrobe
    double bottomAbove = 0;     // gap between the pull-out's top and the intermediate bottom
    ChildPair intermediateBottom{0, 0};
};

// The start of every run of the frame: the pull-out's insert snaps onto a
// neighbouring insert first, then the base run. Returns the front variant.
std::string StartRun(C_MASTER_RV& pullOut);

// The contact boxes under the pull-out's class id and as interior part;
// `asPullOut` adds the box by which the pull-outs find each other in a stack.
void ContactBoxes(CPO_QZ& pullOut, bool asPullOut);

// The host's long val::PULLOUT_MARK = 3 that the pull-outs (but the inner
// drawer) carry.
void MarkPullOut(CPO_QZ& pullOut);

// An add-on article ordered by its width alone (a cover, an insert): a
// surcharge at the pair carrying only the width, or `conflict` without an
// article.
CPO_QZ* WidthSurcharge(CPO_QZ& pullOut, const std::string& article, ChildPair pair, double width,
                       const std::string& conflict);

// The intermediate bottom at the pair: as wide and deep as the pull-out,
// INTERMEDIATE_BOTTOM_THICKNESS high, its base at `z` in the pull-out's frame.
void IntermediateBottom(CPO_QZ& pullOut, ChildPair pair, double z);

// The end of a stack and the extent of the side blocks that stand beside it.
struct StackEnd {
    bool end = false;       // the member of its stack that builds the blocks
    double blockBase = 0;   // Z of the blocks in the pull-out's frame
    double blockHeight = 0;
};

// The top of a stack: no pull-out lies above within 1200 of the fitting's
// base. The top one carries the intermediate bottom above itself, and its
// side blocks reach down to a trouser pull-out below or to the fitting's
// base.
StackEnd TopOfStack(CPO_QZ& pullOut, CPO_QZ& fitting, const FrameValues& values);

// The body's side insets and the sides that get a block.
struct Insets {
    double left = 0;
    double right = 0;
    bool blockLeft = false;
    bool blockRight = false;
};

// Behind a front the body keeps clear of the hinges: both sides for a front
// hinged in the middle or of unknown side, else the hinge side, where the
// cabinet allows a block there. With no front in front both sides keep the
// plain inset.
Insets HingeSide(CPO_QZ& pullOut, CPO_QZ& cabinet, const FrameValues& values);

// The hinge side's insets, then the blocks (both below).
Insets InsetsAndBlocks(CPO_QZ& pullOut, CPO_QZ& cabinet, const std::string& frontVariant, const FrameValues& values,
                       const StackEnd& stack, bool blockBoxes);

// The blocks of the hinge sides, by cabinet kind: a hinged-door wardrobe
// takes a 25 wide block into the inset on each block side; a sliding-door
// wardrobe with the front variant "ST1" gets 59 wide spacer blocks beside the
// stack's end member only (with contact boxes for the shelves where
// `blockBoxes`); in every other cabinet the body keeps the plain insets.
void SideBlocks(CPO_QZ& pullOut, const CPO_QZ& cabinet, const std::string& frontVariant, const FrameValues& values,
                const StackEnd& stack, bool blockBoxes, Insets& insets);

// The hinge block that keeps a pull-out clear of the hinge of the door in
// front: 25 wide, as high as the hinge it clears, set back 5 from the front
// edge, on the pull-out's left or right side with its base at `z`. Returns
// the width it takes.
enum class BlockSide { Left, Right };
double HingeBlock(CPO_QZ& pullOut, BlockSide side, double z);
// The base of a hinge block that ends at the pull-out's top.
double HingeBlockBelowTop(const CPO_QZ& pullOut);

// The body between the insets (as wide as the pull-out less both insets, at
// X = left inset), sliding 200 towards the front when opened.
CPO_QZ* Body(CPO_QZ& pullOut, const std::string& name, ChildPair pair, const Insets& insets, double depth,
             double height, double z);

// --- plain interior parts (tray, inner drawer) ---------------------------------

// What a part reaches beyond its fitting on each side: the material thickness
// less the gap, halved beside a middle side, which it shares.
struct Allowances {
    double gap = 0;
    double left = 0;
    double right = 0;
};
Allowances SideAllowances(CPO_QZ& part, const fitting::MiddleSides& sides);

// The depth the construction-type table adds for the type code in the
// cabinet's carcase variant, 0 without a row.
double DepthAddition(CPO_QZ& part, CPO_QZ& cabinet, const std::string& typeCode);

// The article of a plain interior part: its width with both allowances and
// the cabinet's depth, both rounded to the millimetre.
std::string PlainPartArticle(CPO_QZ& part, const fitting::Context& context, const Allowances& allowances);

}  // namespace pelvok::pullout
