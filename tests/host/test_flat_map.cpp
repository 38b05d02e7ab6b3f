// The objects' value maps and key sets answer as std::map and std::set do,
// for any order of writes and erases.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "atom.h"
#include "flat_map.h"

namespace {

TEST(FlatMap, RandomWritesAndErasesAnswerAsStdMap) {
    std::mt19937 rng(7);
    QzFlatMap<long, std::string> flat;
    std::map<long, std::string> oracle;
    for (int step = 0; step < 5000; ++step) {
        const long k = static_cast<long>(rng() % 64) - 32;
        switch (rng() % 4) {
            case 0:
            case 1: {
                const std::string v = std::to_string(rng() % 1000);
                flat[k] = v;
                oracle[k] = v;
                break;
            }
            case 2: EXPECT_EQ(flat.erase(k), oracle.erase(k)) << step; break;
            case 3:
                ASSERT_EQ(flat.count(k), oracle.count(k)) << step;
                if (oracle.count(k)) {
                    EXPECT_EQ(flat.at(k), oracle.at(k));
                }
                EXPECT_EQ(flat.find(k) == flat.end(), oracle.find(k) == oracle.end());
                break;
        }
        ASSERT_EQ(flat.size(), oracle.size());
    }
    // Iteration in key order, as reports and saved scenes print them.
    std::vector<std::pair<long, std::string>> a(flat.begin(), flat.end()), b(oracle.begin(), oracle.end());
    EXPECT_EQ(a, b);
    EXPECT_THROW(static_cast<void>(flat.at(1000)), std::out_of_range);
}

TEST(FlatSet, RandomInsertsAndErasesAnswerAsStdSet) {
    std::mt19937 rng(11);
    QzFlatSet<long> flat;
    std::set<long> oracle;
    for (int step = 0; step < 5000; ++step) {
        const long k = static_cast<long>(rng() % 50);
        switch (rng() % 3) {
            case 0: flat.insert(k), oracle.insert(k); break;
            case 1: EXPECT_EQ(flat.erase(k), oracle.erase(k)) << step; break;
            case 2: EXPECT_EQ(flat.count(k), oracle.count(k)) << step; break;
        }
    }
    EXPECT_EQ(std::vector<long>(flat.begin(), flat.end()), std::vector<long>(oracle.begin(), oracle.end()));
}

// A few keys live in the set itself, more move to the heap: a set that
// grows past that and shrinks again, is copied on either side of it or
// cleared, still answers as std::set does.
TEST(FlatSet, SmallSetsAcrossTheInlineSizeAnswerAsStdSet) {
    std::mt19937 rng(5);
    QzFlatSet<long, 4> flat;
    std::set<long> oracle;
    for (int step = 0; step < 3000; ++step) {
        const long k = static_cast<long>(rng() % 8);
        switch (rng() % 5) {
            case 0:
            case 1: flat.insert(k), oracle.insert(k); break;
            case 2: EXPECT_EQ(flat.erase(k), oracle.erase(k)) << step; break;
            case 3: {
                QzFlatSet<long, 4> copy(flat);
                flat.clear();
                EXPECT_TRUE(flat.empty());
                flat = copy;
                EXPECT_TRUE(flat == copy);
                break;
            }
            case 4:
                if (step % 97 == 0) flat.clear(), oracle.clear();
                break;
        }
        ASSERT_EQ(flat.size(), oracle.size()) << step;
        ASSERT_EQ(std::vector<long>(flat.begin(), flat.end()), std::vector<long>(oracle.begin(), oracle.end()))
            << step;
    }
}

// Maps keyed by shared texts list their keys in text order and are searched
// with plain texts.
TEST(FlatMap, AtomKeysKeepTextOrderAndAnswerPlainTexts) {
    QzFlatMap<QzAtom, long> flat;
    std::map<std::string, long> oracle;
    const std::vector<std::string> keys = {"PELVOK_ANSCHLAG_S", "CTP_QZ_MITTELSEITE_DICKE_D", "A", "", "QZ_CFT_RV",
                                           "CTP_QZ_AUSSENSEITE_DICKE_D", "a"};
    long n = 0;
    for (const std::string& k : keys) {
        flat[QzAtom(k)] = ++n;
        oracle[k] = n;
    }
    std::vector<std::string> order;
    for (const auto& [k, v] : flat) order.push_back(k.str());
    std::vector<std::string> want;
    for (const auto& [k, v] : oracle) want.push_back(k);
    EXPECT_EQ(order, want);
    for (const std::string& k : keys) {
        ASSERT_NE(flat.find(k), flat.end()) << k;
        EXPECT_EQ(flat.find(k)->second, oracle[k]);
    }
    EXPECT_EQ(flat.find(std::string("QZ_CFT_CR")), flat.end());
    EXPECT_EQ(flat.erase(std::string("A")), 1u);
    EXPECT_EQ(flat.count(std::string("A")), 0u);
    // One text, one atom: equal texts compare equal by identity.
    EXPECT_EQ(QzAtom(std::string("QZ_CFT_RV")).Id(), QzAtom("QZ_CFT_RV").Id());
    EXPECT_NE(QzAtom("QZ_CFT_RV").Id(), QzAtom("QZ_CFT_CR").Id());
    EXPECT_TRUE(QzAtom().empty());
}

}  // namespace
