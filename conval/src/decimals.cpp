#include "decimals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary_form.h"
#include "rounding_error.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

// The number form of a conversion letter; the case of the letter changes
// only the letters of the text, never its digits.
std::chars_format number_form(char letter) {
    switch (letter) {
        case 'e':
        case 'E': return std::chars_format::scientific;
        case 'f':
        case 'F': return std::chars_format::fixed;
        default: return std::chars_format::general;
    }
}

// How near the read-back must come to the value.
constexpr double tolerance = 1e-9;

bool close_enough(double a, double b) { return std::fabs(a - b) < tolerance; }

// The value as printf would format it with this precision.
void write_text(double value, std::chars_format form, int precision, trial_text& trial) {
    const auto written = std::to_chars(trial.text, trial.text + trial_size, value, form, precision);
    trial.len = static_cast<std::size_t>(written.ptr - trial.text);
}

// The value as printf would format it with this precision, and read back.
double round_trip(double value, std::chars_format form, int precision, trial_text& trial) {
    write_text(value, form, precision, trial);
    double back = 0;
    std::from_chars(trial.text, trial.text + trial.len, back, std::chars_format::general);
    return back;
}

// numerator / 2^shift rounded half to even, as printf rounds; zero from a
// shift of 128 on, where numerator is less than half of one.
uint128 rounded_shift(uint128 numerator, int shift) {
    if (shift == 0) return numerator;
    if (shift >= 128) return 0;
    uint128 q = numerator >> shift;
    const uint128 rest = numerator - (q << shift);
    const uint128 half = static_cast<uint128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    return q;
}

// numerator / denominator rounded half to even.
uint128 rounded_quotient(uint128 numerator, uint128 denominator) {
    uint128 q = numerator / denominator;
    const uint128 rest = numerator - q * denominator;
    if (rest > denominator - rest || (rest == denominator - rest && (q & 1) != 0)) ++q;
    return q;
}

// The fixed text of a value with some decimals, decided from the value's
// binary form without writing it: the text stands for an integer n over
// 10^decimals, n being the value times 10^decimals rounded half to even, as
// printf rounds the exact value.
struct fixed_text {
    bool decided = false;  // false: n would not fit, write the text to know
    bool whole = false;    // the value is an integer of 2^53 or more: its text is exact
    std::uint64_t n = 0;
    double back = 0;  // what strtod reads from the text
};

// A value below 2^53 is m / 2^shift with m below 2^53, and m times 10^9 fits
// 128 bits, so the rounding and its tie are exact. Below 2^53 both n and
// 10^decimals are doubles, and their quotient, rounded once, is what strtod
// reads from the text.
fixed_text decide_fixed(double value, int decimals) {
    fixed_text t;
    if (!std::isfinite(value)) return t;
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p53) {
        t.decided = t.whole = true;
        t.back = value;
        return t;
    }
    const binary_form b = binary_of(magnitude);
    const uint128 n = rounded_shift(static_cast<uint128>(b.m) * power_of_ten(decimals), b.shift);
    if (n >= (static_cast<uint128>(1) << 53)) return t;
    t.decided = true;
    t.n = static_cast<std::uint64_t>(n);
    t.back = std::copysign(static_cast<double>(t.n) / double_power_of_ten(decimals), value);
    return t;
}

// The text of n over 10^decimals, with the value's sign, as printf writes
// it: at least one digit before the point, zeros between the point and n's
// digits where n is short.
void write_fixed(std::uint64_t n, bool negative, int decimals, trial_text& trial) {
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    const int whole = count > decimals ? count - decimals : 0;
    char* out = trial.text;
    if (negative) *out++ = '-';
    if (whole == 0) *out++ = '0';
    out = std::copy(digits, digits + whole, out);
    if (decimals > 0) {
        *out++ = '.';
        for (int i = count; i < decimals; ++i) *out++ = '0';
        out = std::copy(digits + whole, digits + count, out);
    }
    trial.len = static_cast<std::size_t>(out - trial.text);
}

// The read-back of a scientific or general text with some significant
// digits, decided from the value's binary form where 128 bits hold the
// rounding: a value from about 1e-12 to below 2^53. The text stands for
// n times 10^-k, n having that many digits, rounded half to even; n and
// 10^k are exact doubles, and their quotient (or product), rounded once, is
// what strtod reads from the text.
struct significant_text {
    bool decided = false;
    double back = 0;
};

significant_text decide_significant(double value, int digits) {
    significant_text t;
    if (!std::isfinite(value)) return t;
    if (value == 0) {
        t.decided = true;
        t.back = value;
        return t;
    }
    const binary_form b = binary_of(std::fabs(value));
    if (b.biased == 0 || b.biased > 1075 || b.shift >= 128) return t;  // subnormal, 2^53 and more, or tiny
    const uint128 m = b.m;
    const int shift = b.shift;
    const int exponent = decimal_exponent(std::fabs(value), b);
    int k = digits - 1 - exponent;  // n = value times 10^k, rounded
    if (k > 22 || k < -15) return t;
    uint128 n = k >= 0 ? rounded_shift(m * power_of_ten(k), shift) : rounded_quotient(m, power_of_ten(-k) << shift);
    if (n == power_of_ten(digits)) {
        // Rounded up to the next power of ten: one digit fewer after it.
        n = power_of_ten(digits - 1);
        --k;
    }
    const double whole = static_cast<double>(static_cast<std::uint64_t>(n));
    const double back = k >= 0 ? whole / double_power_of_ten(k) : whole * double_power_of_ten(-k);
    t.decided = true;
    t.back = std::copysign(back, value);
    return t;
}

// The significant digits of a letter's text with a precision: e prints one
// before the point and the precision after it; g prints the precision, and
// at least one.
int significant_digits(std::chars_format form, int precision) {
    if (form == std::chars_format::scientific) return precision + 1;
    return precision == 0 ? 1 : precision;
}

// What the text of a value with a precision reads back as, decided by
// arithmetic where it can be: with the rounded integer of a fixed text,
// whose digits are the text's.
struct decision {
    bool decided = false;
    double back = 0;
    bool from_integer = false;
    std::uint64_t n = 0;
};

decision decide(double value, std::chars_format form, int precision) {
    decision d;
    if (form == std::chars_format::fixed) {
        const fixed_text t = decide_fixed(value, precision);
        d.decided = t.decided;
        d.back = t.back;
        d.from_integer = t.decided && !t.whole;
        d.n = t.n;
    } else {
        const significant_text t = decide_significant(value, significant_digits(form, precision));
        d.decided = t.decided;
        d.back = t.back;
    }
    return d;
}

// The decimals that a letter's text with a precision keeps: e and g keep
// their significant digits, counted from the value's first one.
int decimals_kept(std::chars_format form, int precision, int exponent) {
    if (form == std::chars_format::fixed) return precision;
    return significant_digits(form, precision) - 1 - exponent;
}

// Whether the text with the precision certainly reads back farther than the
// tolerance. The text, with k decimals, stands for X, within half of 10^-k
// of the value; it is read back as the double nearest X, and for a float as
// the float nearest that, each rounding moving it by at most half a unit in
// the last place of X.
template <class T>
bool certainly_too_far(decimal_walk& walk, T value, std::chars_format form, int precision) {
    if (!walk.usable) return false;
    const int k = decimals_kept(form, precision, walk.exponent);
    const double error = rounding_error_at_least(walk, k);
    if (error == 0) return false;
    const double half_unit = k >= 0 ? 0.5 / double_power_of_ten(k) : 0.5 * double_power_of_ten(-k);
    const double largest_x = std::fabs(static_cast<double>(value)) + half_unit;
    return error - largest_x * std::numeric_limits<T>::epsilon() > tolerance;
}

// A float is read back as a float, so it gets the decimals that identify
// it as a float rather than those of its exact double value. Precisions
// whose text certainly reads back too far are passed over; of the others,
// a text is written and read back only where arithmetic cannot decide. The
// winner's text is written once, when it is wanted.
template <class T>
int search(T value, char letter, trial_text& winner, bool text_wanted) {
    const std::chars_format form = number_form(letter);
    decimal_walk walk = walk_of(std::fabs(static_cast<double>(value)));
    for (int precision = 0; precision <= 9; ++precision) {
        if (certainly_too_far(walk, value, form, precision)) continue;
        const decision d = decide(value, form, precision);
        if (!d.decided) {
            if (close_enough(value, static_cast<T>(round_trip(value, form, precision, winner))))
                return precision;
            continue;
        }
        if (!close_enough(value, static_cast<T>(d.back))) continue;
        if (text_wanted && d.from_integer)
            write_fixed(d.n, std::signbit(static_cast<double>(value)), precision, winner);
        if (text_wanted && !d.from_integer) write_text(value, form, precision, winner);
        return precision;
    }
    if (text_wanted) write_text(value, form, 10, winner);
    return 10;
}

}  // namespace

int fewest_decimals(const void* value, bool is_float, char letter, trial_text& winner, bool text_wanted) {
    if (is_float) return search(load<kind_variable_t<FK_FLOAT>>(value), letter, winner, text_wanted);
    return search(load<kind_variable_t<FK_DOUBLE>>(value), letter, winner, text_wanted);
}

}  // namespace conval::detail
