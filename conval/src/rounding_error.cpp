#include "rounding_error.h"

#include <algorithm>
#include <cstdint>

namespace conval::detail {

namespace {

constexpr int fraction_bits = 124;
constexpr uint128 one = uint128{1} << fraction_bits;

// The distance from a fraction to 0 or 1, whichever is nearer, cut to 64
// bits (so never more than it is) and as a double.
double distance_to_integer(uint128 fraction) {
    const uint128 distance = std::min(fraction, one - fraction);
    return static_cast<double>(static_cast<std::uint64_t>(distance >> 64)) * 0x1p-60;
}

// The rounding of the last two steps may raise a bound by a few units in
// its last place; this takes them off, and more.
constexpr double rounding_allowance = 1 - 1e-12;

}  // namespace

decimal_walk walk_of(double magnitude) {
    decimal_walk walk;
    if (!(magnitude >= 0x1p-72 && magnitude < 0x1p53)) return walk;
    const binary_form b = binary_of(magnitude);
    const uint128 fraction = b.m & ((uint128{1} << b.shift) - 1);
    walk.fraction = fraction << (fraction_bits - b.shift);
    walk.whole_distance = distance_to_integer(walk.fraction) * rounding_allowance;
    walk.exponent = decimal_exponent(magnitude, b);
    walk.usable = true;
    return walk;
}

double rounding_error_at_least(decimal_walk& walk, int k) {
    if (k <= 0) return walk.whole_distance;
    if (k >= static_cast<int>(double_powers_of_ten.size())) return 0;
    for (; walk.decimals < k; ++walk.decimals) walk.fraction = walk.fraction * 10 & (one - 1);
    return distance_to_integer(walk.fraction) / double_power_of_ten(k) * rounding_allowance;
}

}  // namespace conval::detail
