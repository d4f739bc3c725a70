// The accuracy note's plot: the calculator's boiling temperature and the
// IAPWS-IF97 saturation temperature from -14 to 1000 psi gage, and their
// difference, as an SVG image.
#ifndef ACCURACY_PLOT_H
#define ACCURACY_PLOT_H

#include <cstdio>

// Writes the whole image. Every number is written with a fixed count of
// decimals in the C locale, so the same build writes the same bytes.
void write_accuracy_plot(std::FILE* out);

#endif
