// The objects' value maps and key sets answer as std::map and std::set do,
// for any order of writes and erases.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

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

}  // namespace
