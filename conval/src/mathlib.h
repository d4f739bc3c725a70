// Logarithms that treat a bad argument the way the original machine's math
// library did: instead of an infinity or a not-a-number they write one line,
// "log: DOMAIN error" for an argument below zero or "log: SING error" for
// zero (the function's own name first), ended by CR LF on the unbuffered
// standard error stream, and return -1.7976931348623157e308, the most
// negative finite double. Other arguments get the standard result.
#ifndef CONVAL_MATHLIB_H
#define CONVAL_MATHLIB_H

namespace conval::mathlib {

double log(double x);
double log10(double x);

}  // namespace conval::mathlib

#endif
