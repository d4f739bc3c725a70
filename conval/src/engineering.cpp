#include "engineering.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "decide.h"
#include "grouping.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

template <class T>
struct mantissa_exponent {
    T mantissa;
    int exponent;
};

// a times 10 to the power -e, stored into T. Below 1e-308 the double power
// would overflow, so those values take the power in long double, which
// holds it.
template <class T>
T scaled(T a, int e) {
    if (-e > std::numeric_limits<double>::max_exponent10)
        return static_cast<T>(static_cast<long double>(a) * std::pow(10.0L, -e));
    return static_cast<T>(static_cast<long double>(a) * rounded_power_of_ten(-e));
}

// The mantissa from 1 to below 1000 and the exponent, a multiple of 3 (a
// mantissa may still round up to 1000 in its text). The
// mantissa is stored into T after every step, so a float's own error shows
// in its decimals. Zero has no logarithm; its mantissa and exponent are 0.
template <class T>
mantissa_exponent<T> split(T v) {
    if (v == 0) return {0, 0};
    const T a = std::fabs(v);
    int e = floor_log10(static_cast<double>(a));
    T m = scaled(a, e);
    // The steps down to a multiple of 3 are picked, not looped over: a
    // random exponent takes any number of them. A mantissa that rounded to
    // below 1 takes more.
    const int steps = (e % 3 + 3) % 3;
    const T stepped[] = {m, static_cast<T>(m * 10), static_cast<T>(static_cast<T>(m * 10) * 10)};
    m = stepped[steps];
    e -= steps;
    while (e % 3 != 0 || m < 1) {
        m = static_cast<T>(m * 10);
        e -= 1;
    }
    return {std::copysign(m, v), e};
}

// The mantissa in fixed notation with the fewest decimals that represent it.
template <class T>
void put_mantissa(text_writer& out, T m, bool grouped) {
    found_number number;
    const int precision = fewest_decimals(&m, std::is_same_v<T, kind_variable_t<FK_FLOAT>>, 'f', number);
    // A mantissa rounded up to 1000 has four integer digits.
    if (number.digits.decided)
        put_fixed(
            out, as_fixed(number.digits, std::chars_format::fixed, precision), std::signbit(m), grouped);
    else
        put_number_text(out, number.text, std::strlen(number.text), grouped);
}

void put_exponent(text_writer& out, int e) {
    char exponent[2 + std::numeric_limits<int>::digits10 + 2] = {' ', 'E'};  // then a sign and every digit
    const auto end = std::to_chars(exponent + 2, exponent + sizeof exponent, e);
    out.put(exponent, static_cast<std::size_t>(end.ptr - exponent));
}

template <class T>
std::size_t reformat(char (&text)[text_size], T v, const format& fmt, bool grouped) {
    const mantissa_exponent<T> me = split(v);
    text_writer out{text};
    put_mantissa(out, me.mantissa, grouped);
    put_exponent(out, me.exponent);
    out.put_literal(fmt.suffix, fmt.suffix_end);
    return out.finish();
}

}  // namespace

std::size_t engineering(char (&text)[text_size], std::size_t length, fkind kind, const void* value,
                        const format& fmt, bool grouped) {
    visit_kind(kind, [&](auto t) {
        using T = typename decltype(t)::type;
        if constexpr (std::is_floating_point_v<T>) {
            const T v = load<T>(value);
            if (std::isfinite(v)) length = reformat(text, v, fmt, grouped);  // "inf" and "nan" keep theirs
        }
    });
    return length;
}

}  // namespace conval::detail
