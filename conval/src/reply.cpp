#include "reply.h"

#include <poll.h>
#include <sched.h>
#include <stdio.h>

#include <cerrno>

#include "whole_characters.h"

namespace conval::detail {

namespace {

// Whether a read that failed with this errno may go on: it was interrupted
// by a signal, or found no data yet on a non-blocking input.
bool goes_on(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

// Waits until the stream's descriptor has data (or its end, or a fault, which
// the read that follows meets). A stream without one, whose reads are a
// program's own functions, is asked again after the processor is yielded.
void wait_readable(std::FILE* in) {
    const int fd = fileno(in);
    if (fd < 0) {
        sched_yield();
        return;
    }
    pollfd ready{fd, POLLIN, 0};
    poll(&ready, 1, -1);  // interrupted or failed, the read again says what holds
}

// The stream's next character, EOF at the end of input or on a failure. A
// read that goes on is tried again, after a wait where it found no data;
// unless keep_flag, the error flag that its failure set is cleared. errno
// is 0 before the first read (the caller's part) and again before each read
// tried again, so that a failure that gives no reason is not taken for one
// that goes on.
int next_char(std::FILE* in, bool keep_flag) {
    for (;;) {
        const int c = getc_unlocked(in);
        if (c != EOF || std::feof(in) != 0 || !goes_on(errno)) return c;
        if (!keep_flag) std::clearerr(in);  // only the error flag: the end was not met
        if (errno != EINTR) wait_readable(in);
        errno = 0;
    }
}

// After a failure in the middle of a line: reads and drops what the stream
// still gives of that line, up to its line feed, the end of input or the
// next failure, so that the next read starts on the next line. The error
// flag stays set (the C library reads on all the same), and errno says why
// the line's read failed.
void drop_rest_of_line(std::FILE* in) {
    const int reason = errno;
    errno = 0;
    int c;
    do {
        c = next_char(in, true);
    } while (c != EOF && c != '\n');
    errno = reason;
}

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
    const int callers_errno = errno;
    // The lock is held through any wait for data: another thread's read of
    // the stream waits with it, and the reply stays one whole line.
    flockfile(in);
    // An error flag that stands from an earlier read is the caller's and
    // stays; one that a read which goes on sets is cleared.
    const bool flagged = std::ferror(in) != 0;
    errno = 0;
    const line_end end = take_line([in, flagged] { return next_char(in, flagged); }, reply);
    // This read's own result: a getc that gives EOF has met the end of
    // input or failed, and only the end sets the end flag.
    const bool failed = end.c == EOF && std::feof(in) == 0;
    // A failure before the line's first byte broke no line: the next one
    // is left whole.
    if (failed && end.length > 0) drop_rest_of_line(in);
    funlockfile(in);
    if (!failed) errno = callers_errno;  // errno is only a failure's to set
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
