// The text that the display writes after its label, shared by vpr, which
// prints it, vin, which shows its default with it, and to_text, which hands
// it back.
#ifndef CONVAL_DISPLAY_TEXT_H
#define CONVAL_DISPLAY_TEXT_H

#include <conval/conval.h>

#include <cstddef>

#include "layout.h"

namespace conval::detail {

// The value's text, of the kind that the text names: formatted, rewritten
// in engineering notation where its number carries an exponent, and
// grouped. Returns its length; no_text when the text does not fit the
// variable.
std::size_t display_text(char (&text)[text_size], const parsed_text& t, const variable& var);

// A string shown by "s" or "%s" alone is its own characters, cut at
// text_max: the display can write them from the caller's array. Their
// number, or not_bare when the text is another or does not fit the
// variable.
inline constexpr std::size_t not_bare = static_cast<std::size_t>(-1);
std::size_t bare_string_length(const parsed_text& t, const variable& var);

// Whether the display ends the text with a line feed: when the conversion
// text holds one that the value's text, of length characters, lacks.
bool adds_line_feed(const parsed_text& t, const char* text, std::size_t length);

}  // namespace conval::detail

#endif
