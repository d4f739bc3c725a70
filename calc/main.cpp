// boilertemp: asks for a boiler's gage pressure and prints the temperature
// at which water boils under it.
#include <cstdlib>

#include "calculator.h"

int main() {
    run_calculator();
    std::exit(0);
}
