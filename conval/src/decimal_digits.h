// A number's decimal digits, by to_chars: with its narrower, quicker
// arithmetic where the number fits 32 bits, as most that are shown do.
#ifndef CONVAL_DECIMAL_DIGITS_H
#define CONVAL_DECIMAL_DIGITS_H

#include <charconv>
#include <cstdint>
#include <limits>

namespace conval::detail {

// Room for the digits of any 64-bit number.
inline constexpr int most_decimal_digits = std::numeric_limits<std::uint64_t>::digits10 + 1;

inline char* put_decimal_digits(std::uint64_t n, char* out, char* end) {
    if (n <= std::numeric_limits<std::uint32_t>::max())
        return std::to_chars(out, end, static_cast<std::uint32_t>(n)).ptr;
    return std::to_chars(out, end, n).ptr;
}

}  // namespace conval::detail

#endif
