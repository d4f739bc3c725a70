// One run of the calculator: the question, the computation, the result line.
#ifndef CALCULATOR_H
#define CALCULATOR_H

// Asks for the gage pressure, stores it in gage_pressure and the boiling
// temperature in water_temp, and prints the result line on standard output.
// Returns 0, or the reason (an errno value) when standard input could not
// be read; the result is then that of the default.
int run_calculator();

#endif
