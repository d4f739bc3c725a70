#include "reply.h"

#include <cstdio>

#include "whole_characters.h"

namespace conval::detail {

bool read_reply(char (&reply)[reply_size]) {
    std::size_t kept = 0;
    std::size_t length = 0;
    char
        cut_off[bytes_after_cut];  // the first bytes past the reply, which tell whether it splits a character
    int c;
    flockfile(stdin);
    while ((c = getc_unlocked(stdin)) != EOF && c != '\n') {
        if (kept + 1 < reply_size)
            reply[kept++] = static_cast<char>(c);
        else if (length - kept < bytes_after_cut)
            cut_off[length - kept] = static_cast<char>(c);
        ++length;
    }
    // This read's own result: a getc that gives EOF has met the end of
    // input or failed, and only the end sets the end flag. The error flag
    // may stand from an earlier read; it is the caller's to clear.
    const bool failed = c == EOF && std::feof(stdin) == 0;
    funlockfile(stdin);
    if (length > kept) {
        kept = whole_characters(reply, kept, cut_off, length - kept);
    } else if (c == '\n' && kept > 0 && reply[kept - 1] == '\r') {
        // A CR that ends the line belongs to its CR LF ending.
        --kept;
    }
    const bool line = !failed && (c == '\n' || length > 0);
    reply[line ? kept : 0] = '\0';
    return line;
}

}  // namespace conval::detail
