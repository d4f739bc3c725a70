#include <conval/conval.h>

#include "entry_check.h"
#include "reply.h"
#include "reply_value.h"

namespace conval::detail {

reply reply_from_text(const char* reply_text, variable var, const char* fmt) {
    const parsed_text t = check_entry(fmt, var);
    if (refuses_reply(t, var)) return reply::refused;
    char line[reply_size];
    const line_read read = reply_of_text(reply_text, line);
    return take_reply(read, line, t.kind, const_cast<void*>(var.address));
}

}  // namespace conval::detail

extern "C" int conval_from_text(const char* reply, void* var, const char* fmt) {
    return static_cast<int>(conval::detail::reply_from_text(reply, conval::detail::untyped(var), fmt));
}
