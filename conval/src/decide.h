// The decision of a floating value's text: the value's binary form and
// exact decimal digits, the text that a precision gives, decided by
// arithmetic where 128 bits hold it, and the search for the fewest
// decimals that represent the value, which ndec gives and the plain
// texts show.
#ifndef CONVAL_DECIDE_H
#define CONVAL_DECIDE_H

#include <conval/text_check.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace conval::detail {

// A finite double as an integer over a power of two, and the exact powers of
// ten that scale it, for the precision search's arithmetic.

__extension__ typedef unsigned __int128 uint128;

// 10^0 to 10^38, all that 128 bits hold.
inline constexpr auto powers_of_ten = [] {
    std::array<uint128, std::numeric_limits<uint128>::digits10 + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// 10^k for k from -22 to 22, as a double: the exact power, 5^22 fitting the
// 53 bits of a double's significand and 5^23 not, or for a negative k the
// quotient 1 / 10^-k, correctly rounded, as pow's results are. One look
// serves either sign, on which a random value's exponent takes a branch
// either way; a product is quicker than a quotient.
inline constexpr int largest_exact_double_power = 22;
inline constexpr auto signed_powers_of_ten = [] {
    std::array<double, 2 * largest_exact_double_power + 1> p{};
    for (std::size_t k = 0; k <= largest_exact_double_power; ++k) {
        p[largest_exact_double_power + k] = static_cast<double>(powers_of_ten[k]);
        p[largest_exact_double_power - k] = 1 / p[largest_exact_double_power + k];
    }
    return p;
}();

// 10^k rounded to a double as std::pow(10.0, k) gives it.
double rounded_power_of_ten(int k);

// The magnitude from which every double is an integer, and the integers
// that a double holds exactly lie below.
inline constexpr double integers_from = 0x1p53;

// The bits of a double's significand stored: the leading one of a normal
// number is not.
inline constexpr int stored_bits = std::numeric_limits<double>::digits - 1;

// A normal magnitude as m / 2^shift, from its bits: its stored bits and its
// hidden one. A double is so 2^(stored_bits - shift) times 1 to 2.
struct binary_form {
    std::uint64_t m;
    int shift;
};

// floor(e log10(2)) as (e * 78913) >> 18, 78913 / 2^18 being log10(2) to
// within 2^-18: exact for exponents of up to 1650 either way, more than a
// double has. A negative product shifts arithmetically, which rounds it
// down too.
inline constexpr int log10_2_numerator = 78913;
inline constexpr int log10_2_shift = 18;
inline constexpr int log10_2_exact_up_to = 1650;

int floor_log10_pow2(int e);

// Whether the product a p of two normal doubles with a normal product,
// rounded to a double, is what it gives rounded to a long double first, as
// the C library's arithmetic carries it.
bool rounds_as_long_double(double a, double p);

// floor(std::log10(a)) of a positive magnitude, as the C library works it
// out: from the exact exponent of the binary form where a lies clearly
// between two powers of ten, farther from both than a part in 2^30, which
// log10's error, far below that, cannot carry across; else from log10.
int floor_log10(double a);

// The exact decimal digits of a magnitude at any place up to 10^-22, from
// one product of its binary significand and a power of ten: what the
// precision search rounds each text it tries from, and reads the distance
// to each rounding off.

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
static_assert(signed_powers_of_ten.back() * 0x1p53 < 0x1p127);

// A magnitude of 0 or from 2^-75 to below 2^53 (usable), as m / 2^shift.
struct exact_digits {
    bool usable = false;
    int exponent = 0;  // floor(log10(magnitude)), 0 for 0 and where not wanted
    std::uint64_t m = 0;
    int shift = 0;
};

// A fixed text needs no exponent, which costs a branch on its sign that a
// random value's magnitude takes either way.
exact_digits exact_digits_of(double magnitude, bool exponent_wanted = true);

// A floating value's text with a precision, decided from the value's exact
// decimal digits where 128 bits hold them: the text stands for an integer n
// over a power of ten, which gives both what the text reads back as and its
// characters, with no conversion and no tables.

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
    double back = 0;       // what strtod reads from the text, or the value where not needed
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
int significant_digits(std::chars_format form, int precision);

// The decimal exponent of a decided text with some significant digits, as
// %e writes it.
int exponent_of(const decided_text& t, int significant);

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

// The precision search behind ndec, decided by arithmetic on the value's
// binary form where it can be, handing back the text of its winner so that
// the display need not format the value a second time.

// The precision the search gives when no fewer decimals represent the
// value.
inline constexpr int most_decimals = 10;

// The length of -DBL_MAX in fixed notation with some decimals: the sign,
// its 309 integer digits, the point and the decimals.
constexpr std::size_t longest_fixed_text(std::size_t decimals) {
    return 1 + (DBL_MAX_10_EXP + 1) + 1 + decimals;
}

// Room for the longest text of the search and its NUL.
inline constexpr std::size_t trial_size = longest_fixed_text(most_decimals) + 1;

// The search's winner: the digits that arithmetic decides for its text,
// or, where it cannot, the text as printf writes it.
struct found_number {
    decided_text digits;    // digits.decided: the text stands for these
    char text[trial_size];  // else printf's text, where it is wanted
};

// How near the read-back of a text must come to the value for its
// decimals to represent it.
inline constexpr double decimals_tolerance = 1e-9;

// The fewest decimals, 0 to most_decimals - 1, with which the value (a
// float when is_float, else a double) formatted by the letter reads back to
// within 1e-9; most_decimals when none does. winner holds the text with
// that many decimals, as printf writes it with a lower-case letter in the C
// locale: its digits, or printf's text, which is left out unless
// text_wanted.
int fewest_decimals(const void* value, bool is_float, char letter, found_number& winner,
                    bool text_wanted = true);

// The number form of a conversion letter; the case of the letter changes
// only the letters of the text, never its digits.
std::chars_format number_form(char letter);

// The decimal exponent of the value rounded to some significant digits, as
// %e writes it.
int rounded_exponent(double value, int digits);

// Whether the finite value's text with the form has an exponent at the
// precision that fewest_decimals finds: always with e, and with g below
// 10^-4 less twice the tolerance and from 10^most_decimals, a float's from
// 2^27.
bool certainly_has_exponent(std::chars_format form, double v, bool is_float);

}  // namespace conval::detail

#endif
