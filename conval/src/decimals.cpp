#include "decimals.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "binary_form.h"
#include "c_locale.h"
#include "decided_text.h"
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

// printf's pattern for the form's lower-case letter with a precision given
// as an argument.
const char* pattern_of(std::chars_format form) {
    switch (form) {
        case std::chars_format::scientific: return "%.*e";
        case std::chars_format::fixed: return "%.*f";
        default: return "%.*g";
    }
}

int write_number(double value, std::chars_format form, int precision, char* out, std::size_t size) {
    const decided_text t = decide_text(value, form, precision);
    if (t.decided && size >= decided_text_room)
        return static_cast<int>(write_decided(t, std::signbit(value), form, precision, out));
    return print_in_c_locale(out, size, pattern_of(form), precision, value);
}

void write_text(double value, std::chars_format form, int precision, trial_text& trial) {
    const int n = write_number(value, form, precision, trial.text, trial_size);
    trial.len = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), trial_size - 1);
}

// The value as printf would format it with this precision, and read back
// as strtod reads it.
double round_trip(double value, std::chars_format form, int precision, trial_text& trial) {
    write_text(value, form, precision, trial);
    trial.text[trial.len] = '\0';
    return read_in_c_locale(trial.text);
}

// The decimals that a letter's text with a precision keeps: e and g keep
// their significant digits, counted from the value's first one.
int decimals_kept(std::chars_format form, int precision, int exponent) {
    if (form == std::chars_format::fixed) return precision;
    return significant_digits(form, precision) - 1 - exponent;
}

// How far from the value a text must lie to read back certainly too far:
// beyond the tolerance and the roundings of reading it back, to a double
// and then to T, each of at most half T's epsilon times the text's number,
// which lies within 1 of the value at a place of 0 or more. Returned as the
// distance at place 0 in units of 2^-60, the top bits of the digits'
// fraction; a few roundings in working it out and in the comparison each
// move it by 2^-53 at most.
constexpr int top_bits = std::numeric_limits<std::uint64_t>::digits;

template <class T>
double far_reach_of(T value) {
    constexpr double allowance = 1 + 0x1p-40;
    const double magnitude = std::fabs(static_cast<double>(value));
    constexpr auto top_units = static_cast<double>(std::uint64_t{1} << (fraction_bits - top_bits));
    return (tolerance + (magnitude + 1) * std::numeric_limits<T>::epsilon()) * allowance * top_units;
}

// Whether the text that keeps k decimals lies certainly too far, as its
// rounding alone shows: the distance's top bits, never more than it, exceed
// the reach at that place.
bool certainly_too_far(exact_digits& digits, double far_reach, int k) {
    if (!digits.usable || k < 0 || !take_digits(digits, k)) return false;
    const auto top = static_cast<std::int64_t>(distance_to_rounded(digits) >> top_bits);
    return static_cast<double>(top) > far_reach * double_power_of_ten(k);
}

// A float is read back as a float, so it gets the decimals that identify
// it as a float rather than those of its exact double value. Precisions
// whose text certainly reads back too far are passed over; the others are
// decided from the value's digits, taken one more at a time, and written
// and read back only where arithmetic cannot decide. The winner's text is
// written once, when it is wanted.
template <class T>
int search(T value, char letter, trial_text& winner, bool text_wanted) {
    const std::chars_format form = number_form(letter);
    // An integer of 2^53 or more has an exact fixed text with no decimals.
    if (form == std::chars_format::fixed && std::fabs(value) >= integers_from && std::isfinite(value)) {
        if (text_wanted) write_text(value, form, 0, winner);
        return 0;
    }
    exact_digits digits = exact_digits_of(std::fabs(static_cast<double>(value)));
    const double far_reach = far_reach_of(value);
    for (int precision = 0; precision < most_decimals; ++precision) {
        if (certainly_too_far(digits, far_reach, decimals_kept(form, precision, digits.exponent))) continue;
        const decided_text d = decide_text(digits, value, form, precision);
        if (!d.decided) {
            if (close_enough(value, static_cast<T>(round_trip(value, form, precision, winner))))
                return precision;
            continue;
        }
        if (!close_enough(value, static_cast<T>(d.back))) continue;
        if (text_wanted)
            winner.len =
                write_decided(d, std::signbit(static_cast<double>(value)), form, precision, winner.text);
        return precision;
    }
    if (text_wanted) write_text(value, form, most_decimals, winner);
    return most_decimals;
}

// The most significant digits that a double's exact decimal value has, and
// room for its %e text: a sign, a point and an exponent of "e-324" more.
constexpr int most_exact_digits = 767;
constexpr std::size_t exact_text_room = 1 + most_exact_digits + 1 + sizeof "e-324";

}  // namespace

int write_number(double value, char letter, int precision, char* out, std::size_t size) {
    return write_number(value, number_form(letter), precision, out, size);
}

int rounded_exponent(double value, int digits) {
    const decided_text t = decide_text(value, std::chars_format::scientific, digits - 1);
    if (t.decided) return t.n == 0 ? 0 : digits - 1 - t.decimals;
    // Beyond what the arithmetic decides, the exponent is read from printf's
    // text; rounding to more than a double's exact digits changes nothing.
    char text[exact_text_room];
    if (print_in_c_locale(text, sizeof text, "%.*e", std::min(digits, most_exact_digits) - 1, value) < 0)
        return 0;
    const char* p = text;
    while (*p != '\0' && *p != 'e') ++p;
    if (*p == '\0') return 0;
    p += p[1] == '+' ? 2 : 1;
    int exponent = 0;
    std::from_chars(p, text + sizeof text, exponent);
    return exponent;
}

int fewest_decimals(const void* value, bool is_float, char letter, trial_text& winner, bool text_wanted) {
    assert(is_floating_letter(letter));
    if (is_float) return search(load<kind_variable_t<FK_FLOAT>>(value), letter, winner, text_wanted);
    return search(load<kind_variable_t<FK_DOUBLE>>(value), letter, winner, text_wanted);
}

}  // namespace conval::detail
