// Where a cut of a text falls so that it splits no UTF-8 character.
#ifndef CONVAL_WHOLE_CHARACTERS_H
#define CONVAL_WHOLE_CHARACTERS_H

#include <cstddef>

namespace conval::detail {

// The most bytes after a cut that tell whether a character goes on past it:
// the continuation bytes of the longest UTF-8 sequence, 4 bytes long.
inline constexpr std::size_t bytes_after_cut = 3;

// The length at which to cut a text whose first n bytes are kept, given
// up to bytes_after_cut of the bytes that followed them (fewer where the
// text held fewer or they are not known): n, or, where the bytes are valid
// UTF-8 but for a character that the cut splits, the start of that
// character. Bytes that are not UTF-8 are cut at n, as they come.
std::size_t whole_characters(const char* text, std::size_t n, const char* after, std::size_t after_count);

// The same for a text that holds its bytes after the cut, to its NUL.
std::size_t whole_characters(const char* text, std::size_t n);

// The bytes of the UTF-8 character that starts the n bytes at text; 0 where
// they start none (a byte that UTF-8 never leads with, a sequence cut short
// or ill-formed).
std::size_t character_length(const char* text, std::size_t n);

}  // namespace conval::detail

#endif
