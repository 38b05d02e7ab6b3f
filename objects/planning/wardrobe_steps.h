#pragma once
// Steps both wardrobe lines take alike: the texture suffixes of the outer-side
// and front colour families, and keeping clear of the ceiling.
#include <string>

#include "qzhost/qzhost.h"

namespace pelvok::wardrobe {

// Writes the texture suffixes of the families of finishes 500 and 508.
void WriteTextureSuffixes(CPO_QZ& wardrobe);

// Reports `conflict` when the wardrobe's top plus the ceiling distance of its
// carcase-type row reaches above the room. A scene without a real room (1000
// high or less) has no ceiling to keep clear of.
void CheckCeiling(CPO_QZ& wardrobe, const std::string& entry, double defaultDistance, const std::string& conflict);

}  // namespace pelvok::wardrobe
