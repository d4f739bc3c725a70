// The display's engineering notation, for floating values whose text holds
// an "e" or "E".
#ifndef CONVAL_ENGINEERING_H
#define CONVAL_ENGINEERING_H

#include <conval/text_check.h>

#include "text_writer.h"

namespace conval::detail {

// Rewrites the text as mantissa, " E", exponent and the format's suffix.
// The integer digits of the mantissa are grouped when grouped is set.
void engineering(char (&text)[text_size], fkind kind, const void* value, const format& fmt, bool grouped);

}  // namespace conval::detail

#endif
