#include "grouping.h"

#include <algorithm>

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

// A sign, a run of digits and, where there is one, the point and the rest
// of the number, short enough to fit: as most numbers are. The groups are
// written in a fixed pattern, straight into the text.
void put_plain_number(text_writer& out, const char* number, std::size_t n, std::size_t sign,
                      const char* point) {
    char* to = out.text + out.len;
    *to = '-';  // kept only for a negative number, without a branch
    to += sign;
    const char* digit = number + sign;
    const auto first = static_cast<std::size_t>(point - digit - 1) % 3 + 1;
    for (std::size_t i = 0; i < first; ++i) *to++ = *digit++;
    for (; digit < point; digit += 3, to += 4) {
        to[0] = ',';
        to[1] = digit[0];
        to[2] = digit[1];
        to[3] = digit[2];
    }
    while (digit < number + n) *to++ = *digit++;
    out.len = static_cast<std::size_t>(to - out.text);
}

}  // namespace

void put_grouped(text_writer& out, const char* number, std::size_t n) {
    const std::size_t sign = n > 0 && number[0] == '-' ? 1 : 0;
    const char* const run_end = std::find_if_not(number + sign, number + n, is_digit);
    const bool plain = run_end != number + sign && (run_end == number + n || *run_end == '.');
    if (plain && out.len + n + n / 3 < text_size) return put_plain_number(out, number, n, sign, run_end);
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
