// The whole calculator on any standard input.
#include <cstdint>
#include <string>

#include "boiler.h"
#include "calculator.h"
#include "console.h"

namespace {

const std::string prompt = "Boiler Gage Pressure [0 psi] ? ";

// An optional minus sign and at least one digit, then the expected text.
bool whole_number_then(const std::string& s, std::size_t& i, const std::string& after) {
    if (i < s.size() && s[i] == '-') ++i;
    const std::size_t first = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == first || s.compare(i, after.size(), after) != 0) return false;
    i += after.size();
    return true;
}

bool one_result_line(const std::string& out) {
    const std::string start = prompt + "Water temperature = ";
    if (out.compare(0, start.size(), start) != 0) return false;
    std::size_t i = start.size();
    return whole_number_then(out, i, " degC = ") && whole_number_then(out, i, " degF\n") && i == out.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const console_run run = on_console(input, [] { run_calculator(); });
    require(one_result_line(run.out), "the prompt, then exactly one result line");
    const char* expected_err = gage_pressure == -atm_pressure  ? "log: SING error\r\n"
                               : gage_pressure < -atm_pressure ? "log: DOMAIN error\r\n"
                                                               : "";
    require(run.err == expected_err, "the logarithm's line exactly for pressures at or below vacuum");
    return 0;
}
