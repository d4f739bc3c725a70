// One value formatted by the one conversion of a printf format that was
// checked against the value's kind, with "." as the decimal point whatever
// the locale.
#ifndef CONVAL_CONVFMT_H
#define CONVAL_CONVFMT_H

#include <conval/text_check.h>

#include <cstddef>

#include "decide.h"
#include "text_writer.h"

namespace conval::detail {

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

}  // namespace conval::detail

#endif
