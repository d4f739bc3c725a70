// The value of a reply written in any form that the display writes: the
// reading of ask, where vin reads the scan conversions' forms.
#ifndef CONVAL_DISPLAY_FORM_H
#define CONVAL_DISPLAY_FORM_H

#include <conval/conval.h>

#include "reply.h"

namespace conval::detail {

struct form_read {
    reply status;               // value, no_number, out_of_range or extra_text
    const char* rest;           // for extra_text, where the text after the value begins; null for a line
                                // longer than the reply keeps
    const char* why = nullptr;  // for extra_text, a reason of its own
};

// Reads the line for a variable of the parsed text's kind, with the
// prompt's unit (null for none), into value, a buffer of string_size bytes
// aligned for a double; the value is there only where the status is value.
// The line is not empty.
form_read read_display_form(const reply_line& read, const char* line, const parsed_text& t, const char* units,
                            void* value);

// Copies a value that read_display_form read into the caller's variable.
void store_value(void* var, const void* value, fkind kind);

}  // namespace conval::detail

#endif
