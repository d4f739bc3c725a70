// One reply line, from a stream or from a text.
#ifndef CONVAL_REPLY_H
#define CONVAL_REPLY_H

#include <conval/kinds.h>

#include <cstddef>
#include <cstdio>

namespace conval::detail {

inline constexpr std::size_t reply_size = reply_max + 1;

// How a reply line was had: a line (perhaps empty), none because the input
// had ended, or none because the read failed.
enum class line_read { line, end_of_input, failed };

// A read's outcome: how it went, the bytes of the reply (a NUL among them
// ends its text, not its line), and whether the line held more than the
// reply kept.
struct reply_line {
    line_read read;
    std::size_t length;
    bool cut;
};

// Reads one line of the stream, under the stream's lock so that a reply is
// one whole line even when other threads read. The reply is its first 39
// characters, fewer where the cut would split a UTF-8 character; the rest
// of the line is read and dropped, and the CR of a line ending in CR LF is
// no part of it. The reply is empty unless a line was read. Each read is
// judged by its own result. A read interrupted by a signal, or one that
// finds no data yet (the lock held while it waits), goes on with the same
// line and leaves the error flag as it stood; any other failure is a
// failure, with the flag set and errno saying why, and what the stream
// still gives of a line it broke is read and dropped.
reply_line read_reply(std::FILE* in, char (&reply)[reply_size]);

// The reply that a text holds as its line: the text up to its first line
// feed, by the same rules. A null text is no line: the end of input.
reply_line reply_of_text(const char* text, char (&reply)[reply_size]);

}  // namespace conval::detail

#endif
