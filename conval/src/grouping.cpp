#include "grouping.h"

#include <cstring>

namespace conval::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the integer digits end: at the value's decimal point, else just
// after its last digit; 0 when it holds no digit.
std::size_t integer_digits_end(const char* text, const value_span& span) {
    for (std::size_t i = span.digits_end; i > span.begin; --i) {
        if (text[i - 1] == '.') return i - 1;
    }
    for (std::size_t i = span.digits_end; i > span.begin; --i) {
        if (is_digit(text[i - 1])) return i;
    }
    return 0;
}

// Moves the rest of the text one place right and puts "," at pos; a text
// already filling the buffer loses its last character.
void insert_comma(char (&text)[text_size], std::size_t pos) {
    std::size_t len = std::strlen(text);
    if (len + 1 == text_size) --len;
    std::memmove(text + pos + 1, text + pos, len - pos);
    text[pos] = ',';
    text[len + 1] = '\0';
}

}  // namespace

void group_digits(char (&text)[text_size], value_span& span) {
    const std::size_t end = integer_digits_end(text, span);
    // Counted leftwards in threes; a "," goes in only after a digit, so none
    // follows a sign or a blank, and zeros of a zero-filled width count.
    for (std::size_t point = end; point > span.begin + 3;) {
        point -= 3;
        if (is_digit(text[point - 1])) {
            insert_comma(text, point);
            ++span.end;
            ++span.digits_end;
        }
    }
}

}  // namespace conval::detail
