#include "grouping.h"

#include <conval/text_check.h>

#include <charconv>
#include <cstdint>

namespace conval::detail {

namespace {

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

// The runs are short: a loop copies them faster than a call.
char* copy_chars(const char* from, const char* end, char* out) {
    while (from < end) *out++ = *from++;
    return out;
}

// A short n has zeros in front, up to the digit before the point.
char* put_fixed_digits(std::uint64_t n, int decimals, bool grouped, char* out) {
    char digits[most_decimal_digits];
    const char* const end = std::to_chars(digits, digits + most_decimal_digits, n).ptr;
    const int whole = static_cast<int>(end - digits) - decimals;
    if (whole <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int zero = whole; zero < 0; ++zero) *out++ = '0';
        return copy_chars(digits, end, out);
    }
    out = grouped ? put_digit_groups(digits, whole, out) : copy_chars(digits, digits + whole, out);
    if (decimals == 0) return out;
    *out++ = '.';
    return copy_chars(digits + whole, end, out);
}

}  // namespace

char* put_digit_groups(const char* digits, int count, char* out) {
    const char* const end = digits + count;
    const char* const first_end = digits + (count - 1) % 3 + 1;
    while (digits < first_end) *out++ = *digits++;
    for (; digits < end; digits += 3, out += 4) {
        out[0] = ',';
        out[1] = digits[0];
        out[2] = digits[1];
        out[3] = digits[2];
    }
    return out;
}

void put_number_text(text_writer& out, const char* number, std::size_t n, bool grouped) {
    if (!grouped) return out.put(number, n);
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

// Written in place where the longest such text fits, else whole beside it
// and then cut with the text. In place, a line takes 0.93-0.98 of the time
// on random values ("lf\n", "f\n", "e\n"), as much on human ones
// (bench/paths_bench, 20 rounds in turn with and without); writing it
// beside the text and grouping it with put_number_text took 1.03-1.13.
void put_fixed(text_writer& out, const fixed_digits& f, bool negative, bool grouped) {
    char number[decided_text_room];
    const bool in_place = out.len + decided_text_room < text_size;
    char* const begin = in_place ? out.text + out.len : number;
    *begin = '-';  // kept only for a negative number, without a branch
    char* const end = put_fixed_digits(f.n, f.decimals, grouped, begin + (negative ? 1 : 0));
    const auto length = static_cast<std::size_t>(end - begin);
    if (in_place)
        out.len += length;
    else
        out.put(number, length);
}

}  // namespace conval::detail
