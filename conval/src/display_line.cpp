#include "display_line.h"

#include <cstdio>
#include <cstring>

#include "display_text.h"

namespace conval::detail {

namespace {

// The longest text that the unlocked macro puts faster than one fwrite:
// each character it puts waits for the stream's place that the one before
// it stored, about 3.5 ns, where fwrite costs some 30 ns and then copies at
// once.
constexpr std::size_t macro_text_max = 8;

// n characters put on out, whose lock the caller holds, so that neither
// call takes it again.
void put_chars(std::FILE* out, const char* chars, std::size_t n) {
    if (n > macro_text_max) {
        fwrite_unlocked(chars, 1, n, out);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) putc_unlocked(chars[i], out);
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
