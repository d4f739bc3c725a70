// The display's engineering notation, for floating values whose text holds
// an "e" or "E".
#ifndef CONVAL_ENGINEERING_H
#define CONVAL_ENGINEERING_H

#include <conval/conval.h>

#include "convfmt.h"

namespace conval::detail {

// Rewrites the text as mantissa, " E", exponent and the format's suffix.
void engineering(char (&text)[text_size], fkind kind, const void* value, const format& fmt, value_span& span);

}  // namespace conval::detail

#endif
