#include "reply.h"

#include <cstdio>

namespace conval::detail {

void read_reply(char (&reply)[reply_size]) {
    std::fflush(stdout);
    std::size_t kept = 0;
    std::size_t length = 0;
    int c;
    while ((c = std::getc(stdin)) != EOF && c != '\n') {
        if (kept + 1 < reply_size) reply[kept++] = static_cast<char>(c);
        ++length;
    }
    // A CR that was kept and ends the line belongs to its CR LF ending.
    if (c == '\n' && kept == length && kept > 0 && reply[kept - 1] == '\r') --kept;
    if (std::ferror(stdin)) kept = 0;
    reply[kept] = '\0';
}

}  // namespace conval::detail
