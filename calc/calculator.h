// One run of the calculator: the question, the computation, the result line.
#ifndef CALCULATOR_H
#define CALCULATOR_H

// Where the temperature comes from: the calculator's Clausius-Clapeyron
// model, or the IAPWS-IF97 saturation line.
enum class temperature_source { model, if97 };

// Asks for the gage pressure and stores it in gage_pressure. Returns 0, or
// the reason (an errno value) when standard input could not be read; the
// pressure is then the default.
int ask_pressure();

// Prints the result line for gage_pressure on standard output, from the
// model (storing the temperature in water_temp) or from IF97, whose line
// names it. Returns false when IF97 does not reach the pressure: a line on
// the standard error stream says so in place of the result.
bool print_result(temperature_source source);

// Asks for the gage pressure, stores it in gage_pressure and the boiling
// temperature in water_temp, and prints the result line on standard output.
// Returns 0, or the reason (an errno value) when standard input could not
// be read; the result is then that of the default.
int run_calculator();

#endif
