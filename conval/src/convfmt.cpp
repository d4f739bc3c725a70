#include "convfmt.h"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text.h"

namespace conval::detail {

namespace {

// A width or precision beyond this already runs far past the text buffer,
// so capping it there cuts the same text; it also keeps printf from
// producing millions of characters for nothing.
constexpr int max_field = 4095;

int read_number(const char*& p) {
    int n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (n <= max_field) n = n * 10 + (*p - '0');
    }
    return n > max_field ? max_field : n;
}

length read_length(const char*& p) {
    if (p[0] == 'h' && p[1] == 'h') return p += 2, length::hh;
    if (p[0] == 'h') return p += 1, length::h;
    if (p[0] == 'l' && p[1] == 'l') return p += 2, length::ll;
    if (p[0] == 'l') return p += 1, length::l;
    if (p[0] == 'L') return p += 1, length::L;
    return length::none;
}

void add_flag(conversion& conv, char flag) {
    if (!holds(conv.flags, flag)) conv.flags[std::strlen(conv.flags)] = flag;
}

bool is_one_of(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }
bool is_integer_letter(char c) { return is_one_of(c, "diouxX"); }
bool is_floating_letter(char c) { return is_one_of(c, "eEfFgG"); }

// C defines "#" only for o, x, X and the floating letters, and "0" only for
// the numeric letters.
bool flags_defined(const conversion& conv) {
    if (holds(conv.flags, '#') && !is_one_of(conv.letter, "oxXeEfFgG")) return false;
    if (holds(conv.flags, '0') && !is_integer_letter(conv.letter) && !is_floating_letter(conv.letter))
        return false;
    return true;
}

// Whether the conversion prints the one argument that the kind passes: the
// char promoted to int, the text, an integer, or a double.
bool fits_kind(const conversion& conv, fkind kind) {
    if (!flags_defined(conv)) return false;
    switch (kind) {
        case FK_CHAR:
            if (conv.letter == 'c') return conv.len == length::none && conv.precision < 0;
            return is_integer_letter(conv.letter);
        case FK_STRING:
            return conv.letter == 's' && conv.len == length::none;
        case FK_FLOAT:
        case FK_DOUBLE:
            return is_floating_letter(conv.letter) &&
                   (conv.len == length::none || conv.len == length::l || conv.len == length::L);
        default:
            return is_integer_letter(conv.letter);
    }
}

// The caller's integer variable, sign- or zero-extended by its type.
std::int64_t integer_of(fkind kind, const void* value) {
    switch (kind) {
        case FK_CHAR: return load<signed char>(value);
        case FK_SHORT:
        case FK_INT: return load<std::int16_t>(value);
        case FK_USHORT:
        case FK_UINT: return load<std::uint16_t>(value);
        case FK_LONG: return load<std::int32_t>(value);
        default: return load<std::uint32_t>(value);
    }
}

// Bits of the type that a length modifier names for an integer letter, with
// the widths of the 16-bit machine: int is 16 bits, long 32.
int integer_bits(length len) {
    switch (len) {
        case length::hh: return 8;
        case length::l: return 32;
        case length::ll:
        case length::L: return 64;
        default: return 16;
    }
}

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

double floating_of(fkind kind, const void* value) {
    return kind == FK_FLOAT ? load<float>(value) : load<double>(value);
}

// The printf conversion for the argument that format_value passes: integers
// always as long long, so "ll" replaces the caller's length modifier.
void write_pattern(char (&pattern)[32], const conversion& conv, bool integer) {
    char* p = pattern;
    *p++ = '%';
    for (const char* f = conv.flags; *f != '\0'; ++f) *p++ = *f;
    char* const end = pattern + sizeof pattern - 4;
    if (conv.width >= 0) p = std::to_chars(p, end, conv.width).ptr;
    if (conv.precision >= 0) {
        *p++ = '.';
        p = std::to_chars(p, end, conv.precision).ptr;
    }
    if (integer) *p++ = 'l', *p++ = 'l';
    else if (conv.len == length::L) *p++ = 'L';
    *p++ = conv.letter;
    *p = '\0';
}

// printf writes the locale's decimal point; the library's texts use ".".
std::size_t use_period(char* text, std::size_t n) {
    const char* point = std::localeconv()->decimal_point;
    const std::size_t width = std::strlen(point);
    if (width == 0 || std::strcmp(point, ".") == 0) return n;
    char* at = std::strstr(text, point);
    if (at == nullptr) return n;
    *at = '.';
    std::memmove(at + 1, at + width, n - static_cast<std::size_t>(at + width - text) + 1);
    return n - (width - 1);
}

// Formats the conversion alone; the result may be longer than the text
// buffer, from which the caller cuts it.
std::size_t format_conversion(char (&out)[text_size + 16], const conversion& conv, fkind kind,
                              const void* value) {
    char pattern[32];
    write_pattern(pattern, conv, is_integer_letter(conv.letter));
    int n = 0;
    if (kind == FK_STRING) {
        n = std::snprintf(out, sizeof out, pattern, static_cast<const char*>(value));
    } else if (kind == FK_FLOAT || kind == FK_DOUBLE) {
        const double v = floating_of(kind, value);
        n = conv.len == length::L ? std::snprintf(out, sizeof out, pattern, static_cast<long double>(v))
                                  : std::snprintf(out, sizeof out, pattern, v);
    } else if (conv.letter == 'c') {
        n = std::snprintf(out, sizeof out, pattern, static_cast<int>(integer_of(kind, value)));
    } else {
        const auto bits = static_cast<std::uint64_t>(integer_of(kind, value));
        const int width = integer_bits(conv.len);
        n = conv.letter == 'd' || conv.letter == 'i'
                ? std::snprintf(out, sizeof out, pattern, as_signed(bits, width))
                : std::snprintf(out, sizeof out, pattern, as_unsigned(bits, width));
    }
    if (n < 0) n = 0;
    std::size_t len = static_cast<std::size_t>(n) < sizeof out ? static_cast<std::size_t>(n) : sizeof out - 1;
    if (is_floating_letter(conv.letter)) len = use_period(out, len);
    return len;
}

}  // namespace

bool parse_conversion(const char*& p, conversion& conv) {
    conv = conversion{};
    for (; is_one_of(*p, "-+ #0"); ++p) add_flag(conv, *p);
    if (*p >= '0' && *p <= '9') conv.width = read_number(p);
    if (*p == '.') {
        ++p;
        conv.precision = read_number(p);
    }
    conv.len = read_length(p);
    if (*p == '\0') return false;
    conv.letter = *p++;
    return true;
}

bool parse_format(const char* fmt, format& out) {
    int conversions = 0;
    for (const char* p = fmt; *p != '\0';) {
        if (*p != '%') {
            ++p;
        } else if (p[1] == '%') {
            p += 2;
        } else {
            if (++conversions > 1) return false;
            out.prefix = fmt;
            out.prefix_end = p++;
            if (!parse_conversion(p, out.conv)) return false;
            out.suffix = p;
        }
    }
    return conversions == 1;
}

void compose(char (&text)[text_size], const format& fmt, const char* converted, std::size_t n,
             value_span& span) {
    text_writer out{text};
    out.put_literal(fmt.prefix, fmt.prefix_end);
    span.begin = out.len;
    out.put(converted, n);
    span.end = span.digits_end = out.len;
    out.put_literal(fmt.suffix, fmt.suffix + std::strlen(fmt.suffix));
    out.finish();
}

bool format_value(char (&text)[text_size], const format& fmt, fkind kind, const void* value,
                  value_span& span) {
    if (!fits_kind(fmt.conv, kind)) return false;
    char converted[text_size + 16];
    compose(text, fmt, converted, format_conversion(converted, fmt.conv, kind, value), span);
    return true;
}

}  // namespace conval::detail
