// One value formatted by a printf format that holds exactly one conversion,
// checked against the type of the value before printf ever sees it, and with
// "." as the decimal point whatever the locale.
#ifndef CONVAL_CONVFMT_H
#define CONVAL_CONVFMT_H

#include <conval/conval.h>

#include <cstddef>

namespace conval::detail {

inline constexpr std::size_t text_size = text_max + 1;

// Where the value's own characters lie in a formatted text, and where its
// digits end: at the end, or before the exponent part of an engineering text;
// whether the number, whole, carries an exponent; and whether its integer
// digits are written in groups of three.
struct value_span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t digits_end = 0;
    bool exponent = false;
    bool grouped = false;
};

// Appends to a text, cutting at its end.
struct text_writer {
    char (&text)[text_size];
    std::size_t len = 0;

    void put(char c) {
        if (len + 1 < text_size) text[len++] = c;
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
    }
    // Literal text of a format, up to end (if given) or to its NUL: "%%"
    // stands for "%".
    void put_literal(const char* s, const char* end = nullptr) {
        for (; (end == nullptr || s < end) && *s != '\0'; ++s) {
            put(*s);
            if (*s == '%' && s[1] == '%') ++s;
        }
    }
    void finish() { text[len] = '\0'; }
};

// Writes the format's literal texts around an already formatted conversion,
// grouped if the span says so.
void compose(char (&text)[text_size], const format& fmt, const char* converted, std::size_t n,
             value_span& span);

// Whether the conversion writes the floating value of the kind with an
// exponent, decided on the value itself, whatever is cut from its text.
bool writes_exponent(const conversion& conv, fkind kind, const void* value);

// Writes the format with the value of the kind into text (cut at text_size)
// and returns true; returns false, writing nothing, when the conversion is
// not one for the kind's value. A string is read no further than size bytes.
bool format_value(char (&text)[text_size], const format& fmt, fkind kind, const void* value, std::size_t size,
                  value_span& span);

}  // namespace conval::detail

#endif
