#include <conval/conval.h>

#include <algorithm>
#include <cstring>

#include "display_text.h"
#include "entry_check.h"

namespace conval::detail {

int text_of(variable var, const char* fmt, char* out, std::size_t size) {
    const parsed_text t = check_entry(fmt, var);
    char text[text_size];
    const std::size_t len = display_text(text, t, var);
    if (len == no_text) {
        if (size > 0) *out = '\0';
        return -1;
    }
    const std::size_t whole = len + (adds_line_feed(t, text, len) ? 1 : 0);
    if (size > 0) {
        const std::size_t kept = std::min(whole, size - 1);
        std::memcpy(out, text, std::min(len, kept));
        if (kept > len) out[len] = '\n';
        out[kept] = '\0';
    }
    return static_cast<int>(whole);
}

}  // namespace conval::detail

extern "C" int conval_to_text(const void* value, const char* fmt, char* out, size_t size) {
    return conval::detail::text_of(conval::detail::untyped(value), fmt, out, size);
}

extern "C" int conval_to_text_typed(conval_variable var, const char* fmt, char* out, size_t size) {
    return conval::detail::text_of(conval::detail::typed(var), fmt, out, size);
}
