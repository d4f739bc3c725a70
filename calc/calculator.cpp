#include "calculator.h"

#include <conval/conval.h>

#include <cerrno>
#include <cstdio>

#include "boiler.h"

namespace {

// Why the prompt's read failed, or 0 when it did not; errno says why. The
// end of input is no failure.
int read_failure(conval::reply status, int reason) {
    if (status != conval::reply::read_error) return 0;
    return reason != 0 ? reason : EIO;
}

}  // namespace

int run_calculator() {
    errno = 0;
    const conval::reply status = conval::vin("Boiler Gage Pressure", &gage_pressure, "lf", 0.0, "psi");
    const int failure = read_failure(status, errno);
    water_temp = saturation_temperature(gage_pressure);
    // The Fahrenheit value is worked out from the stored water_temp.
    std::printf("Water temperature = %.0lf degC = %.0lf degF\n", water_temp, fahrenheit(water_temp));
    return failure;
}
