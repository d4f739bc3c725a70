/*
 * Keeps the solver, which checks no range, to pressures it holds for.
 */
#include "if97_gage.h"

#include "boiler.h"
#include "if97.h"

std::optional<double> if97_temperature(double gage) {
    const double p_mpa = (gage + atm_pressure) * mpa_per_psi;
    // The negated test turns away NaN too.
    if (!(p_mpa >= if97_lowest_pressure && p_mpa <= if97_highest_pressure)) return std::nullopt;
    return if97_saturation_temperature(p_mpa) - if97_kelvin_offset;
}
