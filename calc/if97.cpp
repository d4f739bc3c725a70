/*
 * Solves the saturation equation in closed form: the fourth root of the pressure gives the
 * coefficients of one quadratic, and its root d feeds a second. The range is left to the caller.
 */
#include "if97.h"

#include <cmath>

namespace {

// The coefficients n1 to n10 of the saturation-pressure equation.
constexpr double n[11] = {0,
                          0.11670521452767e4,
                          -0.72421316703206e6,
                          -0.17073846940092e2,
                          0.12020824702470e5,
                          -0.32325550322333e7,
                          0.14915108613530e2,
                          -0.48232657361591e4,
                          0.40511340542057e6,
                          -0.23855557567849,
                          0.65017534844798e3};

}  // namespace

double if97_saturation_temperature(double p_mpa) {
    const double beta = std::pow(p_mpa / 1.0, 0.25);
    const double e = beta * beta + n[3] * beta + n[6];
    const double f = n[1] * beta * beta + n[4] * beta + n[7];
    const double g = n[2] * beta * beta + n[5] * beta + n[8];
    // Dividing by this sum, not by 2e, keeps d finite where e crosses zero: e is -1.16 at 1 MPa,
    // where the result is about 453.04 K.
    const double d = 2 * g / (-f - std::sqrt(f * f - 4 * e * g));
    const double s = n[10] + d;
    return (s - std::sqrt(s * s - 4 * (n[9] + n[10] * d))) / 2;
}
