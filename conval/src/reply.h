// One reply line from standard input.
#ifndef CONVAL_REPLY_H
#define CONVAL_REPLY_H

#include <conval/kinds.h>

#include <cstddef>

namespace conval::detail {

inline constexpr std::size_t reply_size = reply_max + 1;

// Reads one line of standard input, under the stream's lock so that a
// reply is one whole line even when other threads read. The reply is its
// first 39 characters, fewer where the cut would split a UTF-8 character;
// the rest of the line is read and dropped, and the CR of a line ending in
// CR LF is no part of it. False, with an empty reply, when no line could be
// read: at the end of input or when this read failed.
bool read_reply(char (&reply)[reply_size]);

}  // namespace conval::detail

#endif
