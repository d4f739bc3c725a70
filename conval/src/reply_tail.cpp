/*
 * Matches the words beside a value by moving pointers through bounded text. Both matchers trim the
 * words' outer blanks and give back the pointer they were handed when nothing matches, so a caller
 * can go on without testing. Units are cut by one shared length rule, so a reply repeating a
 * shortened unit still matches.
 */
#include "reply_tail.h"

#include <conval/kinds.h>

#include <cstring>

#include "reply.h"
#include "whole_characters.h"

namespace conval::detail {

const char* skip_blanks(const char* p, const char* end) {
    while (p < end && is_blank(*p)) ++p;
    return p;
}

std::size_t shown_unit_length(const char* units) {
    // One byte past unit_max is enough to tell that the unit is too long.
    const std::size_t n = strnlen(units, unit_max + 1);
    return n > unit_max ? whole_characters(units, unit_max) : n;
}

const char* skip_words(const char* p, const char* end, const words& w) {
    const char* word = skip_blanks(w.begin, w.end);
    const char* word_end = w.end;
    while (word_end > word && is_blank(word_end[-1])) --word_end;
    if (word == word_end) return p;
    const char* q = p;
    while (word < word_end) {
        // A partial match counts for nothing: "k" against "kg" meets end and gives p back.
        if (q == end || *q != *word) return p;
        // A doubled "%" of a format is one "%" on the screen.
        word += w.percent_doubled && word[0] == '%' && word + 1 < word_end && word[1] == '%' ? 2 : 1;
        ++q;
    }
    return q;
}

const char* strip_words_at_end(const char* begin, const char* end, const words& w) {
    // The words as the display writes them; words longer than a reply end
    // none.
    char shown[reply_size];
    std::size_t n = 0;
    const char* word = skip_blanks(w.begin, w.end);
    const char* word_end = w.end;
    while (word_end > word && is_blank(word_end[-1])) --word_end;
    for (; word < word_end; ++word) {
        if (n == reply_max) return end;
        shown[n++] = *word;
        if (w.percent_doubled && word[0] == '%' && word + 1 < word_end && word[1] == '%') ++word;
    }
    const char* e = end;
    while (e > begin && is_blank(e[-1])) --e;
    if (n == 0 || static_cast<std::size_t>(e - begin) < n || std::memcmp(e - n, shown, n) != 0) return end;
    // Blanks before the words stay: "5 kg " without "kg" ends after "5 ".
    return e - n;
}

words unit_words(const char* units) {
    // Static, since the returned words point into it.
    static constexpr char none[] = "";
    if (units == nullptr) return {none, none, false};
    return {units, units + shown_unit_length(units), false};
}

bool only_unit_follows(const char* p, const char* end, const char* units) {
    // A repeated unit leaves p short of end, so "kg kg" gives false.
    p = skip_blanks(skip_words(skip_blanks(p, end), end, unit_words(units)), end);
    return p == end;
}

}  // namespace conval::detail
