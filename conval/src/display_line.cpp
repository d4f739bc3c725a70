#include "display_line.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "display_text.h"

namespace conval::detail {

namespace {

// n characters put on out, whose lock the caller holds. Where the
// stream's buffer has room, they are copied into it, as n puts of the
// unlocked macro would store them one after another; a line-buffered or
// unbuffered stream, or a full buffer, has no such room, and fwrite takes
// them. A line-buffered stream's end of room lies before its place, so
// the room is signed; a stream not yet written to has no buffer, and no
// room even for nothing.
void put_chars(std::FILE* out, const char* chars, std::size_t n) {
#ifdef __GLIBC__
    const std::ptrdiff_t room = out->_IO_write_end - out->_IO_write_ptr;
    if (room > 0 && static_cast<std::size_t>(room) >= n) {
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
        put_chars(out, text, length);
        if (adds_line_feed(t, text)) putc_unlocked('\n', out);
    } else {
        put_text(out, "vpr ERROR\n");
    }
}

}  // namespace conval::detail
