#include <conval/conval.h>

#include <cstdio>

#include "display.h"

namespace conval::detail {

// The whole line is written under the stream's lock, so that no other
// thread's output comes inside it.
void display(const char* label, variable var, const char* fmt) {
    if (label == nullptr) label = "";
    flockfile(stdout);
    const fkind kind = conval_cf(fmt);
    char text[text_size];
    if (display_text(text, kind, var, fmt)) {
        if (*label != '\0') {
            std::fputs(label, stdout);
            std::fputs(" = ", stdout);
        }
        std::fputs(text, stdout);
        if (adds_line_feed(fmt, text)) std::fputc('\n', stdout);
    } else {
        std::fputs("vpr ERROR\n", stdout);
    }
    funlockfile(stdout);
}

}  // namespace conval::detail

extern "C" void conval_vpr(const char* label, const void* value, const char* fmt) {
    conval::detail::display(label, conval::detail::untyped(value), fmt);
}
