// Runs library calls against the process's real standard streams: what they
// write to stdout or stderr is captured, and stdin is fed from a given text.
#ifndef STDIO_CAPTURE_H
#define STDIO_CAPTURE_H

#include <functional>
#include <string>
#include <string_view>

// What fn writes on standard output.
std::string capture_stdout(const std::function<void()>& fn);

// What fn writes on the standard error stream.
std::string capture_stderr(const std::function<void()>& fn);

// Runs fn while standard input reads exactly input (then the end of input).
void with_stdin(std::string_view input, const std::function<void()>& fn);

// What fn writes on standard output while standard input reads exactly
// input (then the end of input).
std::string capture_stdout(std::string_view input, const std::function<void()>& fn);

// Opens a pipe whose write end is non-blocking and written full, so that
// writes to it fail with EAGAIN until the read end is read; false when no
// pipe can be had.
bool open_full_pipe(int (&ends)[2]);

#endif
