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

// The common case, a sign and digits alone, short enough to fit: the groups
// are written in a fixed pattern. False, writing nothing, for any other.
bool put_plain_integer(text_writer& out, const char* number, std::size_t n) {
    const std::size_t sign = n > 0 && number[0] == '-' ? 1 : 0;
    if (n == sign || n > 32 || out.len + n + n / 3 >= text_size) return false;
    for (std::size_t i = sign; i < n; ++i) {
        if (!is_digit(number[i])) return false;
    }
    char* to = out.text + out.len;
    *to = '-';  // kept only for a negative number, without a branch
    to += sign;
    const char* digit = number + sign;
    const std::size_t first = (n - sign - 1) % 3 + 1;
    for (std::size_t i = 0; i < first; ++i) *to++ = *digit++;
    for (; digit < number + n; digit += 3, to += 4) {
        to[0] = ',';
        to[1] = digit[0];
        to[2] = digit[1];
        to[3] = digit[2];
    }
    out.len = static_cast<std::size_t>(to - out.text);
    return true;
}

}  // namespace

void put_grouped(text_writer& out, const char* number, std::size_t n) {
    if (put_plain_integer(out, number, n)) return;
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
