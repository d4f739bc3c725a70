#include <conval/conval.h>

#include <cstdio>
#include <cstring>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

#include "display.h"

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

// Where another thread may write, the whole line is written under the
// stream's lock, so that no other thread's output comes inside it.
void display(const char* label, variable var, const char* fmt) {
    if (label == nullptr) label = "";
    const bool shared = stdout_may_be_shared();
    if (shared) flockfile(stdout);
    const fkind kind = conval_cf(fmt);
    char text[text_size];
    if (const std::size_t n = bare_string_length(kind, var, fmt); n != not_bare) {
        put_label(label);
        put_chars(static_cast<const char*>(var.address), n);
    } else if (display_text(text, kind, var, fmt)) {
        put_label(label);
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
