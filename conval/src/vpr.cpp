#include <conval/conval.h>

#include <cstdio>
#include <cstring>

#include "convfmt.h"
#include "finish.h"
#include "text.h"

namespace conval {

namespace {

// The format of a text without "%": "%" and the text; for a floating kind
// the fewest decimals that represent the value, "l" for a double, and the
// text from its floating conversion letter on.
bool plain_format(const char* fmt, fkind kind, const void* value, detail::format& out) {
    if (kind != FK_FLOAT && kind != FK_DOUBLE) {
        const char* p = fmt;
        if (!detail::parse_conversion(p, out.conv)) return false;
        out.suffix = p;
        return true;
    }
    const char* letter = detail::floating_letter(fmt);
    out.conv = detail::conversion{};
    out.conv.precision = ndec(value, fmt);
    out.conv.len = kind == FK_DOUBLE ? detail::length::l : detail::length::none;
    out.conv.letter = *letter;
    out.suffix = letter + 1;
    return true;
}

bool display_format(const char* fmt, fkind kind, const void* value, detail::format& out) {
    if (detail::holds(fmt, '%')) return detail::parse_format(fmt, out);
    return plain_format(fmt, kind, value, out);
}

}  // namespace

void vpr(const char* label, const void* value, const char* fmt) {
    const fkind kind = cf(fmt);
    detail::format format;
    char text[detail::text_size];
    detail::value_span span;
    if (kind < FK_CHAR || kind > FK_DOUBLE || !display_format(fmt, kind, value, format) ||
        !detail::format_value(text, format, kind, value, span)) {
        std::fputs("vpr ERROR\n", stdout);
        return;
    }
    if ((kind == FK_FLOAT || kind == FK_DOUBLE) && std::strpbrk(text, "eE") != nullptr)
        detail::engineering(text, kind, value, format, span);
    if (kind >= FK_INT) detail::group_digits(text, span);
    if (*label != '\0') {
        std::fputs(label, stdout);
        std::fputs(" = ", stdout);
    }
    std::fputs(text, stdout);
    if (detail::holds(fmt, '\n') && !detail::holds(text, '\n')) std::fputc('\n', stdout);
}

}  // namespace conval
