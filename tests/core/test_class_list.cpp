// The class list: lookups by id and the traits by which shared code takes
// its kind-dependent paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/class_list.h"

namespace {

using pelvok::HasTrait;
using pelvok::RowOf;
using pelvok::Trait;
namespace cls = pelvok::cls;

TEST(ClassList, RowsAreFoundByTheirIdAndNothingElseIs) {
    for (size_t i = 0; i < pelvok::kClassRows.size(); ++i)
        EXPECT_EQ(RowOf(pelvok::kClassRows[i].id), static_cast<int>(i)) << pelvok::kClassRows[i].name;
    for (long id : {0L, -22000000L, 21999999L, 22000084L, 22001000L}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RowOf(id), -1);
        EXPECT_FALSE(HasTrait(id, Trait::SLIDING_DOOR_WARDROBE));
        EXPECT_FALSE(HasTrait(id, Trait::NONE));
    }
}

// Each trait picks exactly the classes whose kind-dependent path it stands
// for; a class tagged wrongly would take another path in CDaUtil.
TEST(ClassList, EachTraitHasExactlyItsClasses) {
    struct Case {
        Trait trait;
        std::vector<long> classes;
    };
    const std::vector<Case> cases = {
        {Trait::SLIDING_DOOR_WARDROBE, {cls::C_PO_SCHIEBETUERENSCHRANK}},
        {Trait::CORNER_WARDROBE, {cls::C_PO_DREHTUERENSCHRANK_ECK}},
        // The bed C_PO_BETT_BERLO gets the shortening surcharge like any piece.
        {Trait::OWN_SIZE_PRICES, {cls::C_PO_BETT, cls::C_PO_TISCHSYSTEM_NUA}},
        {Trait::DRAWER_FRONT, {cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}},
        {Trait::STACKING_DRAWER_FRONT, {cls::C_FI_SCHUBKASTEN_DREN}},
        {Trait::MIDDLE_BOTTOM, {cls::C_RV_MITTELBODEN}},
        {Trait::SNAPPING_PULLOUT, {cls::C_FI_AUSZUGSTABLAR_TELSAN, cls::C_FI_INNENSCHUBLADE_TELSAN}},
        {Trait::SHELF_SUPPORT, {cls::C_PO_VAZ_REGALSEITE, cls::C_PO_VAZ_REGAL_TEILER_SLIM_SEITE}},
        {Trait::SHELF_BACK,
         {cls::C_PO_VAZ_REGALFRONT_KLAPPE, cls::C_PO_VAZ_REGALFRONT_SCHUBKASTEN, cls::C_PO_VAZ_REGAL_RUECKWAND,
          cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET}},
        {Trait::SHELF_BACK_BY_FINISH, {cls::C_PO_VAZ_REGALFRONT_DREHTUER}},
        {Trait::SHELF_BOARD, {cls::C_PO_VAZ_REGALBODEN}},
        {Trait::SLIM_SHELF_BOARD, {cls::C_PO_VAZ_REGAL_TEILER_SLIM_BODEN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.trait));
        for (const pelvok::ClassRow& row : pelvok::kClassRows) {
            const bool expected = std::find(c.classes.begin(), c.classes.end(), row.id) != c.classes.end();
            EXPECT_EQ(HasTrait(row.id, c.trait), expected) << row.name;
        }
    }
}

// The traits that took the place of comparisons with one or two class ids
// pick exactly those classes, and a search class by class meets them in
// list order.
TEST(ClassList, TraitsForWardrobesSideboardsAndDoorsPickTheirClasses) {
    struct Case {
        Trait trait;
        std::vector<long> classes;
    };
    const std::vector<Case> cases = {
        {Trait::HINGED_DOOR_WARDROBE, {cls::C_PO_DREHTUERENSCHRANK}},
        {Trait::SIDEBOARD, {cls::C_PO_SIDEBOARD, cls::C_PO_SIDEBOARD_DREN}},
        {Trait::HINGED_DOOR, {cls::C_FI_DREHTUER, cls::C_FI_DREHTUER_DREN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.trait));
        for (const pelvok::ClassRow& row : pelvok::kClassRows) {
            const bool expected = std::find(c.classes.begin(), c.classes.end(), row.id) != c.classes.end();
            EXPECT_EQ(HasTrait(row.id, c.trait), expected) << row.name;
        }
    }
    const auto& drawers = pelvok::kClassesWith<Trait::DRAWER_FRONT>;
    EXPECT_EQ(std::vector<long>(drawers.begin(), drawers.end()),
              (std::vector<long>{cls::C_FI_SCHUBKASTEN, cls::C_FI_SCHUBKASTEN_DREN}));
    EXPECT_TRUE(pelvok::kClassesWith<Trait::NONE>.empty());
}

// The traits are usable where only constants are.
static_assert(HasTrait(cls::C_PO_SCHIEBETUERENSCHRANK, Trait::SLIDING_DOOR_WARDROBE));
static_assert(!HasTrait(cls::C_PO_DREHTUERENSCHRANK, Trait::CORNER_WARDROBE));
static_assert(RowOf(cls::FIRST) == 0);

}  // namespace
