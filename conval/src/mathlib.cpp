#include "mathlib.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace conval::mathlib {

namespace {

// The whole line goes out in one write, so nothing can come between its parts.
double bad_argument(const char* function, double x) {
    char line[32];
    std::snprintf(line, sizeof line, "%.8s: %s\r\n", function, x < 0 ? "DOMAIN error" : "SING error");
    std::fputs(line, stderr);
    std::fflush(stderr);
    return -std::numeric_limits<double>::max();
}

}  // namespace

double log(double x) { return x > 0 || std::isnan(x) ? std::log(x) : bad_argument("log", x); }

double log10(double x) { return x > 0 || std::isnan(x) ? std::log10(x) : bad_argument("log10", x); }

}  // namespace conval::mathlib
