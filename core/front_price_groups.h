#pragma once
// The price group of a front made of parts of several colours: the front is
// priced in the lowest group of its parts, and every part of a dearer group
// adds a colour-contrast surcharge for its own area where the programme
// prices that pair of groups. Shared by the fronts sold as one article: the
// hinged-door wardrobe's front, the hinged door fitting with its leaves and
// the sliding-door front area with its doors.
#include <string>
#include <vector>

#include "qzhost/qzhost.h"

namespace pelvok::fronts {

// A part of the front with the price group of its colour.
struct PricedPart {
    CPO_QZ* part;
    long priceGroup;
};

// The group the programme gives a colour it does not know; never the lowest.
inline constexpr long NO_PRICE_GROUP = 99;

// The front surcharge gets the lowest group of the parts (none when no part
// has a known group, so a group of an earlier run goes). The n-th part of the
// list (from 1) of a dearer group adds its contrast surcharge under `owner`
// at (6756 + n, 344 + n), naming the front surcharge by its GUID at
// `surchargeGuidIndex`.
void PriceInLowestGroup(CPO_QZ& owner, CPO_QZ& surcharge, const std::string& model,
                        const std::vector<PricedPart>& parts, long surchargeGuidIndex);

}  // namespace pelvok::fronts
