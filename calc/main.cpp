// boilertemp: asks for a boiler's gage pressure and prints the temperature
// at which water boils under it.
#include "calculator.h"
#include "close_stdout.h"
#include "options.h"
#include "read_error.h"

int main(int argc, char** argv) {
    if (answer_options(argc, argv)) return close_stdout();
    const int read_failure = run_calculator();
    const int written = close_stdout();
    return report_read_error(read_failure) | written;
}
