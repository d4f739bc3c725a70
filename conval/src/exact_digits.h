// The exact decimal digits of a magnitude, read one place at a time, so
// that the precision search rounds the value to each precision it tries by
// taking one more digit, not by multiplying the value anew.
#ifndef CONVAL_EXACT_DIGITS_H
#define CONVAL_EXACT_DIGITS_H

#include <cassert>
#include <cstdint>
#include <limits>

#include "binary_form.h"

namespace conval::detail {

// The fraction in 124 bits: a double from 2^-72 on is m / 2^shift with a
// shift of at most 124, so its fraction keeps all its bits, and ten times
// the fraction still fits 128.
inline constexpr int fraction_bits = 124;
inline constexpr uint128 fraction_one = uint128{1} << fraction_bits;
inline constexpr double least_exact_magnitude = 0x1p-72;
static_assert(least_exact_magnitude == 1.0 / static_cast<double>(uint128{1} << (fraction_bits - stored_bits)));

// n may take one more digit while 10 n + 9 fits 64 bits.
inline constexpr std::uint64_t most_before_digit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

// A magnitude of 0 or from 2^-72 to below 2^53 (usable), at k decimal
// places: n is the magnitude times 10^k cut to an integer, fraction the
// rest in units of 2^-124.
struct exact_digits {
    bool usable = false;
    int exponent = 0;         // floor(log10(magnitude)), 0 for 0
    std::uint64_t whole = 0;  // the integer part
    int k = 0;
    std::uint64_t n = 0;
    uint128 fraction = 0;
};

inline exact_digits exact_digits_of(double magnitude) {
    exact_digits d;
    if (magnitude == 0) {
        d.usable = true;
        return d;
    }
    if (!(magnitude >= least_exact_magnitude && magnitude < integers_from)) return d;
    const binary_form b = binary_of(magnitude);
    d.whole = static_cast<std::uint64_t>(uint128{b.m} >> b.shift);
    d.n = d.whole;
    d.fraction = (uint128{b.m} & ((uint128{1} << b.shift) - 1)) << (fraction_bits - b.shift);
    d.exponent = decimal_exponent(magnitude, b);
    d.usable = true;
    return d;
}

// q, the rest above it being more than half a unit, or exactly half: rounded
// half to even, as printf rounds.
inline std::uint64_t round_half_even(std::uint64_t q, bool above_half, bool at_half) {
    return q + ((above_half || (at_half && (q & 1) != 0)) ? 1 : 0);
}

struct rounded_digits {
    bool decided = false;  // false: n would not fit 64 bits
    std::uint64_t n = 0;
};

// Takes the digits up to k places; false, taking none, once n would no
// longer fit. Asked with k never decreasing.
inline bool take_digits(exact_digits& d, int k) {
    assert(d.usable && k >= d.k);
    for (; d.k < k; ++d.k) {
        if (d.n > most_before_digit) return false;
        d.fraction *= 10;
        d.n = d.n * 10 + static_cast<std::uint64_t>(d.fraction >> fraction_bits);
        d.fraction &= fraction_one - 1;
    }
    return true;
}

// How far the magnitude times 10^k lies from the nearest integer, in units
// of 2^-124: how far the digits taken, rounded, lie from the magnitude.
inline uint128 distance_to_rounded(const exact_digits& d) {
    return d.fraction < fraction_one - d.fraction ? d.fraction : fraction_one - d.fraction;
}

// The magnitude rounded half to even to k decimals, as n / 10^k; for a
// negative k to a multiple of 10^-k, as n 10^-k. Asked of usable digits
// with k never decreasing, and a negative k only before any digit is taken.
inline rounded_digits rounded_at(exact_digits& d, int k) {
    constexpr uint128 half = fraction_one >> 1;
    if (k < 0) {
        assert(d.k == 0 && static_cast<std::size_t>(-k) < std::numeric_limits<std::uint64_t>::digits10);
        const auto unit = static_cast<std::uint64_t>(power_of_ten(-k));
        const std::uint64_t q = d.whole / unit;
        const std::uint64_t twice_rest = 2 * (d.whole % unit);
        return {true, round_half_even(q, twice_rest > unit || (twice_rest == unit && d.fraction != 0),
                                      twice_rest == unit && d.fraction == 0)};
    }
    if (!take_digits(d, k)) return {};
    return {true, round_half_even(d.n, d.fraction > half, d.fraction == half)};
}

}  // namespace conval::detail

#endif
