#include "layout.h"

#include <conval/text_check.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "c_locale.h"
#include "decide.h"
#include "variable_bytes.h"
#include "whole_characters.h"

namespace conval::detail {

// Appends to a text, cutting at its end; the first bytes cut off tell
// whether the cut splits a character.
struct text_writer {
    char (&text)[text_size];
    std::size_t len = 0;
    char cut_off[bytes_after_cut] = {};
    std::size_t cut_count = 0;
    bool cut = false;

    void put(char c) {
        if (len + 1 < text_size)
            text[len++] = c;
        else
            keep_cut_off(&c, 1);
    }
    // Runs are a few characters long: a loop copies them faster than a
    // call would. Kept in locals, which the characters it stores cannot
    // alias, the place and the buffer stay in registers.
    void put(const char* s, std::size_t n) {
        char* const to = text + len;
        const std::size_t room = text_size - 1 - len;
        const std::size_t count = n < room ? n : room;
        for (std::size_t i = 0; i < count; ++i) to[i] = s[i];
        len += count;
        if (count < n) keep_cut_off(s + count, n - count);
    }
    // Literal text of a format, up to end: "%%" stands for "%", which
    // stands nowhere else in it.
    void put_literal(const char* s, const char* end) {
        while (s < end) {
            const char* run = s;
            while (run < end && *run != '%') ++run;
            put(s, static_cast<std::size_t>(run - s));
            if (run == end) return;
            put('%');
            s = run + 2;
        }
    }
    // Ends the text with its NUL; returns its length.
    std::size_t finish() {
        if (cut) len = whole_characters(text, len, cut_off, cut_count);
        text[len] = '\0';
        return len;
    }

private:
    void keep_cut_off(const char* s, std::size_t n) {
        cut = true;
        for (std::size_t i = 0; i < n && cut_count < bytes_after_cut; ++i) cut_off[cut_count++] = s[i];
    }
};

// The display's digit grouping, for kinds FK_INT to FK_DOUBLE.

// Puts the first end characters of a number on out with a "," in front of
// each group of three, counted leftwards from end, that follows a digit:
// none follows a sign or a blank, and zeros of a zero-filled width count.
// Out takes put(char) and put(chars, n); the groups of three go whole, as
// one put of a known length.
template <class Out>
void put_digit_groups(Out& out, const char* number, std::size_t end) {
    if (end == 0) return;
    const char* const first_end = number + (end - 1) % 3 + 1;
    out.put(number, static_cast<std::size_t>(first_end - number));
    for (const char* group = first_end; group < number + end; group += 3) {
        if (is_digit(group[-1])) out.put(',');
        out.put(group, 3);
    }
}

namespace {

// Where the integer digits end: at the number's decimal point, else just
// after its last digit; 0 when it holds no digit.
std::size_t integer_digits_end(const char* number, std::size_t n) {
    const std::string_view s(number, n);
    if (const std::size_t point = s.rfind('.'); point != s.npos) return point;
    const std::size_t last_digit = s.find_last_of("0123456789");
    return last_digit == s.npos ? 0 : last_digit + 1;
}

// The runs are short: a loop copies them faster than a call.
char* copy_chars(const char* from, const char* end, char* out) {
    while (from < end) *out++ = *from++;
    return out;
}

// Characters put one after another where there is room for them.
struct char_sink {
    char* end;
    void put(char c) { *end++ = c; }
    void put(const char* s, std::size_t n) { end = copy_chars(s, s + n, end); }
};

// A short n has zeros in front, up to the digit before the point. Up to
// three integer digits, as a mantissa has, need no group: they and the
// decimals go in two copies of a fixed size, with no loop, what the copies
// put past the number lying beyond its length. A line of "e\n" takes 866
// instructions instead of 908, "le\n" 1087 instead of 1127, "lf\n" 1071
// instead of 1080; "e\n" 0.96-0.97 of the time on random values and
// 0.98-0.99 on human ones, "lf\n" 1.00-1.01 (bench/paths_bench, 12 to 20
// rounds in turn with and without).
char* put_fixed_digits(std::uint64_t n, int decimals, bool grouped, char* out) {
    static_assert(1 + 3 + 1 + most_decimal_digits <= decided_text_room, "a sign, the copies and their point");
    char digits[2 * most_decimal_digits];
    const char* const end = std::to_chars(digits, digits + most_decimal_digits, n).ptr;
    const int whole = static_cast<int>(end - digits) - decimals;
    if (whole <= 0) {
        *out++ = '0', *out++ = '.';
        for (int zero = whole; zero < 0; ++zero) *out++ = '0';
        return copy_chars(digits, end, out);
    }
    if (whole <= 3) {
        std::memcpy(out, digits, most_decimal_digits), out[whole] = '.';
        std::memcpy(out + whole + 1, digits + whole, most_decimal_digits);
        return out + (end - digits) + (decimals > 0 ? 1 : 0);
    }
    char_sink sink{out};
    if (grouped)
        put_digit_groups(sink, digits, static_cast<std::size_t>(whole));
    else
        sink.put(digits, static_cast<std::size_t>(whole));
    if (decimals == 0) return sink.end;
    sink.put('.');
    return copy_chars(digits + whole, end, sink.end);
}

// Writes a number's written characters, with "," between the groups of
// three of its integer digits where grouped.
void put_number_text(text_writer& out, const char* number, std::size_t n, bool grouped) {
    if (!grouped) return out.put(number, n);
    const std::size_t end = integer_digits_end(number, n);
    put_digit_groups(out, number, end);
    out.put(number + end, n - end);
}

// Writes n / 10^decimals in fixed notation with its sign, its integer digits
// grouped so where asked. Written in place where the longest such text
// fits, else whole beside it and then cut with the text. In place, a line
// takes 0.93-0.98 of the time on random values ("lf\n", "f\n", "e\n"), as
// much on human ones (bench/paths_bench, 20 rounds in turn with and
// without); writing it beside the text and grouping it with
// put_number_text took 1.03-1.13.
void put_fixed(text_writer& out, const fixed_digits& f, bool negative, bool grouped) {
    char number[decided_text_room];
    const bool in_place = out.len + decided_text_room < text_size;
    char* const begin = in_place ? out.text + out.len : number;
    *begin = '-';  // kept only for a negative number, without a branch
    char* const end = put_fixed_digits(f.n, f.decimals, grouped, begin + (negative ? 1 : 0));
    const auto length = static_cast<std::size_t>(end - begin);
    if (in_place)
        out.len += length;
    else
        out.put(number, length);
}

// The argument as the conversion reads it: the low bits of the value, as a
// signed number for d and i, an unsigned one for the other letters. Shifted
// to the top and back, the low bits take the sign of the highest of them.
long long as_signed(std::uint64_t bits, int width) {
    return static_cast<std::int64_t>(bits << (64 - width)) >> (64 - width);
}

unsigned long long as_unsigned(std::uint64_t bits, int width) {
    return width == 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
}

// Room for the printf conversion of one argument: "%", each flag once, a
// width and a precision of up to max_field's four digits and their ".",
// then the length modifier, the letter and the NUL.
inline constexpr std::size_t field_digits = 4;
static_assert(max_field < 10000, "a field has at most field_digits digits");
inline constexpr std::size_t letters_after_fields = sizeof "ll" - 1 + 1 + 1;
using pattern_text =
    char[1 + sizeof flag_letters - 1 + field_digits + 1 + field_digits + letters_after_fields];

// The printf conversion for the argument that format_conversion passes:
// integers always as long long, so "ll" replaces the caller's length
// modifier.
void write_pattern(pattern_text& pattern, const conversion& conv, bool integer) {
    char* p = pattern;
    *p++ = '%';
    for (const char* f = conv.flags; *f != '\0'; ++f) *p++ = *f;
    char* const end = pattern + sizeof pattern - letters_after_fields;
    if (conv.width >= 0) p = std::to_chars(p, end, conv.width).ptr;
    if (conv.precision >= 0) {
        *p++ = '.';
        p = std::to_chars(p, end, conv.precision).ptr;
    }
    if (integer)
        *p++ = 'l', *p++ = 'l';
    else if (conv.len == length::L)
        *p++ = 'L';
    *p++ = conv.letter;
    *p = '\0';
}

// The longest text of one conversion: the largest double with a precision
// of max_field, which is longer than any width. Only a grouped number that does not fit the
// text whole is formatted into that much room, so that its digits are
// grouped from its own end before the text is cut.
inline constexpr std::size_t longest_conversion = longest_fixed_text(max_field);

// Room for a conversion: what the text holds and the bytes after its end
// that tell whether a cut splits a character, so that the text sees a
// conversion too long for it as cut, and where.
inline constexpr std::size_t converted_room = text_size + bytes_after_cut;

// printf's precision for a floating conversion that gives none.
constexpr int default_precision = 6;

// The characters of a string that the conversion prints: a precision of
// the string's length prints the same text and stops printf at the end of
// the caller's array.
int string_precision(const conversion& conv, const char* text, std::size_t size) {
    const int length = static_cast<int>(std::min(bounded_length(text, size), converted_room - 1));
    return conv.precision < 0 ? length : std::min(conv.precision, length);
}

// A string longer than the room is printed cut to it; a width beyond the
// characters printed loses what they lose, so that its blanks stay as many
// as printf puts before the whole string, and none where it has none.
int format_string(char* out, std::size_t room, conversion conv, const char* text, std::size_t size) {
    const std::size_t length = bounded_length(text, size);
    const std::size_t printed = std::min(length, conv.precision < 0 ? length : std::size_t(conv.precision));
    conv.precision = string_precision(conv, text, size);
    const bool blanks = conv.width >= 0 && static_cast<std::size_t>(conv.width) > printed;
    conv.width = blanks ? conv.width - static_cast<int>(printed - std::size_t(conv.precision)) : no_field;
    pattern_text pattern;
    write_pattern(pattern, conv, false);
    // A precision of 0 prints none of the string: an empty one stands in,
    // since the sanitizers' printf reads a string of an array without its
    // NUL to past its end where the precision is 0.
    return std::snprintf(out, room, pattern, conv.precision == 0 ? "" : text);
}

// Printed in the C locale: what arithmetic decides has been written from
// its digits before.
int format_floating(char* out, std::size_t room, const conversion& conv, double v) {
    pattern_text pattern;
    write_pattern(pattern, conv, false);
    if (conv.len == length::L) return print_in_c_locale(out, room, pattern, static_cast<long double>(v));
    return print_in_c_locale(out, room, pattern, v);
}

// printf's %c writes the int argument as an unsigned char.
int format_char(char* out, std::size_t room, const conversion& conv, int c) {
    if (is_bare(conv)) {
        out[0] = static_cast<char>(static_cast<unsigned char>(c));
        return 1;
    }
    pattern_text pattern;
    write_pattern(pattern, conv, false);
    return std::snprintf(out, room, pattern, c);
}

bool is_signed_letter(char letter) { return letter == 'd' || letter == 'i'; }

int format_integer(char* out, std::size_t room, const conversion& conv, std::uint64_t bits) {
    const int width = integer_bits(conv.len);
    pattern_text pattern;
    write_pattern(pattern, conv, true);
    if (is_signed_letter(conv.letter)) return std::snprintf(out, room, pattern, as_signed(bits, width));
    return std::snprintf(out, room, pattern, as_unsigned(bits, width));
}

// A number that a bare conversion writes as fixed digits, which arithmetic
// decides: an integer by d, i or u, and a floating value by a lower-case
// letter whose text has no exponent. Whether a floating value's text has
// an exponent is decided on the value itself, whatever is cut from its
// text, once with the digits.
struct decided_number {
    fixed_digits digits;
    bool negative = false;
    bool exponent = false;
};

decided_number decided_floating(const conversion& conv, double v) {
    const std::chars_format form = number_form(conv.letter);
    const int precision = conv.precision < 0 ? default_precision : conv.precision;
    const bool bare = is_bare(conv) && conv.len != length::L && is_lower_case(conv.letter);
    if (!std::isfinite(v) || (form == std::chars_format::fixed && !bare)) return {};
    if (form == std::chars_format::scientific) return {{}, false, true};
    const decided_text t =
        decide_text(exact_digits_of(std::fabs(v), form != std::chars_format::fixed), v, form, precision);
    const int digits = significant_digits(form, precision);
    if (form == std::chars_format::general &&
        general_takes_exponent(t.decided ? exponent_of(t, digits) : rounded_exponent(v, digits), digits))
        return {{}, false, true};
    return {t.decided && bare ? as_fixed(t, form, precision) : fixed_digits{}, std::signbit(v)};
}

decided_number decided_conversion(const conversion& conv, fkind kind, const void* value) {
    if (is_floating_kind(kind)) return decided_floating(conv, load_floating(kind, value));
    // A conversion of d, i or u with no flag, width or precision writes the
    // number's digits alone; a string's letter is none of them.
    if (!is_bare(conv) || conv.precision >= 0 || !(is_signed_letter(conv.letter) || conv.letter == 'u'))
        return {};
    // The argument as the conversion reads it, its magnitude and sign. The
    // sign is taken without a branch: values of either sign come in no
    // order, where the letter's signedness is the text's.
    const auto bits = static_cast<std::uint64_t>(load_integer(kind, value));
    const int width = integer_bits(conv.len);
    const bool is_signed = is_signed_letter(conv.letter);
    const auto n = is_signed ? static_cast<std::uint64_t>(as_signed(bits, width)) : as_unsigned(bits, width);
    const bool negative = is_signed && static_cast<std::int64_t>(n) < 0;
    return {{true, negative ? 0 - n : n, 0}, negative};
}

// Formats the conversion alone; the result may be longer than the text
// buffer, from which the caller cuts it. -1 when printf fails.
int format_conversion(char* out, std::size_t room, const conversion& conv, fkind kind, const void* value,
                      std::size_t size) {
    if (kind == FK_STRING) return format_string(out, room, conv, static_cast<const char*>(value), size);
    if (is_floating_kind(kind)) return format_floating(out, room, conv, load_floating(kind, value));
    if (conv.letter == 'c') return format_char(out, room, conv, static_cast<int>(load_integer(kind, value)));
    return format_integer(out, room, conv, static_cast<std::uint64_t>(load_integer(kind, value)));
}

// A grouped number too long for the text is formatted whole, so that its
// groups are counted from its own end, then cut with the text.
std::size_t compose_long_grouped(char (&text)[text_size], const format& fmt, fkind kind, const void* value,
                                 std::size_t size) {
    char whole[longest_conversion + 1];
    const int n = format_conversion(whole, sizeof whole, fmt.conv, kind, value, size);
    if (n < 0) return no_text;
    return compose(text, fmt, whole, std::min(static_cast<std::size_t>(n), sizeof whole - 1), true);
}

}  // namespace

std::size_t compose(char (&text)[text_size], const format& fmt, const char* converted, std::size_t n,
                    bool grouped) {
    text_writer out{text};
    out.put_literal(fmt.prefix, fmt.prefix_end);
    put_number_text(out, converted, n, grouped);
    out.put_literal(fmt.suffix, fmt.suffix_end);
    return out.finish();
}

std::size_t compose_fixed(char (&text)[text_size], const format& fmt, const fixed_digits& number,
                          bool negative, bool grouped) {
    text_writer out{text};
    out.put_literal(fmt.prefix, fmt.prefix_end);
    put_fixed(out, number, negative, grouped);
    out.put_literal(fmt.suffix, fmt.suffix_end);
    return out.finish();
}

written_text format_value(char (&text)[text_size], const format& fmt, fkind kind, const void* value,
                          std::size_t size, bool grouped) {
    if (kind == FK_STRING && is_bare(fmt.conv)) {
        // The string's own characters, put in the text directly.
        const auto* string = static_cast<const char*>(value);
        return {
            compose(
                text, fmt, string, static_cast<std::size_t>(string_precision(fmt.conv, string, size)), false),
            false};
    }
    const decided_number d = decided_conversion(fmt.conv, kind, value);
    if (d.exponent || d.digits.fixed)
        return {d.exponent ? 0 : compose_fixed(text, fmt, d.digits, d.negative, grouped), d.exponent};
    char converted[converted_room];
    const int n = format_conversion(converted, sizeof converted, fmt.conv, kind, value, size);
    if (n < 0) return {no_text, false};
    const auto whole = static_cast<std::size_t>(n);
    if (grouped && whole >= sizeof converted)
        return {compose_long_grouped(text, fmt, kind, value, size), false};
    const std::size_t length = compose(text, fmt, converted, std::min(whole, sizeof converted - 1), grouped);
    // A char of 0 ends the text there, as it ends any C string.
    return {kind == FK_CHAR ? static_cast<std::size_t>(std::find(text, text + length, '\0') - text) : length,
            false};
}

namespace {

template <class T>
struct mantissa_exponent {
    T mantissa;
    int exponent;
};

// a times 10 to the power -e, multiplied in long double and stored into T.
// Below 1e-308 the double power would overflow, so those values take the
// power in long double, which holds it. A product in doubles is the same
// where it rounds as the long double does, and for every float: each
// float's product with the power that scales it rounds to the same float
// either way (every positive float tried once, every 101st in the tests).
// A long double product, its operands and its result passed through
// memory, is the longest step of a line of "le\n" or "e\n": in doubles a
// line takes 0.92-1.00 of the time on random and human values, 0.96 as the
// median (bench/paths_bench, four sets of 10 to 20 rounds in turn with and
// without).
template <class T>
T scaled(T a, int e) {
    if (-e > std::numeric_limits<double>::max_exponent10)
        return static_cast<T>(static_cast<long double>(a) * std::pow(10.0L, -e));
    const double p = rounded_power_of_ten(-e);
    if (std::is_same_v<T, float> ||
        (std::abs(e) <= largest_exact_double_power && rounds_as_long_double(a, p)))
        return static_cast<T>(a * p);
    return static_cast<T>(static_cast<long double>(a) * p);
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
    // random exponent takes any number of them. Counted from 999, a
    // multiple of 3 beyond every exponent's magnitude, e's rest needs no
    // sign: 14 instructions fewer a line of "e\n" or "le\n". A mantissa
    // that rounded to below 1 takes three more.
    const int steps = static_cast<int>(static_cast<unsigned>(e + 999) % 3);
    const T stepped[] = {m, static_cast<T>(m * 10), static_cast<T>(static_cast<T>(m * 10) * 10)};
    m = stepped[steps];
    for (e -= steps; m < 1; e -= 3) m = static_cast<T>(static_cast<T>(static_cast<T>(m * 10) * 10) * 10);
    return {std::copysign(m, v), e};
}

// The mantissa in fixed notation with the fewest decimals that represent it.
template <class T>
void put_mantissa(text_writer& out, T m, bool grouped) {
    found_number number;
    fewest_decimals(&m, std::is_same_v<T, kind_variable_t<FK_FLOAT>>, 'f', number);
    // Its digits are always decided: a magnitude below 1000 (or rounded up
    // to it, with four integer digits) and at most most_decimals decimals.
    assert(number.digits.decided);
    put_fixed(out, {true, number.digits.n, number.digits.decimals}, std::signbit(m), grouped);
}

// Written in place, with no copy: a line of "e\n" or "le\n" takes 31
// instructions fewer (3.3%). The mantissa before it, below 1000 with at
// most most_decimals decimals, is no longer than a decided text, and leaves
// room for the longest exponent.
void put_exponent(text_writer& out, int e) {
    static_assert(decided_text_room + sizeof " E-324" <= text_size);
    char* const at = out.text + out.len;
    at[0] = ' ', at[1] = 'E';
    out.len = static_cast<std::size_t>(std::to_chars(at + 2, out.text + text_size - 1, e).ptr - out.text);
}

}  // namespace

std::size_t engineering(char (&text)[text_size], std::size_t length, fkind kind, const void* value,
                        const format& fmt, bool grouped) {
    visit_kind(kind, [&](auto t) {
        using T = typename decltype(t)::type;
        if constexpr (std::is_floating_point_v<T>) {
            const T v = load<T>(value);
            if (!std::isfinite(v)) return;  // "inf" and "nan" keep theirs
            const mantissa_exponent<T> me = split(v);
            text_writer out{text};
            put_mantissa(out, me.mantissa, grouped);
            put_exponent(out, me.exponent);
            out.put_literal(fmt.suffix, fmt.suffix_end);
            length = out.finish();
        }
    });
    return length;
}

}  // namespace conval::detail
