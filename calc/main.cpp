// boilertemp: asks for a boiler's gage pressure and prints the temperature
// at which water boils under it.
#include <conval/conval.h>

#include <cstdio>
#include <cstdlib>

#include "boiler.h"

int main() {
    conval::vin("Boiler Gage Pressure", &gage_pressure, "lf", 0.0, "psi");
    water_temp = saturation_temperature(gage_pressure);
    std::printf("Water temperature = %.0lf degC = %.0lf degF\n", water_temp, fahrenheit(water_temp));
    std::exit(0);
}
