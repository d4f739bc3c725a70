// The display's digit grouping, for kinds FK_INT to FK_DOUBLE.
#ifndef CONVAL_GROUPING_H
#define CONVAL_GROUPING_H

#include <cstddef>

#include "decide.h"
#include "text_writer.h"

namespace conval::detail {

// Copies count integer digits to out with a "," in front of each group of
// three but the first; returns the end.
char* put_digit_groups(const char* digits, int count, char* out);

// Writes a number's written characters, with "," between the groups of
// three of its integer digits where grouped.
void put_number_text(text_writer& out, const char* number, std::size_t n, bool grouped);

// Writes n / 10^decimals in fixed notation with its sign, its integer digits
// grouped so where asked.
void put_fixed(text_writer& out, const fixed_digits& f, bool negative, bool grouped);

}  // namespace conval::detail

#endif
