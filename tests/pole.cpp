/*
 * Evaluates a reciprocal temperature in plain doubles and searches between 7e6 and 8e6 for a gage
 * pressure that makes it exactly zero.
 */
#include "pole.h"

#include <cmath>

#include "boiler.h"

double inv_t_in_doubles(double gage) {
    const double ratio = (gage + atm_pressure) / atm_pressure;
    const double log_ratio = std::log(ratio);
    const double slope = gas_constant / heat_of_vaporization;
    const double term = -log_ratio * slope;
    return term + 1.0 / (kelvin_offset + 100.0);
}

// Bisects for the change of sign, then looks at the doubles around it.
double pole_in_doubles() {
    double below = 7e6;
    double above = 8e6;
    while (std::nextafter(below, above) < above) {
        const double mid = below + (above - below) / 2;
        (inv_t_in_doubles(mid) > 0 ? below : above) = mid;
    }
    // A sign change need not pass through an exact zero, so 128 neighbours are tried, starting 64
    // below the crossing.
    double p = below;
    for (int i = 0; i < 64; ++i) p = std::nextafter(p, 0.0);
    for (int i = 0; i < 128; ++i, p = std::nextafter(p, 1e9)) {
        if (inv_t_in_doubles(p) == 0) return p;
    }
    return 0;
}
