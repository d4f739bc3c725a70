// Where a cut of a text falls so that it splits no UTF-8 character.
#ifndef CONVAL_WHOLE_CHARACTERS_H
#define CONVAL_WHOLE_CHARACTERS_H

#include <cstddef>

namespace conval::detail {

// The length at which to cut a text whose first n bytes are kept: n, or,
// where those bytes are valid UTF-8 but for a last character that the cut
// splits, the start of that character. Bytes that are not UTF-8 are cut at
// n, as they come.
std::size_t whole_characters(const char* text, std::size_t n);

}  // namespace conval::detail

#endif
