#include "rounding_error.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace conval::detail {

namespace {

// A fraction in 124 bits: the 52 stored bits of a double shifted by up to
// 124 places keep all their bits.
constexpr int fraction_bits = 124;
constexpr uint128 one = uint128{1} << fraction_bits;

// The low bits that a fraction drops to become a 64-bit integer, and the
// value of a unit of what is left.
constexpr int dropped_bits = 64;
constexpr double kept_unit = 1.0 / static_cast<double>(std::uint64_t{1} << (fraction_bits - dropped_bits));

// The least magnitude whose fraction those bits hold: 2^-72.
constexpr double least_magnitude = 1.0 / static_cast<double>(uint128{1} << (fraction_bits - stored_bits));

// A fraction cut to its top bits (so never more than it is), as a double:
// a signed integer converts in one instruction.
double value_of(uint128 fraction) {
    return static_cast<double>(static_cast<std::int64_t>(fraction >> dropped_bits)) * kept_unit;
}

// The distance from a fraction to 0 or 1, whichever is nearer.
double distance_to_integer(uint128 fraction) { return value_of(std::min(fraction, one - fraction)); }

// The distance from whole + fraction to the nearest multiple of 10^j.
double distance_to_multiple(std::uint64_t whole, uint128 fraction, int j) {
    const std::uint64_t unit = static_cast<std::uint64_t>(power_of_ten(j));
    const std::uint64_t below = whole % unit;
    return std::min(
        static_cast<double>(static_cast<std::int64_t>(below)) + value_of(fraction),
        static_cast<double>(static_cast<std::int64_t>(unit - below - 1)) + value_of(one - fraction));
}

// The roundings in working out a bound (to a double, of 10^-k, of the
// products) may raise it by a few units in its last place; this takes them
// off, and more.
constexpr double rounding_allowance = 1 - 1e-12;

}  // namespace

decimal_walk walk_of(double magnitude) {
    decimal_walk walk;
    if (!(magnitude >= least_magnitude && magnitude < integers_from)) return walk;
    const binary_form b = binary_of(magnitude);
    const uint128 fraction = b.m & ((uint128{1} << b.shift) - 1);
    walk.fraction = fraction << (fraction_bits - b.shift);
    walk.whole = static_cast<std::uint64_t>(uint128{b.m} >> b.shift);
    walk.whole_fraction = walk.fraction;
    walk.exponent = decimal_exponent(magnitude, b);
    walk.usable = true;
    return walk;
}

double rounding_error_at_least(decimal_walk& walk, int k) {
    assert(walk.usable && (k <= 0 || k >= walk.decimals));
    if (k <= 0) return distance_to_multiple(walk.whole, walk.whole_fraction, -k) * rounding_allowance;
    if (k >= static_cast<int>(double_powers_of_ten.size())) return 0;
    for (; walk.decimals < k; ++walk.decimals) walk.fraction = walk.fraction * 10 & (one - 1);
    return distance_to_integer(walk.fraction) * inverse_power_of_ten(k) * rounding_allowance;
}

}  // namespace conval::detail
