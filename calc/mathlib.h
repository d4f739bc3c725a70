// The logarithm of the original machine's math library, which treats a bad
// argument its own way: instead of an infinity or a not-a-number it writes
// one line, "log: DOMAIN error" for an argument below zero or
// "log: SING error" for zero, ended by CR LF on the unbuffered standard
// error stream, and returns -1.7976931348623157e308, the most negative
// finite double. Other arguments get the standard result. The calculator's
// result at and below minus one atmosphere rests on it.
#ifndef MATHLIB_H
#define MATHLIB_H

namespace mathlib {

double log(double x);

}  // namespace mathlib

#endif
