// The standard streams of a fuzz target: standard input fed from memory, as
// a file, a pipe or a pipe that a writer fills a few bytes at a time (short
// reads), blocking or not (a read then often finds no data yet), standard
// output and the standard error stream collected, around one call.
#ifndef FUZZ_CONSOLE_H
#define FUZZ_CONSOLE_H

#include <string>
#include <string_view>

enum class stream { file, pipe, trickle, nonblocking };

// The stream that the low two bits of an input byte choose: a file, a pipe,
// a pipe filled a few bytes at a time, and that pipe not blocking.
inline stream stream_of(unsigned bits) {
    constexpr stream streams[] = {stream::file, stream::pipe, stream::trickle, stream::nonblocking};
    return streams[bits & 3];
}

struct console_run {
    std::string out;
    std::string err;
    long input_read = -1;  // how far standard input was read, in bytes; a file's only
};

namespace console_detail {
void begin(std::string_view input, stream how);
console_run end();
}  // namespace console_detail

// Runs fn with standard input reading exactly input, collecting what it
// writes on standard output and standard error.
template <class Fn>
console_run on_console(std::string_view input, Fn&& fn, stream how = stream::file) {
    console_detail::begin(input, how);
    fn();
    return console_detail::end();
}

// LC_ALL set to a locale whose decimal point is a comma, for the life of
// the object, when the machine has one (LOCPATH may point at one); "C"
// again afterwards.
class comma_locale {
public:
    explicit comma_locale(bool wanted);
    ~comma_locale();
    comma_locale(const comma_locale&) = delete;
    comma_locale& operator=(const comma_locale&) = delete;

private:
    bool set_ = false;
};

// Stops the target with the property's short name when it does not hold.
void require(bool holds, const char* property);

#endif
