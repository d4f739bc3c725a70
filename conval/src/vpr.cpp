#include <conval/conval.h>

#include <cstdio>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

#include "display.h"

namespace conval::detail {

namespace {

// A text put on stdout, whose lock the caller holds: a line is a few
// characters, which the unlocked macro puts faster than fputs would.
void put_text(const char* text) {
    for (; *text != '\0'; ++text) putc_unlocked(*text, stdout);
}

// Whether another thread may write to stdout: not while the process has
// never started one, which the C library tells where it can. The lock costs
// as much as the rest of a short line, and the library's own stdio skips it
// alike.
bool stdout_may_be_shared() {
#if __has_include(<sys/single_threaded.h>)
    return !__libc_single_threaded;
#else
    return true;
#endif
}

}  // namespace

// The whole line is written under the stream's lock, so that no other
// thread's output comes inside it.
void display(const char* label, variable var, const char* fmt) {
    if (label == nullptr) label = "";
    const bool shared = stdout_may_be_shared();
    if (shared) flockfile(stdout);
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
    if (shared) funlockfile(stdout);
}

}  // namespace conval::detail

extern "C" void conval_vpr(const char* label, const void* value, const char* fmt) {
    conval::detail::display(label, conval::detail::untyped(value), fmt);
}
