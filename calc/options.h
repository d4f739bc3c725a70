// The command line, read by the GNU conventions: options first wherever
// they stand, "--" ending them, a negative number taken as a pressure.
#ifndef OPTIONS_H
#define OPTIONS_H

#include <span>

#include "calculator.h"

// What the run does once its options are read.
enum class next_step {
    calculate,  // the pressures given, or the question when none is
    answered,   // --help or --version wrote its text
    refused,    // an option was not one; status 2
};

struct command_line {
    next_step next = next_step::calculate;
    temperature_source source = temperature_source::model;
    std::span<char*> pressures;  // the arguments that are no options, in their order
};

// Reads the options left to right: -h or --help writes the usage and
// --version the version on standard output, and the run ends there; an
// unknown option, or one given a value, ends it with GNU's message and a
// pointer to --help on the standard error stream. A long option may be
// abbreviated. The other arguments are moved to the front of argv + 1, in
// their order, and are the pressures.
command_line read_command_line(int argc, char** argv);

#endif
