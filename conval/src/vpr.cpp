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

// The text of a floating value in a text without "%": formatted with the
// fewest decimals that represent it, "%.N" and the text from its floating
// conversion letter on. The precision search has already produced the
// number in its winning round, so it is used as it stands.
void plain_floating(char (&text)[detail::text_size], fkind kind, const void* value, const char* fmt,
                    detail::format& format, detail::value_span& span) {
    const char* letter = detail::floating_letter(fmt);
    format.conv.letter = *letter;
    format.conv.len = kind == FK_DOUBLE ? detail::length::l : detail::length::none;
    format.suffix = letter + 1;
    detail::trial_text number;
    format.conv.precision = detail::fewest_decimals(value, kind == FK_FLOAT, *letter, number);
    if (format.conv.precision == 10) {
        detail::format_value(text, format, kind, value, span);
        return;
    }
    if (detail::holds("EFG", *letter)) {
        for (std::size_t i = 0; i < number.len; ++i) {
            if (number.text[i] == 'e') number.text[i] = 'E';
        }
    }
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
