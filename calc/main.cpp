// boilertemp: asks for a boiler's gage pressure and prints the temperature
// at which water boils under it.
#include "calculator.h"
#include "close_stdout.h"
#include "options.h"

int main(int argc, char** argv) {
    if (!answer_options(argc, argv)) run_calculator();
    return close_stdout();
}
