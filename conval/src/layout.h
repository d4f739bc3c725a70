// The layout of a decided value: its text written into a buffer of
// text_size characters and cut at its end without splitting a character;
// a printf conversion's text and the format's literal texts around it;
// the digit grouping of the kinds FK_INT to FK_DOUBLE; and engineering
// notation, for floating values whose text holds an "e" or "E".
#ifndef CONVAL_LAYOUT_H
#define CONVAL_LAYOUT_H

#include <conval/kinds.h>
#include <conval/text_check.h>

#include <cstddef>

#include "decide.h"

namespace conval::detail {

// A value's text: text_size characters with its NUL.

inline constexpr std::size_t text_size = text_max + 1;

// The length given for a text that could not be written: printf failed, or
// the conversion text does not fit the variable.
inline constexpr std::size_t no_text = static_cast<std::size_t>(-1);

// One value formatted by the one conversion of a printf format that was
// checked against the value's kind, with "." as the decimal point whatever
// the locale.

// A conversion with no flag and no width writes the value's characters
// alone.
constexpr bool is_bare(const conversion& conv) { return conv.flags[0] == '\0' && conv.width == no_field; }

// Writes the format's literal texts around an already formatted conversion,
// its integer digits grouped in threes when grouped is set; returns the
// text's length.
std::size_t compose(char (&text)[text_size], const format& fmt, const char* converted, std::size_t n,
                    bool grouped);

// The same with a number written from its fixed digits.
std::size_t compose_fixed(char (&text)[text_size], const format& fmt, const fixed_digits& number,
                          bool negative, bool grouped);

// A text written, and whether its number carries an exponent: then it is
// not written, as engineering notation writes it anew.
struct written_text {
    std::size_t length;
    bool exponent;
};

// Writes the format with the value of the kind into text (cut at text_size)
// and gives its length; no_text, when printf fails. The format's
// conversion must fit the kind. A string is read no further than size
// bytes.
written_text format_value(char (&text)[text_size], const format& fmt, fkind kind, const void* value,
                          std::size_t size, bool grouped);

// The display's engineering notation, for floating values whose text holds
// an "e" or "E".

// Rewrites the text, of the given length, as mantissa, " E", exponent and
// the format's suffix, and returns its new length; a value that is not
// finite keeps its text. The integer digits of the mantissa are grouped
// when grouped is set.
std::size_t engineering(char (&text)[text_size], std::size_t length, fkind kind, const void* value,
                        const format& fmt, bool grouped);

}  // namespace conval::detail

#endif
