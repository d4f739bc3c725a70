// The whole calculator on any standard input, its two numbers checked
// against the formula worked out here, apart from the calculator's code.
//
// Input: a byte choosing the stream (a file, a pipe holding the input, a
// pipe filled a few bytes at a time, one that does not block), a
// comma-decimal locale, a standard input that plays a script (bit 3) and a
// standard output of a buffering chosen below (bit 4); with bit 4 a byte
// choosing the buffering (streams.h); with bit 3 the script's choices
// (read_script.h); the rest is standard input.
#include <conval/conval.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "calculator.h"
#include "console.h"
#include "fuzz_input.h"
#include "read_script.h"
#include "reference.h"
#include "streams.h"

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
    const std::uint8_t out_choice = (choice & 16) != 0 ? in.byte() : 0;
    buffering out_mode{};
    std::optional<collected_output> collected;
    if (buffering_of(out_choice, out_mode)) collected.emplace(out_mode, out_choice >> 3);
    std::optional<script_plan> plan;
    if ((choice & 8) != 0) plan.emplace(in);
    const std::string input = in.rest();
    std::optional<read_script> script;
    if (plan) script = plan->script(input);
    std::optional<scripted_input> scripted;
    if (script) scripted.emplace(*script);

    scripted_reply read;
    if (script)
        read = script_reader(*script).next();
    else
        read.line = next_line(input);
    double gage = 0;
    const std::string parsed = read.failure == 0 && read.line.exists
                                   ? parsed_value(conval::FK_DOUBLE, read.line.reply)
                                   : std::string();
    if (!parsed.empty()) std::memcpy(&gage, parsed.data(), sizeof gage);
    const expected_run expected = formula(gage);

    int failure = 0;
    const console_run run = on_console(
        scripted ? std::string_view{} : std::string_view{input},
        [&] {
            // The calculator meets a chosen stream as the standard one.
            std::FILE* const standard_in = stdin;
            std::FILE* const standard_out = stdout;
            if (scripted) stdin = scripted->stream();
            if (collected) stdout = collected->stream();
            failure = run_calculator();
            if (collected) collected->call_done();
            stdin = standard_in;
            stdout = standard_out;
        },
        how);
    const std::string out = collected ? collected->written() : run.out;
    require(out == expected.out, "result line");
    require(run.err == expected.err, "log line");
    // A read that failed is the calculator's failure, for the reason that
    // the read gave.
    require(failure == read.failure, "read failure");
    if (collected) require(run.out.empty() && collected->delivered_as_due({out}), "buffering");
    return 0;
}
