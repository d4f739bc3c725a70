// The precision search behind ndec, decided by arithmetic on the value's
// binary form where it can be, handing back the text of its winner so that
// the display need not format the value a second time.
#ifndef CONVAL_DECIMALS_H
#define CONVAL_DECIMALS_H

#include <conval/text_check.h>

#include <cfloat>
#include <charconv>
#include <cstddef>

#include "decided_text.h"

namespace conval::detail {

// The precision the search gives when no fewer decimals represent the
// value.
inline constexpr int most_decimals = 10;

// The length of -DBL_MAX in fixed notation with some decimals: the sign,
// its 309 integer digits, the point and the decimals.
constexpr std::size_t longest_fixed_text(std::size_t decimals) {
    return 1 + (DBL_MAX_10_EXP + 1) + 1 + decimals;
}

// Room for the longest text of the search and its NUL.
inline constexpr std::size_t trial_size = longest_fixed_text(most_decimals) + 1;

// The search's winner: the digits that arithmetic decides for its text,
// or, where it cannot, the text as printf writes it.
struct found_number {
    decided_text digits;    // digits.decided: the text stands for these
    char text[trial_size];  // else printf's text, where it is wanted
};

// The fewest decimals, 0 to most_decimals - 1, with which the value (a
// float when is_float, else a double) formatted by the letter reads back to
// within 1e-9; most_decimals when none does. winner holds the text with
// that many decimals, as printf writes it with a lower-case letter in the C
// locale: its digits, or printf's text, which is left out unless
// text_wanted.
int fewest_decimals(const void* value, bool is_float, char letter, found_number& winner,
                    bool text_wanted = true);

// The number form of a conversion letter; the case of the letter changes
// only the letters of the text, never its digits.
std::chars_format number_form(char letter);

// The decimal exponent of the value rounded to some significant digits, as
// %e writes it.
int rounded_exponent(double value, int digits);

}  // namespace conval::detail

#endif
