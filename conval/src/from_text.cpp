/*
 * Takes a reply from text into the caller's variable. The C++ and C entry points all end in one
 * function, which checks format and variable before it reads the reply. They differ in how the
 * variable is described and whether units are passed.
 */
#include <conval/conval.h>

#include "entry_check.h"
#include "reply.h"
#include "reply_value.h"

namespace conval::detail {

namespace {

reply reply_with_units(const char* reply_text, variable var, const char* fmt, const char* units) {
    const parsed_text t = check_entry(fmt, var);
    // A null variable or a text of no kind stops here, before the reply is read.
    if (refuses_reply(t, var)) return reply::refused;
    char line[reply_size];
    const reply_line read = reply_of_text(reply_text, line);
    return take_reply(read, line, t.kind, const_cast<void*>(var.address), units);
}

}  // namespace

reply reply_from_text(const char* reply_text, variable var, const char* fmt) {
    return reply_with_units(reply_text, var, fmt, nullptr);
}

}  // namespace conval::detail

extern "C" int conval_from_text(const char* reply, void* var, const char* fmt) {
    return conval_from_text_units(reply, var, fmt, nullptr);
}

extern "C" int conval_from_text_units(const char* reply, void* var, const char* fmt, const char* units) {
    // Untyped, so a string buffer's size goes unchecked: its room is the caller's promise.
    return static_cast<int>(
        conval::detail::reply_with_units(reply, conval::detail::untyped(var), fmt, units));
}

extern "C" int conval_from_text_typed(const char* reply, conval_variable var, const char* fmt,
                                      const char* units) {
    return static_cast<int>(conval::detail::reply_with_units(reply, conval::detail::typed(var), fmt, units));
}
