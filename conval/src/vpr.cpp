#include <conval/conval.h>

#include <cstdio>
#include <cstring>

#include "convfmt.h"
#include "decimals.h"
#include "finish.h"
#include "text.h"

namespace conval {

namespace {

bool floating_kind(fkind kind) { return kind == FK_FLOAT || kind == FK_DOUBLE; }

void capitalise(char* text, std::size_t n) {
    for (char* c = text; c < text + n; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
}

// The text of a floating value in a text without "%": the value with the
// fewest decimals that represent it, then the text after its floating
// conversion letter. The precision search has already written the number,
// so it is used as it stands; a capital letter capitalises it as printf
// would ("1.5E+10", "INF").
void plain_floating(char (&text)[detail::text_size], fkind kind, const void* value, const char* fmt,
                    detail::format& format, detail::value_span& span) {
    const char* letter = detail::floating_letter(fmt);
    format.suffix = letter + 1;
    detail::trial_text number;
    detail::fewest_decimals(value, kind == FK_FLOAT, *letter, number);
    if (detail::holds("EFG", *letter)) capitalise(number.text, number.len);
    detail::compose(text, format, number.text, number.len, span);
}

// The value's text as its conversion text formats it; false when the text
// is no format for the kind's value.
bool plain_text(char (&text)[detail::text_size], fkind kind, const void* value, const char* fmt,
                detail::format& format, detail::value_span& span) {
    if (detail::holds(fmt, '%')) {
        return detail::parse_format(fmt, format) && detail::format_value(text, format, kind, value, span);
    }
    if (floating_kind(kind)) {
        plain_floating(text, kind, value, fmt, format, span);
        return true;
    }
    // "%" and the text.
    const char* p = fmt;
    if (!detail::parse_conversion(p, format.conv)) return false;
    format.suffix = p;
    return detail::format_value(text, format, kind, value, span);
}

}  // namespace

void vpr(const char* label, const void* value, const char* fmt) {
    const fkind kind = cf(fmt);
    detail::format format;
    char text[detail::text_size];
    detail::value_span span;
    if (kind < FK_CHAR || kind > FK_DOUBLE || !plain_text(text, kind, value, fmt, format, span)) {
        std::fputs("vpr ERROR\n", stdout);
        return;
    }
    if (floating_kind(kind) && std::strpbrk(text, "eE") != nullptr)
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
