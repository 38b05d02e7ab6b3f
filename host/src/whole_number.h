#pragma once
// The one way the host turns a double into an integer. Doubles reach the host
// from scene files, catalogue cells and sums of sizes and positions that may
// overflow; converting one whose whole part an integer type cannot hold is
// undefined behaviour, so every such conversion asks here first.
// (The module keeps its own, core/whole_number.h: the layers share no sources.)
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace qzi {

// The double truncated towards zero, when it is finite and that whole number
// lies in Int's range; nothing otherwise (NaN, an infinity, too large a
// magnitude). The upper bound is exclusive: the largest long is no double,
// and double(LONG_MAX) is 2^63, itself out of range.
template <class Int>
std::optional<Int> WholeNumber(double value) {
    static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>, "a signed integer type");
    // -2^digits and 2^digits: powers of two, exact as doubles.
    constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double kBeyond = 2.0 * static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1);
    const double whole = std::trunc(value);
    if (!(whole >= kLowest && whole < kBeyond)) return std::nullopt;  // NaN fails both
    return static_cast<Int>(whole);
}

}  // namespace qzi
