/*
 * Asks for one value on a pair of streams: it shows the prompt, reads one reply line, and stores
 * the value read or else the default. The C entries differ in their streams and in whether the
 * variable comes with its type; all end in the first prompt overload, whose reply they return as
 * an int.
 */
#include <conval/conval.h>

#include <cstdio>

#include "entry_check.h"
#include "prompt_line.h"
#include "reply.h"
#include "reply_value.h"

namespace conval::detail {

reply prompt(std::FILE* in, std::FILE* out, const char* label, variable var, const char* fmt, double dflt,
             const char* units) {
    if (in == nullptr || out == nullptr) return reply::refused;
    const parsed_text t = check_entry(fmt, var);
    // A refusal up to this point leaves the input unread and stores no default.
    if (!show_prompt(out, label, t, var, dflt, units)) return reply::refused;
    char line[reply_size];
    const reply_line read = read_reply(in, line);
    // The variable type holds a const address because displays use it too; here the caller's
    // object must be writable.
    void* const target = const_cast<void*>(var.address);
    // A default is stored only after this call has judged the reply, and a string gets none, since
    // dflt is a double.
    const reply r = take_reply(read, line, t.kind, target, units);
    // extra_text has stored its value, as vin always has.
    if (r != reply::value && r != reply::extra_text && t.kind != FK_STRING)
        store_default(target, t.kind, dflt);
    return r;
}

reply prompt(const char* label, variable var, const char* fmt, double dflt, const char* units) {
    return prompt(stdin, stdout, label, var, fmt, dflt, units);
}

}  // namespace conval::detail

extern "C" int conval_vin(const char* label, void* var, const char* fmt, double dflt, const char* units) {
    return conval_fvin(stdin, stdout, label, var, fmt, dflt, units);
}

extern "C" int conval_fvin(FILE* in, FILE* out, const char* label, void* var, const char* fmt, double dflt,
                           const char* units) {
    return static_cast<int>(
        conval::detail::prompt(in, out, label, conval::detail::untyped(var), fmt, dflt, units));
}

// The type travels with the address here, so a format that does not fit the variable can be
// refused before anything is stored.
extern "C" int conval_vin_typed(const char* label, conval_variable var, const char* fmt, double dflt,
                                const char* units) {
    return conval_fvin_typed(stdin, stdout, label, var, fmt, dflt, units);
}

extern "C" int conval_fvin_typed(FILE* in, FILE* out, const char* label, conval_variable var, const char* fmt,
                                 double dflt, const char* units) {
    return static_cast<int>(
        conval::detail::prompt(in, out, label, conval::detail::typed(var), fmt, dflt, units));
}
