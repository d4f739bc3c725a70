#include "display_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "decide.h"
#include "layout.h"
#include "variable_bytes.h"
#include "whole_characters.h"

namespace conval::detail {

namespace {

void capitalise(char* text, std::size_t n) {
    for (char* c = text; c < text + n; ++c) {
        if (is_lower_case(*c)) *c = static_cast<char>(*c - 'a' + 'A');
    }
}

// The text of a floating value in a text without "%": the value with the
// fewest decimals that represent it, then the text after its floating
// conversion letter. The search has found the number's digits, or printf's
// text where arithmetic could not decide them; a capital letter
// capitalises that text as printf would ("1.5E+10", "INF").
written_text plain_floating(char (&text)[text_size], const parsed_text& t, const void* value, bool grouped) {
    const char letter = *t.letter;
    const std::chars_format form = number_form(letter);
    const double v = load_floating(t.kind, value);
    // A text with an exponent goes to engineering notation, which writes it
    // anew: the plain one need not be found where that is certain, nor
    // composed.
    if (certainly_has_exponent(form, v, t.kind == FK_FLOAT)) return {0, true};
    found_number number;
    const int precision = fewest_decimals(value, t.kind == FK_FLOAT, letter, number);
    if (number.digits.decided) {
        const fixed_digits f = as_fixed(number.digits, form, precision);
        if (!f.fixed) return {0, true};
        return {compose_fixed(text, t.parts, f, std::signbit(v), grouped), false};
    }
    // printf's text is the number whole, never cut; a fixed one has no
    // exponent.
    const std::size_t length = std::strlen(number.text);
    if (form != std::chars_format::fixed && holds_e(number.text, number.text + length)) return {0, true};
    if (!is_lower_case(letter)) capitalise(number.text, length);
    return {compose(text, t.parts, number.text, length, grouped), false};
}

}  // namespace

// A floating value whose text holds an "e" or "E", in its number or in the
// format's own text around it ("lf deg"), goes to engineering notation,
// which writes the text anew: where the number's exponent is certain
// before it is written, it is not written.
std::size_t display_text(char (&text)[text_size], const parsed_text& t, const variable& var) {
    if (t.fault != text_fault::none) return no_text;
    const bool grouped = is_grouped_kind(t.kind);
    const bool floating = is_floating_kind(t.kind);
    const written_text written = floating && !t.is_format
                                     ? plain_floating(text, t, var.address, grouped)
                                     : format_value(text, t.parts, t.kind, var.address, var.size, grouped);
    if (written.length == no_text || !floating || !(written.exponent || t.e_around)) return written.length;
    return engineering(text, written.length, t.kind, var.address, t.parts, grouped);
}

// The kind and the fault are looked at apart: one load of both would wait
// for the two stores that wrote them.
std::size_t bare_string_length(const parsed_text& t, const variable& var) {
    const format& f = t.parts;
    if (t.kind != FK_STRING) return not_bare;
    if (f.prefix != f.prefix_end || *f.suffix != '\0' || !is_bare(f.conv) || f.conv.precision != no_field)
        return not_bare;
    if (t.fault != text_fault::none) return not_bare;
    const auto* string = static_cast<const char*>(var.address);
    const std::size_t length = bounded_length(string, var.size);
    if (length <= text_max) return length;
    return whole_characters(string, text_max, string + text_max, length - text_max);
}

// A text that ends in its line feed, as one whose conversion text ends in
// one does unless it is cut, needs no look through it: a line with its
// line feed takes 0.86-0.97 of the time ("%.3lf\n", "lf\n", "e\n" on
// random and human values; bench/paths_bench, 30 rounds in turn with and
// without; 30 to 80 instructions fewer).
bool adds_line_feed(const parsed_text& t, const char* text, std::size_t length) {
    return t.line_feed && (length == 0 || text[length - 1] != '\n') && !holds(text, '\n');
}

}  // namespace conval::detail
