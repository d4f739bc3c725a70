// The pressures given as arguments: each checked, then each answered by
// its result line, as the question's reply is.
#ifndef PRESSURES_H
#define PRESSURES_H

#include <span>

#include "calculator.h"

// Whether the text is wholly a gage pressure in psi, read as a reply is
// ("100", "1,000", "100 psi"), and its value when it is.
bool read_pressure(const char* text, double& gage);

// Checks every argument first: one that is not a pressure is named on the
// standard error stream ("boilertemp: '1OO' is not a pressure in psi"),
// and then nothing is printed and the status is 2. Otherwise prints each
// one's result line in order, each written out before the next is worked
// out, so that a line of the standard error stream comes where it belongs.
// Returns the exit status: 0; 1 when IF97 did not reach a pressure (the
// others are printed) or a line could not be written (after the write
// error's message; nothing more is printed).
int print_pressures(std::span<char* const> arguments, temperature_source source);

#endif
