/*
 * Parses a format text for the kind it names, returns that kind and reports a negative one on
 * standard output.
 */
#include "cf.h"

#include <conval/conval.h>

#include <cstdio>

namespace conval::detail {

void write_kind_error(std::FILE* out, fkind kind) {
    if (kind < 0) std::fputs("cf ERROR\n", out);
}

}  // namespace conval::detail

extern "C" conval_fkind conval_cf(const char* fmt) {
    const conval::fkind kind = conval::detail::parse_text(fmt, -1).kind;
    conval::detail::write_kind_error(stdout, kind);
    return kind;
}
