// Where double-only arithmetic would break the calculator.
#ifndef POLE_H
#define POLE_H

// The reciprocal temperature as plain double arithmetic computes it, every
// intermediate rounded to double.
double inv_t_in_doubles(double gage);

// A gage pressure next to the pole at which double arithmetic makes the
// reciprocal temperature exactly zero; 0 when the search finds none.
double pole_in_doubles();

#endif
