// The boiling point of water at a boiler's gage pressure, from the
// Clausius-Clapeyron relation anchored at the normal boiling point.
#ifndef BOILER_H
#define BOILER_H

// Program-wide values: the calculator's constants, then the reply and the
// result.
extern double kelvin_offset;         // K, as this calculator converts: 273.18
extern double heat_of_vaporization;  // kJ/mol
extern double gas_constant;          // kJ/(mol K)
extern double atm_pressure;          // psi, one standard atmosphere
extern double gage_pressure;         // psi above the atmosphere
extern double water_temp;            // degC

// The saturation temperature in degC at a gage pressure in psi. Evaluated
// with a 64-bit significand and rounded to double where the value is handed
// on; at or below -14.696 psi the logarithm reports its bad argument and the
// result is -273.18.
double saturation_temperature(double gage);

double fahrenheit(double celsius);

#endif
