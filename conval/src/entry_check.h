// What every operation does first: its conversion text read once, against
// the caller's variable. Every later step takes the parsed text.
#ifndef CONVAL_ENTRY_CHECK_H
#define CONVAL_ENTRY_CHECK_H

#include <conval/conval.h>

#include <limits>

namespace conval::detail {

// The declared kind of a variable behind a void pointer: its kind comes
// from the text, and its size is the caller's promise.
inline constexpr fkind untyped_kind = -1;

inline variable untyped(const void* address) {
    return {address, untyped_kind, std::numeric_limits<std::size_t>::max()};
}

// A variable as a checked C call hands it over.
inline variable typed(const conval_variable& var) { return {var.address, var.declared, var.size}; }

// Whether the variable's type is known: a kind's, or one that no kind
// takes (below untyped_kind), which a checked C call declares.
inline bool is_typed(const variable& var) { return var.declared != untyped_kind; }

// What the variable itself lets no text serve: a null one, and one of a
// type that no kind takes.
inline text_fault variable_fault(const variable& var) {
    if (var.address == nullptr) return text_fault::no_variable;
    if (var.declared < untyped_kind) return text_fault::other_kind;
    return text_fault::none;
}

// The text read against the variable. A null text is a text of no kind, as
// the empty text is, whatever the variable; otherwise the variable's own
// fault comes before the text's.
inline parsed_text check_entry(const char* fmt, const variable& var) {
    const text_fault own = variable_fault(var);
    parsed_text t = parse_text(fmt, var.declared);
    if (t.fault != text_fault::no_kind && own != text_fault::none) t.fault = own;
    return t;
}

// A typed call's literal text, parsed when it was compiled against the
// variable's type, names a kind: only the variable is left to check. The
// text is copied only where the variable is refused.
template <class Step>
auto with_checked_variable(const parsed_text& compiled, const variable& var, Step&& step) {
    const text_fault own = variable_fault(var);
    if (own == text_fault::none) return step(compiled);
    parsed_text t = compiled;
    t.fault = own;
    return step(t);
}

// Whether an operation that stores a reply (vin, from_text) refuses the
// text and variable. A typed call takes only a text that fits its variable,
// and a string buffer with room for a reply; an untyped one refuses a text
// of no kind, and shows "vpr ERROR" in place of a default that its format
// cannot display. Neither takes a null variable.
inline bool refuses_reply(const parsed_text& t, const variable& var) {
    if (t.fault == text_fault::no_kind || t.fault == text_fault::no_variable) return true;
    if (!is_typed(var)) return false;
    return t.fault != text_fault::none || (t.kind == FK_STRING && var.size < string_size);
}

}  // namespace conval::detail

#endif
