// Runs a program as a child process, on pipes or on a pseudo-terminal.
#ifndef PROCESS_H
#define PROCESS_H

#include <string>
#include <string_view>

struct finished {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when it did not exit normally
};

// Feeds input to the program's standard input, then closes it, and runs it
// with one argument or none. With merged, standard error goes into out, in
// the order in which the two were written.
finished run_piped(const char* path, std::string_view input, bool merged = false,
                   const char* argument = nullptr);

// Where the program's standard output goes: a pipe, /dev/full (every write
// fails for want of space), nowhere (the descriptor is closed), or a
// non-blocking pipe that is already full (every write fails at once).
enum class output { pipe, full_device, closed, full_pipe };

finished run_with_output(const char* path, std::string_view input, output to, const char* argument = nullptr,
                         bool merged = false);

// Runs the program with its standard input closed.
finished run_without_input(const char* path);

struct terminal_session {
    std::string before_reply;  // what the terminal showed before the reply was typed
    std::string after_reply;   // what it showed after, up to the program's end
    int status = -1;
};

// Runs the program on a pseudo-terminal, waits until it shows prompt (ten
// seconds at most, so that a fault cannot hang the test), types reply and
// collects the rest.
terminal_session run_on_terminal(const char* path, std::string_view prompt, std::string_view reply);
#endif
