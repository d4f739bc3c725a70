// The IAPWS-IF97 saturation temperature at a boiler's gage pressure in psi:
// where the calculator's units meet the formulation's.
#ifndef IF97_GAGE_H
#define IF97_GAGE_H

#include <optional>

// One pound-force per square inch in MPa: 0.45359237 kg times standard
// gravity, 9.80665 m/s2, over 0.0254 m squared (6894.7572931683613... Pa),
// rounded to a double.
inline constexpr double mpa_per_psi = 0.006894757293168362;

// The kelvin at 0 degC, as IAPWS-IF97 converts (the model's own offset is
// kelvin_offset, 273.18).
inline constexpr double if97_kelvin_offset = 273.15;

// The IF97 saturation temperature in degC at the gage pressure in psi, the
// absolute pressure being the gage plus atm_pressure; nothing where that
// lies outside the equation's range.
std::optional<double> if97_temperature(double gage);

#endif
