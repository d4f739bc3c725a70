#include "calculator.h"

#include <conval/conval.h>

#include <cerrno>
#include <cstdio>

#include "boiler.h"
#include "if97.h"
#include "if97_gage.h"

namespace {

// Why the prompt's read failed, or 0 when it did not; errno says why. The
// end of input is no failure.
int read_failure(conval::reply status, int reason) {
    if (status != conval::reply::read_error) return 0;
    return reason != 0 ? reason : EIO;
}

}  // namespace

int ask_pressure() {
    errno = 0;
    const conval::reply status = conval::vin("Boiler Gage Pressure", &gage_pressure, "lf", 0.0, "psi");
    return read_failure(status, errno);
}

bool print_result(temperature_source source) {
    if (source == temperature_source::model) {
        water_temp = saturation_temperature(gage_pressure);
        // The Fahrenheit value is worked out from the stored water_temp.
        std::printf("Water temperature = %.0lf degC = %.0lf degF\n", water_temp, fahrenheit(water_temp));
        return true;
    }
    const std::optional<double> celsius = if97_temperature(gage_pressure);
    if (!celsius) {
        std::fprintf(stderr,
                     "boilertemp: %g psi gage is outside the range of IAPWS-IF97, %g Pa to %g MPa absolute\n",
                     gage_pressure,
                     if97_lowest_pressure * 1e6,
                     if97_highest_pressure);
        return false;
    }
    std::printf("Water temperature = %.0lf degC = %.0lf degF (IAPWS-IF97)\n", *celsius, fahrenheit(*celsius));
    return true;
}

int run_calculator() {
    const int failure = ask_pressure();
    print_result(temperature_source::model);
    return failure;
}
