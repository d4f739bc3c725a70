#include "display_line.h"

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <stdio_ext.h>
#endif

#include "display_text.h"

namespace conval::detail {

namespace {

// n characters put on out, whose lock the caller holds. Where a stream
// oriented to bytes has room in its buffer, they are copied into it, as n
// puts of the unlocked macro would store them one after another. Else
// fwrite takes them, and does what it does with a stream not yet written
// to (no buffer yet), a line-buffered or unbuffered one (no room: the end
// of a line-buffered stream's room lies before its place, so the room is
// signed), a full buffer, a stream not yet oriented (fwrite orients it) and
// one oriented to wide characters (fwrite refuses the bytes). A stream made
// line-buffered after its first output keeps its full buffer's room, but
// its line must go out at the line feed: fwrite takes any line-buffered
// stream's characters. The copy pays on a fully buffered stream: a line
// takes 0.91-1.00 of the time that fwrite_unlocked alone gives it (0.94 in
// the middle, 60 instructions fewer; bench/paths_bench, 30 rounds in turn
// with and without).
void put_chars(std::FILE* out, const char* chars, std::size_t n) {
#ifdef __GLIBC__
    const std::ptrdiff_t room = out->_IO_write_end - out->_IO_write_ptr;
    const bool byte_oriented = out->_mode < 0;
    if (byte_oriented && room > 0 && static_cast<std::size_t>(room) >= n && __flbf(out) == 0) {
        std::memcpy(out->_IO_write_ptr, chars, n);
        out->_IO_write_ptr += n;
        return;
    }
#endif
    fwrite_unlocked(chars, 1, n, out);
}

void put_text(std::FILE* out, const char* text) { put_chars(out, text, std::strlen(text)); }

void put_label(std::FILE* out, const char* label) {
    if (*label != '\0') {
        put_text(out, label);
        put_chars(out, " = ", 3);
    }
}

}  // namespace

void put_display_line(std::FILE* out, const char* label, const parsed_text& t, const variable& var) {
    char text[text_size];
    if (const std::size_t n = bare_string_length(t, var); n != not_bare) {
        put_label(out, label);
        put_chars(out, static_cast<const char*>(var.address), n);
    } else if (const std::size_t length = display_text(text, t, var); length != no_text) {
        put_label(out, label);
        // The line feed takes the place of the text's NUL and goes out in
        // the same put.
        const bool line_feed = adds_line_feed(t, text, length);
        assert(length < sizeof text);
        if (line_feed) text[length] = '\n';
        put_chars(out, text, length + (line_feed ? 1 : 0));
    } else {
        put_text(out, "vpr ERROR\n");
    }
}

}  // namespace conval::detail
