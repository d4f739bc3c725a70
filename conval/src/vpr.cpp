#include <conval/conval.h>

#include <cstdio>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

#include "cf.h"
#include "display_line.h"
#include "entry_check.h"

namespace conval::detail {

namespace {

// Whether another thread may write to the stream: not while the process
// has never started one, which the C library tells where it can. The lock
// costs as much as the rest of a short line, and the library's own stdio
// skips it alike.
bool stream_may_be_shared() {
#if __has_include(<sys/single_threaded.h>)
    return !__libc_single_threaded;
#else
    return true;
#endif
}

// Where another thread may write, the whole line is written under the
// stream's lock, so that no other thread's output comes inside it. Inlined
// into both entries; still, with two of them the line's first test (a bare
// string) is no longer inlined into the runtime entry, which costs a
// runtime text or a void* call 21 instructions of 640 to 1340.
[[gnu::always_inline]] inline void write_display(std::FILE* out, const char* label, const parsed_text& t,
                                                 const variable& var) {
    const bool shared = stream_may_be_shared();
    if (shared) flockfile(out);
    write_kind_error(out, t.kind);
    put_display_line(out, label != nullptr ? label : "", t, var);
    if (shared) funlockfile(out);
}

}  // namespace

void display(std::FILE* out, const char* label, variable var, const char* fmt) {
    if (out == nullptr) return;
    write_display(out, label, check_entry(fmt, var), var);
}

// A literal text skips the text's reading: on random values "lf\n" takes
// 1075 instructions where its runtime text takes 1192, "le\n" 1219 for
// 1339, "%.3lf\n" 783 for 1044, a float's "e\n" 985 for 1103, "hd\n" 541
// for 717, "c\n" 491 for 664 (cachegrind, 10,000 displays).
void display(std::FILE* out, const char* label, variable var, const parsed_text& fmt) {
    if (out == nullptr) return;
    with_checked_variable(fmt, var, [&](const parsed_text& t) { write_display(out, label, t, var); });
}

void display(const char* label, variable var, const char* fmt) { display(stdout, label, var, fmt); }

}  // namespace conval::detail

extern "C" void conval_vpr(const char* label, const void* value, const char* fmt) {
    conval::detail::display(stdout, label, conval::detail::untyped(value), fmt);
}

extern "C" void conval_fvpr(FILE* out, const char* label, const void* value, const char* fmt) {
    conval::detail::display(out, label, conval::detail::untyped(value), fmt);
}

extern "C" void conval_vpr_typed(const char* label, conval_variable var, const char* fmt) {
    conval::detail::display(stdout, label, conval::detail::typed(var), fmt);
}

extern "C" void conval_fvpr_typed(FILE* out, const char* label, conval_variable var, const char* fmt) {
    conval::detail::display(out, label, conval::detail::typed(var), fmt);
}
