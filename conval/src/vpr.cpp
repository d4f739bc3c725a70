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

}  // namespace

// Where another thread may write, the whole line is written under the
// stream's lock, so that no other thread's output comes inside it.
void display(std::FILE* out, const char* label, variable var, const char* fmt) {
    if (out == nullptr) return;
    const parsed_text t = check_entry(fmt, var);
    const bool shared = stream_may_be_shared();
    if (shared) flockfile(out);
    write_kind_error(out, t.kind);
    put_display_line(out, label != nullptr ? label : "", t, var);
    if (shared) funlockfile(out);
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
