/*
 * Writes a variable's display text into the caller's buffer under snprintf's convention: the
 * result is the full length, however much of it fit, or -1 when there is no text. Both C entries
 * wrap their pointer as a variable and pass through text_of, which checks the format against it
 * before write_text formats and copies.
 */
#include <conval/conval.h>

#include <algorithm>
#include <cstring>

#include "display_text.h"
#include "entry_check.h"

namespace conval::detail {

namespace {

int write_text(const parsed_text& t, const variable& var, char* out, std::size_t size) {
    char text[text_size];
    const std::size_t len = display_text(text, t, var);
    if (len == no_text) {
        if (size > 0) *out = '\0';
        return -1;
    }
    // The line feed is only counted here and later goes straight into out, as text may already be
    // full.
    const std::size_t whole = len + (adds_line_feed(t, text, len) ? 1 : 0);
    if (size > 0) {
        // For "12.5" with a line feed and a size of 4, whole is 5 and kept is 3: out gets "12."
        // and a NUL, and 5 is returned.
        const std::size_t kept = std::min(whole, size - 1);
        std::memcpy(out, text, std::min(len, kept));
        if (kept > len) out[len] = '\n';
        out[kept] = '\0';
    }
    return static_cast<int>(whole);
}

}  // namespace

int text_of(variable var, const char* fmt, char* out, std::size_t size) {
    return write_text(check_entry(fmt, var), var, out, size);
}

// A literal text skips the text's reading, as display's does.
int text_of(variable var, const parsed_text& fmt, char* out, std::size_t size) {
    return with_checked_variable(
        fmt, var, [&](const parsed_text& t) { return write_text(t, var, out, size); });
}

}  // namespace conval::detail

extern "C" int conval_to_text(const void* value, const char* fmt, char* out, size_t size) {
    return conval::detail::text_of(conval::detail::untyped(value), fmt, out, size);
}

extern "C" int conval_to_text_typed(conval_variable var, const char* fmt, char* out, size_t size) {
    return conval::detail::text_of(conval::detail::typed(var), fmt, out, size);
}
