// The whole calculator on any standard input, its two numbers checked
// against the formula worked out here, apart from the calculator's code.
//
// Input: a byte choosing the stream (a file, a pipe holding the input, a
// pipe filled a few bytes at a time) and a comma-decimal locale; the rest
// is standard input.
#include <conval/conval.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calculator.h"
#include "console.h"
#include "fuzz_input.h"
#include "reference.h"

namespace {

struct expected_run {
    std::string out;
    std::string err;
};

// Clausius-Clapeyron from 100 degC at 14.696 psi, with the calculator's
// constants, a 64-bit significand inside each step and doubles where a
// value is stored or handed on; a logarithm of zero or less writes its line
// and gives the most negative double.
expected_run formula(double gage) {
    using extended = long double;
    const double atm = 14.696;
    const double kelvin = 273.18;
    expected_run run;
    const double ratio = static_cast<double>((extended{gage} + atm) / atm);
    double log_ratio = -DBL_MAX;
    if (ratio > 0) {
        log_ratio = std::log(ratio);
    } else {
        run.err = ratio == 0 ? "log: SING error\r\n" : "log: DOMAIN error\r\n";
    }
    const extended slope = extended{0.0083143} / 40.7;
    const extended inv_t = -extended{log_ratio} * slope + extended{1.0} / (extended{kelvin} + 100.0);
    const double celsius = static_cast<double>(extended{1.0} / inv_t - kelvin);
    const double fahrenheit = static_cast<double>(extended{celsius} * 1.8 + 32);
    char line[128];
    std::snprintf(line, sizeof line, "Water temperature = %.0f degC = %.0f degF\n", celsius, fahrenheit);
    run.out = std::string("Boiler Gage Pressure [0 psi] ? ") + line;
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input in(data, size);
    const std::uint8_t choice = in.byte();
    const stream how = stream_of(choice);
    const comma_locale locale((choice & 4) != 0);
    const std::string input = in.rest();

    const reference_line line = next_line(input);
    double gage = 0;
    const std::string parsed = line.exists ? parsed_value(conval::FK_DOUBLE, line.reply) : std::string();
    if (!parsed.empty()) std::memcpy(&gage, parsed.data(), sizeof gage);
    const expected_run expected = formula(gage);

    const console_run run = on_console(
        input, [] { run_calculator(); }, how);
    require(run.out == expected.out, "result line");
    require(run.err == expected.err, "log line");
    return 0;
}
