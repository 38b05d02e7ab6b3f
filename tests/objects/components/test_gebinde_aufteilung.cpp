// The pack splitter: as many of the largest packs as possible, smaller packs
// only where the remainder needs them, and no count touched by a failed split.
#include <initializer_list>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "objects/components/CGebindeAufteilung.h"

namespace {

using Packs = std::map<long, long>;

CGebindeAufteilung WithSizes(std::initializer_list<long> sizes) {
    CGebindeAufteilung g;
    for (long s : sizes) g.GebindeHinzufuegen(s);
    return g;
}

// Only the sizes with packs.
Packs Used(const CGebindeAufteilung& g) {
    Packs used;
    for (const auto& [size, count] : g.Gebinde())
        if (count != 0) used[size] = count;
    return used;
}

std::string Text(const Packs& p) {
    std::string s;
    for (const auto& [size, count] : p) s += std::to_string(count) + "x" + std::to_string(size) + " ";
    return s;
}

TEST(GebindeAufteilung, CastorPacksPreferTheLargestSize) {
    struct Case {
        long quantity;
        bool ok;
        Packs packs;
    } cases[] = {
        {4, true, {{4, 1}}},
        {6, true, {{6, 1}}},
        {8, true, {{8, 1}}},
        {10, true, {{10, 1}}},
        {12, true, {{8, 1}, {4, 1}}},
        {14, true, {{10, 1}, {4, 1}}},
        {16, true, {{10, 1}, {6, 1}}},
        {18, true, {{10, 1}, {8, 1}}},
        {20, true, {{10, 2}}},
        {22, true, {{10, 1}, {8, 1}, {4, 1}}},
        {24, true, {{10, 2}, {4, 1}}},
        {2, false, {}},
        {7, false, {}},
        {9, false, {}},
        {11, false, {}},
        {0, false, {}},
        {-4, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        CGebindeAufteilung g = WithSizes({4, 6, 8, 10});
        EXPECT_EQ(g.Aufteilen(c.quantity, -1), c.ok);
        EXPECT_EQ(Used(g), c.packs) << Text(Used(g));
    }
}

TEST(GebindeAufteilung, StartSizeAndOtherSizeSets) {
    struct Case {
        std::initializer_list<long> sizes;
        long quantity;
        long start;
        bool ok;
        Packs packs;
    } cases[] = {
        // a registered start size is where the split begins
        {{4, 6, 8, 10}, 12, 6, true, {{6, 2}}},
        {{4, 6, 8, 10}, 12, 4, true, {{4, 3}}},
        // an unregistered one starts at the largest
        {{4, 6, 8, 10}, 12, 5, true, {{8, 1}, {4, 1}}},
        {{4, 6, 8, 10}, 12, 99, true, {{8, 1}, {4, 1}}},
        // backtracking to a smaller start size
        {{3, 5}, 8, -1, true, {{5, 1}, {3, 1}}},
        {{3, 5}, 9, -1, true, {{3, 3}}},
        {{3, 5}, 7, -1, false, {}},
        {{3, 5}, 4, -1, false, {}},
        {{1}, 7, -1, true, {{1, 7}}},
        // sizes below 1 can never be a split
        {{0, 4}, 8, -1, false, {}},
        {{-2, 4}, 8, 4, false, {}},
        {{}, 8, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " from " + std::to_string(c.start));
        CGebindeAufteilung g = WithSizes(c.sizes);
        EXPECT_EQ(g.Aufteilen(c.quantity, c.start), c.ok);
        EXPECT_EQ(Used(g), c.packs) << Text(Used(g));
    }
}

TEST(GebindeAufteilung, OnlyASuccessfulSplitAddsToTheCounts) {
    CGebindeAufteilung g = WithSizes({4, 6, 8, 10});
    ASSERT_TRUE(g.Aufteilen(14, -1));
    // a failed split, whose search tried packs on the way, changes nothing
    EXPECT_FALSE(g.Aufteilen(13, -1));
    EXPECT_EQ(Used(g), (Packs{{10, 1}, {4, 1}}));
    // a second success adds to the first
    ASSERT_TRUE(g.Aufteilen(20, -1));
    EXPECT_EQ(Used(g), (Packs{{10, 3}, {4, 1}}));
    EXPECT_EQ(g.Anzahl(10), 3);
    EXPECT_EQ(g.Anzahl(5), 0);
    // registering a size again empties it
    g.GebindeHinzufuegen(10);
    EXPECT_EQ(Used(g), (Packs{{4, 1}}));
}

TEST(GebindeAufteilung, SizesAreKnownInOrder) {
    CGebindeAufteilung g;
    EXPECT_EQ(g.GroessteGebindegroesse(), 0);
    EXPECT_EQ(g.KleinsteGebindegroesse(), 0);
    EXPECT_FALSE(g.HatGebindegroesse(4));
    for (long s : {8L, 4L, 10L, 6L}) g.GebindeHinzufuegen(s);
    EXPECT_EQ(g.GroessteGebindegroesse(), 10);
    EXPECT_EQ(g.KleinsteGebindegroesse(), 4);
    EXPECT_TRUE(g.HatGebindegroesse(6));
    EXPECT_FALSE(g.HatGebindegroesse(5));
    long previous = 0;
    for (const auto& [size, count] : g.Gebinde()) {
        EXPECT_LT(previous, size);
        EXPECT_EQ(count, 0);
        previous = size;
    }
}

}  // namespace
