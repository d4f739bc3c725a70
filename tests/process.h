// Runs a program as a child process, on pipes or on a pseudo-terminal.
#ifndef PROCESS_H
#define PROCESS_H

#include <span>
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

// The same with any number of arguments.
finished run_with_arguments(const char* path, std::string_view input, std::span<const char* const> arguments,
                            bool merged = false);

// Where the program's standard output goes: a pipe, /dev/full (every write
// fails for want of space), nowhere (the descriptor is closed), or a
// non-blocking pipe that is already full (every write fails at once).
enum class output { pipe, full_device, closed, full_pipe };

finished run_with_output(const char* path, std::string_view input, output to, const char* argument = nullptr,
                         bool merged = false);

// Standard input that cannot be read: closed, a directory, or a file opened
// for writing only.
enum class unreadable { closed, directory, write_only };

finished run_with_input(const char* path, unreadable from);

// Runs the program on a pseudo-terminal that hangs up once the program
// shows prompt, with SIGHUP ignored (as under nohup) and the standard error
// stream on a pipe: the program's read then fails.
finished run_hung_up(const char* path, std::string_view prompt);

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
