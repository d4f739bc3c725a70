// Sets the calculator's boiling temperature beside the IAPWS-IF97
// saturation temperature: at a few gage pressures as a Markdown table, or,
// with --svg, from -14 to 1000 psi as an SVG plot.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "accuracy_plot.h"
#include "boiler.h"
#include "if97_gage.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--svg") == 0) {
        write_accuracy_plot(stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc != 1) {
        std::fputs("Usage: accuracy [--svg]\n", stderr);
        return 2;
    }
    std::printf("| gage psi | boilertemp degC | IF97 degC | difference degC |\n");
    std::printf("|---:|---:|---:|---:|\n");
    for (const double gage : {0.0, 15.0, 50.0, 100.0, 150.0, 250.0, 500.0, 1000.0}) {
        const double model = saturation_temperature(gage);
        const double if97 = *if97_temperature(gage);
        std::printf("| %.0f | %.2f | %.2f | %+.2f |\n", gage, model, if97, model - if97);
    }
}
