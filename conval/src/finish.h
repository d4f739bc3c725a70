// The two finishing passes of the display, run on its text after the value
// has been formatted: engineering notation for floating values whose text
// holds an "e" or "E", then digit grouping for kinds FK_INT to FK_DOUBLE.
#ifndef CONVAL_FINISH_H
#define CONVAL_FINISH_H

#include <conval/conval.h>

#include "convfmt.h"

namespace conval::detail {

// Rewrites the text as mantissa, " E", exponent and the format's suffix.
void engineering(char (&text)[text_size], fkind kind, const void* value, const format& fmt,
                 value_span& span);

// Puts "," between the groups of three integer digits of the value's span.
void group_digits(char (&text)[text_size], value_span& span);

}  // namespace conval::detail

#endif
