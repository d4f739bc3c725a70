// The display's line on its stream: "label = ", the value's text and the
// line feed that its conversion text asks for, or the error line.
#ifndef CONVAL_DISPLAY_LINE_H
#define CONVAL_DISPLAY_LINE_H

#include <conval/conval.h>

#include <cstdio>

namespace conval::detail {

// Writes the line for an already parsed text on out, with out's lock held
// by the caller or by no other thread wanted: "label = " (nothing for an
// empty label), the value's text and its line feed, or "vpr ERROR" and a
// line feed when the text does not fit the variable.
void put_display_line(std::FILE* out, const char* label, const parsed_text& t, const variable& var);

}  // namespace conval::detail

#endif
