// A finite double as an integer over a power of two, and the exact powers of
// ten that scale it, for the precision search's arithmetic.
#ifndef CONVAL_BINARY_FORM_H
#define CONVAL_BINARY_FORM_H

#include <array>
#include <bit>
#include <cstdint>

namespace conval::detail {

__extension__ typedef unsigned __int128 uint128;

// 10^0 to 10^38, all that 128 bits hold.
inline constexpr auto powers_of_ten = [] {
    std::array<uint128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The same powers as doubles, exact up to 10^22.
inline constexpr auto double_powers_of_ten = [] {
    std::array<double, powers_of_ten.size()> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// 10^-k, rounded, for bounds that tolerate a rounding: a product is
// quicker than a quotient.
inline constexpr auto inverse_powers_of_ten = [] {
    std::array<double, double_powers_of_ten.size()> p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = 1 / double_powers_of_ten[i];
    return p;
}();

inline uint128 power_of_ten(int k) { return powers_of_ten[static_cast<std::size_t>(k)]; }
inline double double_power_of_ten(int k) { return double_powers_of_ten[static_cast<std::size_t>(k)]; }
inline double inverse_power_of_ten(int k) { return inverse_powers_of_ten[static_cast<std::size_t>(k)]; }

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
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);
    return {
        biased == 0 ? stored : stored | std::uint64_t{1} << 52, 1075 - (biased == 0 ? 1 : biased), biased};
}

// floor(log10) of a normal magnitude below 2^53 that is m / 2^shift with a
// shift below 128: floor(log10(2^e)) or one more, settled exactly from
// 10^-22 to 10^22, beyond which it stays the estimate.
inline int decimal_exponent(double magnitude, const binary_form& b) {
    const int e2 = b.biased - 1023;
    const int estimate = e2 >= 0 ? (e2 * 78913) >> 18 : -((-e2 * 78913 + (1 << 18) - 1) >> 18);
    const int next = estimate + 1;
    const bool reaches_next = next >= 0 ? next <= 22 && magnitude >= double_power_of_ten(next)
                                        : -next <= 22 && b.m * power_of_ten(-next) >= uint128{1} << b.shift;
    return reaches_next ? next : estimate;
}

}  // namespace conval::detail

#endif
