// One run of the calculator: the question, the computation, the result line.
#ifndef CALCULATOR_H
#define CALCULATOR_H

// Asks for the gage pressure, stores it in gage_pressure and the boiling
// temperature in water_temp, and prints the result line on standard output.
void run_calculator();

#endif
