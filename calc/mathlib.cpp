#include "mathlib.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mathlib {

namespace {

// The whole line goes out in one write, so nothing can come between its parts.
double bad_argument(double x) {
    std::fputs(x < 0 ? "log: DOMAIN error\r\n" : "log: SING error\r\n", stderr);
    std::fflush(stderr);
    return -std::numeric_limits<double>::max();
}

}  // namespace

double log(double x) { return x > 0 || std::isnan(x) ? std::log(x) : bad_argument(x); }

}  // namespace mathlib
