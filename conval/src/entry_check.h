// What every operation does first: its conversion text read once, against
// the caller's variable. Every later step takes the parsed text.
#ifndef CONVAL_ENTRY_CHECK_H
#define CONVAL_ENTRY_CHECK_H

#include <conval/conval.h>

#include <limits>

namespace conval::detail {

// A variable behind a void pointer: its kind comes from the text, and its
// size is the caller's promise.
inline variable untyped(const void* address) {
    return {address, -1, std::numeric_limits<std::size_t>::max()};
}

// The text read against the variable. A null text is a text of no kind, as
// the empty text is; a null variable is served by no text that names a
// kind.
inline parsed_text check_entry(const char* fmt, const variable& var) {
    parsed_text t = parse_text(fmt, var.declared);
    if (var.address == nullptr && t.fault != text_fault::no_kind) t.fault = text_fault::no_variable;
    return t;
}

// Whether an operation that stores a reply (vin, from_text) refuses the
// text and variable. A typed call takes only a text that fits its variable,
// and a string buffer with room for a reply; an untyped one refuses a text
// of no kind, and shows "vpr ERROR" in place of a default that its format
// cannot display. Neither takes a null variable.
inline bool refuses_reply(const parsed_text& t, const variable& var) {
    if (t.fault == text_fault::no_kind || t.fault == text_fault::no_variable) return true;
    if (var.declared < 0) return false;
    return t.fault != text_fault::none || (t.kind == FK_STRING && var.size < string_size);
}

}  // namespace conval::detail

#endif
