// The display's engineering notation, for floating values whose text holds
// an "e" or "E".
#ifndef CONVAL_ENGINEERING_H
#define CONVAL_ENGINEERING_H

#include <conval/text_check.h>

#include "text_writer.h"

namespace conval::detail {

// Rewrites the text, of the given length, as mantissa, " E", exponent and
// the format's suffix, and returns its new length; a value that is not
// finite keeps its text. The integer digits of the mantissa are grouped
// when grouped is set.
std::size_t engineering(char (&text)[text_size], std::size_t length, fkind kind, const void* value,
                        const format& fmt, bool grouped);

}  // namespace conval::detail

#endif
