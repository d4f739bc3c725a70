// The prompt up to its reply, which vin and ask write alike, and the
// default that a reply without a value leaves.
#ifndef CONVAL_PROMPT_LINE_H
#define CONVAL_PROMPT_LINE_H

#include <conval/conval.h>

#include <cstdio>

namespace conval::detail {

// The default brought to the variable's type, into var: truncated and cut
// to the low bits for an integer, rounded to the nearest float for a float.
void store_default(void* var, fkind kind, double dflt);

// Writes the prompt up to the reply, under out's lock, and flushes it;
// false, after the error line, for a text or variable that the prompt
// refuses.
bool show_prompt(std::FILE* out, const char* label, const parsed_text& t, const variable& var, double dflt,
                 const char* units);

}  // namespace conval::detail

#endif
