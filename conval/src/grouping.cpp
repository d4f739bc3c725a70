#include "grouping.h"

namespace conval::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the integer digits end: at the number's decimal point, else just
// after its last digit; 0 when it holds no digit.
std::size_t integer_digits_end(const char* number, std::size_t n) {
    for (std::size_t i = n; i > 0; --i) {
        if (number[i - 1] == '.') return i - 1;
    }
    for (std::size_t i = n; i > 0; --i) {
        if (is_digit(number[i - 1])) return i;
    }
    return 0;
}

}  // namespace

void put_grouped(text_writer& out, const char* number, std::size_t n) {
    const std::size_t end = integer_digits_end(number, n);
    // Counted leftwards in threes from the end of the integer digits; a ","
    // goes in only after a digit, so none follows a sign or a blank, and
    // zeros of a zero-filled width count.
    std::size_t from = 0;
    for (std::size_t point = end % 3 == 0 ? 3 : end % 3; point < end; point += 3) {
        if (!is_digit(number[point - 1])) continue;
        out.put(number + from, point - from);
        out.put(',');
        from = point;
    }
    out.put(number + from, n - from);
}

}  // namespace conval::detail
