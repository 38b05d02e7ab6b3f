#pragma once
// Small steps the simple placeable pieces share: the boxes over the piece,
// its construction type, the colour-combination texture suffix and the
// two-corner outline; and the numbers and texts they build with alike.
#include <string>

#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok::piece {

// The piece's main assembly, named after its construction type.
inline constexpr ChildPair MAIN_ASSEMBLY{1, 0};


// The finish text that names the furniture colour.

// Construction type: the inherited value, else the type itself.
std::string ConstructionType(const CPO_QZ& piece, const std::string& type);

// Names the construction type for the host (the feature it shows and plans by).
void WriteConstructionType(CPO_QZ& piece, const std::string& constructionType);

// A contact box under the piece's class id and a plain pick box, both over
// the whole piece.
void ContactAndPickBox(CPO_QZ& piece);

// The texture suffix of the colour combination of the finish's family; empty
// when the family has no row.
std::string ColourCombination(CPO_QZ& piece, long finishNumber);

// "_" + colour when the colour is the furniture colour, else empty: only that
// colour has textures of its own.
std::string FurnitureColourSuffix(const std::string& colour);

// The outline from (0, 0, z0) to the piece's far corner; z0 < 0 takes in a
// plinth below.
void BoxOutline(CPO_QZ& piece, double z0);

// One more line of the piece's order text.
void OrderText(CPO_QZ& piece, const std::string& text);

// Whether a size text of an option gives a size: a positive number.
bool IsSize(const std::string& text);

}  // namespace pelvok::piece
