// The saturation temperature of water from the IAPWS-IF97 industrial
// formulation (Region 4, the backward equation Tsat(p), IAPWS Revised Release
// 2007, section 8.2). For comparing the calculator's simple model with it;
// not part of the shipped program.
#ifndef IF97_H
#define IF97_H

// Tsat in kelvin at p in MPa, for 611.213 Pa <= p <= 22.064 MPa.
double if97_saturation_temperature(double p_mpa);

#endif
