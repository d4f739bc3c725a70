// Why a text does not fit a variable that a checked C call hands over.
#include <conval/conval.h>

#include <cstring>

#include "entry_check.h"

namespace conval::detail {

namespace {

// The C types that no kind takes, as a checked C call declares them.
const char* foreign_type_name(fkind declared) {
    switch (declared) {
        case CONVAL_LONG_LONG_TYPE: return "a long long";
        case CONVAL_ULONG_LONG_TYPE: return "an unsigned long long";
        case CONVAL_LONG_64_TYPE: return "a 64-bit long";
        case CONVAL_ULONG_64_TYPE: return "a 64-bit unsigned long";
        case CONVAL_LONG_DOUBLE_TYPE: return "a long double";
        case CONVAL_BOOL_TYPE: return "a _Bool";
        case CONVAL_SIGNED_CHAR_TYPE: return "a signed char";
        case CONVAL_UNSIGNED_CHAR_TYPE: return "an unsigned char";
        default: return "a variable of no kind's type";
    }
}

// The C type that a variable of the kind is declared with.
const char* c_type_name(fkind kind) {
    switch (kind) {
        case FK_CHAR: return "char";
        case FK_STRING: return "char[40]";
        case FK_SHORT:
        case FK_INT: return "int16_t";
        case FK_USHORT:
        case FK_UINT: return "uint16_t";
        case FK_LONG: return "int32_t";
        case FK_ULONG: return "uint32_t";
        case FK_FLOAT: return "float";
        default: return "double";
    }
}

// The text is checked on its own first, so a fault in it is reported before the variable's type
// is. Only a text that passes is parsed for its kind, which gives both the name and the type to
// declare: a text of kind FK_LONG with a long long variable ends in "not a long long: declare
// int32_t".
refusal_reason foreign_type_refusal(const char* fmt, fkind declared) {
    refusal_reason r = refusal_for(fmt, untyped_kind, "");
    if (r) return r;
    const fkind named = parse_text(fmt, untyped_kind).kind;
    r.add("the text names ");
    r.add(kind_name(named));
    r.add(", not ");
    r.add(foreign_type_name(declared));
    r.add(": declare ");
    r.add(c_type_name(named));
    return r;
}

// Declared values below untyped_kind mark C types that no kind takes, and untyped_kind itself
// leaves no type to name. Both return before visit_kind, which so gets only values above
// untyped_kind.
refusal_reason refusal_of(const conval_variable& var, const char* fmt) {
    if (var.declared < untyped_kind) return foreign_type_refusal(fmt, var.declared);
    if (var.declared == untyped_kind) return refusal_for(fmt, untyped_kind, "");
    const char* name =
        visit_kind(var.declared, [](auto tag) { return type_name<typename decltype(tag)::type>(); });
    return refusal_for(fmt, var.declared, name);
}

}  // namespace

}  // namespace conval::detail

extern "C" conval_reason conval_refusal(conval_variable var, const char* fmt) {
    const conval::refusal_reason r = conval::detail::refusal_of(var, fmt);
    // Starts as all zeros, so without a refusal the caller gets an empty reason.
    conval_reason out{};
    // strcpy checks no length, so the copy relies on both lines having the same size; changing one
    // alone stops the build.
    static_assert(sizeof out.reason == conval::refusal_reason::line_size);
    if (r) std::strcpy(out.reason, r.c_str());
    return out;
}
