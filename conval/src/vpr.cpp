#include <conval/conval.h>

#include <cstdio>

#include "display.h"

namespace conval::detail {

namespace {

// A text put on stdout, whose lock the caller holds: a line is a few
// characters, which the unlocked macro puts faster than fputs would.
void put_text(const char* text) {
    for (; *text != '\0'; ++text) putc_unlocked(*text, stdout);
}

}  // namespace

// The whole line is written under the stream's lock, so that no other
// thread's output comes inside it.
void display(const char* label, variable var, const char* fmt) {
    if (label == nullptr) label = "";
    flockfile(stdout);
    const fkind kind = conval_cf(fmt);
    char text[text_size];
    if (display_text(text, kind, var, fmt)) {
        if (*label != '\0') {
            put_text(label);
            put_text(" = ");
        }
        put_text(text);
        if (adds_line_feed(fmt, text)) putc_unlocked('\n', stdout);
    } else {
        put_text("vpr ERROR\n");
    }
    funlockfile(stdout);
}

}  // namespace conval::detail

extern "C" void conval_vpr(const char* label, const void* value, const char* fmt) {
    conval::detail::display(label, conval::detail::untyped(value), fmt);
}
