// How far a value lies, at the least, from its text with some decimals:
// found from the exact fraction of the value times 10^k, one decimal at a
// time, so that the precision search can pass over every precision whose
// text certainly reads back too far away without writing or dividing.
#ifndef CONVAL_ROUNDING_ERROR_H
#define CONVAL_ROUNDING_ERROR_H

#include <cstdint>

#include "binary_form.h"

namespace conval::detail {

// A magnitude from 2^-72 to below 2^53, whose fraction 124 bits hold
// exactly; usable is false for any other.
struct decimal_walk {
    bool usable = false;
    int exponent = 0;            // floor(log10(magnitude))
    std::uint64_t whole = 0;     // the integer part of the magnitude
    uint128 whole_fraction = 0;  // and the rest, in units of 2^-124
    int decimals = 0;            // k of the fraction below
    uint128 fraction = 0;        // of magnitude times 10^k beyond its integer part
};

decimal_walk walk_of(double magnitude);

// A lower bound on |magnitude - X|, X being the magnitude rounded to k
// decimals, or for a negative k to a multiple of 10^-k (an integer too);
// 0 where none is known. Asked of a usable walk with k never decreasing.
double rounding_error_at_least(decimal_walk& walk, int k);

}  // namespace conval::detail

#endif
