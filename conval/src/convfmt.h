// One value formatted by a printf format that holds exactly one conversion,
// checked against the type of the value before printf ever sees it, and with
// "." as the decimal point whatever the locale.
#ifndef CONVAL_CONVFMT_H
#define CONVAL_CONVFMT_H

#include <conval/conval.h>

#include <cstddef>

namespace conval::detail {

// Room for every value of every kind in full (-DBL_MAX with 10 decimals,
// grouped) and a unit.
inline constexpr std::size_t text_size = 512;

enum class length { none, hh, h, l, ll, L };

// One conversion: "%", flags, width, precision, length modifier, letter.
struct conversion {
    char flags[6] = {};  // of "-+ #0", each at most once
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    length len = length::none;
    char letter = 0;
};

// A format split at its one conversion. The literal texts still hold "%%".
struct format {
    const char* prefix = "";      // from here up to prefix_end
    const char* prefix_end = prefix;
    conversion conv;
    const char* suffix = "";      // after the conversion letter, to the end
};

// Reads the conversion that follows a "%" at p; false when it is not one.
bool parse_conversion(const char*& p, conversion& conv);

// Splits a printf format; false unless it holds exactly one conversion.
bool parse_format(const char* fmt, format& out);

// Where the value's own characters lie in a formatted text, and where its
// digits end: at the end, or before the exponent part of an engineering text.
struct value_span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t digits_end = 0;
};

// Appends to a text, cutting at its end.
struct text_writer {
    char (&text)[text_size];
    std::size_t len = 0;

    void put(char c) {
        if (len + 1 < text_size) text[len++] = c;
    }
    void put(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(s[i]);
    }
    // Literal text of a format: "%%" stands for "%".
    void put_literal(const char* s, const char* end) {
        for (; s < end && *s != '\0'; ++s) {
            put(*s);
            if (*s == '%' && s[1] == '%') ++s;
        }
    }
    void finish() { text[len] = '\0'; }
};

// Writes the format's literal texts around an already formatted conversion.
void compose(char (&text)[text_size], const format& fmt, const char* converted, std::size_t n,
             value_span& span);

// Writes the format with the value of the kind into text (cut at text_size)
// and returns true; returns false, writing nothing, when the conversion is
// not one for the kind's value.
bool format_value(char (&text)[text_size], const format& fmt, fkind kind, const void* value,
                  value_span& span);

}  // namespace conval::detail

#endif
