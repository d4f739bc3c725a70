// A finite double as an integer over a power of two, and the exact powers of
// ten that scale it, for the precision search's arithmetic.
#ifndef CONVAL_BINARY_FORM_H
#define CONVAL_BINARY_FORM_H

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace conval::detail {

__extension__ typedef unsigned __int128 uint128;

// 10^0 to 10^38, all that 128 bits hold.
inline constexpr std::size_t powers_in_128_bits = std::numeric_limits<uint128>::digits10 + 1;
inline constexpr auto powers_of_ten = [] {
    std::array<uint128, powers_in_128_bits> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The same powers as doubles, exact up to 10^22: 5^22 fits the 53 bits of a
// double's significand, 5^23 does not.
inline constexpr int largest_exact_double_power = 22;
inline constexpr auto double_powers_of_ten = [] {
    std::array<double, powers_of_ten.size()> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// 10^k for k from -22 to 22, as a double: the exact power, or for a
// negative k the quotient 1 / 10^-k, correctly rounded, as pow's results
// are. One look serves either sign, on which a random value's exponent
// takes a branch either way; a product is quicker than a quotient.
inline constexpr auto signed_powers_of_ten = [] {
    std::array<double, 2 * largest_exact_double_power + 1> p{};
    for (std::size_t k = 0; k <= largest_exact_double_power; ++k) {
        p[largest_exact_double_power + k] = double_powers_of_ten[k];
        p[largest_exact_double_power - k] = 1 / double_powers_of_ten[k];
    }
    return p;
}();

template <class Table>
auto table_entry(const Table& table, int k) {
    assert(k >= 0 && static_cast<std::size_t>(k) < table.size());
    return table[static_cast<std::size_t>(k)];
}
inline uint128 power_of_ten(int k) { return table_entry(powers_of_ten, k); }
inline double double_power_of_ten(int k) { return table_entry(double_powers_of_ten, k); }

// 10^k rounded to a double as std::pow(10.0, k) gives it.
inline double rounded_power_of_ten(int k) {
    if (k >= -largest_exact_double_power && k <= largest_exact_double_power)
        return table_entry(signed_powers_of_ten, k + largest_exact_double_power);
    return std::pow(10.0, k);
}

// The magnitude from which every double is an integer, and the integers
// that a double holds exactly lie below.
inline constexpr double integers_from = 0x1p53;

// A double's layout: the bits of its significand stored (the leading one of
// a normal number is not), and the bias of its stored exponent.
inline constexpr int stored_bits = std::numeric_limits<double>::digits - 1;
inline constexpr int exponent_bias = std::numeric_limits<double>::max_exponent - 1;
// A normal double whose stored exponent is b is m / 2^(shift_offset - b),
// a subnormal one m / 2^(shift_offset - 1).
inline constexpr int shift_offset = exponent_bias + stored_bits;

// A finite magnitude as m / 2^shift, from its bits: a normal double's 52
// stored bits and its hidden one, a subnormal's alone; biased is the stored
// exponent (0 for a subnormal).
struct binary_form {
    std::uint64_t m;
    int shift;
    int biased;
};

inline binary_form binary_of(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> stored_bits);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << stored_bits) - 1);
    const std::uint64_t leading_one = std::uint64_t{1} << stored_bits;
    return {biased == 0 ? stored : stored | leading_one, shift_offset - (biased == 0 ? 1 : biased), biased};
}

// floor(e log10(2)) as (e * 78913) >> 18, 78913 / 2^18 being log10(2) to
// within 2^-18: exact for exponents of up to 1650 either way, more than a
// double has. A negative product shifts arithmetically, which rounds it
// down too.
inline constexpr int log10_2_numerator = 78913;
inline constexpr int log10_2_shift = 18;
inline constexpr int log10_2_exact_up_to = 1650;

inline int floor_log10_pow2(int e) {
    assert(e >= -log10_2_exact_up_to && e <= log10_2_exact_up_to);
    return (e * log10_2_numerator) >> log10_2_shift;
}

// floor(log10) of a normal magnitude below 2^53 that is m / 2^shift with a
// shift below 128: floor(log10(2^e)) or one more, settled exactly from
// 10^-22 to 10^22, beyond which it stays the estimate.
inline int decimal_exponent(double magnitude, const binary_form& b) {
    assert(b.biased != 0 && b.shift < 128);
    const int estimate = floor_log10_pow2(b.biased - exponent_bias);
    const int next = estimate + 1;
    const bool reaches_next =
        next >= 0 ? next <= largest_exact_double_power && magnitude >= double_power_of_ten(next)
                  : -next <= largest_exact_double_power && b.m * power_of_ten(-next) >= uint128{1} << b.shift;
    return reaches_next ? next : estimate;
}

// floor(std::log10(a)) of a positive magnitude, as the C library works it
// out: from the exact exponent of the binary form where a lies clearly
// between two powers of ten, farther from both than a part in 2^30, which
// log10's error, far below that, cannot carry across; else from log10.
inline int floor_log10(double a) {
    constexpr double clearly_between = 0x1p-30;
    const double exact_from = rounded_power_of_ten(-largest_exact_double_power);
    if (a >= exact_from && a < double_power_of_ten(largest_exact_double_power)) {
        const int e = decimal_exponent(a, binary_of(a));
        if (a > rounded_power_of_ten(e) * (1 + clearly_between) &&
            a < rounded_power_of_ten(e + 1) * (1 - clearly_between))
            return e;
    }
    return static_cast<int>(std::floor(std::log10(a)));
}

}  // namespace conval::detail

#endif
