// The standard streams of a fuzz target: standard input fed from memory,
// standard output and the standard error stream collected, around one call.
#ifndef FUZZ_CONSOLE_H
#define FUZZ_CONSOLE_H

#include <string>
#include <string_view>

struct console_run {
    std::string out;
    std::string err;
    long input_read = 0;  // how far standard input was read, in bytes
};

// Runs fn with standard input reading exactly input, collecting what it
// writes on standard output and standard error.
template <class Fn>
console_run on_console(std::string_view input, Fn&& fn);

namespace console_detail {
void begin(std::string_view input);
console_run end();
}  // namespace console_detail

template <class Fn>
console_run on_console(std::string_view input, Fn&& fn) {
    console_detail::begin(input);
    fn();
    return console_detail::end();
}

// Stops the target with a message when a property does not hold.
void require(bool holds, const char* property);

#endif
