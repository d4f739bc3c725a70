// A floating value's text with a precision, decided from the value's exact
// decimal digits where 128 bits hold them: the text stands for an integer n
// over a power of ten, which gives both what the text reads back as and its
// characters, with no conversion and no tables.
#ifndef CONVAL_DECIDED_TEXT_H
#define CONVAL_DECIDED_TEXT_H

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "binary_form.h"
#include "exact_digits.h"

namespace conval::detail {

// The most decimals decided in fixed notation: the value's m, below 2^53,
// times 10^22 fits 128 bits, and 10^22 is the last power of ten that a
// double holds, by which the read-back divides exactly once.
inline constexpr int most_fixed_decimals = largest_exact_double_power;

// The most significant digits decided in the other forms: the read-back is
// one rounding only for an n below 2^53, and 10^16 lies above it.
inline constexpr int most_significant_digits = 16;

struct decided_text {
    bool decided = false;  // false: the arithmetic cannot tell, print to know
    std::uint64_t n = 0;   // the digits: the value times 10^decimals, rounded half to even
    int decimals = 0;      // the text stands for n / 10^decimals, with the value's sign
    double back = 0;       // what strtod reads from the text
};

// The text that printf writes for the value with the precision and the
// form's letter: f for fixed, e for scientific, g for general. Decided for
// 0 and magnitudes from 2^-75 to below 2^53, with up to most_fixed_decimals
// in fixed notation, and in the other two with up to
// most_significant_digits from about 1e-12 on. The digits are those of the
// value's magnitude; a search that tries rising precisions on one value
// hands the same digits to every try.
decided_text decide_text(const exact_digits& digits, double value, std::chars_format form, int precision);

// The significant digits of a letter's text with a precision: e prints one
// before the point and the precision after it; g prints the precision, and
// at least one.
constexpr int significant_digits(std::chars_format form, int precision) {
    if (form == std::chars_format::scientific) return precision + 1;
    return precision == 0 ? 1 : precision;
}

// The decimal exponent of a decided text with some significant digits, as
// %e writes it.
constexpr int exponent_of(const decided_text& t, int significant) {
    return t.n == 0 ? 0 : significant - 1 - t.decimals;
}

// %g's choice of style: that of %e when the exponent of the value rounded
// to its significant digits is below -4 or reaches them, else that of %f.
inline constexpr int general_lowest_plain_exponent = -4;
constexpr bool general_takes_exponent(int exponent, int significant) {
    return exponent < general_lowest_plain_exponent || exponent >= significant;
}

// Room for the digits of any 64-bit number.
inline constexpr int most_decimal_digits = std::numeric_limits<std::uint64_t>::digits10 + 1;

// Room for the longest decided text, grouped or not: a sign, then either
// "0." and most_fixed_decimals, or n's digits with a "," in front of each
// group of three but the first and a point; a scientific text with its
// exponent is shorter.
inline constexpr std::size_t decided_text_room =
    1 + std::max(2 + most_fixed_decimals, most_decimal_digits + (most_decimal_digits - 1) / 3 + 1);

// A decided text that printf writes without an exponent, as the n /
// 10^decimals that its characters show: %g's zeros that end a fraction
// dropped. Not fixed for a text with an exponent.
struct fixed_digits {
    bool fixed = false;
    std::uint64_t n = 0;
    int decimals = 0;
};
fixed_digits as_fixed(const decided_text& t, std::chars_format form, int precision);

// n / 10^decimals in fixed notation, without a sign, its integer digits
// grouped in threes where asked; returns the text's end. out has room for
// decided_text_room characters.
char* put_fixed_digits(std::uint64_t n, int decimals, bool grouped, char* out);

}  // namespace conval::detail

#endif
