#pragma once
// Steps both wardrobe lines take alike: the texture suffixes of the outer-side
// and front colour families, and keeping clear of the ceiling; and what both
// lines build with alike.
#include <string>

#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok::wardrobe {

// The wardrobe's main assembly, named after its construction type.
inline constexpr ChildPair MAIN_ASSEMBLY{846458, 54};

// The part of the wardrobe's carcase-type row that holds its distance to a
// side wall, and that distance without a row.
inline const std::string CTP_SIDE_WALL_DISTANCE = "WandabstandSeitlich";
inline constexpr double DEFAULT_SIDE_WALL_DISTANCE = 40.0;

// What val::CORNER_SIDE_ARTICLE holds for sides that are no corner side.
inline constexpr long CORNER_SIDE_ARTICLE_OFF = 0;

// Writes the texture suffixes of the families of finishes 500 and 508.
void WriteTextureSuffixes(CPO_QZ& wardrobe);

// Reports `conflict` when the wardrobe's top plus the ceiling distance of its
// carcase-type row reaches above the room. A scene without a real room (1000
// high or less) has no ceiling to keep clear of.
void CheckCeiling(CPO_QZ& wardrobe, const std::string& entry, double defaultDistance, const std::string& conflict);

}  // namespace pelvok::wardrobe
