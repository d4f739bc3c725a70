#include "reply.h"

#include "whole_characters.h"

namespace conval::detail {

namespace {

// What ended a line, and how many characters it had.
struct line_end {
    int c;  // a line feed, or EOF
    std::size_t length;
    std::size_t kept;
    bool cut;  // the line held more than the reply keeps
};

// Takes the characters of one line from next (which gives EOF after the
// last one) into the reply, by the rules above.
template <class Next>
line_end take_line(Next next, char (&reply)[reply_size]) {
    std::size_t kept = 0;
    std::size_t length = 0;
    char
        cut_off[bytes_after_cut];  // the first bytes past the reply, which tell whether it splits a character
    int c;
    while ((c = next()) != EOF && c != '\n') {
        if (kept + 1 < reply_size)
            reply[kept++] = static_cast<char>(c);
        else if (length - kept < bytes_after_cut)
            cut_off[length - kept] = static_cast<char>(c);
        ++length;
    }
    // A CR that ends the line belongs to its CR LF ending, past the cut too.
    const bool cr_past_cut = c == '\n' && length == kept + 1 && cut_off[0] == '\r';
    const bool cut = length > kept && !cr_past_cut;
    if (length > kept) {
        kept = whole_characters(reply, kept, cut_off, length - kept);
    } else if (c == '\n' && kept > 0 && reply[kept - 1] == '\r') {
        // A CR that ends the line belongs to its CR LF ending.
        --kept;
    }
    reply[kept] = '\0';
    return {c, length, kept, cut};
}

}  // namespace

reply_line read_reply(std::FILE* in, char (&reply)[reply_size]) {
    flockfile(in);
    const line_end end = take_line([in] { return getc_unlocked(in); }, reply);
    // This read's own result: a getc that gives EOF has met the end of
    // input or failed, and only the end sets the end flag. The error flag
    // may stand from an earlier read.
    const bool failed = end.c == EOF && std::feof(in) == 0;
    funlockfile(in);
    // A last line without its line feed is a line all the same.
    const line_read read = failed                            ? line_read::failed
                           : end.c == '\n' || end.length > 0 ? line_read::line
                                                             : line_read::end_of_input;
    if (read != line_read::line) {
        reply[0] = '\0';
        return {read, 0, false};
    }
    return {read, end.kept, end.cut};
}

reply_line reply_of_text(const char* text, char (&reply)[reply_size]) {
    if (text == nullptr) {
        reply[0] = '\0';
        return {line_read::end_of_input, 0, false};
    }
    const char* p = text;
    const line_end end =
        take_line([&p] { return *p == '\0' ? EOF : static_cast<unsigned char>(*p++); }, reply);
    return {line_read::line, end.kept, end.cut};
}

}  // namespace conval::detail
