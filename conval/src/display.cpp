#include "display.h"

#include <algorithm>
#include <cmath>

#include "binary_form.h"
#include "decimals.h"
#include "engineering.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

bool holds_e(const char* text, const char* end) {
    for (; text < end && *text != '\0'; ++text) {
        if (*text == 'e' || *text == 'E') return true;
    }
    return false;
}

void capitalise(char* text, std::size_t n) {
    for (char* c = text; c < text + n; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
}

// The magnitude from which %g writes an exponent whatever the precision
// the search gives: the exponent of the rounded value is at least that
// precision.
constexpr double general_exponent_from = double_powers_of_ten[most_decimals];

// Whether the finite value's text has an exponent whatever its precision:
// always with e, and with g when the rounded value's exponent is below -4
// (the magnitude is below 1e-5) or at least the precision.
bool certainly_has_exponent(char letter, double v) {
    if (!std::isfinite(v)) return false;
    if (letter == 'e' || letter == 'E') return true;
    const double a = std::fabs(v);
    return (letter == 'g' || letter == 'G') && a != 0 && (a < 1e-5 || a >= general_exponent_from);
}

// The text of a floating value in a text without "%": the value with the
// fewest decimals that represent it, then the text after its floating
// conversion letter. The precision search has already written the number,
// so it is used as it stands; a capital letter capitalises it as printf
// would ("1.5E+10", "INF").
void plain_floating(char (&text)[text_size], fkind kind, const void* value, const char* fmt, format& format,
                    value_span& span) {
    const char* letter = floating_letter(fmt);
    format.suffix = letter + 1;
    format.conv.letter = *letter;
    // A text with an exponent goes to engineering notation, which writes it
    // anew: the plain one need not be found.
    if (certainly_has_exponent(*letter, load_floating(kind, value))) {
        compose(text, format, "", 0, span);
        span.exponent = true;
        return;
    }
    trial_text number;
    format.conv.precision = fewest_decimals(value, kind == FK_FLOAT, *letter, number);
    if (holds("EFG", *letter)) capitalise(number.text, number.len);
    compose(text, format, number.text, number.len, span);
    // The search's text is the number whole, never cut.
    span.exponent = holds_e(number.text, number.text + number.len);
}

// The value's text as its conversion text formats it; false when the text
// is no format for the kind's value.
bool plain_text(char (&text)[text_size], fkind kind, const variable& var, const char* fmt, format& format,
                value_span& span) {
    if (holds(fmt, '%')) {
        if (!parse_format(fmt, format) || !format_value(text, format, kind, var.address, var.size, span))
            return false;
        span.exponent = writes_exponent(format.conv, kind, var.address);
        return true;
    }
    if (is_floating_kind(kind)) {
        plain_floating(text, kind, var.address, fmt, format, span);
        return true;
    }
    // "%" and the text.
    const char* p = fmt;
    if (!parse_conversion(p, format.conv)) return false;
    format.suffix = p;
    return format_value(text, format, kind, var.address, var.size, span);
}

// Engineering notation takes a floating value whose text holds an "e" or
// "E": in its number, or in the format's own text around it ("lf deg").
bool takes_engineering(const format& format, fkind kind, const value_span& span) {
    if (!is_floating_kind(kind)) return false;
    return span.exponent || holds_e(format.prefix, format.prefix_end) || holds_any(format.suffix, "eE");
}

}  // namespace

bool display_text(char (&text)[text_size], fkind kind, const variable& var, const char* fmt) {
    if (!names_a_kind(fmt, kind)) return false;
    if (var.declared >= 0 && !same_variable(kind, var.declared)) return false;
    format format;
    value_span span;
    span.grouped = is_grouped_kind(kind);
    if (!plain_text(text, kind, var, fmt, format, span)) return false;
    if (takes_engineering(format, kind, span)) engineering(text, kind, var.address, format, span);
    return true;
}

std::size_t bare_string_length(fkind kind, const variable& var, const char* fmt) {
    if (kind != FK_STRING) return not_bare;
    const bool bare = (fmt[0] == 's' && fmt[1] == '\0') || (fmt[0] == '%' && fmt[1] == 's' && fmt[2] == '\0');
    if (!bare || (var.declared >= 0 && !same_variable(kind, var.declared))) return not_bare;
    return std::min(bounded_length(static_cast<const char*>(var.address), var.size), text_max);
}

bool adds_line_feed(const char* fmt, const char* text) { return holds(fmt, '\n') && !holds(text, '\n'); }

}  // namespace conval::detail
