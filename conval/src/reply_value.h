// What a reply line means for the variable, for vin and from_text alike.
#ifndef CONVAL_REPLY_VALUE_H
#define CONVAL_REPLY_VALUE_H

#include <conval/conval.h>

#include "reply.h"

namespace conval::detail {

// The outcome of a reply for a variable of the kind, storing only a value:
// a string takes a reply that is not empty whole, any other kind the
// number that the reply holds. var is a string's own buffer.
reply take_reply(line_read read, const char* line, fkind kind, void* var);

}  // namespace conval::detail

#endif
