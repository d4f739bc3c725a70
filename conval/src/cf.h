// cf's error line, which vpr and vin write too, before their own.
#ifndef CONVAL_CF_H
#define CONVAL_CF_H

#include <conval/kinds.h>

#include <cstdio>

namespace conval::detail {

// Writes "cf ERROR" and a line feed on out when the kind is negative (the
// text names no kind).
void write_kind_error(std::FILE* out, fkind kind);

}  // namespace conval::detail

#endif
