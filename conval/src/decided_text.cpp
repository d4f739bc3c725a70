#include "decided_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "binary_form.h"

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

// n's digits, at least count of them (zeros in front, where n is short);
// returns their end.
char* put_digits(std::uint64_t n, int count, char* out) {
    char* const end = put_decimal_digits(n, out, out + most_decimal_digits);
    const int zeros = count - static_cast<int>(end - out);
    if (zeros <= 0) return end;
    std::copy_backward(out, end, end + zeros);
    std::fill_n(out, zeros, '0');
    return end + zeros;
}

// The digits that end at end with a point before the last `after` of
// them, where there are any.
char* put_point(char* end, int after) {
    if (after == 0) return end;
    std::copy_backward(end - after, end, end + 1);
    end[-after] = '.';
    return end + 1;
}

// n over 10^decimals, as printf writes it: at least one digit before the
// point, zeros between the point and n's digits where n is short.
char* put_fixed(std::uint64_t n, int decimals, char* out) {
    return put_point(put_digits(n, decimals + 1, out), decimals);
}

// A double's decimal exponent has at most three digits.
constexpr int most_exponent_digits = 3;
static_assert(std::numeric_limits<double>::max_exponent10 < 1000 &&
              std::numeric_limits<double>::min_exponent10 > -1000);

// n's digits (as many as there are significant ones) as d.ddd, then "e", the
// sign of the exponent and at least two of its digits.
char* put_scientific(std::uint64_t n, int significant, int exponent, char* out) {
    out = put_point(put_digits(n, significant, out), significant - 1);
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + most_exponent_digits, magnitude).ptr;
}

// %g without "#" drops the zeros that end a fraction, and a point left
// with nothing after it.
char* drop_trailing_zeros(char* begin, char* end) {
    if (std::find(begin, end, '.') == end) return end;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return end;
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

std::size_t write_decided(const decided_text& t, bool negative, std::chars_format form, int precision,
                          char* out) {
    char* const begin = out;
    if (negative) *out++ = '-';
    if (form == std::chars_format::fixed)
        return static_cast<std::size_t>(put_fixed(t.n, t.decimals, out) - begin);
    const int significant = significant_digits(form, precision);
    const int exponent = t.n == 0 ? 0 : significant - 1 - t.decimals;
    if (form == std::chars_format::scientific)
        return static_cast<std::size_t>(put_scientific(t.n, significant, exponent, out) - begin);
    char* const number = out;
    if (general_takes_exponent(exponent, significant)) {
        char* const e = put_scientific(t.n, significant, exponent, number);
        char* const e_letter = std::find(number, e, 'e');
        char* const kept = drop_trailing_zeros(number, e_letter);
        std::memmove(kept, e_letter, static_cast<std::size_t>(e - e_letter));
        out = kept + (e - e_letter);
    } else {
        out = drop_trailing_zeros(number, put_fixed(t.n, significant - 1 - exponent, out));
    }
    return static_cast<std::size_t>(out - begin);
}

}  // namespace conval::detail
