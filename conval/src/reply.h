// One reply line from standard input.
#ifndef CONVAL_REPLY_H
#define CONVAL_REPLY_H

#include <cstddef>

namespace conval::detail {

inline constexpr std::size_t reply_size = 40;

// Flushes standard output, so that the whole prompt is out, then reads one
// line of standard input. The reply is its first 39 characters; the rest of
// the line is read and dropped, and the CR of a line ending in CR LF is no
// part of it. At the end of input or on a read error the reply is empty.
void read_reply(char (&reply)[reply_size]);

}  // namespace conval::detail

#endif
