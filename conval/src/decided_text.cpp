#include "decided_text.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "binary_form.h"
#include "grouping.h"

namespace conval::detail {

namespace {

constexpr uint128 exact_double_limit = static_cast<uint128>(integers_from);

// The least scale, n = the value times 10^k: a value below 2^53 has a
// decimal exponent of at most 15, and one significant digit puts it at -15.
constexpr int least_scale = -15;
static_assert(double_powers_of_ten[-least_scale] < integers_from &&
              integers_from < double_powers_of_ten[1 - least_scale]);

// The read-back of n / 10^decimals: below 2^53 both n and a power of ten up
// to 10^22 are doubles, and their quotient (or product, for negative
// decimals down to the least scale), rounded once, is what strtod reads
// from the text.
double read_back(std::uint64_t n, int decimals, double value) {
    assert(n < exact_double_limit && decimals >= least_scale && decimals <= largest_exact_double_power);
    const double whole = static_cast<double>(n);
    const double back =
        decimals >= 0 ? whole / double_power_of_ten(decimals) : whole * double_power_of_ten(-decimals);
    return std::copysign(back, value);
}

// The runs are short: a loop copies them faster than a call.
char* copy_chars(const char* from, const char* end, char* out) {
    while (from < end) *out++ = *from++;
    return out;
}

// %g without "#" drops the zeros that end a fraction: n loses them, and
// with them its decimals.
void drop_trailing_zeros(std::uint64_t& n, int& decimals) {
    for (; decimals > 0 && n % 10 == 0; --decimals) n /= 10;
}

}  // namespace

// With some significant digits, k puts the value's first digit in n's first
// place; where n rounds up to the next power of ten, one digit fewer comes
// after it. A fixed text whose n is 2^53 or more reads back as the value
// itself: the value is m / 2^shift with m below 2^53 and n = m 10^k /
// 2^shift rounded, so 10^k exceeds 2^shift (twice that for m = 2^52), and
// the text, within half of 10^-k of the value, lies within half the gap to
// either neighbour.
decided_text decide_text(const exact_digits& digits, double value, std::chars_format form, int precision) {
    const bool fixed = form == std::chars_format::fixed;
    const int significant = significant_digits(form, precision);
    int k = fixed ? precision : significant - 1 - digits.exponent;
    if (!digits.usable || k > most_fixed_decimals || (!fixed && significant > most_significant_digits))
        return {};
    assert(k >= least_scale);
    rounded_digits r = rounded_at(digits, k);
    if (!fixed && r.n == power_of_ten(significant)) {
        r.n = static_cast<std::uint64_t>(power_of_ten(significant - 1));
        --k;
    }
    if (!r.decided || (!fixed && r.n >= exact_double_limit)) return {};
    return {true, r.n, k, r.n < exact_double_limit ? read_back(r.n, k, value) : value};
}

fixed_digits as_fixed(const decided_text& t, std::chars_format form, int precision) {
    if (form == std::chars_format::fixed) return {true, t.n, t.decimals};
    const int significant = significant_digits(form, precision);
    const int exponent = exponent_of(t, significant);
    if (form == std::chars_format::scientific || general_takes_exponent(exponent, significant)) return {};
    fixed_digits f{true, t.n, t.decimals};
    drop_trailing_zeros(f.n, f.decimals);
    return f;
}

// A short n has zeros in front, up to the digit before the point.
char* put_fixed_digits(std::uint64_t n, int decimals, bool grouped, char* out) {
    char digits[most_decimal_digits];
    const char* const end = std::to_chars(digits, digits + most_decimal_digits, n).ptr;
    const int whole = static_cast<int>(end - digits) - decimals;
    if (whole <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int zero = whole; zero < 0; ++zero) *out++ = '0';
        return copy_chars(digits, end, out);
    }
    out = grouped ? put_digit_groups(digits, whole, out) : copy_chars(digits, digits + whole, out);
    if (decimals == 0) return out;
    *out++ = '.';
    return copy_chars(digits + whole, end, out);
}

}  // namespace conval::detail
