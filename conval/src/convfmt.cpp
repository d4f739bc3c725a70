#include "convfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "c_locale.h"
#include "decide.h"
#include "grouping.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

// The argument as the conversion reads it: the low bits of the value, as a
// signed number for d and i, an unsigned one for the other letters.
long long as_signed(std::uint64_t bits, int width) {
    switch (width) {
        case 8: return static_cast<std::int8_t>(bits);
        case 16: return static_cast<std::int16_t>(bits);
        case 32: return static_cast<std::int32_t>(bits);
        default: return static_cast<std::int64_t>(bits);
    }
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

int precision_of(const conversion& conv) { return conv.precision < 0 ? default_precision : conv.precision; }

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
    return std::snprintf(out, room, pattern, text);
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

// An integer argument as the conversion reads it: its magnitude and sign.
// The sign is taken without a branch: values of either sign come in no
// order, where the letter's signedness is the text's.
struct integer_argument {
    std::uint64_t magnitude;
    bool negative;
};

integer_argument integer_of(std::uint64_t bits, int width, bool is_signed) {
    if (!is_signed) return {as_unsigned(bits, width), false};
    const auto value = static_cast<std::uint64_t>(as_signed(bits, width));
    const bool negative = static_cast<std::int64_t>(value) < 0;
    return {negative ? 0 - value : value, negative};
}

bool is_signed_letter(char letter) { return letter == 'd' || letter == 'i'; }

// A conversion of d, i or u with no flag, width or precision writes the
// number's digits alone.
bool writes_bare_decimal(const conversion& conv) {
    return is_bare(conv) && conv.precision < 0 && (is_signed_letter(conv.letter) || conv.letter == 'u');
}

int format_integer(char* out, std::size_t room, const conversion& conv, std::uint64_t bits) {
    const int width = integer_bits(conv.len);
    const bool is_signed = is_signed_letter(conv.letter);
    pattern_text pattern;
    write_pattern(pattern, conv, true);
    if (is_signed) return std::snprintf(out, room, pattern, as_signed(bits, width));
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
    const int precision = precision_of(conv);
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
    if (!is_bare(conv) || kind == FK_STRING || !writes_bare_decimal(conv)) return {};
    const integer_argument a = integer_of(static_cast<std::uint64_t>(load_integer(kind, value)),
                                          integer_bits(conv.len),
                                          is_signed_letter(conv.letter));
    return {{true, a.magnitude, 0}, a.negative};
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

}  // namespace conval::detail
