// The display's digit grouping, for kinds FK_INT to FK_DOUBLE.
#ifndef CONVAL_GROUPING_H
#define CONVAL_GROUPING_H

#include "convfmt.h"

namespace conval::detail {

// Puts "," between the groups of three integer digits of the value's span.
void group_digits(char (&text)[text_size], value_span& span);

}  // namespace conval::detail

#endif
