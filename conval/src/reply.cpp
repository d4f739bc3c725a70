#include "reply.h"

#include <cstdio>

namespace conval::detail {

bool read_reply(char (&reply)[reply_size]) {
    std::size_t kept = 0;
    std::size_t length = 0;
    int c;
    flockfile(stdin);
    while ((c = getc_unlocked(stdin)) != EOF && c != '\n') {
        if (kept + 1 < reply_size) reply[kept++] = static_cast<char>(c);
        ++length;
    }
    const bool failed = std::ferror(stdin) != 0;
    funlockfile(stdin);
    // A CR that was kept and ends the line belongs to its CR LF ending.
    if (c == '\n' && kept == length && kept > 0 && reply[kept - 1] == '\r') --kept;
    const bool line = !failed && (c == '\n' || length > 0);
    reply[line ? kept : 0] = '\0';
    return line;
}

}  // namespace conval::detail
