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

// n characters put on stdout, whose lock the caller holds.
void put_chars(const char* chars, std::size_t n) {
    if (n > macro_text_max) {
        std::fwrite(chars, 1, n, stdout);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) putc_unlocked(chars[i], stdout);
}

void put_text(const char* text) { put_chars(text, std::strlen(text)); }

void put_label(const char* label) {
    if (*label != '\0') {
        put_text(label);
        put_chars(" = ", 3);
    }
}

}  // namespace

void put_display_line(const char* label, const parsed_text& t, const variable& var) {
    char text[text_size];
    if (const std::size_t n = bare_string_length(t, var); n != not_bare) {
        put_label(label);
        put_chars(static_cast<const char*>(var.address), n);
    } else if (display_text(text, t, var)) {
        put_label(label);
        put_text(text);
        if (adds_line_feed(t, text)) putc_unlocked('\n', stdout);
    } else {
        put_text("vpr ERROR\n");
    }
}

}  // namespace conval::detail
