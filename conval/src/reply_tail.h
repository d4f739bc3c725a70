// What may follow the value in a reply: blanks, and the words that the
// prompt or the display writes after the value.
#ifndef CONVAL_REPLY_TAIL_H
#define CONVAL_REPLY_TAIL_H

#include <cstddef>

namespace conval::detail {

// The white space of the C locale, which the scan conversions skip.
constexpr bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* skip_blanks(const char* p, const char* end);

// The characters of a unit that the prompt shows: at most unit_max, fewer
// where the cut would split a UTF-8 character.
std::size_t shown_unit_length(const char* units);

// Literal words, as the display writes them: a printf format's text writes
// "%%" as one "%", a bare text's words stand as they are.
struct words {
    const char* begin;
    const char* end;
    bool percent_doubled;
};

// The unit as the prompt shows it, as words; none for a null unit.
words unit_words(const char* units);

// Past the words, trimmed of their blanks, where the reply holds them at p;
// p where it does not (or the words are only blanks).
const char* skip_words(const char* p, const char* end, const words& w);

// Before the words, trimmed of their blanks, where the text from begin to
// end ends with them after its blanks; end where it does not.
const char* strip_words_at_end(const char* begin, const char* end, const words& w);

// Whether nothing but blanks and, once, the prompt's unit (null or empty
// for none) lies from p to end.
bool only_unit_follows(const char* p, const char* end, const char* units);

}  // namespace conval::detail

#endif
