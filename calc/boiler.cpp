/*
 * Solves 1/T = 1/T0 - (R/H) ln(p/p0) for T in kelvin, with extended precision carried between the
 * explicit roundings to double.
 */
#include "boiler.h"

#include <limits>

#include "mathlib.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "boilertemp needs a long double with a 64-bit significand (x87 extended "
              "precision): its results are those of arithmetic carried that way");

double kelvin_offset = 273.18;
double heat_of_vaporization = 40.7;
double gas_constant = 0.0083143;
double atm_pressure = 14.696;
double gage_pressure = 0;
double water_temp = 0;

namespace {
// Inside an expression the arithmetic carries a 64-bit significand; the
// double literals are widened, never rewritten as long double literals.
using extended = long double;
}  // namespace

double saturation_temperature(double gage) {
    const auto ratio = static_cast<double>((extended{gage} + atm_pressure) / atm_pressure);
    const double log_ratio = mathlib::log(ratio);
    const extended slope = extended{gas_constant} / heat_of_vaporization;
    // Zero gage gives a ratio of 1 and a zero logarithm, leaving the anchor, 100 degC; 14.696 psi
    // gives a ratio of 2 and about 120.8 degC.
    const extended inv_t = -extended{log_ratio} * slope + extended{1.0} / (extended{kelvin_offset} + 100.0);
    return static_cast<double>(extended{1.0} / inv_t - kelvin_offset);
}

// Product and sum both stay extended, so the result is rounded to double once, on return.
double fahrenheit(double celsius) { return static_cast<double>(extended{celsius} * 1.8 + 32); }
