// Prints the calculator's boiling temperature beside the IAPWS-IF97
// saturation temperature at a few gage pressures, as a Markdown table.
#include <cstdio>
#include <initializer_list>

#include "boiler.h"
#include "if97.h"

int main() {
    constexpr double mpa_per_psi = 0.006894757293168;  // 1 lbf/in2 in MPa
    std::printf("| gage psi | boilertemp degC | IF97 degC | difference degC |\n");
    std::printf("|---:|---:|---:|---:|\n");
    for (const double gage : {0.0, 15.0, 50.0, 100.0, 150.0, 250.0, 500.0, 1000.0}) {
        const double model = saturation_temperature(gage);
        const double if97 = if97_saturation_temperature((gage + atm_pressure) * mpa_per_psi) - 273.15;
        std::printf("| %.0f | %.2f | %.2f | %+.2f |\n", gage, model, if97, model - if97);
    }
}
