/*
 * Both passes leave the text and its span as they came.
 */
#include "finish.h"

namespace conval::detail {

void engineering(char (&)[text_size], fkind, const void*, const format&, value_span&) {}

void group_digits(char (&)[text_size], value_span&) {}

}  // namespace conval::detail
