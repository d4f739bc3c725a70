#include "scan.h"

#include <conval/text_check.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "c_locale.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

const char* skip_digits(const char* p) {
    while (is_digit(*p)) ++p;
    return p;
}

// The scan conversions skip the white space of the C locale.
const char* skip_space(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    return p;
}

// An optional sign and decimal digits, within [min, max].
scanned scan_integer(const char* reply, std::int64_t min, std::int64_t max, std::int64_t& out,
                     const char*& end) {
    const char* p = skip_space(reply);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    end = skip_digits(p);
    if (end == p) return scanned::no_number;
    std::uint64_t magnitude = 0;
    if (std::from_chars(p, end, magnitude).ec != std::errc{}) return scanned::out_of_range;
    if (magnitude > std::uint64_t{1} << 32) return scanned::out_of_range;  // beyond every kind's range
    const auto value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < min || value > max) return scanned::out_of_range;
    out = value;
    return scanned::value;
}

// The extent of a floating number: an optional sign, digits with an
// optional point (at least one digit), and an exponent when digits follow
// its "e". scale tells overflow from underflow: the power of ten of the
// first significant digit, near enough.
struct number_text {
    const char* begin = nullptr;  // at the sign, or the first digit or point
    const char* end = nullptr;
    bool negative = false;
    long scale = 0;
};

long exponent_of(const char* p, const char* end) {
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    long e = 0;
    for (; p < end; ++p) {
        if (e < 100000) e = e * 10 + (*p - '0');
    }
    return negative ? -e : e;
}

bool find_number(const char* reply, number_text& num) {
    const char* p = skip_space(reply);
    num.begin = p;
    num.negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* int_begin = p;
    p = skip_digits(p);
    const char* int_end = p;
    const char* frac_begin = p;
    const char* frac_end = p;
    if (*p == '.') {
        frac_begin = p + 1;
        frac_end = skip_digits(frac_begin);
        p = frac_end;
    }
    if (int_end == int_begin && frac_end == frac_begin) return false;

    long scale = 0;
    while (int_begin < int_end && *int_begin == '0') ++int_begin;
    if (int_begin < int_end) {
        scale = int_end - int_begin;
    } else {
        while (frac_begin < frac_end && *frac_begin == '0') ++frac_begin, --scale;
    }
    if ((*p == 'e' || *p == 'E')) {
        const char* digits = p + 1;
        if (*digits == '+' || *digits == '-') ++digits;
        const char* exp_end = skip_digits(digits);
        if (exp_end != digits) {
            scale += exponent_of(p + 1, exp_end);
            p = exp_end;
        }
    }
    num.end = p;
    num.scale = scale;
    return true;
}

// The C library's correctly rounded conversion of a number text, in the C
// locale whatever the program's; errno is left as it was. False when the
// C locale cannot be had.
template <class T>
bool convert(const char* text, T& value, bool& out_of_range) {
    const c_locale c;
    if (!c.available()) return false;
    const int saved = errno;
    errno = 0;
    if constexpr (std::is_same_v<T, float>)
        value = strtof_l(text, nullptr, c.get());
    else
        value = strtod_l(text, nullptr, c.get());
    out_of_range = errno == ERANGE;
    errno = saved;
    return true;
}

// A number too large for T holds no value; one too small becomes zero, as
// strtod makes it. The number's own text is converted, copied out of the
// reply, so that nothing after it (the "x1A" of "0x1A") is read.
template <class T>
scanned scan_floating(const char* reply, void* var, const char*& end) {
    number_text num;
    if (!find_number(reply, num)) return scanned::no_number;
    end = num.end;
    char text[reply_max + 1];
    const auto length = static_cast<std::size_t>(num.end - num.begin);
    std::memcpy(text, num.begin, length);
    text[length] = '\0';
    T value = 0;
    bool out_of_range = false;
    if (!convert(text, value, out_of_range)) return scanned::no_number;
    if (out_of_range && num.scale > 0) return scanned::out_of_range;
    store(var, value);
    return scanned::value;
}

template <class T>
scanned scan_integer_kind(const char* reply, void* var, const char*& end) {
    std::int64_t value = 0;
    const scanned s =
        scan_integer(reply, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, end);
    if (s == scanned::value) store(var, static_cast<T>(value));
    return s;
}

}  // namespace

scanned scan_value(const char* reply, fkind kind, void* var, const char*& end) {
    end = reply;
    return visit_kind(kind, [reply, var, &end](auto t) {
        using T = typename decltype(t)::type;
        if constexpr (std::is_same_v<T, char>) {
            // "%c" skips nothing and takes the first character.
            if (*reply == '\0') return scanned::no_number;
            store(var, *reply);
            end = reply + 1;
            return scanned::value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return scan_floating<T>(reply, var, end);
        } else if constexpr (std::is_integral_v<T>) {
            return scan_integer_kind<T>(reply, var, end);
        } else {
            return scanned::no_number;  // a string takes the whole reply
        }
    });
}

}  // namespace conval::detail
