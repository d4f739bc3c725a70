// The saturation temperature of water from the IAPWS-IF97 industrial
// formulation (Region 4, the backward equation Tsat(p), IAPWS Revised Release
// 2007, section 8.2): the accurate value that --if97 prints and that the
// accuracy tool sets beside the calculator's model.
#ifndef IF97_H
#define IF97_H

// The pressures, in MPa, between which the equation holds: the saturation
// pressures at 273.15 K and at the critical point.
inline constexpr double if97_lowest_pressure = 611.213e-6;
inline constexpr double if97_highest_pressure = 22.064;

// Tsat in kelvin at p in MPa, for if97_lowest_pressure <= p <=
// if97_highest_pressure.
double if97_saturation_temperature(double p_mpa);

#endif
