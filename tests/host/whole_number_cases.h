#pragma once
// What a double gives as a whole number, for the host's helper
// (host/src/whole_number.h) and the module's (core/whole_number.h) alike: the
// two layers keep one each, and both answer this one table.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace whole_number_cases {

struct Case {
    const char* what;
    double value;
    std::optional<long> asLong;  // long long alike
    std::optional<int> asInt;
};

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kInf = std::numeric_limits<double>::infinity();

inline const Case kCases[] = {
    {"largest double", DBL_MAX, std::nullopt, std::nullopt},
    {"lowest double", -DBL_MAX, std::nullopt, std::nullopt},
    {"1e300", 1e300, std::nullopt, std::nullopt},
    {"-1e300", -1e300, std::nullopt, std::nullopt},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
    {"infinity", kInf, std::nullopt, std::nullopt},
    {"minus infinity", -kInf, std::nullopt, std::nullopt},
    // double(LONG_MAX) is 2^63, one beyond the largest long.
    {"the largest long as a double", static_cast<double>(LONG_MAX), std::nullopt, std::nullopt},
    {"the largest double below 2^63", 9223372036854774784.0, 9223372036854774784L, std::nullopt},
    {"-2^63", -kTwoTo63, LONG_MIN, std::nullopt},
    {"the double below -2^63", -9223372036854777856.0, std::nullopt, std::nullopt},
    {"the largest int", 2147483647.0, 2147483647L, INT_MAX},
    {"the largest int and most of one more", 2147483647.99, 2147483647L, INT_MAX},
    {"2^31", 2147483648.0, 2147483648L, std::nullopt},
    {"the lowest int", -2147483648.0, -2147483648L, INT_MIN},
    {"the lowest int and a half below", -2147483648.5, -2147483648L, INT_MIN},
    {"one below the lowest int", -2147483649.0, -2147483649L, std::nullopt},
    {"minus a half", -0.5, 0L, 0},
    {"minus one and a half", -1.5, -1L, -1},
    {"minus 7.99", -7.99, -7L, -7},
    {"minus zero", -0.0, 0L, 0},
    {"the smallest denormal", 5e-324, 0L, 0},
    {"0.9", 0.9, 0L, 0},
    {"2.5", 2.5, 2L, 2},
    {"600.001", 600.001, 600L, 600},
    {"2^53 + 2", 9007199254740994.0, 9007199254740994L, std::nullopt},
};

// Checks every case through convert(Int{}, value), which gives the helper's
// answer for the integer type of its first argument.
template <class Convert>
void ExpectEveryCase(Convert convert) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::optional<long> asLong = convert(long{}, c.value);
        const std::optional<long long> asLongLong = convert(0LL, c.value);
        const std::optional<int> asInt = convert(int{}, c.value);
        EXPECT_EQ(asLong, c.asLong);
        EXPECT_EQ(asLongLong, c.asLong);
        EXPECT_EQ(asInt, c.asInt);
    }
}

}  // namespace whole_number_cases
