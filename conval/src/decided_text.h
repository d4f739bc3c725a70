// A floating value's text with a precision, decided by arithmetic on the
// value's binary form where 128 bits hold its rounding: the text stands for
// an integer n over a power of ten, which gives both what the text reads
// back as and its characters, with no conversion and no tables.
#ifndef CONVAL_DECIDED_TEXT_H
#define CONVAL_DECIDED_TEXT_H

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace conval::detail {

struct decided_text {
    bool decided = false;  // false: the arithmetic cannot tell, print to know
    std::uint64_t n = 0;   // the digits: the value times 10^decimals, rounded half to even
    int decimals = 0;      // the text stands for n / 10^decimals, with the value's sign
    double back = 0;       // what strtod reads from the text
};

// The text that printf writes for the value with the precision and the
// form's letter: f for fixed, e for scientific, g for general. Decided for
// finite values below 2^53 with up to 22 decimals in fixed notation, and
// for normal values from about 1e-12 to below 2^53 with up to 16
// significant digits in the other two.
decided_text decide_text(double value, std::chars_format form, int precision);

// The significant digits of a letter's text with a precision: e prints one
// before the point and the precision after it; g prints the precision, and
// at least one.
int significant_digits(std::chars_format form, int precision);

// %g's choice of style: that of %e when the exponent of the value rounded
// to its significant digits is below -4 or reaches them, else that of %f.
inline constexpr int general_lowest_plain_exponent = -4;
constexpr bool general_takes_exponent(int exponent, int significant) {
    return exponent < general_lowest_plain_exponent || exponent >= significant;
}

// Room for the longest decided text: a sign, 16 digits, a point and 22
// zeros, or an exponent.
inline constexpr std::size_t decided_text_room = 48;

// Writes a decided text as printf writes it, with a lower-case letter and
// "." for the point, and returns its length.
std::size_t write_decided(const decided_text& t, bool negative, std::chars_format form, int precision,
                          char* out);

}  // namespace conval::detail

#endif
