#include "calculator.h"

#include <conval/conval.h>

#include <cstdio>

#include "boiler.h"

void run_calculator() {
    conval::vin("Boiler Gage Pressure", &gage_pressure, "lf", 0.0, "psi");
    water_temp = saturation_temperature(gage_pressure);
    // The Fahrenheit value is worked out from the stored water_temp.
    std::printf("Water temperature = %.0lf degC = %.0lf degF\n", water_temp, fahrenheit(water_temp));
}
