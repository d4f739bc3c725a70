// The text that the display writes after its label, shared by vpr, which
// prints it, and to_text, which hands it back.
#ifndef CONVAL_DISPLAY_H
#define CONVAL_DISPLAY_H

#include <conval/conval.h>

#include <limits>

#include "convfmt.h"

namespace conval::detail {

// A variable behind a void pointer: its kind comes from the text, and its
// size is the caller's promise.
inline variable untyped(const void* address) {
    return {address, -1, std::numeric_limits<std::size_t>::max()};
}

// The value's text, of the kind that fmt names: formatted, rewritten in
// engineering notation where its number carries an exponent, and grouped.
// False when fmt names no kind, names another than the variable's declared
// one, or does not display its kind.
bool display_text(char (&text)[text_size], fkind kind, const variable& var, const char* fmt);

// A string shown by "s" or "%s" alone is its own characters, cut at
// text_max: the display can write them from the caller's array. Their
// number, or not_bare when the text is another or does not fit the
// variable.
inline constexpr std::size_t not_bare = static_cast<std::size_t>(-1);
std::size_t bare_string_length(fkind kind, const variable& var, const char* fmt);

// Whether the display ends the text with a line feed: when fmt holds one
// that the text lacks.
bool adds_line_feed(const char* fmt, const char* text);

}  // namespace conval::detail

#endif
