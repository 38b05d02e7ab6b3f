#pragma once
// What the DREN and FILK hinged doors and the sideboard's sliding door share:
// the front colour with its finish family, the colour variant derived from a colour-picker colour, and the
// veneer direction offered where the family asks for it. The name of the
// assembly a door leaf builds is found alike by every leaf, the TELSAN door's too.
#include <string>
#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok::doors {

// The veneer direction in the front's graphic; the TELSAN drawer front writes it too.
using feat::FRONT_FURNIER_RICHTUNG_S;
using feat::BG_TEXTURES_FRONT_ZUSATZ_S;

// The leaf assembly of the DREN and the TELSAN door sits at one pair.
inline constexpr ChildPair LEAF_ASSEMBLY{87489485, 651};

// The front colour of a door and what the catalogue groups it under.
struct FrontColour {
    long key = 0;  // value index of the front colour finish
    std::string colour;
    std::string family;
};

// Reads the door's front colour and its family.
FrontColour ReadFrontColour(CPO_QZ& door);

// The same, and offers the colour on the door.
FrontColour OfferFrontColour(CPO_QZ& door);

// The colour variant (finish 520): a colour-picker colour gives it, with a
// high-gloss name turned matt; any other colour leaves it to the parents, so
// a variant of an earlier picker colour never outlives it.
void SettleColourVariant(CPO_QZ& door, const FrontColour& front);

// Offers the veneer direction where the colour family asks for it, checks the
// height a cross veneer allows and writes the direction feature; elsewhere
// the offer and the feature go.
void SettleVeneerDirection(CPO_QZ& door, const FrontColour& front);

// The texture suffix of the family, written also when empty.
void WriteFrontTexture(CPO_QZ& door, const FrontColour& front);

// The name of the assembly the leaf builds (value 14099): its own, else the
// nearest parent's, but never one from above the assembly object that made
// the leaf.
std::string LeafAssemblyName(const CPO_QZ& leaf);

}  // namespace pelvok::doors
