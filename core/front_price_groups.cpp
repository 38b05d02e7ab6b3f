/*
 * Walks the part list twice: first for the lowest price group, which goes on the front surcharge,
 * then in list order for the contrast surcharges, each sized to its part and tied back to the
 * front surcharge by GUID.
 */
#include "core/front_price_groups.h"

#include <algorithm>

#include "core/CDaUtil.h"
#include "core/module_numbers.h"

namespace pelvok::fronts {

namespace {

const std::string ARTICLE_COLOUR_CONTRAST = "APFARBABSETZUNG";
constexpr long CONTRAST_MAIN = 6756, CONTRAST_SUB = 344;  // plus the part's number
constexpr double SQUARE_METRES_PER_MM2 = 0.000001;

}  // namespace

void PriceInLowestGroup(CPO_QZ& owner, CPO_QZ& surcharge, const std::string& model,
                        const std::vector<PricedPart>& parts, long surchargeGuidIndex) {
    // Starting at 99 leaves the lowest at 99 for an empty list or one of unknown colours only, and
    // then the group is removed.
    long lowest = NO_PRICE_GROUP;
    for (const PricedPart& p : parts) lowest = std::min(lowest, p.priceGroup);
    if (lowest == NO_PRICE_GROUP) {
        surcharge.DelLong(val::PRICE_GROUP);
        return;
    }
    surcharge.AddLong(val::PRICE_GROUP, lowest, true);

    CQzInfoCenter* info = GetQzInfoCenter();
    long number = 0;
    for (const PricedPart& p : parts) {
        // Counted before the skip, so n is the part's place in the whole list, not among the
        // dearer parts only.
        ++number;
        if (p.priceGroup == lowest) continue;
        // The pair is asked as "lowest-dearer": groups 2 and 5 give "2-5"; a result of 0 or less
        // orders nothing for that part.
        const long pairGroup =
            info->ProgInfoGetPriceGroup(names::MANUFACTURER, model, Qz2String(lowest) + "-" + Qz2String(p.priceGroup));
        if (pairGroup <= 0) continue;
        const double w = p.part->GetDimX(), h = p.part->GetDimZ();
        // Quantity in square metres: a part 600 mm wide and 2000 mm high gives 1.2.
        CPO_QZ* contrast = GetDaUtil()->ErstelleAufpreis(&owner, ARTICLE_COLOUR_CONTRAST, CONTRAST_MAIN + number,
                                                         CONTRAST_SUB + number, h * w * SQUARE_METRES_PER_MM2);
        contrast->AddDoubleTemp(val::TMP_DIM_X, w);
        contrast->AddDoubleTemp(val::TMP_DIM_Z, h);
        contrast->AddLong(val::PRICE_GROUP, pairGroup, true);
        contrast->AddString(surchargeGuidIndex, surcharge.GetGUID(), true);
    }
}

}  // namespace pelvok::fronts
