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
    const parsed_text t = check_entry(fmt, var);
    const bool shared = stdout_may_be_shared();
    if (shared) flockfile(stdout);
    write_kind_error(t.kind);
    put_display_line(label != nullptr ? label : "", t, var);
    if (shared) funlockfile(stdout);
}

}  // namespace conval::detail

extern "C" void conval_vpr(const char* label, const void* value, const char* fmt) {
    conval::detail::display(label, conval::detail::untyped(value), fmt);
}
