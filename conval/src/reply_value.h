// What a reply line means for the variable, for vin and from_text alike.
#ifndef CONVAL_REPLY_VALUE_H
#define CONVAL_REPLY_VALUE_H

#include <conval/conval.h>

#include "reply.h"

namespace conval::detail {

// The outcome of a reply for a variable of the kind, storing only a value:
// a string takes a reply that is not empty whole, any other kind the
// number that the reply holds. var is a string's own buffer. A value is
// extra_text, stored all the same, where the line held more than the reply
// kept, or more than blanks and the unit follow the number (more than one
// character, for a char).
reply take_reply(const reply_line& read, const char* line, fkind kind, void* var, const char* units);

}  // namespace conval::detail

#endif
