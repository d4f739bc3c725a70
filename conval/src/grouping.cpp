#include "grouping.h"

#include <algorithm>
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

}  // namespace

void group_digits(char (&text)[text_size], value_span& span) {
    const std::size_t end = integer_digits_end(text, span);
    // Counted leftwards in threes; a "," goes in only after a digit, so none
    // follows a sign or a blank, and zeros of a zero-filled width count.
    std::size_t commas[text_size / 3];
    std::size_t count = 0;
    for (std::size_t point = end; point > span.begin + 3;) {
        point -= 3;
        if (is_digit(text[point - 1])) commas[count++] = point;
    }
    if (count == 0) return;
    // Moved right in one pass from the end, a "," going in before each
    // place; what would run past the buffer is cut.
    const std::size_t len = std::strlen(text);
    std::size_t shift = count;
    std::size_t next = 0;
    for (std::size_t i = len; i-- > 0;) {
        if (i + shift < text_size - 1) text[i + shift] = text[i];
        if (next < count && i == commas[next]) {
            --shift;
            ++next;
            if (i + shift < text_size - 1) text[i + shift] = ',';
        }
    }
    text[std::min(len + count, text_size - 1)] = '\0';
    span.end += count;
    span.digits_end += count;
}

}  // namespace conval::detail
