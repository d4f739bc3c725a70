#include "options.h"

#include <cstdio>
#include <cstring>

bool answer_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(
                "Usage: boilertemp [--help] [--version]\n"
                "Asks for a boiler's gage pressure in psi and prints the temperature at\n"
                "which water boils under it, in degC and degF.\n",
                stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("boilertemp " BOILERTEMP_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}
