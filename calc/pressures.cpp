/*
 * Reads each argument twice: the first pass only validates and drops the values, the second puts
 * each in the shared gage_pressure just before print_result is called.
 */
#include "pressures.h"

#include <conval/conval.h>

#include <cmath>
#include <cstdio>

#include "boiler.h"
#include "close_stdout.h"

// "inf" and "nan" are values that ask reads, but no pressure: the question
// never gives one either.
bool read_pressure(const char* text, double& gage) {
    double value = 0;
    // Only a whole value passes: "12x" gives extra_text and is refused, with gage left untouched.
    if (conval::ask_from_text(text, &value, "lf", "psi") != conval::reply::value || !std::isfinite(value))
        return false;
    gage = value;
    return true;
}

int print_pressures(std::span<char* const> arguments, temperature_source source) {
    bool all_pressures = true;
    for (const char* arg : arguments) {
        double gage = 0;
        if (read_pressure(arg, gage)) continue;
        std::fprintf(stderr, "boilertemp: '%s' is not a pressure in psi\n", arg);
        all_pressures = false;
    }
    if (!all_pressures) return 2;
    int status = 0;
    for (const char* arg : arguments) {
        // The result needs no test, as this text passed the first loop.
        read_pressure(arg, gage_pressure);
        if (!print_result(source)) status = 1;
        if (close_stdout() != 0) return 1;
    }
    return status;
}
