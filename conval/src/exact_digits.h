// The exact decimal digits of a magnitude at any place up to 10^-22, from
// one product of its binary significand and a power of ten: what the
// precision search rounds each text it tries from, and reads the distance
// to each rounding off.
#ifndef CONVAL_EXACT_DIGITS_H
#define CONVAL_EXACT_DIGITS_H

#include <cassert>
#include <cstdint>
#include <limits>

#include "binary_form.h"

namespace conval::detail {

// The fraction in 128 bits from the top, in units of 2^-128, so that the
// integer bits shift out: a double from 2^-75 on is m / 2^shift with a
// shift of at most 127, so its fraction keeps all its bits.
inline constexpr int fraction_bits = std::numeric_limits<uint128>::digits;
inline constexpr uint128 half_of_one = uint128{1} << (fraction_bits - 1);
inline constexpr double least_exact_magnitude = 0x1p-75;
static_assert(least_exact_magnitude ==
              1.0 / static_cast<double>(uint128{1} << (fraction_bits - 1 - stored_bits)));

// One product holds the places up to the last exact power of ten, 10^22:
// m, below 2^53, times 10^22 fits 128 bits.
static_assert(double_powers_of_ten[largest_exact_double_power] * 0x1p53 < 0x1p127);

// A magnitude of 0 or from 2^-75 to below 2^53 (usable), as m / 2^shift.
struct exact_digits {
    bool usable = false;
    int exponent = 0;  // floor(log10(magnitude)), 0 for 0 and where not wanted
    std::uint64_t m = 0;
    int shift = 0;
};

// A fixed text needs no exponent, which costs a branch on its sign that a
// random value's magnitude takes either way.
inline exact_digits exact_digits_of(double magnitude, bool exponent_wanted = true) {
    if (magnitude == 0) return {true, 0, 0, 0};
    if (!(magnitude >= least_exact_magnitude && magnitude < integers_from)) return {};
    const binary_form b = binary_of(magnitude);
    return {true, exponent_wanted ? decimal_exponent(magnitude, b) : 0, b.m, b.shift};
}

// The magnitude times 10^k: its integer part n, where it fits 64 bits, and
// the rest in units of 2^-128.
struct digits_at_place {
    bool fits = false;
    std::uint64_t n = 0;
    uint128 fraction = 0;
};

inline digits_at_place digits_at(const exact_digits& d, int k) {
    assert(d.usable && k >= 0 && k <= largest_exact_double_power);
    const uint128 scaled = uint128{d.m} * power_of_ten(k);
    const uint128 n = scaled >> d.shift;
    if (n > std::numeric_limits<std::uint64_t>::max()) return {};
    return {true, static_cast<std::uint64_t>(n), d.shift == 0 ? 0 : scaled << (fraction_bits - d.shift)};
}

// q, the rest above it being more than half a unit, or exactly half: rounded
// half to even, as printf rounds.
inline std::uint64_t round_half_even(std::uint64_t q, bool above_half, bool at_half) {
    return q + (above_half | (at_half & ((q & 1) != 0)));
}

struct rounded_digits {
    bool decided = false;  // false: n does not fit 64 bits
    std::uint64_t n = 0;
};

// The magnitude rounded half to even to k decimals, as n / 10^k; for a
// negative k to a multiple of 10^-k, as n 10^-k, from the integer part's
// rest below that unit and the fraction after it.
inline rounded_digits rounded_at(const exact_digits& d, int k) {
    const digits_at_place at = digits_at(d, k < 0 ? 0 : k);
    if (!at.fits) return {};
    if (k >= 0) return {true, round_half_even(at.n, at.fraction > half_of_one, at.fraction == half_of_one)};
    assert(-k <= std::numeric_limits<std::uint64_t>::digits10);
    const auto unit = static_cast<std::uint64_t>(power_of_ten(-k));
    const std::uint64_t q = at.n / unit;
    const std::uint64_t rest = at.n % unit;
    return {true,
            round_half_even(q,
                            rest > unit - rest || (rest == unit - rest && at.fraction != 0),
                            rest == unit - rest && at.fraction == 0)};
}

}  // namespace conval::detail

#endif
