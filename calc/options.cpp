#include "options.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "Usage: boilertemp [OPTION]... [PRESSURE]...\n"
    "Print the temperature at which water boils at each boiler gage PRESSURE in\n"
    "psi, in degC and degF, one line for each. With no PRESSURE, ask for one on\n"
    "standard input.\n"
    "\n"
    "      --if97     the saturation temperature of IAPWS-IF97, in place of the\n"
    "                   Clausius-Clapeyron model\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "A PRESSURE is a number, its digits grouped by commas or not, and may end in\n"
    "the unit psi: 100, 1,000, -5.5, \"100 psi\". A negative number is a pressure,\n"
    "not an option; '--' ends the options.\n"
    "\n"
    "Exit status: 0 if all went well; 1 if a line could not be written, standard\n"
    "input could not be read or IAPWS-IF97 does not reach a pressure; 2 if an\n"
    "argument is neither an option nor a pressure.\n";

enum class option { help, version, if97 };

struct long_option {
    const char* name;
    option id;
};

constexpr long_option long_options[] = {
    {"help", option::help}, {"version", option::version}, {"if97", option::if97}};

// The option that a long option's name (without "--" and any "=value")
// names in full, or by a prefix that no other option's name begins with.
const long_option* find_long_option(const char* name, std::size_t length) {
    const long_option* found = nullptr;
    int matches = 0;
    for (const long_option& o : long_options) {
        if (std::strncmp(o.name, name, length) != 0) continue;
        if (o.name[length] == '\0') return &o;
        found = &o;
        ++matches;
    }
    return length > 0 && matches == 1 ? found : nullptr;
}

// Each refusal goes out in one write, its pointer to --help with it.
#define TRY_HELP "Try 'boilertemp --help' for more information.\n"

next_step answer(option id) {
    std::fputs(id == option::help ? usage : "boilertemp " BOILERTEMP_VERSION "\n", stdout);
    return next_step::answered;
}

// "-5", "-.5": a pressure, as seq reads a negative number.
bool is_negative_number(const char* arg) {
    return arg[0] == '-' && (std::isdigit(static_cast<unsigned char>(arg[1])) != 0 || arg[1] == '.');
}

bool is_option(const char* arg) { return arg[0] == '-' && arg[1] != '\0' && !is_negative_number(arg); }

next_step read_long_option(const char* arg, command_line& line) {
    const char* const name = arg + 2;
    const char* const value = std::strchr(name, '=');
    const std::size_t length = value != nullptr ? static_cast<std::size_t>(value - name) : std::strlen(name);
    const long_option* const o = find_long_option(name, length);
    if (o == nullptr) {
        std::fprintf(stderr, "boilertemp: unrecognized option '%s'\n" TRY_HELP, arg);
        return next_step::refused;
    }
    if (value != nullptr) {
        std::fprintf(stderr, "boilertemp: option '--%s' doesn't allow an argument\n" TRY_HELP, o->name);
        return next_step::refused;
    }
    if (o->id == option::if97) {
        line.source = temperature_source::if97;
        return next_step::calculate;
    }
    return answer(o->id);
}

// Short options, which may stand together ("-hx"): -h is the only one, and
// ends the run, so the first letter decides.
next_step read_short_options(const char* arg) {
    if (arg[1] == 'h') return answer(option::help);
    std::fprintf(stderr, "boilertemp: invalid option -- '%c'\n" TRY_HELP, arg[1]);
    return next_step::refused;
}

}  // namespace

command_line read_command_line(int argc, char** argv) {
    command_line line;
    int pressures = 1;  // where the next pressure goes; never past the argument read
    bool options_ended = false;
    for (int i = 1; i < argc && line.next == next_step::calculate; ++i) {
        char* const arg = argv[i];
        if (options_ended || !is_option(arg)) {
            argv[pressures++] = arg;
        } else if (std::strcmp(arg, "--") == 0) {
            options_ended = true;
        } else if (arg[1] == '-') {
            line.next = read_long_option(arg, line);
        } else {
            line.next = read_short_options(arg);
        }
    }
    line.pressures = std::span<char*>(argv + 1, static_cast<std::size_t>(pressures - 1));
    return line;
}
